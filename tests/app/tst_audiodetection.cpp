/*
 * Drives the main window's audio detection menu and the sleep button's menu against simulated
 * units found through the ORBIK_EXTRA_PORTS environment variable. The menu and the dialogs run
 * modally, so each test starts a 20 ms polling timer before opening them. Inside the modal loop
 * the timer finds the modal widget, runs the test's steps and closes it. Results gathered there
 * are checked only once the opening call has returned. Each unit's recorded routes and frame texts
 * show what the window sent it.
 */
#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/signaldetectionmenu.h"
#include "kit/editmenu.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "simunit.h"
#include "testwait.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

// The audio detection menu as the sleep button's menu opens it, against a
// simulated 96-I/O unit: the chosen block is routed to the metered outputs,
// the "GB" replies light the indicators, and closing gives the unit its own
// routing back.
class TestAudioDetection : public QObject
{
    Q_OBJECT

    // Runs `step` once the menu runs modally.
    void whenMenuIsUp(std::function<void(SignalDetectionMenu *)> step)
    {
        // Parented to the test object and deleted once it has found the menu; a timer that never
        // finds one lives until the test object goes.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, step] {
            auto *menu = qobject_cast<SignalDetectionMenu *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            poll->deleteLater();
            // Stopped before step runs, because step spins the event loop while it waits. A timer
            // still running could find the same menu and start step a second time.
            poll->stop();
            step(menu);
        });
        poll->start(20);
    }

    // How many rows an open list shows whole; -1 when a row is cut.
    static int wholeRows(QListWidget *list)
    {
        // The first row's height stands for every row. With rows 20 pixels high, a 60-pixel
        // viewport gives 3 and a 70-pixel one gives -1.
        const int row = list->visualItemRect(list->item(0)).height();
        const int shown = list->viewport()->height();
        return row > 0 && shown % row == 0 ? shown / row : -1;
    }

    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer clock;
        clock.start();
        // Polls every 20 ms for at most 8 seconds, then evaluates the condition once more, so the
        // result is the same whether it turned true late or time ran out. Callers record it rather
        // than failing inside the modal step.
        while (!condition() && clock.elapsed() < 8000)
            QTest::qWait(20);
        return condition();
    }

private slots:
    void initTestCase()
    {
        // These names choose the settings store that QSettings() opens here and in the window, so
        // clearing it starts the tests from default settings.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true;
        QSettings().clear();
    }

    void routesMetersAndRestores_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }

    void routesMetersAndRestores()
    {
        QFETCH(bool, escape);
        // Levels on channels 75, 76 and 89 are set before the window is built, so they are in
        // place before the window sends its first request.
        SimUnit zo(96, "ZO0001");
        QVERIFY(zo.plug());
        zo.setAdcLevel(75, 0.5f);
        zo.setAdcLevel(76, 0.01f);
        zo.setAdcLevel(89, 0.0099f);
        // Must be set before MainWindow is constructed so the window finds the simulated unit; it
        // is unset at the end so later tests do not inherit it.
        qputenv("ORBIK_EXTRA_PORTS", zo.portsEntry().toLocal8Bit());
        MainWindow window;
        // The menu is only driven once the unit has received the "ST,28800" frame.
        QTRY_VERIFY_WITH_TIMEOUT(zo.frameTexts().contains("ST,28800"), waitMs(10000));

        // Filled inside the modal step and compared only after showAudioDetection() returns, which
        // happens when the step closes the menu.
        QMap<int, int> testRoutes;
        QVector<bool> lit;
        QStringList offered;
        QList<int> listRows;
        int blocksHeight = 0;
        bool pollsMeters = false;
        whenMenuIsUp([&](SignalDetectionMenu *menu) {
            menu->findChild<QPushButton *>("deviceButton")->click();
            auto *devices = menu->findChild<QListWidget *>("deviceList");
            for (int i = 0; i < devices->count(); ++i)
                offered << devices->item(i)->text();
            listRows << wholeRows(devices);
            if (devices->count() > 0)
                emit devices->itemClicked(devices->item(0));
            menu->findChild<QPushButton *>("channelButton")->click();
            auto *blocks = menu->findChild<QListWidget *>("channelList");
            listRows << wholeRows(blocks);
            blocksHeight = blocks->height();
            emit blocks->itemClicked(blocks->item(11)); // inputs 89 to 96
            const auto indicators = menu->findChildren<QCheckBox *>();
            // Waits for all eight routes, the second indicator checked and a "GB,118" frame. The
            // outcome is only read here, so a timeout shows up as the comparisons below failing
            // after the menu has closed.
            waitFor([&] {
                return zo.routes().size() == 8 && indicators.at(1)->isChecked() && zo.frameTexts().contains("GB,118");
            });
            testRoutes = zo.routes();
            for (QCheckBox *indicator : indicators)
                lit << indicator->isChecked();
            pollsMeters = zo.frameTexts().contains("GB,118");
            // The data row chooses how the menu is closed; both ways must give the unit its
            // routing back.
            if (escape)
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                menu->findChild<QPushButton *>("closeButton")->click();
        });
        window.showAudioDetection();

        QCOMPARE(offered, QStringList{"ZO DEVICE SN# ZO0001"});
        // The unit list as tall as its one row; the twelve blocks scroll in
        // whole rows within the menu's limit of 100 design units.
        QCOMPARE(listRows.size(), 2);
        // One unit is offered, so a list sized to its content shows exactly one whole row.
        QCOMPARE(listRows.at(0), 1);
        QVERIFY2(listRows.at(1) > 1 && listRows.at(1) < 12,
                 qPrintable(QString::number(listRows.at(1))));
        // The menu's limit of 100 design units, scaled by scaleFactor.
        QVERIFY(blocksHeight <= int(100 * scaleFactor));
        // Block 11, counted from 0 in blocks of 8, starts at input 11 × 8 + 1 = 89. Its eight
        // inputs go to outputs in pairs 16 apart: 1–2, 17–18, 33–34 and 49–50.
        const QMap<int, int> expected{{1, 89}, {2, 90}, {17, 91}, {18, 92}, {33, 93}, {34, 94}, {49, 95}, {50, 96}};
        QCOMPARE(testRoutes, expected);
        QVERIFY(pollsMeters);
        QCOMPARE(lit, (QVector<bool>{true, true, false, false, false, false, false, false}));
        // The table routes nothing: the unit is cleared again, and no meter
        // is polled any more.
        QTRY_VERIFY_WITH_TIMEOUT(zo.routes().isEmpty(), waitMs(5000));
        // Counting "GB,75" frames before and after a 700 ms pause shows that polling has stopped,
        // since any further poll would raise the count.
        const int polls = zo.frameTexts().count("GB,75");
        QTest::qWait(700);
        QCOMPARE(zo.frameTexts().count("GB,75"), polls);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // The sleep button's context menu opens where it was asked for, with its
    // two entries, each leading to its own dialog.
    void sleepButtonMenu_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("opens");
        QTest::newRow("SLEEP/WAKE SETTINGS") << 0 << "PreferencesDialog";
        QTest::newRow("AUDIO DETECTION") << 1 << "SignalDetectionMenu";
    }
    void sleepButtonMenu()
    {
        QFETCH(int, entry);
        QFETCH(QString, opens);
        MainWindow window;
        window.show();
        Ui_MainWindow *ui = window.getUI();
        // Emitting the signal directly gives the menu request an exact position without a real
        // right click.
        emit ui->sleepButton->customContextMenuRequested(QPoint(5, 4));
        EditMenu *menu = nullptr;
        // The last visible EditMenu found is taken; hidden ones are skipped.
        for (EditMenu *candidate : window.findChildren<EditMenu *>()) {
            if (candidate->isVisible())
                menu = candidate;
        }
        QVERIFY(menu);
        // The expected position maps the request point through sleepCheckBox.
        QCOMPARE(menu->pos(), ui->sleepCheckBox->mapToGlobal(QPoint(5, 4)));
        const QList<QPushButton *> entries = menu->findChildren<QPushButton *>();
        QStringList texts;
        for (QPushButton *button : entries)
            texts << button->text();
        QCOMPARE(texts, (QStringList{"SLEEP/WAKE SETTINGS", "AUDIO DETECTION"}));

        QString opened;
        // Started before the click because the chosen entry opens its dialog modally, so click()
        // returns only after the timer has rejected it.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, &opened] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            // The dialog's dynamic class name, compared with the class the data row expects.
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        poll->start(20);
        entries.at(entry)->click();
        QCOMPARE(opened, opens);
    }

    // Two 96-I/O units, each with routes of its own in the table. Testing
    // unit A and then switching to unit B gives A its table's routes back
    // while B carries the test routes; closing gives B its own back.
    void switchingUnitsRestoresTheFirst()
    {
        SimUnit a(96, "ZO0001");
        SimUnit b(96, "ZO0002");
        QVERIFY(a.plug() && b.plug());
        {
            // Written in a nested scope so this QSettings object is destroyed, and its values
            // written, before MainWindow reads them.
            QSettings store;
            store.clear();
            store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
            QStringList order{"ZO0001", "ZO0002"};
            // Padded with empty serials up to UNITS_NUMBER entries, with A and B in the first two
            // positions.
            while (order.size() < UNITS_NUMBER)
                order << QString();
            store.setValue("Serials/serials", order);
            store.setValue("Units/versionINT", APP_VERSION_INT);
            store.setValue("Units/1/sendPassIndex", 1); // INDEPENDENT: unit 2 takes part
        }
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&a, &b}).toLocal8Bit());
        MainWindow window;
        window.show();
        const QVector<Unit *> &units = window.getUnitList()->list();
        // Waits until both serials sit in positions 1 and 2, unit 2 is enabled and both units have
        // received "ST,28800".
        QTRY_VERIFY_WITH_TIMEOUT(
            units.at(0)->getSerialNumber() == "ZO0001" && units.at(1)->getSerialNumber() == "ZO0002"
                && units.at(1)->isEnabled() && a.frameTexts().contains("ST,28800")
                && b.frameTexts().contains("ST,28800"),
            waitMs(10000));
        // Path 1 runs through A's positions 1 and 2, path 2 through B's 3
        // and 4.
        for (const auto &cell : {QVector<int>{0, 1, 0}, QVector<int>{2, 3, 0},
                                 QVector<int>{196, 1, 2}, QVector<int>{198, 3, 2}})
            window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(cell.at(0)),
                                                           cell.at(1), cell.at(2)));
        // Waits until the moves have produced routes on both units.
        QTRY_VERIFY_WITH_TIMEOUT(!a.routes().isEmpty() && !b.routes().isEmpty(), waitMs(5000));
        const QMap<int, int> tableA = a.routes();
        const QMap<int, int> tableB = b.routes();
        // The two tables must differ, or giving a unit the other unit's table back would go
        // unnoticed.
        QVERIFY(tableA != tableB);
        // Block 1, counted from 0, covers inputs 9 to 16, sent to the same output pairs as in the
        // single-unit test.
        const QMap<int, int> testRoutes{{1, 9},   {2, 10},  {17, 11}, {18, 12},
                                        {33, 13}, {34, 14}, {49, 15}, {50, 16}};

        QStringList offered;
        bool aTested = false;
        bool switched = false;
        QMap<int, int> aAfterSwitch;
        whenMenuIsUp([&](SignalDetectionMenu *menu) {
            auto *devices = menu->findChild<QListWidget *>("deviceList");
            auto *blocks = menu->findChild<QListWidget *>("channelList");
            // The block is chosen first; each unit picked afterwards must then carry that block's
            // routes.
            menu->findChild<QPushButton *>("channelButton")->click();
            emit blocks->itemClicked(blocks->item(1)); // inputs 9 to 16
            menu->findChild<QPushButton *>("deviceButton")->click();
            for (int i = 0; i < devices->count(); ++i)
                offered << devices->item(i)->text();
            // Only with both units offered; otherwise the flags stay false and the comparison of
            // offered shows why.
            if (devices->count() == 2) {
                emit devices->itemClicked(devices->item(0));
                aTested = waitFor([&] { return a.routes() == testRoutes; });
                menu->findChild<QPushButton *>("deviceButton")->click();
                emit devices->itemClicked(devices->item(1));
                // Switching must restore A's table and move the test routes to B, so both
                // conditions are checked in one wait.
                switched =
                    waitFor([&] { return a.routes() == tableA && b.routes() == testRoutes; });
                // Kept only for the failure message, which reports how many routes A holds.
                aAfterSwitch = a.routes();
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        window.showAudioDetection();

        QCOMPARE(offered, (QStringList{"ZO DEVICE SN# ZO0001", "ZO DEVICE SN# ZO0002"}));
        QVERIFY(aTested);
        QVERIFY2(switched, qPrintable(QString("A holds %1 routes").arg(aAfterSwitch.size())));
        // B gets its own table back only after the menu closes, hence the retrying comparison; A
        // must still hold its table.
        QTRY_COMPARE_WITH_TIMEOUT(b.routes(), tableB, waitMs(5000));
        QCOMPARE(a.routes(), tableA);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestAudioDetection)
#include "tst_audiodetection.moc"

#include <QtTest>

#include "app/mainwindow.h"
#include "dialogs/signaldetectionmenu.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "simunit.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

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
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, step] {
            auto *menu = qobject_cast<SignalDetectionMenu *>(QApplication::activeModalWidget());
            if (!menu)
                return;
            poll->deleteLater();
            poll->stop();
            step(menu);
        });
        poll->start(20);
    }

    // How many rows an open list shows whole; -1 when a row is cut.
    static int wholeRows(QListWidget *list)
    {
        const int row = list->visualItemRect(list->item(0)).height();
        const int shown = list->viewport()->height();
        return row > 0 && shown % row == 0 ? shown / row : -1;
    }

    static bool waitFor(const std::function<bool()> &condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 8000)
            QTest::qWait(20);
        return condition();
    }

private slots:
    void initTestCase()
    {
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
        SimUnit zo(96, "ZO0001");
        QVERIFY(zo.plug());
        zo.setAdcLevel(75, 0.5f);
        zo.setAdcLevel(76, 0.01f);
        zo.setAdcLevel(89, 0.0099f);
        qputenv("ORBIK_EXTRA_PORTS", zo.portsEntry().toLocal8Bit());
        MainWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(zo.frameTexts().contains("ST,28800"), 10000);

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
            waitFor([&] {
                return zo.routes().size() == 8 && indicators.at(1)->isChecked() && zo.frameTexts().contains("GB,118");
            });
            testRoutes = zo.routes();
            for (QCheckBox *indicator : indicators)
                lit << indicator->isChecked();
            pollsMeters = zo.frameTexts().contains("GB,118");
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
        QCOMPARE(listRows.at(0), 1);
        QVERIFY2(listRows.at(1) > 1 && listRows.at(1) < 12,
                 qPrintable(QString::number(listRows.at(1))));
        QVERIFY(blocksHeight <= int(100 * scaleFactor));
        const QMap<int, int> expected{{1, 89}, {2, 90}, {17, 91}, {18, 92}, {33, 93}, {34, 94}, {49, 95}, {50, 96}};
        QCOMPARE(testRoutes, expected);
        QVERIFY(pollsMeters);
        QCOMPARE(lit, (QVector<bool>{true, true, false, false, false, false, false, false}));
        // The table routes nothing: the unit is cleared again, and no meter
        // is polled any more.
        QTRY_VERIFY_WITH_TIMEOUT(zo.routes().isEmpty(), 5000);
        const int polls = zo.frameTexts().count("GB,75");
        QTest::qWait(700);
        QCOMPARE(zo.frameTexts().count("GB,75"), polls);
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestAudioDetection)
#include "tst_audiodetection.moc"

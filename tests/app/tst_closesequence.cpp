#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "filedialoganswerer.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"
#include "promptanswerer.h"
#include "simunit.h"
#include "testwait.h"
#include "windowwithunit.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>

// The window's close: the save prompt for a modified routing, and what a
// close that goes ahead, or one the user keeps open, leaves behind.
class TestCloseSequence : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        // A window closed inside exec() would leave a quit event behind for
        // the next test's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        IS_MASTER_48V_ON = true;
        QSettings().clear();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // Closing: the save prompt for a modified routing, then the units' sleep
    // and the settings, only for a close that goes ahead. A modified table
    // holds one device; a SAVE that goes through leaves it in the routing
    // file, one that fails or is cancelled keeps the window open.
    void closeSequence_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");  // the name chosen in Save as; "cancel" cancels it
        QTest::addColumn<bool>("writeFails"); // the routing's file name is taken by a folder
        QTest::addColumn<bool>("closes");
        const int none = -1;
        const int save = PromptAnswerer::ClickYes;
        QTest::newRow("unmodified") << false << "" << none << "" << false << true;
        QTest::newRow("modified, DON'T SAVE")
            << true << "" << int(PromptAnswerer::ClickNo) << "" << false << true;
        QTest::newRow("modified, Escape")
            << true << "" << int(PromptAnswerer::PressEscape) << "" << false << false;
        QTest::newRow("modified, close button")
            << true << "" << int(PromptAnswerer::ClickClose) << "" << false << false;
        QTest::newRow("modified, SAVE") << true << "Session" << save << "" << false << true;
        QTest::newRow("modified unnamed, SAVE as")
            << true << "" << save << "Evening" << false << true;
        QTest::newRow("modified, SAVE fails") << true << "Session" << save << "" << true << false;
        QTest::newRow("modified unnamed, SAVE as cancelled")
            << true << "" << save << "cancel" << false << false;
    }
    void closeSequence()
    {
        QFETCH(bool, modified);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, writeFails);
        QFETCH(bool, closes);
        WindowWithUnit started;
        QVERIFY(started.showAndConnect("ST,28800"));
        SimUnit &unit = started.unit;
        MainWindow &window = started.window;

        // Unit 1, input 3, in rack space 1 of path 1.
        QDevice *device = window.getDeviceList()->at(4);
        const QString savedName = saveAs.isEmpty() ? name : saveAs;
        const QString file =
            getAbsoluteFilePath(savedName.isEmpty() ? "none" : savedName, ROUTINGS);
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (writeFails)
            QVERIFY(QDir().mkpath(file));
        if (modified) {
            window.undoStack()->push(new MoveDeviceCommand(device, 1, 0));
            QVERIFY(window.routingModified);
        }
        window.currentRoutingName = name;
        unit.clearFrames();
        QSettings().remove("Globals");

        QList<PromptAnswerer::Answer> answers;
        QStringList titles;
        if (modified) {
            answers << PromptAnswerer::Answer(answer);
            titles << "SAVE ACTIVATE ROUTING";
        }
        if (writeFails) {
            answers << PromptAnswerer::ClickYes;
            titles << "SAVE ROUTING ERROR";
        }
        PromptAnswerer answerer(answers);
        QScopedPointer<FileDialogAnswerer> files;
        if (!saveAs.isEmpty())
            files.reset(new FileDialogAnswerer(
                {saveAs == "cancel" ? QString()
                                    : getStandardDirName(ROUTINGS.dir) + "/" + saveAs}));
        QCOMPARE(window.close(), closes);
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(answerer.titles(), titles);
        if (files) {
            QCOMPARE(files->titles(), QStringList{"Save as"});
            QCOMPARE(files->unexpected(), 0);
        }
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(QSettings().contains("Globals/master48v"), closes);
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
            QVERIFY(!unit.isAwake());
        } else {
            // A disconnect of a route the window never makes, sent now,
            // arrives after any close command the window had queued.
            const QString marker = QStringLiteral("SR,%1,%1,0").arg(unit.ioCount());
            window.getUnitList()->list().at(0)->sendRouteCommand(unit.ioCount(), unit.ioCount(),
                                                                 false);
            QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains(marker), waitMs(5000));
            QVERIFY(!unit.frameTexts().contains("SL"));
            QVERIFY(unit.isAwake());
            // Nothing of the table is lost.
            QVERIFY(window.routingModified);
            QCOMPARE(device->row(), 1);
        }
        if (writeFails)
            QVERIFY(QDir(file).removeRecursively());
        if (!closes || answer != PromptAnswerer::ClickYes)
            return;

        // The routing file, read back by the window's own reader, holds the
        // table as it was.
        QVERIFY(QFileInfo(file).isFile());
        window.resetRoutingsTableAndUndoStack();
        QCOMPARE(device->row(), -1);
        QVERIFY(window.readRoutingsFromFile(savedName, true));
        QCOMPARE(device->row(), 1);
        QCOMPARE(device->col(), 0);
        QCOMPARE(window.currentRoutingName, savedName);
    }


    // QUIT APPLICATION (or the window's close button) with the settings
    // panel open and a modified routing, and the user keeps the window:
    // once the prompts have gone the window is as before, the panel open
    // over the backmask (a click beside it reaches the backmask, not the
    // table), and Escape then closes both.
    void keptOpenFromTheSettingsPanel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveAs"); // SAVE of an unnamed routing, save as cancelled
        const int escape = PromptAnswerer::PressEscape;
        QTest::newRow("QUIT, Escape") << "quitButton" << escape << false;
        QTest::newRow("QUIT, the prompt's close button")
            << "quitButton" << int(PromptAnswerer::ClickClose) << false;
        QTest::newRow("QUIT, SAVE as cancelled")
            << "quitButton" << int(PromptAnswerer::ClickYes) << true;
        QTest::newRow("window's close button, Escape") << "_closeWindowBtn" << escape << false;
    }
    void keptOpenFromTheSettingsPanel()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, saveAs);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Ui_MainWindow *ui = window.getUI();
        QWidget *panel = ui->_popupSettings;
        QWidget *backmask = ui->backgroundDarken;
        window.routingModified = true;
        // Whole (its fade over and its effect gone: the effect leaves only
        // in an event after the fade's end), above everything of the window
        // but the title bar.
        const auto hitAt = [&window](const QPoint &point) { return window.childAt(point); };
        const auto panelOverBackmask = [&] {
            const QPoint beside(panel->x() - 10, panel->y() + panel->height() / 2);
            QWidget *inside = hitAt(panel->geometry().center());
            return panel->isVisible() && !panel->graphicsEffect() && backmask->isVisible()
                   && !backmask->graphicsEffect() && hitAt(beside) == backmask
                   && (inside == panel || panel->isAncestorOf(inside));
        };
        ui->settignsBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(panelOverBackmask(), waitMs(5000));

        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        QScopedPointer<FileDialogAnswerer> files;
        if (saveAs)
            files.reset(new FileDialogAnswerer({QString()}));
        window.findChild<QPushButton *>(button)->click();
        QCOMPARE(answerer.titles(), QStringList{"SAVE ACTIVATE ROUTING"});
        QCOMPARE(answerer.unexpected(), 0);
        if (files)
            QCOMPARE(files->titles(), QStringList{"Save as"});
        QVERIFY(window.isVisible());
        QVERIFY(window.routingModified);
        QTRY_VERIFY_WITH_TIMEOUT(panelOverBackmask(), waitMs(5000));

        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isHidden() && backmask->isHidden(), waitMs(5000));
        QWidget *middle = hitAt(window.rect().center());
        QVERIFY(middle == ui->tableWidget->viewport() || ui->tableWidget->isAncestorOf(middle));
    }
};

QTEST_MAIN(TestCloseSequence)
#include "tst_closesequence.moc"

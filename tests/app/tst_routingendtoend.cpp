#include <QtTest>

#include "promptanswerer.h"
#include "routingfixture.h"
#include "simunit.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "app/widgetwithenterhit.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {
// Devices by position (1 to 32): the input's id; inputs are I/O locked, so
// each one below another in a path is fed by it.
int input(int position)
{
    return 2 * (position - 1);
}

// Places inputs of the given positions down each path, from the first rack
// space.
void placeDown(GridWindow &grid, const QVector<QVector<int>> &paths)
{
    for (int p = 0; p < paths.size(); ++p) {
        for (int r = 0; r < paths.at(p).size(); ++r)
            place(grid, input(paths.at(p).at(r)), 2 * r + 1, 2 * p);
    }
}

QStringList routeFrames(const QStringList &frames)
{
    return frames.filter(QRegularExpression("^SR,"));
}
} // namespace

// A routing saved against a simulated unit over its serial link comes back
// onto the unit exactly: recalled from the routings list, by a quick strip,
// and by the built program at start-up as the default routing. A recall
// tells the unit only what changes.
class TestRoutingEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { nameTheProgram(); }

    void savedRoutingReachesTheUnitAgain()
    {
        SimUnit unit(32, "OR0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}).toLocal8Bit());
        QMap<int, int> saved;
        {
            auto window = std::make_unique<MainWindow>();
            QVERIFY(QTest::qWaitFor([&] { return unit.frameTexts().contains("SO,0"); }, 15000));
            DeviceList &devices = *window->getDeviceList();
            // Inputs of positions 1, 2 and 3 down path 1; 5 and 6 down path 2.
            const QVector<QVector<int>> paths{{0, 2, 4}, {8, 10}};
            for (int p = 0; p < paths.size(); ++p) {
                for (int r = 0; r < paths.at(p).size(); ++r)
                    window->undoStack()->push(
                        new MoveDeviceCommand(devices.at(paths.at(p).at(r)), 2 * r + 1, 2 * p));
            }
            saved = {{2, 1}, {3, 2}, {6, 5}};
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, 10000);
            QVERIFY(window->writeRoutingsToFile("Session", false));

            window->resetRoutingsTableAndUndoStack();
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), 10000);
            window->loadRouting(window->getUI()->topMenuList->item(0));
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, 10000);

            window->resetRoutingsTableAndUndoStack();
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), 10000);
            window->getSettings()->setValue("quick strip/3", "Session");
            window->loadQuickStrip();
            QTest::mouseClick(window->getUI()->quickStripButton3, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, 10000);

            // The program clears the unit on connect; the default routing
            // must bring the routes back by itself.
            window->resetRoutingsTableAndUndoStack();
            window->getSettings()->setValue("Globals/DefaultRouting", "Session");
            QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), 10000);
        }
        qunsetenv("ORBIK_EXTRA_PORTS");
        QVERIFY(unit.routes().isEmpty());

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}));
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QString::fromLocal8Bit(qgetenv("ORBIK_APP")), QStringList());
        QVERIFY(app.waitForStarted(5000));
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), saved, 20000);
        app.terminate();
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(app.exitCode(), 0);
    }

    void recallSendsOnlyTheDifference_data()
    {
        QTest::addColumn<bool>("byQuickStrip");
        QTest::newRow("routings list") << false;
        QTest::newRow("quick strip") << true;
    }

    // Routes the two routings share stay connected through a recall, with
    // no frame for them: recalling the routing loaded sends nothing, and
    // going to another sends the connects it adds or changes and the
    // disconnects of what it drops. Undo and redo afterwards keep the unit
    // as the table.
    void recallSendsOnlyTheDifference()
    {
        QFETCH(bool, byQuickStrip);
        clearRoutingsAndStore();
        const QMap<int, int> routesA{{2, 1}, {3, 2}, {6, 5}, {10, 9}};
        const QMap<int, int> routesB{{2, 1}, {3, 2}, {6, 7}, {12, 11}};
        {
            GridWindow grid({32});
            // Path 1 is the same in both; B feeds 6 from 7 instead of 5,
            // drops path 3 and adds path 4.
            placeDown(grid, {{1, 2, 3}, {5, 6}, {9, 10}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), routesA);
            QVERIFY(grid.window.writeRoutingsToFile("A", false));
            grid.window.resetRoutingsTableAndUndoStack();
            placeDown(grid, {{1, 2, 3}, {7, 6}, {}, {11, 12}});
            QCOMPARE(grid.window.getRouting()->routeMaps().at(0), routesB);
            QVERIFY(grid.window.writeRoutingsToFile("B", false));
            grid.window.getSettings()->setValue("quick strip/1", "A");
            grid.window.getSettings()->setValue("quick strip/2", "B");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }

        SimUnit unit(32, "OR0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}).toLocal8Bit());
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Start-up is over when the unit has been cleared and sent everything
        // twice (as its port opened and as it reported having been rebooted)
        // and woken once: three master 48 V frames and two front outputs ones.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList frames = unit.frameTexts();
                return frames.filter(QRegularExpression("^EP,")).size() >= 3
                       && frames.count("SO,0") >= 2;
            },
            15000));
        qunsetenv("ORBIK_EXTRA_PORTS");
        Ui_MainWindow *ui = window.getUI();
        Unit *slot = window.getUnitList()->list().at(0);

        const auto recall = [&](const QString &name) {
            if (byQuickStrip) {
                QTest::mouseClick(name == "A" ? ui->quickStripButton1 : ui->quickStripButton2,
                                  Qt::LeftButton);
                return;
            }
            QTest::mouseClick(ui->dropDownListBtn, Qt::LeftButton);
            QTRY_VERIFY(ui->_topMenuPopup->isVisible());
            const QList<QListWidgetItem *> items =
                ui->topMenuList->findItems(name, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            QTest::mouseClick(ui->topMenuList->viewport(), Qt::LeftButton, {},
                              ui->topMenuList->visualItemRect(items.first()).center());
        };
        // The route frames the unit receives for `act`: a last command sent
        // after it marks the end, as the link keeps the order.
        const auto framesOf = [&](const std::function<void()> &act) {
            unit.clearFrames();
            act();
            slot->sendRouteCommand(32, 32, false);
            if (!QTest::qWaitFor([&] { return unit.frameTexts().contains("SR,32,32,0"); }, 10000))
                return QStringList{"no end mark"};
            QStringList frames = routeFrames(unit.frameTexts());
            frames.removeAll("SR,32,32,0");
            return frames;
        };

        QCOMPARE(framesOf([&] { recall("A"); }),
                 (QStringList{"SR,2,1,1", "SR,3,2,1", "SR,6,5,1", "SR,10,9,1"}));
        QCOMPARE(ui->dropDownListBtn->text(), QString("A"));
        QCOMPARE(unit.routes(), routesA);

        QCOMPARE(framesOf([&] { recall("A"); }), QStringList());
        QCOMPARE(ui->dropDownListBtn->text(), QString("A"));
        QCOMPARE(unit.routes(), routesA);

        // 6 is fed anew (the unit replaces the route), 12 is added, 10 goes.
        QCOMPARE(framesOf([&] { recall("B"); }),
                 (QStringList{"SR,6,7,1", "SR,12,11,1", "SR,10,9,0"}));
        QCOMPARE(ui->dropDownListBtn->text(), QString("B"));
        QCOMPARE(window.getDeviceList()->at(input(11))->row(), 1);
        QCOMPARE(window.getDeviceList()->at(input(9))->row(), -1);
        QCOMPARE(unit.routes(), routesB);
        QCOMPARE(window.getRouting()->routeMaps().at(0), routesB);

        // A recall is no undo step; the edits after it undo onto the unit.
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            ui->clearPathsBtn->click();
            QCOMPARE(answerer.titles(), QStringList{"CLEAR ALL PATHS WARNING"});
        }
        QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), 10000);
        window.undoStack()->undo();
        QCOMPARE(window.getDeviceList()->at(input(11))->row(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unit.routes(), routesB, 10000);
        window.undoStack()->redo();
        QTRY_VERIFY_WITH_TIMEOUT(unit.routes().isEmpty(), 10000);
        QVERIFY(window.getRouting()->routeMaps().at(0).isEmpty());
    }
};

QTEST_MAIN(TestRoutingEndToEnd)
#include "tst_routingendtoend.moc"

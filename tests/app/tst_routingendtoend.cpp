#include <QtTest>

#include "simunit.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/filefunctions.h"
#include "kit/mylistwidget.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QUndoStack>
#include <memory>

// A routing saved against a simulated unit over its serial link comes back
// onto the unit exactly: recalled from the routings list, by a quick strip,
// and by the built program at start-up as the default routing.
class TestRoutingEndToEnd : public QObject
{
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(TestRoutingEndToEnd)
#include "tst_routingendtoend.moc"

#include <QtTest>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "simunit.h"
#include "testwait.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

// What a unit is told when the window closes: the sleep command with
// wake-on-connect, else a time-out of the rest of the window's own sleep
// time plus a minute, so the unit falls asleep about a minute after the
// window would have put it to sleep.
class TestCloseSleepTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        QSettings().clear();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // elapsedMs: how long the pre-sleep timer has run when the window
    // closes; -1 stops it first (as a countdown answered SLEEP leaves it).
    void closeHandsOverTheRestOfTheSleepTime_data()
    {
        QTest::addColumn<bool>("wakeOnConnect");
        QTest::addColumn<int>("sleep");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<int>("connectTimeout");
        QTest::newRow("2 hours, at once") << false << 0 << 0 << 7200;
        QTest::newRow("2 hours, 1.5 s gone") << false << 0 << 1500 << 7200;
        QTest::newRow("24 hours, 2.5 s gone") << false << 3 << 2500 << 86400;
        QTest::newRow("8 hours, timer stopped") << false << 1 << -1 << 28800;
        QTest::newRow("wake on connect: sleep, no time-out") << true << 0 << 1500 << 7200;
    }
    void closeHandsOverTheRestOfTheSleepTime()
    {
        QFETCH(bool, wakeOnConnect);
        QFETCH(int, sleep);
        QFETCH(int, elapsedMs);
        QFETCH(int, connectTimeout);
        QSettings().setValue("prefrences/wakeOnConnect", wakeOnConnect);
        QSettings().setValue("Preferences/sleep", sleep);
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        // Each connection event sends the time-out and, 200 ms later, tells
        // deviceConnected(): once both counts agree, no late one is pending.
        QSignalSpy timeouts(window.getUnitList()->list().at(0), &Unit::setTimeout);
        QSignalSpy handled(&window, &MainWindow::deviceConnected);
        window.show();
        const QString connectFrame = QString("ST,%1").arg(connectTimeout);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return unit.frameTexts().contains(connectFrame) && timeouts.count() > 0
                       && handled.count() == timeouts.count();
            },
            waitMs(10000)));
        // A time-out sent may still wait behind the whole state the unit's
        // first report asks for, and would arrive after the close's. A unit
        // takes its commands in order: once a last one has arrived (a route
        // the empty table never makes taken off, which changes nothing), so
        // has every one before it.
        window.getUnitList()->list().at(0)->sendRouteCommand(96, 96, false);
        QVERIFY(QTest::qWaitFor([&] { return unit.frameTexts().contains("SR,96,96,0"); },
                                waitMs(10000)));

        QTimer *preSleep = nullptr;
        for (QTimer *timer : window.findChildren<QTimer *>()) {
            if (timer->parent() == &window && timer->interval() == connectTimeout * 1000 - 60000)
                preSleep = timer;
        }
        QVERIFY(preSleep && preSleep->isActive());
        if (elapsedMs < 0)
            preSleep->stop();
        else
            QTRY_VERIFY_WITH_TIMEOUT(preSleep->remainingTime() <= preSleep->interval() - elapsedMs,
                                     elapsedMs + waitMs(5000));
        unit.clearFrames();

        const int remainingBefore = preSleep->remainingTime();
        QVERIFY(window.close());
        const int remainingAfter = preSleep->remainingTime();
        const QRegularExpression timeoutFrame("^ST,");
        if (wakeOnConnect) {
            QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
            QVERIFY(!unit.isAwake());
            QCOMPARE(unit.frameTexts().filter(timeoutFrame), QStringList{});
            QCOMPARE(unit.sleepTimeout(), connectTimeout);
            return;
        }
        // The close's time-out is the last command the unit gets.
        QTRY_COMPARE_WITH_TIMEOUT(unit.frameTexts().filter(timeoutFrame).size(), 1, waitMs(5000));
        QVERIFY(!unit.frameTexts().contains("SL"));
        const int sent = unit.frameTexts().filter(timeoutFrame).first().mid(3).toInt();
        QCOMPARE(unit.sleepTimeout(), sent);
        if (elapsedMs < 0) {
            QCOMPARE(sent, 59); // (-1 + 60000) / 1000
            return;
        }
        const int low = (remainingAfter + 60000) / 1000;
        const int high = (remainingBefore + 60000) / 1000;
        QVERIFY2(sent >= low && sent <= high,
                 qPrintable(QString("ST,%1 outside %2..%3").arg(sent).arg(low).arg(high)));
        QVERIFY(high <= connectTimeout - elapsedMs / 1000);
    }
};

QTEST_MAIN(TestCloseSleepTime)
#include "tst_closesleeptime.moc"

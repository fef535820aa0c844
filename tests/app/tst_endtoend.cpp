#include <QtTest>

#include "framefilter.h"
#include "kit/filefunctions.h"
#include "simunit.h"
#include "testwait.h"

#include <QProcess>
#include <QSettings>

#include <csignal>

// The whole application: the built program runs against two simulated
// units named in ORBIK_EXTRA_PORTS, connects both, sends each its state and
// the wake-on-connect commands, and closes cleanly on SIGTERM and SIGINT.
namespace {

// Whether `expected` occurs in `frames` in this order (other frames may lie
// between). On success `from` is the index after the last one matched.
bool inOrder(const QStringList &frames, const QStringList &expected, int &from)
{
    for (const QString &frame : expected) {
        const int at = frames.indexOf(frame, from);
        if (at < 0)
            return false;
        from = at + 1;
    }
    return true;
}

// Starts the program and waits for its first paint, which it reports on
// stdout with ORBIK_REPORT_SHOWN set. Under a sanitizer or on a loaded
// machine the start-up takes many times its usual second.
bool startAndWaitUntilShown(QProcess &app, QProcessEnvironment env)
{
    env.insert("ORBIK_REPORT_SHOWN", "1");
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QString::fromLocal8Bit(qgetenv("ORBIK_APP")), QStringList());
    if (!app.waitForStarted(30000))
        return false;
    QByteArray output;
    return QTest::qWaitFor(
               [&] {
                   output += app.readAllStandardOutput();
                   return output.contains("ORBIK_SHOWN") || app.state() != QProcess::Running;
               },
               120000)
           && output.contains("ORBIK_SHOWN");
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    // SIGINT is Ctrl+C in the terminal that started the program: it ends the
    // program as SIGTERM does.
    void connectsUnitsAndClosesOnTerminate_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void connectsUnitsAndClosesOnTerminate()
    {
        QFETCH(int, signal);
        const QString program = QString::fromLocal8Bit(qgetenv("ORBIK_APP"));
        QVERIFY2(QFileInfo(program).isExecutable(), "ORBIK_APP names no program");

        SimUnit zo(96, "ZO0001");
        SimUnit ra(64, "RA0002");
        QVERIFY(zo.plug());
        QVERIFY(ra.plug());
        {
            // Two known units would remind the user, 3 s after they connect,
            // to check the unit order; that reminder was seen already.
            QSettings store;
            store.setValue("oncePerVersion/versionINTmulti", 317);
        }

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&zo, &ra}));
        QVERIFY(startAndWaitUntilShown(app, env));

        // Each unit is probed with "LO" before anything else. Once connected
        // it gets its whole state: clear, routes (none: no routing is
        // loaded), master 48 V (on by default), per-input 48 V (none), front
        // inputs and outputs. As wake-on-connect is on by default, the window
        // also sends it the wake, master 48 V and routes again, then the
        // sleep time-out of the preferences (8 hours). The two sequences
        // come from different threads (the unit's own link and the window's
        // connection handler), so either may come first.
        auto connected = [](const SimUnit &unit) {
            const QStringList commands = commandsOnly(unit.frameTexts());
            int state = 0;
            int wake = 0;
            return unit.frameTexts().value(0) == QLatin1String("LO")
                   && inOrder(commands, {"SF", "EP,1", "SI,0", "SO,0"}, state)
                   && inOrder(commands, {"WA", "EP,1", "ST,28800"}, wake);
        };
        const bool both = QTest::qWaitFor([&] { return connected(zo) && connected(ra); }, 60000);
        QVERIFY2(both, qPrintable("ZO0001: " + zo.frameTexts().join(' ')
                                  + "\nRA0002: " + ra.frameTexts().join(' ')));
        // 200 ms after a connection the window stores the unit order.
        const QStringList order{"ZO0001", "RA0002"};
        QVERIFY(QTest::qWaitFor(
            [&] { return QSettings().value("Serials/serials").toStringList().mid(0, 2) == order; },
            waitMs(5000)));
        QCOMPARE(app.state(), QProcess::Running);
        for (const SimUnit *unit : {&zo, &ra})
            QVERIFY2(!unit->frameTexts().join(' ').contains("SR,"),
                     qPrintable(unit->frameTexts().join(' ')));
        QVERIFY(zo.routes().isEmpty());
        QVERIFY(zo.master48v());
        QVERIFY(ra.isAwake());

        QCOMPARE(::kill(pid_t(app.processId()), signal), 0);
        QVERIFY2(app.waitForFinished(10000),
                 "the application did not end within 10 s of the signal");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        // Closed through the window: the units were sent to sleep, and the
        // settings written.
        for (const SimUnit *unit : {&zo, &ra})
            QVERIFY2(!unit->isAwake(), qPrintable(unit->frameTexts().join(' ')));
        QVERIFY(QSettings().contains("Globals/master48v"));
    }

    // A modal prompt runs its own event loop, and one may come up while the
    // window is still being built. SIGTERM closes it as Escape would, no
    // later prompt waits, and the program ends within 10 s, with the units'
    // close commands sent and the settings written.
    void terminateWhileAPromptIsOpen_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("replyDelayMs"); // of the unit, for every frame
        QTest::newRow("multi-unit notice after the start") << "multi-unit" << 0;
        // Each exchange takes 30 ms: the unit's whole state (about 200
        // exchanges, sent twice at a start) is still going out at the
        // signal, longer than the exit's 3 s.
        QTest::newRow("multi-unit notice, the unit's state still going out") << "multi-unit" << 15;
        QTest::newRow("recall error while the window is built") << "recall error" << 0;
        // The default routing engages the front inputs and the front
        // outputs: two notices, the second opening as the first closes.
        QTest::newRow("first of two front notices while the window is built") << "front" << 0;
    }
    void terminateWhileAPromptIsOpen()
    {
        QFETCH(QString, prompt);
        QFETCH(int, replyDelayMs);
        const bool duringConstruction = prompt != "multi-unit";
        {
            QSettings store;
            store.clear();
            if (duringConstruction) {
                // The default routing is recalled by the window's
                // constructor, and refused, or its front switches shown.
                store.setValue("oncePerVersion/versionINTmulti", 317);
                store.setValue("Globals/DefaultRouting", "Startup");
                QFile file(getAbsoluteFilePath("Startup", ROUTINGS));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(prompt == "front" ? "[General]\nnumRows=8\nfrontInputsState=true\n"
                                               "frontOutputState=true\n"
                                             : "not a routing\n");
            } else {
                // Two units known from an earlier run: 3.1 s after the
                // start the window reminds the user to check the unit order.
                store.setValue("Serials/serials", QStringList{"ZO0001", "RA0002"});
            }
        }
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        if (replyDelayMs > 0)
            unit.addFault(SimFault::delay(replyDelayMs));
        QProcess app;
        // The program shows no sign of a prompt to the outside; Qt's
        // accessibility cache logs every widget it meets, the prompt too.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LOGGING_RULES", "qt.accessibility.cache.debug=true");
        env.insert("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue({&unit}));
        app.setProcessEnvironment(env);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QString::fromLocal8Bit(qgetenv("ORBIK_APP")), QStringList());
        QVERIFY(app.waitForStarted(30000));
        // With room for a slow start, as the first paint above. The prompt
        // the window builds is logged before the window's own line about it:
        // both are waited for, each may come in a later read.
        const QByteArray sign = !duringConstruction ? QByteArray()
                                : prompt == "front" ? QByteArray("show?")
                                                    : QByteArray("routing file refused");
        QByteArray log;
        const bool prompted = QTest::qWaitFor(
            [&] {
                log += app.readAllStandardError();
                return log.contains("obj=PromptDialog") && log.contains(sign);
            },
            120000);
        QVERIFY2(prompted, qPrintable("no prompt within 120 s of the start: "
                                      + QString::fromLocal8Bit(log.right(2000))));
        if (duringConstruction) {
            // The window is not built yet: it has not looked for units.
            QVERIFY(unit.frameTexts().isEmpty());
        } else {
            QVERIFY(QTest::qWaitFor(
                [] { return QSettings().value("oncePerVersion/versionINTmulti").toInt() == 317; },
                waitMs(5000)));
            QVERIFY(QTest::qWaitFor([&] { return unit.frameTexts().contains("WA"); }, 60000));
            // The second of the two whole states, which ends with the front
            // outputs, has not gone out yet.
            if (replyDelayMs > 0)
                QVERIFY(commandsOnly(unit.frameTexts()).count("SO,0") < 2);
        }
        QCOMPARE(app.state(), QProcess::Running);
        app.terminate();
        QVERIFY2(app.waitForFinished(10000), "the application did not end within 10 s of SIGTERM");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        // The units were connected and sent to sleep, last, even with their
        // state still going out at the signal. A firmware query of the
        // connection may still be waiting for the queue's last run: it only
        // reads. The message shows the end.
        QStringList commands = commandsOnly(unit.frameTexts());
        commands.removeAll("GV");
        QVERIFY2(unit.frameTexts().value(0) == "LO" && commands.value(commands.size() - 1) == "SL",
                 qPrintable(QString("%1 frames, the last: ").arg(unit.frameTexts().size())
                            + unit.frameTexts().mid(unit.frameTexts().size() - 30).join(' ')));
        QVERIFY(!unit.isAwake());
        QVERIFY(QSettings().contains("Globals/master48v"));
    }
};

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

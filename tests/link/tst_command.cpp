/*
 * Tests the unit commands end to end: each one runs exec on a serial port opened on a SimUnit
 * through SimLink, and the test checks the text the command builds, its reply type, the bytes the
 * unit received and the reply the command keeps. Every exec sends its own frame and then a "CL"
 * frame, so the unit's status word is clear again after each command. initTestCase clears the
 * power-up status once, and init empties the unit's frame record so each test sees only its own
 * bytes. Faults (garbage, delay, split) are attached to a command name on the simulated unit.
 */
#include <QtTest>

#include "link/command.h"
#include "simlink.h"

#include <QSharedPointer>

using CommandPtr = QSharedPointer<Command>;
// Lets a shared command pointer be a data column; the shared pointer deletes each row's command
// once its last copy is dropped.
Q_DECLARE_METATYPE(CommandPtr)

namespace {

const QString Serial = QStringLiteral("ZO0001");
// The reply when no status bit is raised: sixteen zero digits, then CR LF.
const QString Zero = QStringLiteral("0000000000000000\r\n");

// A command the unit does not know.
class CommandXX : public Command
{
public:
    // Only commandString is overridden, so "XX" goes out through the base exec, and the simulated
    // unit answers it with a status bit set.
    CommandXX() : Command(Serial) {}
    QString commandString() const override { return QStringLiteral("XX"); }
};

// Filled by capture while it is installed as the message handler; serialNumberIsNotAFormat clears
// it first.
QStringList captured;

// Keeps the text of every message and ignores its type and context.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured << message;
}

} // namespace

// The unit commands over a real serial port opened on a simulated unit.
class TestCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Opened once for all tests; ADC channel 75 and the firmware text are set so the GB and GV
        // rows have known replies.
        QVERIFY(m_link.open());
        m_link.unit.setAdcLevel(75, -12.5f);
        m_link.unit.setFirmware(QStringLiteral("2.4.1"));
        // Take the power-up "rebooted" bit out of the way.
        QCOMPARE(m_link.exchange("CL"), QByteArray("0000000000000000\r\n"));
    }
    void init() { m_link.unit.clearFrames(); }

    void wireFormat_data()
    {
        QTest::addColumn<CommandPtr>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("response");
        // The reply defaults to Zero; only GZ, GV and GB pass their own, as they return data after
        // the status.
        auto row = [](const char *name, Command *command, const char *text, int type,
                      const QString &response = Zero) {
            QTest::newRow(name) << CommandPtr(command) << QString(text) << type << response;
        };
        row("LO", new CommandLO(Serial), "LO", Command::StatusOnly);
        row("GZ", new CommandGZ(Serial), "GZ", Command::SleepingState,
            QStringLiteral("0000000000000000,1\r\n"));
        row("SF", new CommandSF(Serial), "SF", Command::StatusOnly);
        row("SR on", new CommandSR(5, 12, true, Serial), "SR,5,12,1", Command::StatusOnly);
        row("SR off", new CommandSR(5, 12, false, Serial), "SR,5,12,0", Command::StatusOnly);
        row("SI on", new CommandSI(true, Serial), "SI,1", Command::StatusOnly);
        row("SI off", new CommandSI(false, Serial), "SI,0", Command::StatusOnly);
        row("SO on", new CommandSO(true, Serial), "SO,1", Command::StatusOnly);
        row("SO off", new CommandSO(false, Serial), "SO,0", Command::StatusOnly);
        row("EP on", new CommandEP(true, Serial), "EP,1", Command::StatusOnly);
        row("EP off", new CommandEP(false, Serial), "EP,0", Command::StatusOnly);
        row("SP", new CommandSP(18, true, Serial), "SP,18,1", Command::StatusOnly);
        row("SL", new CommandSL(Serial), "SL", Command::StatusOnly);
        row("WA", new CommandWA(Serial), "WA", Command::StatusOnly);
        row("ST", new CommandST(600, Serial), "ST,600", Command::StatusOnly);
        // A negative value is passed through as written.
        row("ST -1", new CommandST(-1, Serial), "ST,-1", Command::StatusOnly);
        row("GV", new CommandGV(Serial), "GV", Command::FirmwareVersion,
            QStringLiteral("0000000000000000,2.4.1 \r\n"));
        // Numbers are written with at most six significant digits and no trailing zeros: 60.0
        // gives "60", 12.5 stays "12.5", 1234567.0 gives "1.23457e+06" and 0.00001 gives "1e-05".
        row("SC", new CommandSC(Serial, 60.0, 80.0, 30.0, 90.0), "SC,60,80,30,90",
            Command::FanControl);
        row("SC zeros", new CommandSC(Serial, 0, 0, 0, 0), "SC,0,0,0,0", Command::FanControl);
        row("SC fraction", new CommandSC(Serial, 12.5, 0.5, 10.0, 100.0), "SC,12.5,0.5,10,100",
            Command::FanControl);
        row("SC exponents", new CommandSC(Serial, 1234567.0, 0.00001, -3.25, 123456.0),
            "SC,1.23457e+06,1e-05,-3.25,123456", Command::FanControl);
        row("GB", new CommandGB(75, Serial), "GB,75", Command::AdcValue,
            QStringLiteral("0000000000000000,-12.5\r\n"));
    }
    // Text, reply type and the exact bytes on the wire: frame (text LF CR),
    // its reply, "CL" frame, its reply.
    void wireFormat()
    {
        QFETCH(CommandPtr, command);
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, response);

        QCOMPARE(command->cmdType(), type);
        QCOMPARE(command->serialNumber(), Serial);
        QVERIFY(command->response().isEmpty());
        QCOMPARE(command->commandString(), text);
        QVERIFY(command->exec(&m_link.port));
        // A frame ends in LF CR, not CR LF, and the CL frame follows within the same exec: for
        // "SR,5,12,1" the unit sees "SR,5,12,1\n\rCL\n\r".
        QCOMPARE(m_link.unit.receivedBytes(), text.toLatin1() + "\n\rCL\n\r");
        QCOMPARE(command->response(), response);
        // Zero after the exec: the trailing CL cleared whatever bits the command had set.
        QCOMPARE(m_link.unit.statusWord(), quint64(0));
    }

    // For GB the ADC channel is the value getID returns.
    void adcChannelIsId() { QCOMPARE(CommandGB(75, Serial).getID(), 75); }

    // The reply kept is the command's own, not the following "CL"'s.
    void statusBitsReachTheCommandsReply()
    {
        // LO's reply carries all three raised bits. The CL that exec sends afterwards clears them,
        // so the unknown command and the bad route below each see only the bit their own frame
        // raised, and the last LO sees Zero.
        m_link.unit.raiseStatusBits(SimUnit::StatusRebooted | SimUnit::StatusBadParameters
                                    | SimUnit::StatusUnknownCommand);
        CommandLO lo(Serial);
        QVERIFY(lo.exec(&m_link.port));
        QCOMPARE(lo.response(), QStringLiteral("000000A000000001\r\n"));

        CommandXX unknown;
        QVERIFY(unknown.exec(&m_link.port));
        QCOMPARE(unknown.response(), QStringLiteral("0000008000000000\r\n"));

        CommandSR badRoute(0, 12, true, Serial);
        QVERIFY(badRoute.exec(&m_link.port));
        QCOMPARE(badRoute.response(), QStringLiteral("0000002000000000\r\n"));

        CommandLO after(Serial);
        QVERIFY(after.exec(&m_link.port));
        QCOMPARE(after.response(), Zero);
    }

    void replyIsCutAtNul()
    {
        // The length is given because the literal's NUL would end the array after 16 bytes; the
        // command keeps only the 16 digits before the NUL, and CR LF is dropped with the junk.
        m_link.unit.addFault(SimFault::garbage(QByteArray("00000000000000FF\0junk\r\n", 23), "LO", 1));
        CommandLO lo(Serial);
        QVERIFY(lo.exec(&m_link.port));
        QCOMPARE(lo.response(), QStringLiteral("00000000000000FF"));
    }

    void delayedReplyIsAwaited()
    {
        // The SR reply comes 300 ms late; exec still waits for it, and the route 7 to 9 is applied
        // on the unit.
        m_link.unit.addFault(SimFault::delay(300, "SR", 1));
        CommandSR route(7, 9, true, Serial);
        QVERIFY(route.exec(&m_link.port));
        QCOMPARE(route.response(), Zero);
        QCOMPARE(m_link.unit.routes().value(7), 9);
    }

    // A reply that comes in pieces is read up to its line end, however late
    // the rest comes within the time-out: the power-up bit of a fresh unit
    // must not be lost to a half read, nor the tail taken as the "CL" reply.
    void splitReplyIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QString>("response");
        const QString rebooted = QStringLiteral("0000000000000001\r\n");
        // splitAt is a byte count into the reply: for "0000000000000001\r\n", 8 cuts through the
        // digits and 17 falls between CR and LF; for GV, the first 17 bytes end just after the
        // comma.
        QTest::newRow("status, half, 1 ms") << QByteArray("LO") << 8 << 1 << rebooted;
        QTest::newRow("status, half, 300 ms") << QByteArray("LO") << 8 << 300 << rebooted;
        QTest::newRow("status, CR | LF") << QByteArray("LO") << 17 << 300 << rebooted;
        QTest::newRow("data, at the comma") << QByteArray("GV") << 17 << 300
                                            << QStringLiteral("0000000000000001,2.4.1 \r\n");
    }
    void splitReplyIsReadWhole()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, splitAt);
        QFETCH(int, gapMs);
        QFETCH(QString, response);

        m_link.unit.raiseStatusBits(SimUnit::StatusRebooted);
        m_link.unit.addFault(SimFault::split(splitAt, gapMs, command, 1));
        // The cast gives both branches of the conditional the same type.
        QScopedPointer<Command> sent(command == "LO" ? static_cast<Command *>(new CommandLO(Serial))
                                                     : new CommandGV(Serial));
        QVERIFY(sent->exec(&m_link.port));
        QCOMPARE(sent->response(), response);
        // Exactly the command and one CL reached the unit: the late tail was neither taken as the
        // CL reply nor followed by another frame.
        QCOMPARE(m_link.unit.frameTexts(), QStringList({QString(command), "CL"}));
        QCOMPARE(m_link.unit.statusWord(), quint64(0));

        // The next exchange gets its own reply, nothing left over.
        CommandLO next(Serial);
        QVERIFY(next.exec(&m_link.port));
        QCOMPARE(next.response(), Zero);
    }

    // A port that is not open fails at the write wait: nothing reaches the
    // unit, no "CL" follows and the response stays empty.
    void closedPortFailsWithoutClear()
    {
        // A link of its own, so closing its port leaves m_link open for the other tests.
        SimLink link;
        QVERIFY(link.open());
        link.port.close();
        CommandSR route(5, 12, true, Serial);
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QSerialPort): device not open");
        QVERIFY(!route.exec(&link.port));
        QVERIFY(route.response().isEmpty());
        // No frame arrives within 200 ms: nothing was written, not even the CL.
        QVERIFY(!link.unit.waitForFrames(1, 200));
    }

    // The serial number is outside text: "%1" in it must come out verbatim
    // and never shift the fields after it.
    void serialNumberIsNotAFormat()
    {
        // If this serial were used as a format, later arg calls would fill its %1 and %2 instead
        // of adding their fields; the checks below look for it verbatim in the logged lines.
        const QString serial = QStringLiteral("ZO%1%2");
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        const QString text = CommandSR(5, 12, true, serial).commandString();
        const QString fan = CommandSC(serial, 1, 2, 3, 4).commandString();
        // The buffer is never opened, so SP's exec fails and logs the failure line with the serial
        // and its own text.
        QBuffer closed;
        CommandSP(3, true, serial).exec(&closed);
        // Restored before any QCOMPARE, so that failure output reaches the test log instead of the
        // capture list.
        qInstallMessageHandler(previous);

        QCOMPARE(text, QStringLiteral("SR,5,12,1"));
        QCOMPARE(fan, QStringLiteral("SC,1,2,3,4"));
        // Building SR's text logs exactly one line, naming both the serial and the text.
        const QStringList srLines = captured.filter(QStringLiteral("CommandSR::commandString"));
        QCOMPARE(srLines.size(), 1);
        QVERIFY2(srLines[0].contains(serial) && srLines[0].contains(text), qPrintable(srLines[0]));
        const QStringList failed = captured.filter(QStringLiteral("Command sendCommand failed"));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].contains(serial) && failed[0].contains(QStringLiteral("SP,3,1")),
                 qPrintable(failed[0]));
    }

private:
    SimLink m_link;
};

QTEST_GUILESS_MAIN(TestCommand)
#include "tst_command.moc"

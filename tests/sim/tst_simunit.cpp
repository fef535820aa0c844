/*
 * Tests the simulated unit in two ways: directly through SimUnit and SimLink, and through the
 * orbik-sim command-line tool, started as a child process from the ORBIK_SIM environment variable.
 * The in-process tests send text frames over the link and compare two things: the sixteen-digit
 * status reply, and the unit's state read through its accessors. The tool tests read the tool's
 * start-up lines to learn each device path, open that path with QSerialPort, and check the
 * replies, their timing and the tool's log lines. Every tool test skips when ORBIK_SIM is empty.
 * SimTool wraps the one-unit start-up and stops the process when it leaves scope.
 */
#include <QtTest>

#include <QDeadlineTimer>

#include "simexpander.h"
#include "simlink.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

namespace {

// orbik-sim started with one 32-I/O unit and the given options; unitPath is
// the unit's device path, empty when the tool did not start.
struct SimTool
{
    // Starts the tool with unit OR0001 of 32 I/O ahead of the test's own options, and consumes
    // both start-up lines so that the next readLine() returns what the tool prints after start-up.
    // unitPath stays empty when ORBIK_SIM is empty, when the process fails to start, or when the
    // first line does not describe OR0001.
    explicit SimTool(const QStringList &options)
    {
        const QString program = qEnvironmentVariable("ORBIK_SIM");
        process.start(program, QStringList{"--unit", "32:OR0001"} + options);
        if (!process.waitForStarted())
            return;
        const QString first = readLine();
        // The device path is the last space-separated field of the line, the part starting with
        // /dev/.
        if (first.startsWith("OR0001: 32 I/O"))
            unitPath = first.section(' ', -1);
        readLine(); // the export line
    }
    // Asks the tool to stop, then waits up to 3 s for it to exit, so the next test normally starts
    // without it.
    ~SimTool()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
    // Blocks until a whole line is buffered or timeoutMs has passed in total. Returns the line
    // without its line end, or an empty string on timeout.
    QString readLine(int timeoutMs = 3000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!process.canReadLine())
            if (!process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                return QString();
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    QProcess process;
    QString unitPath;
};

} // namespace

// The simulated unit itself, where the command tests do not already cover it.
class TestSimUnit : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the requested I/O count, the expected product id and the I/O count the unit
    // actually uses. 48 has no model, so that unit falls back to the 32-I/O id 0x15 and 32 I/O.
    void productIds_data()
    {
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("ioUsed");
        QTest::newRow("KE") << 16 << 0x16 << 16;
        QTest::newRow("ORBIK") << 32 << 0x15 << 32;
        QTest::newRow("RA") << 64 << 0x18 << 64;
        QTest::newRow("ZO") << 96 << 0x17 << 96;
        QTest::newRow("no model") << 48 << 0x15 << 32;
    }
    void productIds()
    {
        QFETCH(int, io);
        QFETCH(int, pid);
        QFETCH(int, ioUsed);
        SimUnit unit(io, QStringLiteral("X1"));
        QCOMPARE(int(unit.productId()), pid);
        QCOMPARE(unit.ioCount(), ioUsed);
        // productIdFor() is non-zero exactly for counts that have a model. For 48 it must return
        // 0, because 48 differs from the 32 I/O the unit uses.
        QCOMPARE(SimUnit::productIdFor(io) != 0, io == ioUsed);
    }

    void stateFollowsCommands()
    {
        SimLink link;
        QVERIFY(link.open());
        const QByteArray ok = "0000000000000000\r\n";
        QCOMPARE(link.exchange("CL"), ok);
        // After CL, each set frame answers the all-zero word. SR,6,13,0 deletes the route 6→13,
        // while SR,7,15,0 names a route that was never set, so 7→14 survives. SP,4,1 followed by
        // SP,4,0 leaves channel 3 as the only one with 48 V.
        for (const char *frame : {"SR,5,12,1", "SR,6,13,1", "SR,7,14,1", "SR,6,13,0", "SR,7,15,0",
                                  "SI,1", "SO,1", "EP,1", "SP,3,1", "SP,4,1", "SP,4,0",
                                  "SC,60,80,30,90", "ST,600", "SL"})
            QCOMPARE(link.exchange(frame), ok);
        const QMap<int, int> routes{{5, 12}, {7, 14}};
        QCOMPARE(link.unit.routes(), routes);
        QVERIFY(link.unit.frontInputs() && link.unit.frontOutputs() && link.unit.master48v());
        QCOMPARE(link.unit.phantomChannels(), QSet<int>{3});
        QCOMPARE(link.unit.fanValues(), QVector<double>({60, 80, 30, 90}));
        QCOMPARE(link.unit.sleepTimeout(), 600);
        // GZ appends a field after the status word: 0 before WA and 1 after it.
        QCOMPARE(link.exchange("GZ"), QByteArray("0000000000000000,0\r\n"));
        QCOMPARE(link.exchange("WA"), ok);
        QCOMPARE(link.exchange("GZ"), QByteArray("0000000000000000,1\r\n"));
        // SF leaves no routes at all.
        QCOMPARE(link.exchange("SF"), ok);
        QVERIFY(link.unit.routes().isEmpty());
        // A level set on the unit is reported by GB for that channel only; channel 89 still reads
        // 0.
        link.unit.setAdcLevel(90, 3.5f);
        QCOMPARE(link.exchange("GB,90"), QByteArray("0000000000000000,3.5\r\n"));
        QCOMPARE(link.exchange("GB,89"), QByteArray("0000000000000000,0\r\n"));
        // 21 frames are recorded: CL, the 14 set frames, GZ, WA, GZ, SF and the two GB frames.
        // Frames that changed nothing count too.
        QCOMPARE(link.unit.frameTexts().size(), 21);
    }

    // Unknown or lower-case commands answer 0000008000000000. Known commands with malformed or
    // out-of-range fields answer 0000002000000000. Accepted frames answer the zero word.
    void statusWord_data()
    {
        QTest::addColumn<int>("io");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("reply");
        const QByteArray bad = "0000002000000000\r\n";
        QTest::newRow("unknown") << 96 << QByteArray("XX,1") << QByteArray("0000008000000000\r\n");
        QTest::newRow("lower case") << 96 << QByteArray("lo") << QByteArray("0000008000000000\r\n");
        QTest::newRow("output 0") << 96 << QByteArray("SR,0,1,1") << bad;
        QTest::newRow("missing field") << 96 << QByteArray("SR,5,12") << bad;
        QTest::newRow("not a flag") << 96 << QByteArray("SI,2") << bad;
        QTest::newRow("extra field") << 96 << QByteArray("LO,1") << bad;
        QTest::newRow("not a number") << 96 << QByteArray("SC,1,2,x,4") << bad;
        // On a 16-I/O unit, SR stops at 16 while SP still accepts channels 17 and 97. On 32 I/O,
        // SP accepts 34 but not 35, and SR refuses 33.
        QTest::newRow("beyond 16") << 16 << QByteArray("SR,17,1,1") << bad;
        QTest::newRow("front jack") << 16 << QByteArray("SP,97,1") << QByteArray("0000000000000000\r\n");
        QTest::newRow("16 front jack 48 V")
            << 16 << QByteArray("SP,17,1") << QByteArray("0000000000000000\r\n");
        QTest::newRow("32 front jack 48 V")
            << 32 << QByteArray("SP,34,1") << QByteArray("0000000000000000\r\n");
        QTest::newRow("32 beyond its front jacks") << 32 << QByteArray("SP,35,1") << bad;
        QTest::newRow("no route to a front 48 V channel") << 32 << QByteArray("SR,33,1,1") << bad;
    }
    // Each row starts from a fresh link. The first LO shows the lowest bit and CL clears it. The
    // closing CL must also clear the row's error bit, both in its own reply and in statusWord().
    void statusWord()
    {
        QFETCH(int, io);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, reply);
        SimLink link(io);
        QVERIFY(link.open());
        QCOMPARE(link.exchange("LO"), QByteArray("0000000000000001\r\n")); // power-up
        QCOMPARE(link.exchange("CL"), QByteArray("0000000000000000\r\n"));
        QCOMPARE(link.exchange(frame), reply);
        QCOMPARE(link.exchange("CL"), QByteArray("0000000000000000\r\n"));
        QCOMPARE(link.unit.statusWord(), quint64(0));
    }

    void faultCountsDown()
    {
        SimLink link;
        QVERIFY(link.open());
        // The fault silences only the next LO: the first one gets no reply within 300 ms, the
        // second is answered, and the unit records both frames.
        link.unit.addFault(SimFault::silence("LO", 1));
        QCOMPARE(link.exchange("LO", 300), QByteArray());
        QCOMPARE(link.exchange("LO"), QByteArray("0000000000000001\r\n"));
        QVERIFY(link.unit.waitForFrames(2, 0));
    }

    // Unplugging is a port error on the client side; plugging again gives a
    // working port and the unit keeps its state.
    void unplugAndReplug()
    {
        qRegisterMetaType<QSerialPort::SerialPortError>();
        SimLink link;
        QVERIFY(link.open());
        // The first frame after opening carries the lowest bit, just as the first LO does in
        // statusWord.
        QCOMPARE(link.exchange("SR,1,2,1"), QByteArray("0000000000000001\r\n"));
        QSignalSpy errors(&link.port, &QSerialPort::errorOccurred);
        // Unplugging clears the device path. The client port then gets no data within 1 s and
        // reports an error through errorOccurred.
        link.unit.unplug();
        QVERIFY(!link.unit.isPlugged());
        QVERIFY(link.unit.devicePath().isEmpty());
        QVERIFY(!link.port.waitForReadyRead(1000));
        QVERIFY(link.port.error() != QSerialPort::NoError);
        QVERIFY(!errors.isEmpty());
        link.port.close();

        // plug() gives a device path again, and a new QSerialPort is opened on it. The route set
        // before unplugging is still there afterwards.
        QVERIFY(link.unit.plug());
        QSerialPort again(link.unit.devicePath());
        QVERIFY(again.open(QIODevice::ReadWrite));
        again.write("LO\n\r");
        QVERIFY(again.waitForBytesWritten(1000));
        QVERIFY(again.waitForReadyRead(1000));
        QCOMPARE(link.unit.routes().value(1), 2);
    }

    void toolPrintsPortsAndFrames()
    {
        const QString program = qEnvironmentVariable("ORBIK_SIM");
        if (program.isEmpty())
            QSKIP("ORBIK_SIM not set");
        QProcess sim;
        // With two units, the tool prints one line per unit, then one export line. That line
        // lists, for each unit, the path, 2050, the product id and the serial, with a semicolon
        // between units.
        sim.start(program, {"--unit", "16:KE0001", "--unit", "96:ZO0002", "--firmware", "9.9"});
        QVERIFY(sim.waitForStarted());
        QStringList lines;
        auto readLine = [&] {
            while (!sim.canReadLine())
                if (!sim.waitForReadyRead(3000))
                    return QString();
            return QString::fromLocal8Bit(sim.readLine()).trimmed();
        };
        for (int i = 0; i < 3; ++i)
            lines << readLine();
        QVERIFY2(lines[0].startsWith("KE0001: 16 I/O, product id 0x16, /dev/"), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("ZO0002: 96 I/O, product id 0x17, /dev/"), qPrintable(lines[1]));
        const QString path = lines[0].section(' ', -1);
        const QString path2 = lines[1].section(' ', -1);
        QCOMPARE(lines[2], QStringLiteral("export ORBIK_EXTRA_PORTS='%1,2050,16,KE0001;%2,2050,17,ZO0002'")
                               .arg(path, path2));

        QSerialPort port(path);
        QVERIFY(port.open(QIODevice::ReadWrite));
        // Raw frames in this file end in "\n\r".
        port.write("GV\n\r");
        QVERIFY(port.waitForBytesWritten(1000));
        // The reply may come in more than one read: read up to its line end.
        QByteArray reply;
        QDeadlineTimer deadline(2000);
        while (!reply.endsWith("\r\n") && port.waitForReadyRead(int(deadline.remainingTime())))
            reply += port.readAll();
        // GV answers with the status word, a comma, and the --firmware text followed by a space.
        QCOMPARE(reply, QByteArray("0000000000000001,9.9 \r\n"));
        // After replying, the tool logs the frame as a millisecond timestamp, the unit's serial
        // and "< GV".
        const QString logLine = readLine();
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} KE0001 < GV$"))
                     .match(logLine)
                     .hasMatch(),
                 qPrintable(logLine));

        // Terminating the tool must end it normally with exit code 0.
        sim.terminate();
        QVERIFY(sim.waitForFinished(3000));
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);

        QProcess bad;
        // An I/O count with no model makes the tool exit with code 2 within 3 s.
        bad.start(program, {"--unit", "48:X1"});
        QVERIFY(bad.waitForFinished(3000));
        QCOMPARE(bad.exitCode(), 2);
    }

    // A client that opened the pty with other line settings than the device
    // runs at (units: the serial library's defaults, 9600 8N1; expanders:
    // 115200 8N1) gets no answer, and nothing counts as received. A Linux pty
    // always reads 8 data bits without parity, whatever the client set, so
    // only the speed and the stop bits can be told apart there.
    void lineSettingsMustMatch_data()
    {
        QTest::addColumn<bool>("expander");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("stopBits");
        QTest::addColumn<bool>("answered");
        const int none = QSerialPort::NoParity;
        QTest::newRow("unit 9600 8N1") << false << 9600 << 8 << none << 1 << true;
        QTest::newRow("unit 115200") << false << 115200 << 8 << none << 1 << false;
        QTest::newRow("unit 2 stop bits") << false << 9600 << 8 << none << 2 << false;
        QTest::newRow("expander 115200 8N1") << true << 115200 << 8 << none << 1 << true;
        QTest::newRow("expander 9600") << true << 9600 << 8 << none << 1 << false;
        QTest::newRow("expander 2 stop bits") << true << 115200 << 8 << none << 2 << false;
    }
    void lineSettingsMustMatch()
    {
        QFETCH(bool, expander);
        QFETCH(int, baud);
        QFETCH(int, dataBits);
        QFETCH(int, parity);
        QFETCH(int, stopBits);
        QFETCH(bool, answered);
        // Both device types are driven through the SimDevice base, so the checks below are the
        // same for either.
        std::unique_ptr<SimDevice> device;
        if (expander)
            device = std::make_unique<SimExpander>(QStringLiteral("VN0001"));
        else
            device = std::make_unique<SimUnit>(32, QStringLiteral("OR0001"));
        QVERIFY(device->plug());
        QSerialPort port(device->devicePath());
        port.setBaudRate(baud);
        port.setDataBits(QSerialPort::DataBits(dataBits));
        port.setParity(QSerialPort::Parity(parity));
        port.setStopBits(QSerialPort::StopBits(stopBits));
        QVERIFY(port.open(QIODevice::ReadWrite));
        // The device logs a warning when it refuses bytes. ignoreMessage makes that warning
        // expected, and the test fails if it does not appear.
        if (!answered)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignores bytes sent at"));
        // Rows that expect no answer wait only 300 ms, which keeps the run short.
        const QByteArray reply = exchangeFrame(port, "GS", answered ? 2000 : 300);
        // The unit answers GS with the unknown-command word from statusWord, plus the lowest bit.
        // The expander answers with 0 and its serial.
        QCOMPARE(reply, answered ? QByteArray(expander ? "0,VN0001\r\n" : "0000008000000001\r\n")
                                 : QByteArray());
        // A refused frame is neither recorded nor answered, but lineRefusals() counts it.
        QCOMPARE(device->frames().size(), answered ? 1 : 0);
        QCOMPARE(device->lineRefusals() > 0, !answered);
        port.close();
    }

    // The unit faults of the tool's command line reach the simulated unit.
    void toolUnitFaults_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("waitMs");
        // waitMs bounds the read. Rows whose reply has no line end wait only 400 ms, because the
        // read loop then runs until its deadline.
        const QByteArray powerUp = "0000000000000001\r\n";
        QTest::newRow("silent") << QStringList{"--unit-silent", "LO"} << QByteArray("LO")
                                << QByteArray() << 400;
        // Silencing GV leaves LO answered.
        QTest::newRow("silent, other command")
            << QStringList{"--unit-silent", "GV"} << QByteArray("LO") << powerUp << 2000;
        // ALL silences every command, CL included.
        QTest::newRow("silent ALL")
            << QStringList{"--unit-silent", "ALL"} << QByteArray("CL") << QByteArray() << 400;
        QTest::newRow("garbage") << QStringList{"--unit-garbage", "LO=#?!"} << QByteArray("LO")
                                 << QByteArray("#?!\r\n") << 2000;
        // The line end is dropped, so the loop runs to its 400 ms deadline and returns the bare
        // word.
        QTest::newRow("unended") << QStringList{"--unit-unended", "LO"} << QByteArray("LO")
                                 << QByteArray("0000000000000001") << 400;
        // LO=500 delays the reply by 500 ms, which is checked against the arrival time of the
        // first bytes.
        QTest::newRow("delay") << QStringList{"--unit-delay", "LO=500"} << QByteArray("LO")
                               << powerUp << 3000;
        // 5 is the length of the first piece, checked below as "00000". The second number is the
        // gap before the rest, and the 4 s wait covers it.
        QTest::newRow("split") << QStringList{"--unit-split", "LO=5:1000"} << QByteArray("LO")
                               << powerUp << 4000;
    }
    void toolUnitFaults()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, reply);
        QFETCH(int, waitMs);
        if (qEnvironmentVariableIsEmpty("ORBIK_SIM"))
            QSKIP("ORBIK_SIM not set");
        SimTool tool(options);
        // On a failed start, the tool's stderr is shown as the failure message.
        QVERIFY2(!tool.unitPath.isEmpty(), qPrintable(tool.process.readAllStandardError()));
        QSerialPort port(tool.unitPath);
        QVERIFY(port.open(QIODevice::ReadWrite));
        QElapsedTimer clock;
        // The clock starts before the write, so firstAt measures from sending the frame to the
        // first bytes received.
        clock.start();
        port.write(frame + "\n\r");
        QVERIFY(port.waitForBytesWritten(1000));
        QByteArray got;
        QByteArray firstPiece;
        qint64 firstAt = -1;
        QDeadlineTimer deadline(waitMs);
        // Reads until a line end or the deadline. The first chunk and its time are also kept
        // separately, for the delay and split rows.
        while (!got.endsWith("\r\n") && !deadline.hasExpired()) {
            if (port.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                got += port.readAll();
                if (firstAt < 0) {
                    firstAt = clock.elapsed();
                    firstPiece = got;
                }
            }
        }
        QCOMPARE(got, reply);
        if (options.first() == "--unit-delay")
            QVERIFY2(firstAt >= 500, qPrintable(QString::number(firstAt)));
        if (options.first() == "--unit-split")
            QCOMPARE(firstPiece, QByteArray("00000"));
        // The tool logs the frame, answered or not.
        QVERIFY(tool.readLine().endsWith("OR0001 < " + frame));
    }

    void toolUnitReboot()
    {
        if (qEnvironmentVariableIsEmpty("ORBIK_SIM"))
            QSKIP("ORBIK_SIM not set");
        SimTool tool({"--unit-reboot", "1"});
        QVERIFY(!tool.unitPath.isEmpty());
        QSerialPort port(tool.unitPath);
        QVERIFY(port.open(QIODevice::ReadWrite));
        // With --unit-reboot 1, CL and the next LO both answer the zero word. The tool then prints
        // that the units report a reboot, and the LO after that shows the lowest bit again.
        QCOMPARE(exchangeFrame(port, "CL", 2000), QByteArray("0000000000000000\r\n"));
        QCOMPARE(exchangeFrame(port, "LO", 2000), QByteArray("0000000000000000\r\n"));
        QString line;
        QDeadlineTimer deadline(5000);
        // Reads lines until that line appears or 5 s have passed in total; the lines before it are
        // frame logs.
        while (line != "The units report a reboot" && !deadline.hasExpired())
            line = tool.readLine(int(qMax<qint64>(1, deadline.remainingTime())));
        QCOMPARE(line, QStringLiteral("The units report a reboot"));
        QCOMPARE(exchangeFrame(port, "LO", 2000), QByteArray("0000000000000001\r\n"));
    }

    void toolRefusesBadUnitFaults_data()
    {
        QTest::addColumn<QStringList>("options");
        // Each row is malformed in one way: a three-letter command, a missing delay, a missing
        // gap, an empty text, ALL with nothing after =, or a reboot count of 0.
        QTest::newRow("command too long") << QStringList{"--unit-silent", "LOX"};
        QTest::newRow("delay without ms") << QStringList{"--unit-delay", "LO"};
        QTest::newRow("split without gap") << QStringList{"--unit-split", "LO=4"};
        QTest::newRow("garbage without text") << QStringList{"--unit-garbage", "LO"};
        QTest::newRow("unended ALL=") << QStringList{"--unit-unended", "ALL="};
        QTest::newRow("reboot at 0") << QStringList{"--unit-reboot", "0"};
    }
    void toolRefusesBadUnitFaults()
    {
        QFETCH(QStringList, options);
        if (qEnvironmentVariableIsEmpty("ORBIK_SIM"))
            QSKIP("ORBIK_SIM not set");
        QProcess bad;
        bad.start(qEnvironmentVariable("ORBIK_SIM"), options);
        QVERIFY(bad.waitForFinished(3000));
        QCOMPARE(bad.exitCode(), 2);
        // The tool must exit with code 2 and name the offending option on stderr.
        QVERIFY(bad.readAllStandardError().contains(options.first().toLatin1()));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough for QProcess and
// QSerialPort.
QTEST_GUILESS_MAIN(TestSimUnit)
#include "tst_simunit.moc"

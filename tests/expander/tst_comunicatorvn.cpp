// The expander link against simulated VN expanders over real pseudo-terminals.

#include "testwait.h"
#include "vnharness.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using Call = std::function<void(ComunicatorVN *, UnitVN *)>;
// Registering the std::function type lets channelCommandFrames carry a call as a QTest data
// column.
Q_DECLARE_METATYPE(Call)

namespace {

// The time allowed for a scan to find an expander and finish the whole connect-time query. It is
// passed through waitMs like every other timeout.
constexpr int CONNECT_MS = 15000;

SimExpander::Channel channel(const QString &name, int gain, bool terminator, int type)
{
    SimExpander::Channel c;
    c.name = name;
    c.gain = gain;
    c.terminator = terminator;
    c.signalType = type;
    return c;
}

// The frames of the successful connect-time query: from the "LO" before the
// first "GS" (failed "LO" tries before it are skipped).
QStringList queryFrames(const SimExpander &expander)
{
    const QStringList texts = expander.frameTexts();
    const int gs = texts.indexOf(QStringLiteral("GS"));
    // The query is 45 frames long: LO, GS, GV, GN and SU,1, plus five frames for each of the 8
    // channels. The result is empty when there is no GS, or when GS is the very first frame and so
    // has no LO before it.
    return gs < 1 ? QStringList() : texts.mid(gs - 1, 45);
}

// Plugs the expander, lets the harness scan it and waits for its record;
// null when it did not connect.
UnitVN *connectOne(VnHarness &harness, SimExpander &expander)
{
    // If the pseudo-terminal cannot be set up, the helper returns null at once and does not wait
    // out CONNECT_MS.
    if (!expander.plug())
        return nullptr;
    harness.start({&expander});
    // The helper waits until the harness has recorded exactly one added unit.
    if (!QTest::qWaitFor([&harness] { return harness.added.size() == 1; }, waitMs(CONNECT_MS)))
        return nullptr;
    return harness.added.first();
}

QStringList framesStartingWith(const SimExpander &expander, const QString &prefix)
{
    QStringList result;
    for (const QString &text : expander.frameTexts()) {
        if (text.startsWith(prefix))
            result << text;
    }
    return result;
}

} // namespace

class TestComunicatorVN : public QObject
{
    Q_OBJECT

private slots:
    // The first three tests call static helpers directly and open no port. All the others drive a
    // link to simulated expanders.
    void decodesReplies_data();
    void decodesReplies();
    void filtersPorts_data();
    void filtersPorts();
    void recordHelpers();

    void connectsWithTheFullQuery();
    void refusesBadSerialNumbers_data();
    void refusesBadSerialNumbers();
    void emptySerialNumberIsAskedAgain_data();
    void emptySerialNumberIsAskedAgain();
    void keepAliveFollowsPoweredFlag();
    void channelCommandFrames_data();
    void channelCommandFrames();
    void rampsGainOneStepPer50Ms();
    void failedStatusSendsOneClear();
    void silenceDisconnectsAndNextScanReconnects();
    void unplugAndReplug();
    void portErrorWindow_data();
    void portErrorWindow();
    void twoExpandersAndDuplicateSerial();
    void bypassOffAndOn();
    void stopsPromptlyDuringSilentQuery();
};

void TestComunicatorVN::decodesReplies_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("payload");
    // responceDecoder reads the text before the first comma as a hex status and rewrites the line
    // in place to what follows that comma. Status and payload are trimmed of spaces and of the CR
    // LF. For example, "1A,XYZ" gives 26 and "XYZ". A status that is not hex, or an empty line,
    // gives 1 and an empty payload.
    QTest::newRow("ok with payload") << "0,ABC\r\n" << 0 << "ABC";
    QTest::newRow("hex status") << "1A,XYZ\r\n" << 0x1A << "XYZ";
    QTest::newRow("not hex, no comma") << "HELLO\r\n" << 1 << "";
    QTest::newRow("status only") << "0\r\n" << 0 << "";
    QTest::newRow("spaces around status") << " 00000000 ,3.30\r\n" << 0 << "3.30";
    QTest::newRow("payload with commas") << "0,12,KICK\r\n" << 0 << "12,KICK";
    QTest::newRow("empty") << "" << 1 << "";
}

void TestComunicatorVN::decodesReplies()
{
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, payload);
    // The line is passed by reference, so after the call it holds the payload.
    QCOMPARE(ComunicatorVN::responceDecoder(line), status);
    QCOMPARE(line, payload);
}

void TestComunicatorVN::filtersPorts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("namedByUser");
    QTest::addColumn<bool>("accepted");
    // A port is accepted only with vendor 0x2050 and product 0x19. Its name must start with ttyACM
    // or ttyUSB, matched case-sensitively, or the user must have named it, as with pts/4. A
    // user-given name does not excuse a wrong vendor.
    QTest::newRow("USB CDC") << "ttyACM0" << 0x2050 << 0x19 << false << true;
    QTest::newRow("USB serial") << "ttyUSB3" << 0x2050 << 0x19 << false << true;
    QTest::newRow("built-in serial") << "ttyS0" << 0x2050 << 0x19 << false << false;
    QTest::newRow("upper case") << "TTYACM0" << 0x2050 << 0x19 << false << false;
    QTest::newRow("named pty") << "pts/4" << 0x2050 << 0x19 << true << true;
    QTest::newRow("unit product") << "ttyACM0" << 0x2050 << 0x17 << false << false;
    QTest::newRow("other vendor") << "ttyACM0" << 0x1234 << 0x19 << true << false;
}

void TestComunicatorVN::filtersPorts()
{
    QFETCH(QString, name);
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(bool, namedByUser);
    QFETCH(bool, accepted);
    PortRecord record;
    record.portName = name;
    record.vendorId = quint16(vendor);
    record.productId = quint16(product);
    record.namedByUser = namedByUser;
    QCOMPARE(ComunicatorVN::isLegitimateDevice(record), accepted);
}

void TestComunicatorVN::recordHelpers()
{
    // Version digits are joined with the dots dropped, and one trailing lower-case letter is
    // allowed: "2.0.1a" gives 201. An upper-case suffix or an empty string gives 0.
    QCOMPARE(UnitVN::firmwareNumberOf(QStringLiteral("1.2b")), 12);
    QCOMPARE(UnitVN::firmwareNumberOf(QStringLiteral("1.2B")), 0);
    QCOMPARE(UnitVN::firmwareNumberOf(QStringLiteral("2.0.1a")), 201);
    QCOMPARE(UnitVN::firmwareNumberOf(QString()), 0);

    // Letters, digits, '-', '_' and '.' are accepted, up to 64 characters. Empty strings, slashes,
    // backslashes and non-ASCII letters are refused.
    QVERIFY(UnitVN::isValidSerialNumber(QStringLiteral("VN-0001_a.b")));
    QVERIFY(!UnitVN::isValidSerialNumber(QString()));
    QVERIFY(!UnitVN::isValidSerialNumber(QStringLiteral("../x")));
    QVERIFY(!UnitVN::isValidSerialNumber(QStringLiteral("VN\\01")));
    QVERIFY(!UnitVN::isValidSerialNumber(QStringLiteral("VN\u00e901")));
    QVERIFY(UnitVN::isValidSerialNumber(QString(64, QLatin1Char('A'))));
    QVERIFY(!UnitVN::isValidSerialNumber(QString(65, QLatin1Char('A'))));

    // CR, LF, tab and the Unicode line separator are removed rather than replaced, so the words
    // join up.
    QCOMPARE(UnitVN::commandText(QStringLiteral("Drum\r\nRoom\t2\u2028")), QStringLiteral("DrumRoom2"));

    // Two descriptions of one device: manufacturer and serial, not the name.
    PortRecord a, b;
    a.portName = QStringLiteral("ttyACM0");
    b.portName = QStringLiteral("ttyACM1");
    a.serialNumber = b.serialNumber = QStringLiteral("VN1");
    QVERIFY(ComunicatorVN::isSameDevice(a, b));
    b.manufacturer = QStringLiteral("Other");
    QVERIFY(!ComunicatorVN::isSameDevice(a, b));
}

void TestComunicatorVN::connectsWithTheFullQuery()
{
    // The serial number holds spaces, and the unit records it with them removed as "VN007".
    SimExpander expander(QStringLiteral("VN 00 7"), QStringLiteral("1.2b"), QStringLiteral("   "));
    expander.setChannel(3, channel(QStringLiteral(" 12,KICK "), 5, true, 3));
    // A gain of 99 is past the device's top step, so the unit reads it back as the top value, 20.
    expander.setChannel(8, channel(QString(), 99, false, 4)); // out of the device's range
    SimExpander::Channel powered;
    powered.phantom = true;
    // Phantom power is on at the device before connecting. The query sends SM,ch,0 for every
    // channel, so it ends up off.
    expander.setChannel(2, powered);
    VnHarness harness;
    QVERIFY(connectOne(harness, expander));

    QStringList expected = {"LO", "GS", "GV", "GN", "SU,1"};
    for (int ch = 1; ch <= 8; ++ch) {
        for (const char *format : {"GH,%1", "GG,%1", "SM,%1,0", "GT,%1", "GY,%1"})
            expected << QString::fromLatin1(format).arg(ch);
    }
    QCOMPARE(queryFrames(expander), expected);
    // On the wire each frame ends in LF then CR.
    QVERIFY(expander.receivedBytes().contains("GS\n\rGV\n\r"));

    const UnitVN *unit = harness.added.first();
    QCOMPARE(unit->serialNumber, QStringLiteral("VN007"));
    QCOMPARE(unit->nickName, QStringLiteral("VN007"));
    QCOMPARE(unit->firmware, QStringLiteral("1.2b"));
    QCOMPARE(unit->firmwareNumber, 12);
    QCOMPARE(unit->channelCount, 8);
    QCOMPARE(unit->gainStepDb, 3);
    QCOMPARE(unit->channelNames.at(2), QStringLiteral("12,KICK"));
    QCOMPARE(unit->currentGains[2].load(), 5);
    QCOMPARE(unit->targetGains[2].load(), 5);
    // Channels are 1-based here while the lists are 0-based. Channel 3 stores 5 steps, and at 3 dB
    // per step that is 15 dB.
    QCOMPARE(unit->targetGainDb(3), 15);
    QCOMPARE(unit->targetGains[7].load(), 20);
    QCOMPARE(unit->terminators, (QList<bool>{false, false, true, false, false, false, false, false}));
    QCOMPARE(unit->signalTypes, (QList<int>{0, 0, 3, 0, 0, 0, 0, 4}));
    QCOMPARE(unit->phantomPower.size(), 8);
    QCOMPARE(unit->phantomPower.count(true), 0);
    QVERIFY(!expander.channel(2).phantom);
    QVERIFY(expander.unlocked());
}

void TestComunicatorVN::refusesBadSerialNumbers_data()
{
    QTest::addColumn<QByteArray>("serialReply");
    QTest::addColumn<bool>("silentAfterLo");
    // The third argument of overrideReply is how many GS replies are replaced. A thousand covers
    // every scan the test runs.
    QTest::newRow("path characters") << QByteArray("VN/../../x") << false;
    QTest::newRow("too long") << QByteArray(65, 'A') << false;
    QTest::newRow("silent after LO") << QByteArray() << true;
}

void TestComunicatorVN::refusesBadSerialNumbers()
{
    QFETCH(QByteArray, serialReply);
    QFETCH(bool, silentAfterLo);
    SimExpander expander(QStringLiteral("VN0001"));
    if (silentAfterLo)
        expander.addFault(SimFault::silence("GS"));
    else
        expander.overrideReply("GS", serialReply, 1000);
    QVERIFY(expander.plug());
    VnHarness harness;
    harness.start({&expander});
    // Refused more than once: every scan tries again.
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().count(QStringLiteral("GS")) >= 2,
                             waitMs(CONNECT_MS));
    QVERIFY(harness.added.isEmpty());
    // GV never appears, so a refused serial number ends the query right after GS.
    QVERIFY(!expander.frameTexts().contains(QStringLiteral("GV")));
}

void TestComunicatorVN::emptySerialNumberIsAskedAgain_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("empties");
    QTest::addColumn<QStringList>("frames"); // from the "LO" before the first "GS" on
    // The expected frames are LO, then one GS for the first ask and five more asks.
    const QStringList sixAsks{"LO", "GS", "GS", "GS", "GS", "GS", "GS"};
    QTest::newRow("five empty, the sixth answers")
        << QByteArray() << 5 << sixAsks + QStringList{"GV"};
    QTest::newRow("five blank, the sixth answers")
        << QByteArray("  ") << 5 << sixAsks + QStringList{"GV"};
    // The sixth empty reply ends the query; the next scan starts afresh.
    QTest::newRow("six empty") << QByteArray() << 6 << sixAsks + QStringList{"LO", "GS", "GV"};
}

// An empty serial number is asked for again, six times in all.
void TestComunicatorVN::emptySerialNumberIsAskedAgain()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, empties);
    QFETCH(QStringList, frames);
    SimExpander expander(QStringLiteral("VN0001"));
    expander.overrideReply("GS", reply, empties);
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);
    QCOMPARE(unit->serialNumber, QStringLiteral("VN0001"));
    // A loaded machine may let a scan's "LO" go unanswered in time; the next
    // scan asks again. Only the last "LO" of such a run counts.
    QStringList asked = queryFrames(expander);
    // Walking backwards removes the first of each pair of adjacent LOs without shifting entries
    // not yet visited. For example, LO, LO, GS becomes LO, GS.
    for (int i = asked.size() - 2; i >= 0; --i) {
        if (asked.at(i) == QLatin1String("LO") && asked.at(i + 1) == QLatin1String("LO"))
            asked.removeAt(i);
    }
    // Only the leading frames are compared. Channel queries and keep-alives may follow.
    QCOMPARE(asked.mid(0, frames.size()), frames);
}

void TestComunicatorVN::keepAliveFollowsPoweredFlag()
{
    SimExpander expander;
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);
    // The unit starts unpowered, and only the first keep-alive reading sets the flag.
    QVERIFY(!unit->powered);

    QTRY_COMPARE_WITH_TIMEOUT(harness.stateUpdates, 1, waitMs(4000));
    QVERIFY(unit->powered);
    // The keep-alive is the GA,5 request, and each answer counts as one state update.
    QVERIFY(expander.frameTexts().contains(QStringLiteral("GA,5")));

    // Exactly 2.0 is not above the threshold.
    expander.setGaReading(QStringLiteral("2.0"));
    // A low reading clears the powered flag but keeps the unit connected.
    QTRY_COMPARE_WITH_TIMEOUT(harness.stateUpdates, 2, waitMs(4000));
    QVERIFY(!unit->powered);
    QVERIFY(harness.removed.isEmpty());
}

void TestComunicatorVN::channelCommandFrames_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("bytes");
    // Name commands end with a space before the LF CR, and line-break characters in the text are
    // dropped. Even an empty nickname is sent as "SN, ".
    QTest::newRow("nickname") << Call([](ComunicatorVN *l, UnitVN *u) { l->textChangedDevice(u, "DRUMS"); })
                              << QByteArray("SN,DRUMS \n\r");
    QTest::newRow("nickname line break") << Call([](ComunicatorVN *l, UnitVN *u) {
        l->textChangedDevice(u, "DRUMS\n\rLO");
    }) << QByteArray("SN,DRUMSLO \n\r");
    QTest::newRow("empty nickname") << Call([](ComunicatorVN *l, UnitVN *u) { l->textChangedDevice(u, ""); })
                                    << QByteArray("SN, \n\r");
    QTest::newRow("channel name") << Call([](ComunicatorVN *l, UnitVN *u) {
        l->textChangedChannel(u, 2, "VOX\n");
    }) << QByteArray("SH,2,VOX \n\r");
    // Switch and type commands carry no trailing space.
    QTest::newRow("48 V on") << Call([](ComunicatorVN *l, UnitVN *u) { l->phantomPowerChanged(u, 3, true); })
                             << QByteArray("SM,3,1\n\r");
    QTest::newRow("600 ohm off") << Call([](ComunicatorVN *l, UnitVN *u) { l->terminatorChanged(u, 4, false); })
                                 << QByteArray("ST,4,0\n\r");
    QTest::newRow("signal type") << Call([](ComunicatorVN *l, UnitVN *u) { l->signalTypeChanged(u, 5, 3); })
                                 << QByteArray("SY,5,3\n\r");
    // Channel 9 is beyond the device's 8 channels, and a null unit matches nothing. In both cases
    // nothing reaches the wire.
    QTest::newRow("no channel 9") << Call([](ComunicatorVN *l, UnitVN *u) { l->phantomPowerChanged(u, 9, true); })
                                  << QByteArray();
    QTest::newRow("null unit") << Call([](ComunicatorVN *l, UnitVN *) { l->phantomPowerChanged(nullptr, 1, true); })
                               << QByteArray();
}

void TestComunicatorVN::channelCommandFrames()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, bytes);
    SimExpander expander;
    expander.setGaReading(QStringLiteral("0")); // keeps the keep-alive out of the way below
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);

    // The frames from connecting are dropped, so only this test's command is compared.
    expander.clearFrames();
    harness.post([call, unit](ComunicatorVN *l) { call(l, unit); });
    // A marker behind it: once it arrived, the command before it did too.
    harness.post([unit](ComunicatorVN *l) { l->terminatorChanged(unit, 8, true); });
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().contains(QStringLiteral("ST,8,1")),
                             waitMs(5000));
    QByteArray received = expander.receivedBytes();
    // Any keep-alive that slipped in is removed before the byte-for-byte comparison.
    received.replace("GA,5\n\r", "");
    QCOMPARE(received, bytes + "ST,8,1\n\r");
}

void TestComunicatorVN::rampsGainOneStepPer50Ms()
{
    SimExpander expander;
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);

    expander.clearFrames();
    // A goal of 30 dB at 3 dB per step is step 10. The ramp sends one SG per step, from 1 up to
    // 10.
    harness.post([unit](ComunicatorVN *l) { l->gainChanged(unit, 1, 30); });
    // A second request while the ramp runs only moves its goal.
    QTRY_VERIFY_WITH_TIMEOUT(!framesStartingWith(expander, "SG,").isEmpty(), waitMs(5000));
    // The second goal, 31 dB, still lands on step 10. It neither restarts the ramp nor adds
    // frames.
    harness.post([unit](ComunicatorVN *l) { l->gainChanged(unit, 1, 31); });
    QTRY_COMPARE_WITH_TIMEOUT(unit->currentGains[0].load(), 10, waitMs(5000));
    QStringList expected;
    for (int step = 1; step <= 10; ++step)
        expected << QStringLiteral("SG,1,%1").arg(step);
    QCOMPARE(framesStartingWith(expander, "SG,"), expected);
    QCOMPARE(expander.channel(1).gain, 10);

    QList<QDateTime> times;
    for (const SimFrame &frame : expander.frames()) {
        if (frame.text.startsWith(QLatin1String("SG,")))
            times << frame.time;
    }
    // The 50 ms spacing is checked with 5 ms of slack for timer jitter.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i - 1).msecsTo(times.at(i)) >= 45, qPrintable(QString::number(i)));

    // Down one step; beyond the device's range stops at its top.
    expander.clearFrames();
    // 27 dB is step 9, one below the current 10, so exactly one frame is sent.
    harness.post([unit](ComunicatorVN *l) { l->gainChanged(unit, 1, 27); });
    QTRY_COMPARE_WITH_TIMEOUT(framesStartingWith(expander, "SG,"), QStringList{"SG,1,9"},
                              waitMs(5000));
    // 600 dB is cut to the top step, 20. Twenty 50 ms steps take at least a second, hence the
    // longer wait.
    harness.post([unit](ComunicatorVN *l) { l->gainChanged(unit, 2, 600); });
    QTRY_COMPARE_WITH_TIMEOUT(unit->currentGains[1].load(), 20, waitMs(10000));
    QCOMPARE(expander.channel(2).gain, 20);
    QCOMPARE(framesStartingWith(expander, "SG,2,").size(), 20);
}

void TestComunicatorVN::failedStatusSendsOneClear()
{
    SimExpander expander;
    expander.setGaReading(QStringLiteral("0"));
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);

    expander.clearFrames();
    // ST answers with status 0x1A, and the clear command CL answers with 1.
    expander.setCommandStatus("ST", 0x1A);
    expander.setCommandStatus("CL", 0x1);
    harness.post([unit](ComunicatorVN *l) { l->terminatorChanged(unit, 1, true); });
    harness.post([unit](ComunicatorVN *l) { l->phantomPowerChanged(unit, 1, true); });
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().contains(QStringLiteral("SM,1,1")),
                             waitMs(5000));
    QStringList frames = expander.frameTexts();
    frames.removeAll(QStringLiteral("GA,5"));
    // The failed ST is followed by a single CL. The CL failing does not cause another CL, and the
    // queued SM is still sent.
    QCOMPARE(frames, (QStringList{"ST,1,1", "CL", "SM,1,1"}));

    // Garbage is an unreadable status: cleared too, and the unit stays.
    expander.clearFrames();
    expander.setCommandStatus("CL", 0);
    // The garbage reply answers the SY command once, and the decoder treats it as a failed status.
    expander.addFault(SimFault::garbage("\x01zz\x7f\r\n", "SY", 1));
    harness.post([unit](ComunicatorVN *l) { l->signalTypeChanged(unit, 1, 2); });
    harness.post([unit](ComunicatorVN *l) { l->phantomPowerChanged(unit, 1, false); });
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().contains(QStringLiteral("SM,1,0")),
                             waitMs(5000));
    frames = expander.frameTexts();
    frames.removeAll(QStringLiteral("GA,5"));
    QCOMPARE(frames, (QStringList{"SY,1,2", "CL", "SM,1,0"}));
    QVERIFY(harness.removed.isEmpty());
}

void TestComunicatorVN::silenceDisconnectsAndNextScanReconnects()
{
    SimExpander expander;
    VnHarness harness;
    QVERIFY(connectOne(harness, expander));

    // One unanswered keep-alive is enough to drop the unit and close its port.
    expander.addFault(SimFault::silence("GA", 1));
    QTRY_COMPARE_WITH_TIMEOUT(harness.removed.size(), 1, waitMs(6000));
    QCOMPARE(harness.removed.first(), harness.added.first());
    QVERIFY(!harness.removed.first()->port->isOpen());
    // Answering again, it is found by a later scan with a new record.
    QTRY_COMPARE_WITH_TIMEOUT(harness.added.size(), 2, waitMs(CONNECT_MS));
    // A reconnect builds a new UnitVN instead of reusing the removed one.
    QVERIFY(harness.added.at(1) != harness.added.at(0));
    QCOMPARE(harness.added.at(1)->serialNumber, QStringLiteral("VN0001"));
    QCOMPARE(harness.removed.size(), 1);
}

void TestComunicatorVN::unplugAndReplug()
{
    SimExpander expander;
    VnHarness harness;
    UnitVN *first = connectOne(harness, expander);
    QVERIFY(first);

    // Unplugged in the middle of a slow reply.
    expander.addFault(SimFault::delay(600, "GA"));
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().contains(QStringLiteral("GA,5")), waitMs(5000));
    expander.unplug();
    // With no ports listed, a scan cannot find the unplugged expander again.
    harness.setPorts({});
    QTRY_COMPARE_WITH_TIMEOUT(harness.removed.size(), 1, waitMs(6000));
    QCOMPARE(harness.removed.first(), first);

    // A command for the gone unit reaches nobody and harms nothing.
    harness.post([first](ComunicatorVN *l) { l->gainChanged(first, 1, 6); });
    expander.clearFaults();
    QVERIFY(expander.plug());
    harness.setPorts({&expander});
    QTRY_COMPARE_WITH_TIMEOUT(harness.added.size(), 2, waitMs(CONNECT_MS));
    QCOMPARE(harness.added.at(1)->serialNumber, first->serialNumber);
    QCOMPARE(harness.removed.size(), 1);
    // The removed record can still be read after the reconnect.
    QCOMPARE(first->serialNumber, QStringLiteral("VN0001"));

    // Unplugged while idle: the port's errors end the connection.
    expander.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(harness.removed.size(), 2, waitMs(6000));
    QCOMPARE(harness.removed.at(1), harness.added.at(1));
    // stop() returns the time it took to shut down.
    QVERIFY(harness.stop() < waitMs(3000));
}

void TestComunicatorVN::portErrorWindow_data()
{
    QTest::addColumn<bool>("withinTheWindow");
    QTest::newRow("second error within 2500 ms") << true;
    QTest::newRow("second error after the window") << false;
}

// A resource error of the port probes the unit with "LO"; a second one
// while the 2500 ms window of the first runs disconnects it, one after the
// window only probes again.
void TestComunicatorVN::portErrorWindow()
{
    QFETCH(bool, withinTheWindow);
    SimExpander expander;
    VnHarness harness;
    UnitVN *unit = connectOne(harness, expander);
    QVERIFY(unit);
    // The LO count from connecting is the baseline, so only new probes are counted.
    const int probes = expander.frameTexts().count(QStringLiteral("LO"));
    QSerialPort *port = unit->port;
    // The error is emitted from inside a posted call, the same way the link's other calls in these
    // tests reach it.
    const auto raise = [&harness, port] {
        harness.post(
            [port](ComunicatorVN *) { emit port->errorOccurred(QSerialPort::ResourceError); });
    };

    raise();
    QTRY_COMPARE_WITH_TIMEOUT(expander.frameTexts().count(QStringLiteral("LO")), probes + 1,
                              waitMs(3000));
    QVERIFY(harness.removed.isEmpty());
    if (!withinTheWindow) {
        // The window is a QTimer child of the port named "errorWindow". Waiting until it stops
        // proves that the next error falls outside it.
        auto *window = port->findChild<QTimer *>(QStringLiteral("errorWindow"));
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isActive(), ComunicatorVN::ErrorWindowMs + waitMs(2000));
    }
    raise();
    if (withinTheWindow) {
        QTRY_COMPARE_WITH_TIMEOUT(harness.removed.size(), 1, waitMs(3000));
        QCOMPARE(harness.removed.first(), unit);
        QVERIFY(!port->isOpen());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(expander.frameTexts().count(QStringLiteral("LO")), probes + 2,
                                  waitMs(3000));
        QVERIFY(harness.removed.isEmpty());
    }
}

void TestComunicatorVN::twoExpandersAndDuplicateSerial()
{
    SimExpander a(QStringLiteral("VNA"));
    SimExpander b(QStringLiteral("VNB"));
    SimExpander twin(QStringLiteral("VNTWIN"));
    // The twin answers GS with a's serial number, so two ports claim VNA.
    twin.overrideReply("GS", "VNA", 1000); // claims a's serial number
    QVERIFY(a.plug() && b.plug() && twin.plug());
    VnHarness harness;
    harness.start({&a, &b, &twin});
    // GY,8 is the last frame of the twin's query, so by then its record has been either kept or
    // discarded.
    QTRY_VERIFY_WITH_TIMEOUT(twin.frameTexts().contains(QStringLiteral("GY,8")),
                             waitMs(CONNECT_MS));
    QTRY_COMPARE_WITH_TIMEOUT(harness.added.size(), 2, waitMs(CONNECT_MS));
    QStringList serials;
    for (const UnitVN *unit : qAsConst(harness.added))
        serials << unit->serialNumber;
    serials.sort();
    QCOMPARE(serials, (QStringList{"VNA", "VNB"}));

    // Both listed units are kept alive; whichever of a and its twin came
    // second was discarded and is not asked again.
    for (SimExpander *e : {&a, &b, &twin})
        e->clearFrames();
    // From the second keep-alive round on (frames of the first may still
    // end the discarded one's query), only the kept one is asked.
    QTRY_VERIFY_WITH_TIMEOUT(b.frameTexts().contains(QStringLiteral("GA,5")), waitMs(4000));
    for (SimExpander *e : {&a, &b, &twin})
        e->clearFrames();
    QTRY_VERIFY_WITH_TIMEOUT(b.frameTexts().contains(QStringLiteral("GA,5")), waitMs(4000));
    QTRY_VERIFY_WITH_TIMEOUT(!a.frameTexts().isEmpty() || !twin.frameTexts().isEmpty(),
                             waitMs(4000));
    // Exactly one of a and the twin is still asked, so exactly one of them has frames.
    QVERIFY(a.frameTexts().isEmpty() != twin.frameTexts().isEmpty());
    QCOMPARE(harness.added.size(), 2);
}

void TestComunicatorVN::bypassOffAndOn()
{
    SimExpander expander;
    VnHarness harness;
    QVERIFY(connectOne(harness, expander));

    // Turning bypass off removes the unit and stops scanning: no LO is sent for 800 ms.
    harness.post([](ComunicatorVN *l) { l->bypassVN(false); });
    QTRY_COMPARE_WITH_TIMEOUT(harness.removed.size(), 1, waitMs(5000));
    expander.clearFrames();
    QTest::qWait(800);
    QVERIFY(!expander.frameTexts().contains(QStringLiteral("LO")));

    harness.post([](ComunicatorVN *l) { l->bypassVN(true); });
    // Turning bypass on twice in a row still leads to one fresh record for the same expander.
    harness.post([](ComunicatorVN *l) { l->bypassVN(true); });
    QTRY_COMPARE_WITH_TIMEOUT(harness.added.size(), 2, waitMs(CONNECT_MS));
    QVERIFY(harness.added.at(1) != harness.added.at(0));
}

void TestComunicatorVN::stopsPromptlyDuringSilentQuery()
{
    // Answers the first requests, then nothing: the query would take 40 s.
    SimExpander expander;
    // GS and GV are answered, and everything from GN on goes unanswered.
    for (const char *command : {"GN", "SU", "GH", "GG", "SM", "GT", "GY"})
        expander.addFault(SimFault::silence(command));
    QVERIFY(expander.plug());
    VnHarness harness;
    harness.start({&expander});
    // Once GN has been sent, the query is waiting on silence, and stop() must cut it short well
    // under its timeouts.
    QTRY_VERIFY_WITH_TIMEOUT(expander.frameTexts().contains(QStringLiteral("GN")),
                             waitMs(CONNECT_MS));
    QVERIFY(harness.stop() < waitMs(2500));
    QVERIFY(harness.added.isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no widgets.
QTEST_GUILESS_MAIN(TestComunicatorVN)
#include "tst_comunicatorvn.moc"

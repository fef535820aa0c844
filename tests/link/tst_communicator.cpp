#include <QtTest>

#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include "framefilter.h"
#include "kit/globals.h"
#include "link/command.h"
#include "link/communicator.h"
#include "link/unit.h"
#include "simunit.h"
#include "testwait.h"

namespace {

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 3000)
{
    return QTest::qWaitFor(condition, waitMs(timeoutMs));
}

// A simulated unit on a pty and a communicator for it in a thread of its
// own, as the dispatcher sets them up; the Unit slot lives in the test's
// (GUI) thread. The communicator's signals are recorded in this thread.
class CommLink : public QObject
{
    Q_OBJECT
public:
    explicit CommLink(int ioCount, const QString &serial = QStringLiteral("ZO0001"))
        : sim(ioCount, serial, QStringLiteral("1.2.0"))
    {
        unit.setNumber(1);
        unit.setNumIO(ioCount);
        unit.setSerialNumber(serial);
    }

    // The communicator goes when its thread finishes: a deleteLater() queued
    // beside quit() is lost when the thread is busy in an exchange meanwhile.
    ~CommLink() override
    {
        thread.quit();
        thread.wait();
    }

    // Starts the communicator on the given port (default: the plugged
    // simulator) without waiting for anything.
    void launch(const QString &path = {})
    {
        PortRecord port;
        port.systemLocation = path.isEmpty() ? sim.devicePath() : path;
        comm = new Communicator(&unit, port);
        connect(comm, &Communicator::finished, this, [this] { events << "finished"; });
        connect(comm, &Communicator::deviceConnected, this,
                [this](bool on) { events << QString("connected %1").arg(on); });
        connect(comm, &Communicator::deviceRebooted, this, [this] { events << "rebooted"; });
        connect(comm, &Communicator::gotFirmwareVersion, this,
                [this](const QString &fw) { events << "firmware " + fw; });
        connect(comm, &Communicator::deviceAwake, this,
                [this](bool awake) { events << QString("awake %1").arg(awake); });
        connect(comm, &Communicator::gotADCValue, this, [this](float value, int channel) {
            events << QString("adc %1 %2").arg(channel).arg(double(value));
        });
        comm->moveToThread(&thread);
        connect(&thread, &QThread::finished, comm, &QObject::deleteLater);
        connect(&thread, &QThread::started, comm, &Communicator::start);
        thread.start();
    }

    // Plugs the simulator, starts the communicator and waits until the
    // start-up re-sends are through: a fresh unit reports "rebooted" until
    // its first "CL", so the slot's state goes out twice, each ending with
    // the front outputs. Each is about 200 exchanges: on a loaded machine
    // they take many seconds.
    bool open()
    {
        if (!sim.plug())
            return false;
        launch();
        const auto resends = [this] { return commandsOnly(sim.frameTexts()).count("SO,0"); };
        if (!waitFor([&] { return resends() >= 2; }, UnitStateWaitMs))
            return false;
        return idle();
    }

    // Waits until the unit has received nothing for a while, then forgets
    // its frames and the recorded events.
    bool idle()
    {
        int seen = -1;
        while (seen != sim.frames().size()) {
            seen = sim.frames().size();
            QTest::qWait(50);
        }
        sim.clearFrames();
        events.clear();
        return true;
    }

    int count(const QString &event) const { return events.count(event); }

    SimUnit sim;
    Unit unit;
    QThread thread;
    Communicator *comm = nullptr;
    QStringList events;
};

} // namespace

class TestCommunicator : public QObject
{
    Q_OBJECT
private:
    // One running link per model, shared by the tests that only add
    // commands: starting one costs two full re-sends.
    std::map<int, std::unique_ptr<CommLink>> links;

    CommLink &link(int ioCount)
    {
        CommLink &l = *links.at(ioCount);
        l.idle();
        return l;
    }

private slots:
    void initTestCase()
    {
        IS_MASTER_48V_ON = false;
        const QString serials[] = {"KE0001", "OR0001", "RA0001", "ZO0001"};
        int k = 0;
        for (int io : {16, 32, 64, 96}) {
            links[io] = std::make_unique<CommLink>(io, serials[k++]);
            QVERIFY(links[io]->open());
        }
    }

    void cleanupTestCase() { links.clear(); }

    void startAnnouncesTheConnection()
    {
        CommLink l(32, "OR0009");
        QVERIFY(l.sim.plug());
        l.launch();
        QVERIFY(waitFor([&] { return l.count("rebooted") == 2; }, UnitStateWaitMs));
        QCOMPARE(l.events.first(), QString("connected 1"));
        QCOMPARE(l.events.at(1), QString("rebooted"));
        // The whole state: no 48 V anywhere, every channel told so.
        QStringList whole{"SF", "CL"};
        for (int channel = 1; channel <= 34; ++channel)
            whole << QString("SP,%1,0").arg(channel) << "CL";
        whole << "EP,0"
              << "CL"
              << "SI,0"
              << "CL"
              << "SO,0"
              << "CL";
        QVERIFY(waitFor([&] { return l.sim.frames().size() >= whole.size(); }, UnitStateWaitMs));
        QCOMPARE(l.sim.frameTexts().mid(0, whole.size()), whole);
    }

    // Nothing queued: every tick sends "LO" (and "GZ" where the model sleeps)
    // followed by "CL". The three links tick in parallel.
    void idlePoll()
    {
        for (int io : {32, 64, 96})
            link(io);
        for (int io : {32, 64, 96})
            QVERIFY(waitFor([&] { return links[io]->sim.frames().size() >= (io == 32 ? 2 : 4); },
                            Communicator::POLL_INTERVAL_MS + 1500));
        QCOMPARE(links[32]->sim.frameTexts().mid(0, 2), QStringList({"LO", "CL"}));
        for (int io : {64, 96}) {
            QCOMPARE(links[io]->sim.frameTexts().mid(0, 4), QStringList({"LO", "CL", "GZ", "CL"}));
            QVERIFY(waitFor([&] { return links[io]->count("awake 1") == 1; }));
        }
    }

    void routeReachesTheUnit()
    {
        CommLink &l = link(96);
        emit l.unit.routeCommandSent(5, 12, true);
        QVERIFY(waitFor([&] { return l.sim.frames().size() >= 2; }));
        QCOMPARE(l.sim.frameTexts().mid(0, 2), QStringList({"SR,5,12,1", "CL"}));
        QCOMPARE(l.sim.routes().value(5), 12);
        emit l.unit.routeCommandSent(5, 12, false);
        QVERIFY(waitFor([&] { return !l.sim.routes().contains(5); }));
    }

    // A reply with bit 0 makes the slot send its whole state again, in the
    // slot's order; bits 37 and 39 beside it change nothing. A data reply
    // ("GB": the word, a comma, the value) carries the bit as well: the "CL"
    // after it clears the bit, so it is the only report the unit makes.
    void rebootBitAnsweredByFullResend_data()
    {
        QTest::addColumn<bool>("dataReply");
        QTest::newRow("status reply") << false;
        QTest::newRow("data reply") << true;
    }

    void rebootBitAnsweredByFullResend()
    {
        QFETCH(bool, dataReply);
        CommLink &l = link(96);
        l.unit.setFrontIOEnable(true);
        l.unit.frontInputsChangeHandler(2);
        l.unit.device48vChangeHandler(1, true);
        auto routes = connect(&l.unit, &Unit::allRoutingsRequested, [&] {
            l.unit.sendRouteCommand(1, 5, true);
            l.unit.sendRouteCommand(2, 6, true);
            l.unit.sendRouteCommand(96, 7, true);
        });
        l.idle();

        l.sim.raiseStatusBits(SimUnit::StatusRebooted | SimUnit::StatusBadParameters
                              | SimUnit::StatusUnknownCommand);
        // Input 1 is the engaged front jack 1 (channel 97); every other
        // channel is told off, in the unit's own channel order, before the
        // routes.
        QStringList expected = {"SF"};
        for (int channel = 1; channel <= 98; ++channel) {
            if (channel != 97)
                expected << QString("SP,%1,0").arg(Communicator::phantomChannel(96, channel));
        }
        expected << "SR,1,5,1"
                 << "SR,2,6,1"
                 << "SR,96,7,1"
                 << "EP,0"
                 << "SP,97,1"
                 << "SI,1"
                 << "SO,0";
        // The meter requests go out around the re-send; only the re-send's
        // order is compared.
        const auto sent = [&l] {
            QStringList commands;
            for (const QString &command : commandsOnly(l.sim.frameTexts())) {
                if (!command.startsWith(QLatin1String("GB,")))
                    commands << command;
            }
            return commands;
        };
        if (dataReply) {
            emit l.unit.getVUMeters();
        } else {
            emit l.unit.routeCommandSent(10, 20, true);
            expected.prepend("SR,10,20,1");
        }
        QVERIFY(waitFor([&] { return sent().size() >= expected.size(); }, UnitStateWaitMs));
        QTest::qWait(200);
        disconnect(routes);
        l.unit.device48vChangeHandler(1, false);
        l.unit.frontInputsChangeHandler(0);
        l.unit.setFrontIOEnable(false);

        // Read between two exchanges: a command whose "CL" is still on its
        // way on a busy machine is not one without it.
        QStringList frames;
        QVERIFY(waitFor([&] {
            frames = l.sim.frameTexts();
            return !frames.isEmpty() && frames.last() == "CL";
        }));
        // The report came in the meters' reply, not in a poll's "LO".
        if (dataReply)
            QVERIFY2(frames.value(0).startsWith("GB,"), qPrintable(frames.join(' ')));
        QCOMPARE(sent().mid(0, expected.size()), expected);
        // Every command is followed by its "CL"; one re-send only.
        for (int i = 0; i < frames.size(); ++i) {
            if (frames[i] != "CL")
                QCOMPARE(frames.value(i + 1), QString("CL"));
        }
        QCOMPARE(l.count("rebooted"), 1);
    }

    // The first status reply of a freshly powered unit comes in two pieces:
    // it is still read whole, so its power-up bit asks for the second full
    // re-send (a half read would parse as 0 and the "CL" would clear the bit).
    void splitPowerUpReplyIsActedOn_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("300 ms") << 300;
    }
    void splitPowerUpReplyIsActedOn()
    {
        QFETCH(int, gapMs);
        CommLink l(32, "OR0011");
        QVERIFY(l.sim.plug());
        l.sim.addFault(SimFault::split(8, gapMs, "SF", 1));
        l.launch();
        QVERIFY(waitFor([&] { return l.count("rebooted") == 2; }, UnitStateWaitMs));
        QVERIFY(waitFor([&] { return l.sim.frameTexts().count("SF") == 2; }, UnitStateWaitMs));
        QCOMPARE(l.sim.statusWord(), quint64(0));
    }

    void phantomChannelRemapping_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("channel");
        QTest::newRow("96: 1") << 96 << 1 << 2;
        QTest::newRow("96: 2") << 96 << 2 << 1;
        QTest::newRow("96: 3") << 96 << 3 << 3;
        QTest::newRow("96: 9, mid-block") << 96 << 9 << 9;
        QTest::newRow("96: 10, mid-block") << 96 << 10 << 10;
        QTest::newRow("96: 16, end of block") << 96 << 16 << 16;
        QTest::newRow("96: 17") << 96 << 17 << 18;
        QTest::newRow("96: 26, mid-block") << 96 << 26 << 26;
        QTest::newRow("96: 96, last") << 96 << 96 << 96;
        QTest::newRow("96: 82") << 96 << 82 << 81;
        QTest::newRow("96: front 97") << 96 << 97 << 97;
        QTest::newRow("64: 9, mid-block") << 64 << 9 << 9;
        QTest::newRow("64: 10, mid-block") << 64 << 10 << 10;
        QTest::newRow("64: 16, end of block") << 64 << 16 << 16;
        QTest::newRow("64: 49") << 64 << 49 << 50;
        QTest::newRow("64: 64, last") << 64 << 64 << 64;
        QTest::newRow("64: front 98") << 64 << 98 << 98;
        QTest::newRow("64: 97") << 64 << 97 << 97;
        QTest::newRow("32: 1") << 32 << 1 << 1;
        QTest::newRow("32: front 33") << 32 << 33 << 33;
    }
    void phantomChannelRemapping()
    {
        QFETCH(int, ioCount);
        QFETCH(int, input);
        QFETCH(int, channel);
        CommLink &l = link(ioCount);
        emit l.unit.device48vChanged(input, true);
        QVERIFY(waitFor([&] { return !commandsOnly(l.sim.frameTexts()).isEmpty(); }));
        QCOMPARE(commandsOnly(l.sim.frameTexts()).first(), QString("SP,%1,1").arg(channel));
    }

    // A slot may hold routes and 48 V of a larger model than the unit in
    // it: a route or 48 V channel outside the unit's own I/O is never sent.
    // The inputs go up to the model's size, the 48 V channels to its front
    // jacks' channels (16 I/O: 17; 32: 33, 34; 64 and 96: 97, 98).
    void onlyTheUnitsOwnIOIsSent_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<int>("frontChannel"); // its last front jack's
        QTest::addColumn<QList<int>>("foreignChannels");
        QTest::newRow("16") << 16 << 17 << QList<int>{0, 18, 33, 97};
        QTest::newRow("32") << 32 << 34 << QList<int>{35, 36, 97, 98};
        QTest::newRow("64") << 64 << 98 << QList<int>{65, 66, 96, 99};
        QTest::newRow("96") << 96 << 98 << QList<int>{0, 99, -1};
    }
    void onlyTheUnitsOwnIOIsSent()
    {
        QFETCH(int, ioCount);
        QFETCH(int, frontChannel);
        QFETCH(QList<int>, foreignChannels);
        CommLink &l = link(ioCount);
        // Those left out first: the commands go out in order, so once the
        // last good one is in, nothing of them is on its way any more.
        for (const QPair<int, int> &route :
             QList<QPair<int, int>>{{ioCount + 1, 1}, {1, ioCount + 1}, {0, 1}, {1, 0}, {97, 98}})
            emit l.unit.routeCommandSent(route.first, route.second, true);
        for (int channel : foreignChannels)
            emit l.unit.device48vChanged(channel, true);
        emit l.unit.routeCommandSent(ioCount, 1, true);
        emit l.unit.device48vChanged(ioCount, true);
        emit l.unit.device48vChanged(frontChannel, false);
        const QStringList expected{QString("SR,%1,1,1").arg(ioCount),
                                   QString("SP,%1,1").arg(ioCount),
                                   QString("SP,%1,0").arg(frontChannel)};
        QVERIFY(waitFor([&] { return commandsOnly(l.sim.frameTexts()).size() >= 3; }));
        QCOMPARE(commandsOnly(l.sim.frameTexts()), expected);
        emit l.unit.routeCommandSent(ioCount, 1, false);
        emit l.unit.device48vChanged(ioCount, false);
    }

    // Sleep, wake, time-out and the sleeping query exist on the 64/96 models
    // only, and wait for the next queue run; the route runs the queue.
    void sleepCommandsOnlyOnLargeModels_data()
    {
        QTest::addColumn<int>("ioCount");
        QTest::addColumn<QStringList>("expected");
        const QStringList small = {"SR,1,2,1"};
        const QStringList large = {"SL", "WA", "ST,60", "SR,1,2,1"};
        QTest::newRow("16") << 16 << small;
        QTest::newRow("32") << 32 << small;
        QTest::newRow("64") << 64 << large;
        QTest::newRow("96") << 96 << large;
    }
    void sleepCommandsOnlyOnLargeModels()
    {
        QFETCH(int, ioCount);
        QFETCH(QStringList, expected);
        CommLink &l = link(ioCount);
        emit l.unit.sleepDevice();
        emit l.unit.wakeDevice();
        emit l.unit.setTimeout(60);
        emit l.unit.routeCommandSent(1, 2, true);
        QVERIFY(waitFor([&] { return l.sim.frames().size() >= 2 * expected.size(); }));
        QTest::qWait(100);
        QCOMPARE(commandsOnly(l.sim.frameTexts()), expected);
    }

    // Eight ADC readings on the large models; on the others each request
    // still runs the queue, which then polls.
    void vuMeters()
    {
        CommLink &large = link(96);
        large.sim.setAdcLevel(89, 0.5f);
        emit large.unit.getVUMeters();
        QVERIFY(waitFor([&] { return large.events.filter("adc").size() == 8; }));
        QCOMPARE(large.events.filter("adc"),
                 QStringList({"adc 75 0", "adc 76 0", "adc 89 0.5", "adc 90 0", "adc 103 0",
                              "adc 104 0", "adc 117 0", "adc 118 0"}));
        QCOMPARE(commandsOnly(large.sim.frameTexts()).filter("GB"),
                 QStringList(
                     {"GB,75", "GB,76", "GB,89", "GB,90", "GB,103", "GB,104", "GB,117", "GB,118"}));

        CommLink &small = link(16);
        emit small.unit.getVUMeters();
        QVERIFY(waitFor([&] { return small.sim.frames().size() >= 16; }));
        QTest::qWait(100);
        // A poll tick may have added one more.
        const int polls = small.sim.frameTexts().count("LO");
        QVERIFY2(polls == 8 || polls == 9, qPrintable(QString::number(polls)));
        QVERIFY(small.sim.frameTexts().filter("GB").isEmpty());
    }

    // Called from another thread: the firmware comes back from the cache at
    // once (empty the first time, which queues a "GV" for the next run), and
    // the fan settings are handed over to the communicator's thread.
    void callsFromOtherThreads()
    {
        CommLink l(96, "ZO0002");
        QVERIFY(l.open());
        QCOMPARE(l.comm->getFirmwareVersion(), QString());
        QCOMPARE(l.comm->getFirmwareVersion(), QString());
        l.comm->addSetFanControl(60.0, 80.0, 30.0, 12.5);
        // Both replies, and the fan command queued after the two requests
        // (on a loaded machine it may still be on its way as they come).
        QVERIFY(waitFor([&] {
            return l.count("firmware 1.2.0") == 2 && !l.sim.fanValues().isEmpty();
        }));
        QCOMPARE(commandsOnly(l.sim.frameTexts()), QStringList({"GV", "GV", "SC,60,80,30,12.5"}));
        QCOMPARE(l.sim.fanValues(), (QVector<double>{60, 80, 30, 12.5}));
        QCOMPARE(l.comm->getFirmwareVersion(), QString("1.2.0"));
        QTest::qWait(100);
        QCOMPARE(l.sim.frameTexts().count("GV"), 2);
    }

    void closeEndsOnce()
    {
        CommLink l(32, "OR0003");
        QVERIFY(l.open());
        QMetaObject::invokeMethod(l.comm, &Communicator::close);
        QMetaObject::invokeMethod(l.comm, &Communicator::close);
        QVERIFY(waitFor([&] { return l.count("connected 0") == 1; }));
        QTest::qWait(100);
        QCOMPARE(l.events, QStringList({"finished", "connected 0"}));
        // Requests after the close fail at once, unsent and unreported.
        emit l.unit.routeCommandSent(1, 1, true);
        QTest::qWait(100);
        QVERIFY(l.sim.frames().isEmpty());
        QCOMPARE(l.events.size(), 2);
    }

    // Unplugged while requests keep coming: the communicator ends once, and
    // what arrives after the close is dropped at once (the closed port still
    // holds the bytes of the write that failed and would wait them out).
    void unpluggedUnit()
    {
        CommLink l(32, "OR0005");
        QVERIFY(l.open());
        l.sim.unplug();
        for (int out = 1; out <= 4; ++out)
            emit l.unit.routeCommandSent(out, 1, true);
        QVERIFY(waitFor([&] { return l.count("connected 0") == 1; }));
        std::atomic<bool> reached{false};
        QMetaObject::invokeMethod(l.comm, [&reached] { reached = true; });
        QVERIFY(waitFor([&] { return reached.load(); }, Command::ReplyTimeoutMs - 500));
        QCOMPARE(l.events, QStringList({"finished", "connected 0"}));
    }

    void openFailure()
    {
        CommLink l(32, "OR0004");
        l.launch("/nonexistent/orbik-port");
        QVERIFY(waitFor([&] { return l.count("connected 0") == 1; }));
        QTest::qWait(100);
        QCOMPARE(l.events, QStringList({"finished", "connected 0"}));
    }

    // The unit stops answering with two commands queued: the first missing
    // reply closes the communicator, the flush tries the other command once
    // (its own time-out must not start a second flush or close), and the
    // communicator ends once.
    void silentUnit()
    {
        CommLink l(96, "ZO0003");
        QVERIFY(l.open());
        // All in one go in the communicator's thread, where no poll can come
        // between the steps (a poll after the sleep command alone would send
        // it, and the route would come after the close).
        QMetaObject::invokeMethod(l.comm, [&l] {
            l.sim.clearFrames();
            l.sim.addFault(SimFault::silence());
            // What an earlier poll reported is dropped in the test's
            // thread; what this run reports comes after it.
            QMetaObject::invokeMethod(&l, [&l] { l.events.clear(); });
            emit l.unit.sleepDevice();                // waits in the queue
            emit l.unit.routeCommandSent(1, 2, true); // runs it
        });
        // Two reply waits, with room for a loaded machine.
        QVERIFY(waitFor([&] { return l.count("connected 0") == 1; },
                        4 * Command::ReplyTimeoutMs + 5000));
        QCOMPARE(l.events, QStringList({"finished", "connected 0"}));
        QCOMPARE(l.sim.frameTexts(), QStringList({"SL", "SR,1,2,1"}));
    }
};

QTEST_GUILESS_MAIN(TestCommunicator)
#include "tst_communicator.moc"

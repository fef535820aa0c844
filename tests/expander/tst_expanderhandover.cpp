// The 48 V hand-over between a unit and an expander channel that feeds one
// of its inputs. The two are driven from two threads; judged on the merged
// timeline of what the simulated unit and expander received, an input is
// never powered from both sides at once, whichever side is busy as the
// hand-over starts; and the offs of IGNORE VN CONNECTIONS switched on just
// before the program ends (a preferences SAVE that restarts it, the window
// closed, SIGTERM) reach the expander before it ends or the new process
// starts.

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "dropdownchoice.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "expanderwait.h"
#include "frontjackunits.h"
#include "kit/dropdownbutton.h"
#include "kit/promptdialog.h"
#include "kit/relaunch.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "preferencesdriver.h"
#include "promptanswerer.h"
#include "simexpander.h"
#include "simunit.h"
#include "testwait.h"

#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <algorithm>

namespace {

// Inputs 1 and 5 of the 96-I/O unit in slot 1: their device ids, the 48 V
// channels the unit numbers them by, and the expander channels that feed
// them in these tests.
constexpr int kFirst = 0;
constexpr int kSecond = 2 * 4;
struct Feed
{
    int unitChannel;
    int expanderChannel;
};
const Feed kFeeds[] = {{2, 3}, {5, 8}};

// What a slow device is busy with as a hand-over starts: the unit answers
// every command late, the expander its 600 ohm switch.
constexpr int kUnitReplyMs = 150;
constexpr int kExpanderReplyMs = 300;

// The moment, on the merged timeline of what the unit and the expander
// received, at which an input is powered from both sides; empty if never.
// `leaving` is a channel that feeds its input only until its first off.
QString poweredFromBothSides(const SimUnit &unit, const SimExpander &expander, QSet<int> unitOn,
                             QSet<int> expanderOn, const QList<Feed> &feeds, Feed leaving)
{
    QList<QPair<quint64, QString>> timeline;
    for (const SimFrame &frame : unit.frames())
        timeline.append({frame.sequence, QStringLiteral("unit ") + frame.text});
    for (const SimFrame &frame : expander.frames())
        timeline.append({frame.sequence, QStringLiteral("expander ") + frame.text});
    std::sort(timeline.begin(), timeline.end());
    QStringList seen;
    for (const auto &entry : qAsConst(timeline)) {
        const QString &line = entry.second;
        seen << line;
        const QStringList parts = line.section(QLatin1Char(' '), 1).split(QLatin1Char(','));
        if (parts.size() != 3)
            continue;
        QSet<int> *state = parts.at(0) == QLatin1String("SP")   ? &unitOn
                           : parts.at(0) == QLatin1String("SM") ? &expanderOn
                                                                : nullptr;
        if (!state)
            continue;
        const int channel = parts.at(1).toInt();
        if (parts.at(2) == QLatin1String("1")) {
            state->insert(channel);
        } else {
            state->remove(channel);
            if (state == &expanderOn && channel == leaving.expanderChannel)
                leaving = {};
        }
        for (const Feed &feed : feeds + QList<Feed>{leaving}) {
            if (unitOn.contains(feed.unitChannel) && expanderOn.contains(feed.expanderChannel))
                return seen.filter(QRegularExpression(QStringLiteral("S[PM],")))
                    .join(QLatin1String(" | "));
        }
    }
    return QString();
}

QList<int> sorted(const QSet<int> &channels)
{
    QList<int> list = channels.values();
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TestExpanderHandOver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
    }

    void cleanup()
    {
        setApplicationLauncher(nullptr);
        qunsetenv("ORBIK_EXTRA_PORTS");
        // After SIGTERM prompts wait for the user again.
        PromptDialog::setAnsweringAsEscape(false);
    }

    // Unit 1 (96 I/O) gives inputs 1 and 5 their 48 V (paths 1 and 2); the
    // expander's channels 3 and 8 feed them, or come to, or channel 3 is
    // moved from input 1 straight to input 5. Each way 48 V
    // changes sides, the unit and the expander each busy with a slow
    // command as it starts: the side that lets go is heard first.
    void handOverNeverPowersAnInputFromBothSides_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("expander arrives feeding the inputs") << "arrive";
        QTest::newRow("IGNORE VN CONNECTIONS switched off") << "ignore off";
        QTest::newRow("IGNORE VN CONNECTIONS switched on") << "ignore on";
        QTest::newRow("channels given the inputs in the setup") << "choose";
        QTest::newRow("channel 3 given no input in the setup") << "give up";
        QTest::newRow("channel moved from one powered input to another") << "move";
    }
    void handOverNeverPowersAnInputFromBothSides()
    {
        QFETCH(QString, step);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        Unit *slot = window.getUnitList()->list().at(0);
        VNSetupMenu *menu = window.getVnSetupMenu();
        DevicesFixture::loadDescription(*window.getDeviceList(), {{kFirst, {{"allow48v", true}}},
                                                                  {kSecond, {{"allow48v", true}}}});
        units.place48v(kFirst, 1);
        units.place48v(kSecond, 2);
        QCOMPARE(units.takeCommands(1), (QStringList{"SP,2,1", "SP,5,1"}));

        SimExpander a(QStringLiteral("VN-A"));
        const bool reporting = step != "choose";
        if (reporting && step != "move") {
            SimExpander::Channel snare;
            snare.name = QStringLiteral("%1,SNARE").arg(kSecond);
            a.setChannel(8, snare);
        }
        if (step != "arrive") {
            QVERIFY(units.plugExpander(a, reporting ? 3 : 0));
            QVERIFY(expanderCaughtUp(menu, a));
        }
        if (step == "ignore off") {
            QVERIFY(switchIgnoreVn(window, true));
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 0, waitMs(8000));
        }
        if (step == "give up" || step == "ignore on")
            QCOMPARE(sorted(a.phantomChannels()), (QList<int>{3, 8}));
        if (step == "move") {
            QCOMPARE(sorted(a.phantomChannels()), QList<int>{3});
            QTRY_COMPARE_WITH_TIMEOUT(sorted(units.zo.phantomChannels()), QList<int>{5},
                                      waitMs(10000));
        }
        QVERIFY(unitCaughtUp(slot, units.zo));
        const QSet<int> unitBefore = units.zo.phantomChannels();
        const QSet<int> expanderBefore = a.phantomChannels();

        // Both sides slow, and busy as the step starts.
        units.zo.clearFrames();
        a.clearFrames();
        units.zo.addFault(SimFault::delay(kUnitReplyMs));
        emit slot->master48vChanged(true);
        keepExpanderBusy(menu, a, kExpanderReplyMs);

        if (step == "arrive") {
            QVERIFY(units.plugExpander(a, 3));
        } else if (step == "ignore off") {
            QVERIFY(switchIgnoreVn(window, false));
            QTRY_VERIFY_WITH_TIMEOUT(menu->bankCount() == 1 && allExpandersPowered(menu),
                                     waitMs(15000));
        } else if (step == "ignore on") {
            QVERIFY(switchIgnoreVn(window, true));
            QTRY_COMPARE_WITH_TIMEOUT(menu->bankCount(), 0, waitMs(8000));
        } else {
            window.vnDialog();
            if (step == "choose") {
                choose(menu->strip(0, 2).hardwareInput, kFirst);
                choose(menu->strip(0, 7).hardwareInput, kSecond);
            } else if (step == "move") {
                choose(menu->strip(0, 2).hardwareInput, kSecond);
            } else {
                choose(menu->strip(0, 2).hardwareInput, -1);
            }
        }
        // Where the 48 V ends up, and how it got there.
        QList<int> atExpander{3, 8};
        QList<int> atUnit;
        if (step == "ignore on") {
            atExpander = {};
            atUnit = {2, 5};
        } else if (step == "give up") {
            atExpander = {8};
            atUnit = {2};
        } else if (step == "move") {
            atExpander = {3};
            atUnit = {2};
        }
        // An on that waits for the other side's off comes after it.
        QTRY_COMPARE_WITH_TIMEOUT(sorted(a.phantomChannels()), atExpander, waitMs(10000));
        QTRY_COMPARE_WITH_TIMEOUT(sorted(units.zo.phantomChannels()), atUnit, waitMs(10000));
        if (menu->bankCount() == 1)
            QVERIFY(expanderCaughtUp(menu, a));
        QVERIFY(unitCaughtUp(slot, units.zo));
        // The moved channel feeds its new input from the moment it is
        // chosen, and may still feed the old one until it lets go.
        const QList<Feed> feeds =
            step == "move" ? QList<Feed>{{kFeeds[1].unitChannel, kFeeds[0].expanderChannel}}
                           : QList<Feed>{kFeeds[0], kFeeds[1]};
        const Feed leaving = step == "move" ? kFeeds[0] : Feed{};
        const QString both =
            poweredFromBothSides(units.zo, a, unitBefore, expanderBefore, feeds, leaving);
        QVERIFY2(both.isEmpty(), qPrintable(both));
    }

    // Unit 1 gives inputs 1 and 5 their 48 V, which the expander's channels
    // 3 and 8 feed, each "off" taking the expander a while. The user
    // switches IGNORE VN CONNECTIONS on in the preferences, and the program
    // ends at once: the SAVE restarts it (the rack font changed in the same
    // session, PROCEED at the relaunch), the window's close button is
    // clicked, or SIGTERM comes; DON'T SAVE at the close. The program ends,
    // or the new one starts, only once the channels have let their 48 V
    // go: the new program ignores the expander, and no program would
    // switch it off.
    void programEndWaitsForTheExpandersOffs_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("restart at the preferences' SAVE") << "restart";
        QTest::newRow("the window's close button") << "close";
        QTest::newRow("SIGTERM") << "terminate";
    }
    void programEndWaitsForTheExpandersOffs()
    {
        QFETCH(QString, end);
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        VNSetupMenu *menu = window.getVnSetupMenu();
        DevicesFixture::loadDescription(*window.getDeviceList(), {{kFirst, {{"allow48v", true}}},
                                                                  {kSecond, {{"allow48v", true}}}});
        units.place48v(kFirst, 1);
        units.place48v(kSecond, 2);
        SimExpander a(QStringLiteral("VN-A"));
        SimExpander::Channel snare;
        snare.name = QStringLiteral("%1,SNARE").arg(kSecond);
        a.setChannel(8, snare);
        QVERIFY(units.plugExpander(a, 3));
        QVERIFY(expanderCaughtUp(menu, a));
        QCOMPARE(sorted(a.phantomChannels()), (QList<int>{3, 8}));

        a.addFault(SimFault::delay(kExpanderReplyMs, "SM"));
        const bool restart = end == "restart";
        if (!restart)
            QVERIFY(switchIgnoreVn(window, true));
        QList<int> poweredAtEnd{-1};
        int launches = 0;
        setApplicationLauncher([&](const QString &, const QStringList &) {
            ++launches;
            poweredAtEnd = sorted(a.phantomChannels());
            return qint64(4242);
        });
        PromptAnswerer answerer(restart ? QList<PromptAnswerer::Answer>{PromptAnswerer::ClickYes,
                                                                        PromptAnswerer::ClickNo}
                                        : QList<PromptAnswerer::Answer>{PromptAnswerer::ClickNo});
        // Inside the application's own loop: the program has ended when it
        // returns.
        QTimer::singleShot(0, &window, [&] {
            if (restart) {
                answerPreferences(window, true, true);
                window.preferencesDialog();
            } else if (end == "close") {
                window.getUI()->_closeWindowBtn->click();
            } else {
                window.closeForTerminate();
            }
        });
        bool gaveUp = false;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, [&gaveUp] {
            gaveUp = true;
            QCoreApplication::quit();
        });
        limit.start(waitMs(10000));
        QCOMPARE(QCoreApplication::exec(), 0);
        if (!restart)
            poweredAtEnd = sorted(a.phantomChannels());
        // The last window's quit may come after the program's own: it must
        // not end a later loop.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        QVERIFY(!gaveUp);
        QCOMPARE(launches, restart ? 1 : 0);
        QStringList asked{"SAVE ACTIVATE ROUTING"};
        if (restart)
            asked.prepend("ORBIK APP FONT TYPE SELECTION");
        QCOMPARE(answerer.titles(), asked);
        QVERIFY(!window.isVisible());
        QVERIFY(window.getSettings()->value("prefrences/dissableVN").toBool());
        QCOMPARE(poweredAtEnd, QList<int>());
    }

private:
    // Waits until the unit has handled everything queued before (its "EP"
    // answers the master 48 V sent now, once no on waits for an off).
    static bool unitCaughtUp(Unit *slot, const SimUnit &unit)
    {
        if (!handOverSettled())
            return false;
        const int before = unit.frameTexts().count(QStringLiteral("EP,1"));
        emit slot->master48vChanged(true);
        return QTest::qWaitFor(
            [&] { return unit.frameTexts().count(QStringLiteral("EP,1")) > before; },
            waitMs(UnitStateWaitMs));
    }
};

QTEST_MAIN(TestExpanderHandOver)
#include "tst_expanderhandover.moc"

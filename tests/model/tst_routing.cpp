/*
 * Tests Routing::updateRoutes by watching the route commands each Unit emits as output rack, input
 * rack and enable, along with the per-unit route maps Routing stores. Most cases are scripts:
 * runSteps first loads a description that locks only the named positions, then applies placements,
 * bypasses, diversions, mutes, passes and updates in order, while RouteRecorder logs every command
 * as text. A second update after no change sends nothing, so only differences from the stored maps
 * reach the units. A unit's request resends its stored map, looked up by the unit's current
 * number.
 */
#include <QtTest>

#include <QSignalSpy>

#include "app/mainwindow.h"
#include "devicesfixture.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/qdevice.h"
#include "model/routing.h"

namespace {

// Every route command of the ten units, in the order sent: "unit:out,in,1|0".
class RouteRecorder
{
public:
    // One connection per unit, each capturing its unit number n; the context object ends all of
    // them when the recorder is destroyed.
    explicit RouteRecorder(DevicesFixture &f)
    {
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            QObject::connect(f.unit(n), &Unit::routeCommandSent, &context,
                             [this, n](int out, int in, bool enable) {
                                 // For example, unit 1 connecting output rack 5 to input rack 1 is
                                 // recorded as "1:5,1,1".
                                 commands << QStringLiteral("%1:%2,%3,%4").arg(n).arg(out).arg(in).arg(int(enable));
                             });
        }
    }

    QObject context;
    QStringList commands;
};

// Ids on unit 1: input of rack number r is 2(r − 1), its output 2(r − 1) + 1;
// unit 2 adds 192.
//
// Steps of a routing case, run in order:
//   lock ID               the position of ID is I/O locked (all others are not)
//   enable UNIT           enables a unit
//   pass UNIT TEXT        selects the unit's send pass by its row text
//   place ID ROW COL      changeTablePosition
//   bypass ID             toggleBypass
//   divert RACK GAP       sets a diversion switch
//   mute COL / solo COL   mutes or solos a path (needs the main window)
//   clear                 empties the destination set
//   update                Routing::updateRoutes
//   mark                  forgets the commands recorded so far
void runSteps(DevicesFixture &f, RouteRecorder &recorder, const QStringList &steps)
{
    QMap<int, QVariantMap> description;
    for (int id = 0; id < f.list.size(); ++id)
        description.insert(id, {{"ioLocked", false}});
    // Locks are collected in a first pass and loaded once, before any other step runs, so a lock
    // step takes effect wherever it stands; it locks both ids of the position.
    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        if (w.at(0) == "lock") {
            const int input = w.at(1).toInt() & ~1;
            description[input]["ioLocked"] = true;
            description[input + 1]["ioLocked"] = true;
        }
    }
    f.loadDescription(description);

    for (const QString &step : steps) {
        const QStringList w = step.split(' ');
        const QString &verb = w.at(0);
        // Already applied through the description above.
        if (verb == "lock") {
        } else if (verb == "enable") {
            f.unit(w.at(1).toInt())->setEnabled(true);
        } else if (verb == "pass") {
            DevicesFixture::selectPass(f.unit(w.at(1).toInt()), w.mid(2).join(' '));
        } else if (verb == "place") {
            f.device(w.at(1).toInt())->changeTablePosition(w.at(2).toInt(), w.at(3).toInt(), false);
        } else if (verb == "bypass") {
            f.device(w.at(1).toInt())->toggleBypass();
        } else if (verb == "divert") {
            // The cases show that a set flag at gap g lets a destination reach one path further
            // left, from path g + 1 to path g.
            f.diversions[w.at(1).toInt()][w.at(2).toInt()] = true;
        } else if (verb == "mute") {
            // These lists live on the main window, so cases() creates one for any row that mutes
            // or solos.
            pMainWindow->mutedColumns.append(w.at(1).toInt());
        } else if (verb == "solo") {
            pMainWindow->soloedColumns.append(w.at(1).toInt());
        } else if (verb == "clear") {
            f.routing.clearOutDevices();
        } else if (verb == "update") {
            f.routing.updateRoutes();
        } else if (verb == "mark") {
            recorder.commands.clear();
        } else {
            // QFAIL records the failure and returns from runSteps, not from the calling test.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

} // namespace

class TestRouting : public QObject
{
    Q_OBJECT
private slots:
    void inputAboveOutputConnectsOnce()
    {
        DevicesFixture f;
        QSignalSpy spy(f.unit(1), &Unit::routeCommandSent);
        // Input of rack 1 at row 1 and output of rack 5 two rows below in the same column: output
        // 5 feeds input 1.
        f.device(0)->changeTablePosition(1, 0, false); // input, rack 1
        f.device(9)->changeTablePosition(3, 0, false); // output, rack 5
        f.routing.updateRoutes();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QVariantList{5, 1, true}));
        // Unit 1's map, at index 0, holds the route keyed by output rack 5.
        QCOMPARE(f.routing.routeMaps().at(0), (QMap<int, int>{{5, 1}}));

        spy.clear();
        // Unchanged placements compared against the stored map send nothing.
        f.routing.updateRoutes();
        QCOMPARE(spy.count(), 0);
    }

    void cases_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");

        const QStringList ab{"place 0 1 0", "place 9 3 0"};
        // Bypassing output rack 5 removes the only route, so the log after mark holds just its
        // disconnect.
        QTest::newRow("bypass disconnects")
            << (ab + QStringList{"update", "mark", "bypass 9", "update"}) << QStringList{"1:5,1,0"};
        // Locked input 20, rack 11, sits between them: it becomes a destination, and its output
        // rack 11 becomes the source for input 1.
        QTest::newRow("locked input in between is routed through")
            << QStringList{"lock 20", "place 0 1 0", "place 20 3 0", "place 9 5 0", "update"}
            << QStringList{"1:5,11,1", "1:11,1,1"};
        // Once bypassed, the locked rack drops out: output 5 feeds input 1 directly, and the
        // connect is sent before the disconnect of 11 → 1.
        QTest::newRow("bypassed locked input is passed over")
            << QStringList{"lock 20", "place 0 1 0", "place 20 3 0", "place 9 5 0", "update",
                           "mark", "bypass 20", "update"}
            << QStringList{"1:5,1,1", "1:11,1,0"};
        // Without a lock, input 20 is no destination, so no route is made.
        QTest::newRow("unlocked input is no destination")
            << QStringList{"place 0 1 0", "place 20 3 0", "update"} << QStringList{};
        // An output in row 1 has nothing above it to take as a source.
        QTest::newRow("first rack space has no source") << QStringList{"place 9 1 0", "update"}
                                                        << QStringList{};
        // Output rack 6 at row 3 takes input 0, and output 9 further down gets nothing.
        QTest::newRow("output above ends the chain")
            << QStringList{"place 0 1 0", "place 11 3 0", "place 9 5 0", "update"}
            << QStringList{"1:6,1,1"};
        // A unit 1 input and a unit 2 output share path 0, and the reverse happens in path 1; no
        // route joins ids of different units.
        QTest::newRow("never across units")
            << QStringList{"place 0 1 0", "place 201 3 0", "place 192 1 2", "place 9 3 2", "update"}
            << QStringList{};
        // Ids 192 and 201 are the rack 1 input and rack 5 output of unit 2, so the command goes to
        // unit 2.
        QTest::newRow("unit 2 routes go to unit 2")
            << QStringList{"place 192 1 0", "place 201 3 0", "update"} << QStringList{"2:5,1,1"};
        // Moving output 5 into column 2 under input 2 sends only the connect 5 → 2, with no
        // disconnect of 5 → 1.
        QTest::newRow("moving under another input connects only")
            << (ab + QStringList{"place 2 1 2", "update", "mark", "place 9 3 2", "update"})
            << QStringList{"1:5,2,1"};
        // The output at row 9 still takes input 0 from row 1 across the empty rows.
        QTest::newRow("empty gap rows between source and destination")
            << QStringList{"place 0 1 0", "place 9 9 0", "update"} << QStringList{"1:5,1,1"};
        // After clear, every route is taken down: unit 1's routes in output order, then unit 2's.
        QTest::newRow("clearing all paths disconnects unit by unit, ascending")
            << QStringList{"place 2 1 0", "place 13 3 0", "place 0 1 2", "place 9 3 2",
                           "place 192 1 4", "place 201 3 4", "update", "mark", "clear", "update"}
            << QStringList{"1:5,1,0", "1:7,2,0", "2:5,1,0"};

        // Destination in path 3 (column 6), rack space 2 (row 5).
        QTest::newRow("diversion walks left to the first undiverted path")
            << QStringList{"place 4 1 0", "place 2 1 2", "place 0 1 6", "place 9 5 6",
                           "divert 2 2", "divert 2 1", "update"}
            << QStringList{"1:5,2,1"};
        // With gaps 0, 1 and 2 all diverted, the walk reaches path 0 and takes input 4, rack 3,
        // there.
        QTest::newRow("diversion walk stops at path 0")
            << QStringList{"place 4 1 0", "place 0 1 6", "place 9 5 6", "divert 2 0",
                           "divert 2 1", "divert 2 2", "update"}
            << QStringList{"1:5,3,1"};
        // Path 2 holds input 2 at row 1 and input 4 at row 5; the diverted destination takes input
        // 4, the one in its own rack space.
        QTest::newRow("diverted source in the destination's own rack space")
            << QStringList{"place 2 1 4", "place 4 5 4", "place 0 1 6", "place 9 5 6",
                           "divert 2 2", "update"}
            << QStringList{"1:5,3,1"};
        // Path 1 holds only output 13, so the destination keeps input 0 from its own path.
        QTest::newRow("diverted path without input falls back to its own")
            << QStringList{"place 13 1 2", "place 0 1 6", "place 9 5 6", "divert 2 2",
                           "divert 2 1", "update"}
            << QStringList{"1:5,1,1"};
        // Flags of rack space 1 leave a destination in rack space 2 on its own path.
        QTest::newRow("diversion of another rack space does not count")
            << QStringList{"place 2 1 2", "place 0 1 6", "place 9 5 6", "divert 1 2",
                           "divert 1 1", "update"}
            << QStringList{"1:5,1,1"};
        // Row 21 lies beyond the fixture's diversion flags; that is read as unset, so input 0 of
        // its own path wins over input 4 in path 0.
        QTest::newRow("diversion flag beyond the matrix counts as unset")
            << QStringList{"place 4 1 0", "place 0 1 2", "place 9 21 2", "update"}
            << QStringList{"1:5,1,1"};

        // Muting column 0 leaves its output with no destination, so the earlier route is taken
        // down.
        QTest::newRow("muted path has no destinations")
            << (ab + QStringList{"update", "mark", "mute 0", "update"}) << QStringList{"1:5,1,0"};
        // Gap 1 would move the destination in column 4 to path 1, but column 2 is muted, so input
        // 0 of its own path is used.
        QTest::newRow("muted path has no sources for a diversion")
            << QStringList{"place 2 1 2", "place 0 1 4", "place 9 3 4", "divert 1 1", "mute 2",
                           "update"}
            << QStringList{"1:5,1,1"};
        // Soloing column 2 mutes column 0, so only 5 → 1 is disconnected while 7 → 2 stays.
        QTest::newRow("solo mutes the other paths")
            << (ab + QStringList{"place 2 1 2", "place 13 3 2", "update", "mark", "solo 2", "update"})
            << QStringList{"1:5,1,0"};

        // Output 1, rack 1's send on unit 1, feeds input rack 11; on unit 2 the chain goes on from
        // output rack 21, id 233, into input rack 1.
        QTest::newRow("send and return passes route through the next unit")
            << QStringList{"pass 1 INPUTS/OUTPUTS 1-4", "enable 2", "place 20 1 0", "place 1 3 0",
                           "place 233 7 0", "update"}
            << QStringList{"1:1,11,1", "2:21,1,1"};
    }

    void cases()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        DevicesFixture f;
        QScopedPointer<MainWindow> window;
        const QString joined = steps.join('\n');
        // Only mute and solo steps need the main window; the scoped pointer deletes it when the
        // row ends.
        if (joined.contains("mute ") || joined.contains("solo "))
            window.reset(new MainWindow);
        RouteRecorder recorder(f);
        runSteps(f, recorder, steps);
        QCOMPARE(recorder.commands, expected);
    }

    void allRoutesRequestedResendsTheStoredMap()
    {
        DevicesFixture f;
        RouteRecorder recorder(f);
        runSteps(f, recorder,
                 {"place 2 1 0", "place 13 3 0", "place 0 1 2", "place 9 3 2", "update", "mark"});
        // The request resends every route in the unit's stored map as a connect, in output order.
        emit f.unit(1)->allRoutingsRequested();
        QCOMPARE(recorder.commands, (QStringList{"1:5,1,1", "1:7,2,1"}));

        recorder.commands.clear();
        // Unit 2's map is empty, so it sends nothing.
        emit f.unit(2)->allRoutingsRequested();
        QCOMPARE(recorder.commands, QStringList{});
        // Nothing was recomputed: the next run still sends nothing.
        f.routing.updateRoutes();
        QCOMPARE(recorder.commands, QStringList{});
    }

    void requestFollowsTheUnitToItsNewPlace()
    {
        DevicesFixture f;
        RouteRecorder recorder(f);
        runSteps(f, recorder, {"place 192 1 0", "place 201 3 0", "update"});
        // The multi-unit setup swaps two slots together with their numbers.
        Unit *first = f.unit(1);
        Unit *second = f.unit(2);
        std::swap(f.units.list.list()[0], f.units.list.list()[1]);
        first->setNumber(2);
        second->setNumber(1);

        QSignalSpy firstSpy(first, &Unit::routeCommandSent);
        QSignalSpy secondSpy(second, &Unit::routeCommandSent);
        // After the swap, the object now numbered 2 is answered with unit 2's stored route 5 → 1,
        // and the object now numbered 1 gets nothing.
        emit first->allRoutingsRequested();
        QCOMPARE(firstSpy.count(), 1);
        QCOMPARE(firstSpy.at(0), (QVariantList{5, 1, true}));
        QCOMPARE(secondSpy.count(), 0);
    }

    void fullSystemUnchangedSendsNothing()
    {
        DevicesFixture f;
        f.setUpFullSystem(false);
        RouteRecorder recorder(f);
        f.routing.updateRoutes();
        // 960 = 10 units × 96 routes, all new on the first update.
        QCOMPARE(recorder.commands.size(), 960);
        for (int u = 0; u < UNITS_NUMBER; ++u)
            QCOMPARE(f.routing.routeMaps().at(u).size(), 96);
        QCOMPARE(recorder.commands.first(), QStringLiteral("1:1,1,1"));
        QCOMPARE(recorder.commands.last(), QStringLiteral("10:96,96,1"));

        recorder.commands.clear();
        f.routing.updateRoutes();
        QCOMPARE(recorder.commands, QStringList{});

        // One output taken out: one disconnect on its own unit.
        f.device(5 * 192 + 21)->changeTablePosition(-1, -1, false);
        f.routing.updateRoutes();
        QCOMPARE(recorder.commands, QStringList{"6:11,11,0"});
    }
};

QTEST_MAIN(TestRouting)
#include "tst_routing.moc"

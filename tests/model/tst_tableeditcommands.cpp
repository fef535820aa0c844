#include <QtTest>

#include <QUndoStack>

#include <functional>

#include "app/mainwindow.h"
#include "editabletable.h"
#include "kit/globals.h"
#include "model/addremoverowcommand.h"
#include "model/cleardevicescommand.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/shiftcolumnscommand.h"
#include "model/togglediversioncommand.h"

namespace {

using Table = EditableTable;

// Pushes the command and checks the table after it (`after`), after undo
// (`before`) and after redo, and that the routes sent agree with it.
void pushUndoRedo(Table &t, QUndoCommand *command, const std::function<void()> &before,
                  const std::function<void()> &after)
{
    t.ops.stack.push(command);
    after();
    QVERIFY_ROUTES(t.routes);
    undoRedoChecked(t.ops.stack, t.routes, before, after);
}

} // namespace

class TestTableEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void init() { IS_SHOW_RACK_NUMBERS = true; }

    void listToEmptyCellAndRoutes()
    {
        Table t;
        QDevice *kick = t.device(8);
        QDevice *out = t.device(3);
        auto *command = new MoveDeviceCommand(kick, 1, 0);
        QCOMPARE(command->text(), QStringLiteral("Move 5 KICK MIC"));
        QVERIFY(!command->blocked);
        pushUndoRedo(
            t, command, [&] { QVERIFY(unplaced(kick)); QCOMPARE(t.row(1), QStringLiteral("-1 -1 -1 -1 -1")); },
            [&] { QVERIFY(placedAt(kick, 1, 0)); });
        QCOMPARE(t.ops.stack.count(), 1);

        // The output below gets its route, and loses it again on undo.
        t.routes.clearCommands();
        pushUndoRedo(
            t, new MoveDeviceCommand(out, 3, 0), [&] { QVERIFY(unplaced(out)); },
            [&] { QVERIFY(placedAt(out, 3, 0)); });
        QCOMPARE(t.routes.commands, (QStringList{"1:2,5,1", "1:2,5,0", "1:2,5,1"}));
        QCOMPARE(t.routes.tableRoutes().at(0), (QMap<int, int>{{2, 5}}));
        QCOMPARE(t.ops.stack.count(), 2);
    }

    void listOntoOccupiedCell()
    {
        Table t;
        QDevice *kick = t.device(8);
        QDevice *snare = t.device(10);
        t.ops.stack.push(new MoveDeviceCommand(kick, 1, 0));
        t.ops.stack.push(new MoveDeviceCommand(t.device(3), 3, 0));
        t.routes.clearCommands();

        auto *command = new MoveDeviceCommand(snare, 1, 0);
        QVERIFY(!command->blocked);
        QCOMPARE(command->text(), QStringLiteral("Move 6 UNASSIGNED"));
        pushUndoRedo(
            t, command, [&] { QVERIFY(placedAt(kick, 1, 0)); QVERIFY(unplaced(snare)); },
            [&] { QVERIFY(placedAt(snare, 1, 0)); QVERIFY(unplaced(kick)); });
        // A new source replaces the route: connects only.
        QCOMPARE(t.routes.commands, (QStringList{"1:2,6,1", "1:2,5,1", "1:2,6,1"}));
    }

    void swapTwoPlacedDevices()
    {
        Table t;
        QDevice *a = t.device(8);
        QDevice *b = t.device(12);
        a->changeTablePosition(1, 0, false);
        b->changeTablePosition(1, 2, false);
        t.device(3)->changeTablePosition(3, 0, false);
        t.f.routing.updateRoutes();
        pushUndoRedo(
            t, new MoveDeviceCommand(a, 1, 2),
            [&] { QVERIFY(placedAt(a, 1, 0)); QVERIFY(placedAt(b, 1, 2)); },
            [&] { QVERIFY(placedAt(a, 1, 2)); QVERIFY(placedAt(b, 1, 0)); });
    }

    void removalIsNeverBlocked()
    {
        Table t;
        QDevice *middle = t.device(22);
        middle->changeTablePosition(1, 2, false);
        t.device(0)->changeTablePosition(1, 6, false); // beside the group
        QCOMPARE(t.row(1), QStringLiteral("20 22 24 0 -1"));
        auto *command = new MoveDeviceCommand(middle, -1, -1);
        QVERIFY(!command->blocked);
        QCOMPARE(command->text(), QStringLiteral("Remove 12 UNASSIGNED"));
        // The group leaves as a whole and comes back as a whole.
        pushUndoRedo(
            t, command, [&] { QCOMPARE(t.row(1), QStringLiteral("20 22 24 0 -1")); },
            [&] { QCOMPARE(t.row(1), QStringLiteral("-1 -1 -1 0 -1")); });
    }

    // Inputs 20, 22, 24 in row 1 from path 0; 40, 42 in row 5 from path 0;
    // a third device (input 0) where the case puts it.
    void groupOntoGroup_data()
    {
        QTest::addColumn<int>("thirdRow");
        QTest::addColumn<int>("thirdCol");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("free: heads exchange") << 9 << 0 << false;
        QTest::newRow("third device in the span at the new place") << 5 << 4 << true;
        QTest::newRow("beside the span at the new place") << 5 << 6 << false;
    }

    void groupOntoGroup()
    {
        QFETCH(int, thirdRow);
        QFETCH(int, thirdCol);
        QFETCH(bool, blocked);
        Table t;
        t.device(20)->changeTablePosition(1, 0, false);
        t.device(40)->changeTablePosition(5, 0, false);
        t.device(0)->changeTablePosition(thirdRow, thirdCol, false);
        const QString row1 = t.row(1);
        const QString row5 = t.row(5);

        // The middle of one group dropped on the second member of the other.
        auto *command = new MoveDeviceCommand(t.device(22), 5, 2);
        QCOMPARE(command->blocked, blocked);
        if (blocked) {
            delete command;
            QCOMPARE(t.row(1), row1);
            QCOMPARE(t.row(5), row5);
            return;
        }
        QCOMPARE(command->text(), QStringLiteral("Move 11 UNASSIGNED")); // the head
        pushUndoRedo(
            t, command,
            [&] {
                QCOMPARE(t.row(1), QStringLiteral("20 22 24 -1 -1"));
                QCOMPARE(t.row(5).left(8), QStringLiteral("40 42 -1"));
            },
            [&] {
                QCOMPARE(t.row(1), QStringLiteral("40 42 -1 -1 -1"));
                QCOMPARE(t.row(5).left(8), QStringLiteral("20 22 24"));
            });
    }

    void groupFromListBlockedByThirdDevice()
    {
        Table t;
        t.device(0)->changeTablePosition(1, 4, false);
        // Dropped by its middle on path 1 the group would take paths 0 to 2.
        QScopedPointer<MoveDeviceCommand> command(new MoveDeviceCommand(t.device(22), 1, 2));
        QVERIFY(command->blocked);
        QScopedPointer<MoveDeviceCommand> beside(new MoveDeviceCommand(t.device(22), 1, 8));
        QVERIFY(!beside->blocked);
    }

    void moveWithinOwnGroup()
    {
        Table t;
        t.device(20)->changeTablePosition(1, 0, false);
        // The head dropped on the second member: the group shifts one path.
        auto *command = new MoveDeviceCommand(t.device(20), 1, 2);
        QVERIFY(!command->blocked);
        pushUndoRedo(
            t, command, [&] { QCOMPARE(t.row(1), QStringLiteral("20 22 24 -1 -1")); },
            [&] { QCOMPARE(t.row(1), QStringLiteral("-1 20 22 24 -1")); });
    }

    // Members of a split group move alone: the dragged device and the one it
    // was dropped on swap, whatever the heads of their groups are doing.
    void splitGroupMovesMemberByMember()
    {
        Table t;
        t.device(20)->changeTablePosition(1, 0, false);
        t.device(40)->changeTablePosition(5, 0, false);
        t.device(0)->changeTablePosition(9, 2, false);
        for (int id : {20, 22, 24, 40, 42})
            t.device(id)->setMoveTogether(false);

        auto *command = new MoveDeviceCommand(t.device(22), 9, 2);
        QVERIFY(!command->blocked);
        QCOMPARE(command->text(), QStringLiteral("Move 12 UNASSIGNED"));
        pushUndoRedo(
            t, command, [&] { QCOMPARE(t.row(1), QStringLiteral("20 22 24 -1 -1")); },
            [&] {
                QCOMPARE(t.row(1), QStringLiteral("20 0 24 -1 -1"));
                QCOMPARE(t.row(9), QStringLiteral("-1 22 -1 -1 -1"));
            });

        // A single device dropped on a member of a split group.
        auto *onMember = new MoveDeviceCommand(t.device(0), 5, 2);
        QVERIFY(!onMember->blocked);
        pushUndoRedo(
            t, onMember, [&] { QCOMPARE(t.row(5), QStringLiteral("40 42 -1 -1 -1")); },
            [&] {
                QCOMPARE(t.row(5), QStringLiteral("40 0 -1 -1 -1"));
                QCOMPARE(t.row(1), QStringLiteral("20 42 24 -1 -1"));
            });
    }

    void passPartnerOnAStayingDeviceBlocks()
    {
        Table t;
        DevicesFixture::selectPass(t.f.unit(1), "INPUTS/OUTPUTS 1-4");
        t.device(41)->changeTablePosition(5, 0, false);
        QScopedPointer<MoveDeviceCommand> command(new MoveDeviceCommand(t.device(1), 3, 0));
        QVERIFY(command->blocked);

        // The same for a device that is displaced: the send output placed
        // onto input 8 would put its partner onto input 12, which stays.
        t.device(1)->changeTablePosition(3, 2, false);
        t.device(8)->changeTablePosition(7, 4, false);
        t.device(12)->changeTablePosition(9, 4, false);
        QScopedPointer<MoveDeviceCommand> swap(new MoveDeviceCommand(t.device(8), 3, 2));
        QVERIFY(swap->blocked);
    }

    // A path removed after the step (its devices taken out as the grid does
    // it): undoing and redoing the step changes nothing.
    void stepWhoseCellIsGoneDoesNothing()
    {
        Table t;
        QDevice *a = t.device(8);
        QDevice *b = t.device(12);
        a->changeTablePosition(1, 0, false);
        b->changeTablePosition(1, 40, false);
        t.ops.stack.push(new MoveDeviceCommand(a, 1, 40));
        QVERIFY(placedAt(a, 1, 40));
        QVERIFY(placedAt(b, 1, 0));

        a->changeTablePosition(-1, -1, false);
        t.f.table.setColumnCount(31);
        t.ops.stack.undo();
        QVERIFY(unplaced(a));
        QVERIFY(placedAt(b, 1, 0));
        t.ops.stack.redo();
        QVERIFY(unplaced(a));
        QVERIFY(placedAt(b, 1, 0));
    }

    // The linked group of inputs 20, 22 and 24 placed and split by the
    // user: each member moves alone. Taking the last member out links the
    // group again (all its flags, members in the list included); every
    // undo puts back the cells and flags the step found, every redo those
    // it left.
    void linkFlagsComeBackWithTheirStep_data()
    {
        QTest::addColumn<bool>("oneByOne");
        QTest::newRow("cleared at once (CLEAR ALL)") << false;
        QTest::newRow("members taken out one by one") << true;
    }

    void linkFlagsComeBackWithTheirStep()
    {
        QFETCH(bool, oneByOne);
        Table t;
        const QVector<int> group{20, 22, 24};
        t.device(20)->changeTablePosition(1, 0, false);
        for (int id : group)
            t.device(id)->setMoveTogether(false);
        const auto state = [&] {
            QStringList members;
            for (int id : group) {
                const QDevice *d = t.device(id);
                members << QStringLiteral("%1 at %2,%3 %4")
                               .arg(id)
                               .arg(d->row())
                               .arg(d->col())
                               .arg(d->getMoveTogether() ? "linked" : "split");
            }
            return members.join(", ");
        };
        QStringList states{state()};
        QCOMPARE(states.first(),
                 QStringLiteral("20 at 1,0 split, 22 at 1,2 split, 24 at 1,4 split"));
        if (oneByOne) {
            for (int id : group) {
                t.ops.stack.push(new MoveDeviceCommand(t.device(id), -1, -1));
                states << state();
            }
            // Only the last one's removal changed the flags of the others.
            QCOMPARE(states.at(2),
                     QStringLiteral("20 at -1,-1 split, 22 at -1,-1 split, 24 at 1,4 split"));
        } else {
            t.ops.stack.push(new ClearDevicesCommand({t.device(20), t.device(22), t.device(24)}));
            states << state();
        }
        QCOMPARE(states.last(),
                 QStringLiteral("20 at -1,-1 linked, 22 at -1,-1 linked, 24 at -1,-1 linked"));
        for (int i = states.size() - 2; i >= 0; --i) {
            t.ops.stack.undo();
            QCOMPARE(state(), states.at(i));
        }
        for (int i = 1; i < states.size(); ++i) {
            t.ops.stack.redo();
            QCOMPARE(state(), states.at(i));
        }
    }

    void rowsFollowTheMove()
    {
        Table t;
        QCOMPARE(t.f.rackSpaces(), 10);
        // Into the last rack space: one empty rack space stays below it.
        pushUndoRedo(
            t, new MoveDeviceCommand(t.device(8), 19, 0), [&] { QCOMPARE(t.f.rackSpaces(), 10); },
            [&] {
                QCOMPARE(t.f.rackSpaces(), 11);
                QVERIFY(placedAt(t.device(8), 19, 0));
            });
    }

    void toggleDiversion_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::newRow("off to on") << false;
        QTest::newRow("already on") << true;
    }

    void toggleDiversion()
    {
        QFETCH(bool, initial);
        Table t;
        // Input in rack space 0 of path 0, output in rack space 1 of path 1:
        // only the switch between them in rack space 1 feeds the output.
        t.device(8)->changeTablePosition(1, 0, false);
        t.device(3)->changeTablePosition(3, 2, false);
        t.f.diversions[1][0] = initial;
        t.f.routing.updateRoutes();

        auto *command = new ToggleDiversionCommand(true, 1, 0, &t.f.diversions);
        QCOMPARE(command->text(), QStringLiteral("Toggle M"));
        pushUndoRedo(
            t, command, [&] { QCOMPARE(t.f.diversions[1][0], initial); },
            [&] {
                QVERIFY(t.f.diversions[1][0]);
                QCOMPARE(t.routes.tableRoutes().at(0), (QMap<int, int>{{2, 5}}));
            });
        QCOMPARE(t.ops.calls, (QStringList{"diversion 1 1 0",
                                           QStringLiteral("diversion %1 1 0").arg(int(initial)),
                                           "diversion 1 1 0"}));
    }

    void diversionOutsideTheMatrixIsLeftAlone()
    {
        Table t;
        t.ops.stack.push(new ToggleDiversionCommand(true, 12, 0, &t.f.diversions));
        t.ops.stack.push(new ToggleDiversionCommand(true, 0, 31, &t.f.diversions));
        QCOMPARE(t.ops.calls, QStringList());

        // The rack space goes away between redo and undo.
        t.ops.stack.push(new ToggleDiversionCommand(true, 9, 3, &t.f.diversions));
        t.f.diversions.removeLast();
        t.ops.stack.undo();
        QCOMPARE(t.ops.calls, QStringList{"diversion 1 9 3"});
    }

    void shiftColumns_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("direction");
        QTest::addColumn<QStringList>("redo");
        QTest::addColumn<QStringList>("undo");
        QTest::newRow("left") << 10 << 4 << true << QStringList{"swap 4 6", "swap 6 8", "swap 8 10"}
                              << QStringList{"swap 10 8", "swap 8 6", "swap 6 4"};
        QTest::newRow("right") << 4 << 10 << false << QStringList{"swap 10 8", "swap 8 6", "swap 6 4"}
                               << QStringList{"swap 4 6", "swap 6 8", "swap 8 10"};
        QTest::newRow("own path") << 0 << 0 << true << QStringList() << QStringList();
        QTest::newRow("left with to right of from") << 4 << 10 << true << QStringList() << QStringList();
        QTest::newRow("right with to left of from") << 10 << 4 << false << QStringList() << QStringList();
        QTest::newRow("path gone") << 70 << 4 << true << QStringList() << QStringList();
    }

    void shiftColumns()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, direction);
        QFETCH(QStringList, redo);
        QFETCH(QStringList, undo);
        Table t;
        auto *command = new ShiftColumnsCommand(from, to, direction);
        QCOMPARE(command->text(), QStringLiteral("Move%1 %2").arg(from).arg(to));
        t.ops.stack.push(command);
        QCOMPARE(t.ops.calls, redo);
        t.ops.calls.clear();
        t.ops.stack.undo();
        QCOMPARE(t.ops.calls, undo);
    }

    void shiftedPathsKeepTheirRoutes()
    {
        Table t;
        // Paths 3, 4 and 5 (columns 6, 8, 10) each an input over an output;
        // path 2 (column 4) empty.
        for (int path : {3, 4, 5}) {
            t.device(4 * path)->changeTablePosition(1, 2 * path, false);
            t.device(4 * path + 3)->changeTablePosition(3, 2 * path, false);
        }
        t.f.routing.updateRoutes();
        const QString row1 = t.row(1, 10);
        t.routes.clearCommands();
        pushUndoRedo(
            t, new ShiftColumnsCommand(10, 4, true), [&] { QCOMPARE(t.row(1, 10), row1); },
            [&] { QCOMPARE(t.row(1, 10), QStringLiteral("-1 -1 12 16 20 -1")); });
        // Every output keeps its source: nothing is sent.
        QCOMPARE(t.routes.commands, QStringList());
    }

    void addRemoveRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("afterRedo");
        QTest::newRow("add") << int(AddRemoveRowCommand::ADD_ROW) << "Add row" << 12;
        QTest::newRow("remove") << int(AddRemoveRowCommand::REMOVE_ROW) << "Remove row" << 10;
        QTest::newRow("other type") << 2 << "" << 11;
    }

    void addRemoveRow()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, afterRedo);
        Table t;
        t.f.addRackSpace();
        auto *command = new AddRemoveRowCommand(AddRemoveRowCommand::CommandType(type));
        QCOMPARE(command->text(), text);
        t.ops.stack.push(command);
        QCOMPARE(t.f.rackSpaces(), afterRedo);
        QCOMPARE(t.f.diversions.size(), afterRedo);
        t.ops.stack.undo();
        QCOMPARE(t.f.rackSpaces(), 11);
    }

    // The main window's add-row request (a pass partner below the last rack
    // space) is an undo step of its own outside a running command.
    void addRowRequestOutsideACommandIsAStep()
    {
        MainWindow window;
        window.onAddRow();
        QCOMPARE(window.undoStack()->count(), 1);
        QCOMPARE(window.undoStack()->text(0), QStringLiteral("Add row"));
    }
};

QTEST_MAIN(TestTableEditCommands)
#include "tst_tableeditcommands.moc"

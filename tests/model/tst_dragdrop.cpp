#include <QtTest>

#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include "app/mainwindow.h"
#include "editabletable.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/communicator.h"
#include "link/portrecord.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"
#include "simunit.h"
#include "testwait.h"

namespace {

// What both views report first, so either accepts the other's drags.
const QString kMime = QStringLiteral("application/x-qabstractitemmodeldatalist");

// The routing table set up as the main window does (drops accepted, single
// selection, drag and drop) with an item in the gap cell of rack space 0 as
// the grid has it, and a hardware list to drop table devices on. Drags are
// driven by the events a real drag delivers (enter, move, drop): a real
// QDrag cannot run on the test platform.
struct Views : EditableTable
{
    explicit Views(const QVector<int> &allow48v = {}) : EditableTable(allow48v)
    {
        TableWidget &t = f.table;
        t.setAcceptDrops(true);
        t.setSelectionMode(QAbstractItemView::SingleSelection);
        t.setDragDropMode(QAbstractItemView::DragDrop);
        t.setDragDropOverwriteMode(true);
        t.setDropIndicatorShown(false);
        auto *gap = new QTableWidgetItem;
        gap->setFlags(Qt::NoItemFlags);
        t.setItem(1, 1, gap);
        t.resize(900, 700);
    }

    // The centre of a cell in the viewport.
    QPoint cell(int row, int col) const
    {
        return f.table.visualRect(f.table.model()->index(row, col)).center();
    }

    // Drags `data` over the view and drops it at pos; true when accepted.
    static bool drop(QAbstractItemView *view, const QPoint &pos, const QMimeData *data)
    {
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent dropped(QPointF(pos), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QApplication::sendEvent(view->viewport(), &dropped);
        return dropped.isAccepted();
    }

    static bool dropFrom(QWidget *source, QAbstractItemView *view, const QPoint &pos)
    {
        DeviceDragData data(source, kMime, true);
        return drop(view, pos, &data);
    }

    bool fromList(int id, int row, int col)
    {
        f.hardwareList.setCurrentRow(id);
        return dropFrom(&f.hardwareList, &f.table, cell(row, col));
    }

    bool fromTable(int fromRow, int fromCol, int row, int col)
    {
        f.table.setCurrentCell(fromRow, fromCol);
        return dropFrom(&f.table, &f.table, cell(row, col));
    }

    QMyListWidget listView;
};

// Sets the application's keyboard state the way a key event does.
void holdModifiers(Qt::KeyboardModifiers modifiers)
{
    QWidget receiver;
    QTest::keyPress(&receiver, Qt::Key_Shift, modifiers);
}

// Presses the left button at `from` and moves the mouse to `to` with the
// button held (the first move arms a view's drag, the next one starts it).
void dragWithMouse(QWidget *viewport, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint &at : {from + (to - from) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT
private slots:
    void init() { IS_SHOW_RACK_NUMBERS = true; }
    void cleanup()
    {
        QWidget receiver;
        QTest::keyRelease(&receiver, Qt::Key_Shift, Qt::NoModifier);
    }

    void listToEmptyCell()
    {
        Views v;
        QDevice *kick = v.device(8);
        int moving = 0;
        connect(&v.f.table, &TableWidget::dragMoveEvent, this, [&] { ++moving; });
        QVERIFY(v.fromList(8, 1, 0));
        QCOMPARE(moving, 1);
        QCOMPARE(v.ops.stack.count(), 1);
        QCOMPARE(v.ops.stack.text(0), QStringLiteral("Move 5 KICK MIC"));
        QVERIFY(placedAt(kick, 1, 0));
        QCOMPARE(v.ops.autoScrollStops, 1);
        QCOMPARE(v.ops.focusRequests, 1);
        QVERIFY_ROUTES(v.routes);
        undoRedoChecked(v.ops.stack, v.routes, [&] { QVERIFY(unplaced(kick)); },
                        [&] { QVERIFY(placedAt(kick, 1, 0)); });

        // An output below it: the route follows the table through undo.
        v.routes.clearCommands();
        QVERIFY(v.fromList(3, 3, 0));
        QCOMPARE(v.routes.tableRoutes().at(0), (QMap<int, int>{{2, 5}}));
        QVERIFY_ROUTES(v.routes);
        undoRedoChecked(v.ops.stack, v.routes, [&] { QVERIFY(unplaced(v.device(3))); },
                        [&] { QVERIFY(placedAt(v.device(3), 3, 0)); });
        QCOMPARE(v.routes.commands, (QStringList{"1:2,5,1", "1:2,5,0", "1:2,5,1"}));
    }

    void listOntoOccupiedCell()
    {
        Views v;
        QDevice *kick = v.device(8);
        QDevice *snare = v.device(10);
        QVERIFY(v.fromList(8, 1, 0));
        QVERIFY(v.fromList(3, 3, 0));
        QVERIFY(v.fromList(10, 1, 0));
        QVERIFY(unplaced(kick));
        QVERIFY(placedAt(snare, 1, 0));
        QCOMPARE(v.ops.stack.count(), 3);
        QVERIFY_ROUTES(v.routes);
        undoRedoChecked(v.ops.stack, v.routes,
                        [&] { QVERIFY(placedAt(kick, 1, 0)); QVERIFY(unplaced(snare)); },
                        [&] { QVERIFY(placedAt(snare, 1, 0)); QVERIFY(unplaced(kick)); });
    }

    void withinTheTable()
    {
        Views v;
        QDevice *a = v.device(8);
        QDevice *b = v.device(12);
        a->changeTablePosition(1, 0, false);
        b->changeTablePosition(1, 2, false);
        QVERIFY(v.fromTable(1, 0, 3, 4));
        QVERIFY(placedAt(a, 3, 4));
        QVERIFY(v.fromTable(3, 4, 1, 2)); // onto b: they swap
        QVERIFY(placedAt(a, 1, 2));
        QVERIFY(placedAt(b, 3, 4));
        QVERIFY_ROUTES(v.routes);
        undoRedoChecked(v.ops.stack, v.routes,
                        [&] { QVERIFY(placedAt(a, 3, 4)); QVERIFY(placedAt(b, 1, 2)); },
                        [&] { QVERIFY(placedAt(a, 1, 2)); QVERIFY(placedAt(b, 3, 4)); });
    }

    void groupOntoGroup_data()
    {
        QTest::addColumn<bool>("thirdInSpan");
        QTest::newRow("groups exchange head first") << false;
        QTest::newRow("third device in the span") << true;
    }

    void groupOntoGroup()
    {
        QFETCH(bool, thirdInSpan);
        Views v;
        v.device(20)->changeTablePosition(1, 0, false);
        v.device(40)->changeTablePosition(5, 0, false);
        if (thirdInSpan)
            v.device(0)->changeTablePosition(5, 4, false);
        // The middle of one group onto the second member of the other.
        QVERIFY(v.fromTable(1, 2, 5, 2));
        if (thirdInSpan) {
            QCOMPARE(v.ops.stack.count(), 0);
            QCOMPARE(v.row(1), QStringLiteral("20 22 24 -1 -1"));
            QCOMPARE(v.row(5), QStringLiteral("40 42 0 -1 -1"));
            return;
        }
        QCOMPARE(v.ops.stack.text(0), QStringLiteral("Move 11 UNASSIGNED"));
        QCOMPARE(v.row(1), QStringLiteral("40 42 -1 -1 -1"));
        QCOMPARE(v.row(5), QStringLiteral("20 22 24 -1 -1"));
        undoRedoChecked(
            v.ops.stack, v.routes,
            [&] { QCOMPARE(v.row(1), QStringLiteral("20 22 24 -1 -1")); },
            [&] { QCOMPARE(v.row(5), QStringLiteral("20 22 24 -1 -1")); });
    }

    // Drops that bring no move: nothing is pushed and nothing changes; the
    // auto-scroll stops in every case.
    void dropsThatPushNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("own cell") << "own cell";
        QTest::newRow("arrow row") << "arrow row";
        QTest::newRow("header row") << "header row";
        QTest::newRow("gap column") << "gap column";
        QTest::newRow("outside every item") << "outside";
        QTest::newRow("another application's payload") << "foreign";
        QTest::newRow("table without selection") << "no selection";
        QTest::newRow("list without current row") << "no current row";
        QTest::newRow("list row past the devices") << "row past";
    }

    void dropsThatPushNothing()
    {
        QFETCH(QString, kind);
        Views v;
        QDevice *kick = v.device(8);
        kick->changeTablePosition(1, 0, false);
        QListWidget other;
        for (int i = 0; i < 2000; ++i)
            other.addItem(QString::number(i));

        bool accepted = true;
        if (kind == "own cell") {
            accepted = v.fromTable(1, 0, 1, 0);
        } else if (kind == "arrow row") {
            accepted = v.fromTable(1, 0, 2, 0);
        } else if (kind == "header row") {
            accepted = v.fromTable(1, 0, 0, 2);
        } else if (kind == "gap column") {
            accepted = v.fromTable(1, 0, 1, 1);
        } else if (kind == "outside") {
            v.f.table.setCurrentCell(1, 0);
            accepted = Views::dropFrom(&v.f.table, &v.f.table, QPoint(5000, 5000));
        } else if (kind == "foreign") {
            QMimeData data;
            data.setData(kMime, QByteArray(1, '\1'));
            v.f.hardwareList.setCurrentRow(10);
            accepted = Views::drop(&v.f.table, v.cell(3, 0), &data);
        } else if (kind == "no selection") {
            v.f.table.clearSelection();
            accepted = Views::dropFrom(&v.f.table, &v.f.table, v.cell(3, 0));
            QCOMPARE(v.ops.focusRequests, 1);
        } else if (kind == "no current row") {
            accepted = Views::dropFrom(&other, &v.f.table, v.cell(3, 0));
        } else if (kind == "row past") {
            other.setCurrentRow(1990);
            accepted = Views::dropFrom(&other, &v.f.table, v.cell(3, 0));
        }
        QVERIFY(!accepted);
        QCOMPARE(v.ops.stack.count(), 0);
        QCOMPARE(v.ops.autoScrollStops, 1);
        QVERIFY(placedAt(kick, 1, 0));
        QCOMPARE(v.f.routing.outDevices().size(), 0);
    }

    void shiftSplitsTheGroup()
    {
        Views v;
        v.device(20)->changeTablePosition(1, 0, false);
        holdModifiers(Qt::ShiftModifier);
        QVERIFY(MainWindow::isShiftPressed());
        // Refused (an arrow row), the drop still splits the group.
        QVERIFY(!v.fromTable(1, 2, 2, 0));
        QCOMPARE(v.ops.stack.count(), 0);
        for (int id : {20, 22, 24})
            QVERIFY(!v.device(id)->getMoveTogether());
        // Split, the member moves alone.
        QVERIFY(v.fromTable(1, 2, 5, 0));
        QCOMPARE(v.row(1), QStringLiteral("20 -1 24 -1 -1"));
        QCOMPARE(v.row(5), QStringLiteral("22 -1 -1 -1 -1"));
    }

    void firstRackSpace48vCarriesOver_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("new device allows 48 V") << true;
        QTest::newRow("new device denies 48 V") << false;
    }

    void firstRackSpace48vCarriesOver()
    {
        QFETCH(bool, allowed);
        IS_MASTER_48V_ON = true;
        Views v(allowed ? QVector<int>{8, 10} : QVector<int>{8});
        v.device(8)->changeTablePosition(1, 0, false);
        v.device(8)->getButton48v(0)->setOn(true);
        QVERIFY(v.f.chain48vOn[0]);
        QSignalSpy channels(v.f.unit(1), &Unit::device48vChanged);

        QVERIFY(v.fromList(10, 1, 0));
        QVERIFY(placedAt(v.device(10), 1, 0));
        QCOMPARE(v.f.chain48vOn[0], allowed);
        QCOMPARE(v.device(10)->getButton48v(0)->isOn(), allowed);
        QList<QVariantList> expected{{5, false}};
        if (allowed)
            expected << QVariantList{6, true};
        QCOMPARE(QList<QVariantList>(channels), expected);
        IS_MASTER_48V_ON = false;
    }

    void passInputDragsItsPartner()
    {
        Views v;
        DevicesFixture::selectPass(v.f.unit(1), "INPUTS/OUTPUTS 1-4");
        // The unit the pass reaches is in the system.
        v.f.unit(2)->setEnabled(true);
        QDevice *send = v.device(1);
        QDevice *input = v.device(192);
        send->changeTablePosition(3, 0, false);
        QVERIFY(placedAt(input, 5, 0));
        QVERIFY(v.fromTable(5, 0, 3, 2));
        QVERIFY(placedAt(send, 3, 2));
        QVERIFY(placedAt(input, 5, 2));
        undoRedoChecked(v.ops.stack, v.routes,
                        [&] { QVERIFY(placedAt(send, 3, 0)); QVERIFY(placedAt(input, 5, 0)); },
                        [&] { QVERIFY(placedAt(send, 3, 2)); QVERIFY(placedAt(input, 5, 2)); });
    }

    // Unit 1's outputs 5 and 6 are paired and pass to unit 2. Where unit
    // 2's input 4 is paired with input 5, the RECEIVE of output 5, dropped
    // on path 1 the RECEIVE's group cannot start left of the table: pushed
    // one path right it would take the cell of output 6's RECEIVE, so the
    // drop is refused whole. On path 2 every device gets a cell of its own.
    // A stereo pass, whose RECEIVEs (inputs 5 and 6) are paired too, lands
    // whole on path 1, each RECEIVE under its SEND.
    void linkedPassGroupAtTheLeftEdge_data()
    {
        QTest::addColumn<int>("pairedInput"); // the first of unit 2's pair
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("sends");    // rack 1; empty: refused
        QTest::addColumn<QString>("receives"); // rack 2
        QTest::newRow("path 1") << 4 << 0 << QString() << QString();
        QTest::newRow("path 2") << 4 << 2 << "-1 9 11 -1 -1"
                                << "198 200 202 -1 -1";
        QTest::newRow("stereo pass, RECEIVEs paired too, path 1") << 5 << 0 << "9 11 -1 -1 -1"
                                                                  << "200 202 -1 -1 -1";
    }

    void linkedPassGroupAtTheLeftEdge()
    {
        QFETCH(int, pairedInput);
        QFETCH(int, col);
        QFETCH(QString, sends);
        QFETCH(QString, receives);
        Views v;
        QMap<int, QVariantMap> description;
        for (int id = 0; id < 192; ++id)
            description[id]["ioLocked"] = false;
        linkGroup(description, 9, 2);
        linkGroup(description, 192 + 2 * (pairedInput - 1), 2);
        v.f.loadDescription(description);
        DevicesFixture::selectPass(v.f.unit(1), "INPUTS/OUTPUTS 5-8");
        v.f.unit(2)->setEnabled(true);
        const QVector<int> ids{9, 11, 192 + 6, 192 + 8, 192 + 10};

        const bool accepted = v.fromList(9, 1, col);
        if (sends.isEmpty()) {
            QCOMPARE(v.ops.stack.count(), 0);
            for (int id : ids)
                QVERIFY2(unplaced(v.device(id)), qPrintable(QString::number(id)));
            return;
        }
        QVERIFY(accepted);
        QCOMPARE(v.row(1), sends);
        QCOMPARE(v.row(3), receives);
        for (int id : ids) {
            const bool shown = (sends + ' ' + receives).split(' ').contains(QString::number(id));
            QVERIFY2(v.device(id)->isUsed() == shown, qPrintable(QString::number(id)));
        }
    }

    // KICK MIC in rack space 0 above a send output and its partner. A drop
    // whose occupant would take the cell the other side's partner lands on
    // is refused: nothing moves and the units keep their routes.
    void passPartnerOntoTheSwappedDeviceIsRefused_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("toRow");
        QTest::newRow("partner dragged onto the input above") << 5 << 1;
        QTest::newRow("input dropped on the send output") << 1 << 3;
    }

    void passPartnerOntoTheSwappedDeviceIsRefused()
    {
        QFETCH(int, fromRow);
        QFETCH(int, toRow);
        Views v;
        DevicesFixture::selectPass(v.f.unit(1), "INPUTS/OUTPUTS 1-4");
        QDevice *kick = v.device(8);
        QDevice *send = v.device(1);
        QDevice *partner = v.device(192);
        kick->changeTablePosition(1, 0, false);
        send->changeTablePosition(3, 0, false);
        v.f.routing.updateRoutes();
        QVERIFY_ROUTES(v.routes);
        v.routes.clearCommands();

        v.fromTable(fromRow, 0, toRow, 0);
        QVERIFY(placedAt(kick, 1, 0));
        QVERIFY(placedAt(send, 3, 0));
        QVERIFY(placedAt(partner, 5, 0));
        QCOMPARE(v.ops.stack.count(), 0);
        QVERIFY(v.routes.commands.isEmpty());
        QVERIFY_ROUTES(v.routes);
    }

    void tableToListRemoves()
    {
        Views v;
        QDevice *kick = v.device(8);
        kick->changeTablePosition(1, 0, false);
        v.device(20)->changeTablePosition(1, 2, false);
        v.f.table.setCurrentCell(1, 0);
        Views::dropFrom(&v.f.table, &v.listView, QPoint(5, 5));
        QCOMPARE(v.ops.stack.text(0), QStringLiteral("Remove 5 KICK MIC"));
        QVERIFY(unplaced(kick));
        QCOMPARE(v.ops.focusRequests, 1);
        undoRedoChecked(v.ops.stack, v.routes, [&] { QVERIFY(placedAt(kick, 1, 0)); },
                        [&] { QVERIFY(unplaced(kick)); });

        // A group that moves together leaves as a whole.
        v.f.table.setCurrentCell(1, 4);
        Views::dropFrom(&v.f.table, &v.listView, QPoint(5, 5));
        QCOMPARE(v.row(1), QStringLiteral("-1 -1 -1 -1 -1"));

        // Anything else dropped on the list does nothing.
        v.f.hardwareList.setCurrentRow(12);
        Views::dropFrom(&v.f.hardwareList, &v.listView, QPoint(5, 5));
        QMimeData foreign;
        foreign.setData(kMime, QByteArray(1, '\1'));
        Views::drop(&v.listView, QPoint(5, 5), &foreign);
        QCOMPARE(v.ops.stack.count(), 2);
    }

    void splitMemberToListLeavesTheOthers()
    {
        Views v;
        v.device(20)->changeTablePosition(1, 0, false);
        for (int id : {20, 22, 24})
            v.device(id)->setMoveTogether(false);
        v.f.table.setCurrentCell(1, 2);
        Views::dropFrom(&v.f.table, &v.listView, QPoint(5, 5));
        QCOMPARE(v.row(1), QStringLiteral("20 -1 24 -1 -1"));
        QVERIFY(!v.device(22)->getMoveTogether());
    }

    void modifiedClicks()
    {
        Views v;
        v.f.table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.f.table));
        QDevice *kick = v.device(8);
        kick->changeTablePosition(1, 0, false);
        QList<QDevice *> bypass;
        connect(&v.f.table, &TableWidget::toggleBypass, this, [&](QDevice *d) { bypass << d; });
        QWidget *viewport = v.f.table.viewport();

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, v.cell(1, 0));
        QCOMPARE(bypass, QList<QDevice *>{kick});
        QVERIFY(v.f.table.selectedItems().isEmpty());
        QCOMPARE(v.ops.focusRequests, 0);

        // On an empty cell it is a plain click: focus and selection.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, v.cell(3, 0));
        QCOMPARE(bypass.size(), 1);
        QCOMPARE(v.ops.focusRequests, 1);
        QCOMPARE(v.f.table.selectedItems().value(0), v.f.table.item(3, 0));

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::AltModifier, v.cell(1, 0));
        QCOMPARE(v.ops.stack.count(), 1);
        QCOMPARE(v.ops.stack.text(0), QStringLiteral("Remove 5 KICK MIC"));
        QVERIFY(unplaced(kick));
    }

    void dragLeaveIsSignalled()
    {
        Views v;
        int left = 0;
        connect(&v.f.table, &TableWidget::dragLeaveEvent, this, [&] { ++left; });
        DeviceDragData data(&v.f.hardwareList, kMime, true);
        QDragEnterEvent enter(v.cell(1, 0), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.f.table.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(v.f.table.viewport(), &leave);
        QCOMPARE(left, 1);
    }

    // The views start their drags themselves (the drag itself cannot run on
    // the test platform and ends at once).
    void dragsStartFromBothViews()
    {
        Views v;
        v.f.table.setDragEnabled(true);
        v.f.table.show();
        QMyListWidget &list = v.listView;
        for (int i = 0; i < 20; ++i)
            list.addItem(QString::number(i));
        list.setDragEnabled(true);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(QTest::qWaitForWindowExposed(&v.f.table));
        v.device(8)->changeTablePosition(1, 0, false);

        const QPoint row = list.visualItemRect(list.item(8)).center();
        dragWithMouse(list.viewport(), row, row + QPoint(0, 60));
        QCOMPARE(list.currentRow(), 8);
        QCOMPARE(v.ops.focusRequests, 1); // after the list's drag

        dragWithMouse(v.f.table.viewport(), v.cell(1, 0), v.cell(5, 2));
        QCOMPARE(v.ops.focusRequests, 2); // the table's press
        QCOMPARE(v.ops.stack.count(), 0);
    }

    // The whole road of a drop: the move is pushed, the routing engine
    // computes the route, the unit's communicator (in its own thread) sends
    // it over a serial port to a simulated unit, whose routes then show it;
    // undo takes it away again.
    void dropReachesTheUnit()
    {
        Views v;
        Unit *unit = v.f.unit(1); // 32 I/O
        unit->setSerialNumber(QStringLiteral("OR0001"));
        SimUnit sim(32, QStringLiteral("OR0001"));
        QVERIFY2(sim.plug(), qPrintable(sim.errorString()));
        QThread thread;
        PortRecord port;
        port.systemLocation = sim.devicePath();
        auto *communicator = new Communicator(unit, port);
        communicator->moveToThread(&thread);
        connect(&thread, &QThread::started, communicator, &Communicator::start);
        const QPointer<Communicator> alive(communicator);
        const auto stop = qScopeGuard([&] {
            communicator->stopSending();
            // Posted before the quit, so the thread's end deletes it.
            communicator->deleteLater();
            thread.quit();
            thread.wait();
            // Its thread is gone: nothing else can use it any more.
            delete alive.data();
        });
        thread.start();
        // A fresh unit reports "rebooted" until its first "CL", so the slot's
        // state goes out twice (SF, EP, SI, SO, each followed by CL).
        QVERIFY(QTest::qWaitFor([&] { return sim.frames().size() >= 16; }, waitMs(5000)));
        sim.clearFrames();

        // Frames need no event loop of this thread once the route is sent.
        const auto waitForFrame = [&sim](const QString &text) {
            for (int count = 1; sim.waitForFrames(count, 3000); ++count) {
                if (sim.frameTexts().contains(text))
                    return true;
            }
            return false;
        };
        QVERIFY(v.fromList(8, 1, 0));
        QVERIFY(v.fromList(3, 3, 0));
        QVERIFY(waitForFrame(QStringLiteral("SR,2,5,1")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return sim.routes() == QMap<int, int>{{2, 5}};
            },
            waitMs(3000)));

        v.ops.stack.undo();
        QVERIFY(waitForFrame(QStringLiteral("SR,2,5,0")));
        QVERIFY(QTest::qWaitFor([&] { return sim.routes().isEmpty(); }, waitMs(3000)));
    }

    void dragPayloadAndPicture()
    {
        Views v;
        QDevice *kick = v.device(8);
        QScopedPointer<QDrag> drag(DeviceDragData::build(&v.f.hardwareList, kMime, true, kick));
        const auto *data = qobject_cast<const DeviceDragData *>(drag->mimeData());
        QVERIFY(data);
        QCOMPARE(data->source(), &v.f.hardwareList);
        QDataStream stream(data->data(kMime));
        bool hasCurrent = false;
        stream >> hasCurrent;
        QVERIFY(hasCurrent);
        QVERIFY(!drag->pixmap().isNull());
        const int w = drag->pixmap().width();
        const int h = drag->pixmap().height();
        QCOMPARE(drag->hotSpot(), QPoint(w / 3, h / 2));

        // A group moving together is drawn whole, held at the dragged member.
        QScopedPointer<QDrag> group(DeviceDragData::build(&v.f.table, kMime, true, v.device(22)));
        QCOMPARE(group->pixmap().width(), 3 * w + 2 * 14);
        QCOMPARE(group->hotSpot(), QPoint(14 + w / 3 + w, h / 2));
    }
};

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"

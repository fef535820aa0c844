#include <QtTest>

#include <QCheckBox>
#include <QUndoStack>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "gridwindow.h"
#include "kit/button48v.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "model/devicedragdata.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"
#include "routingfixture.h"
#include "testwait.h"

// The routing table's blank cells (empty rack spaces, unlit arrows, switches
// that are off) have no widgets: the table paints them, and makes a cell's
// widget when something is drawn there or when it is asked for.
namespace {

int rackRowWidgets(TableWidget *t)
{
    int widgets = 0;
    for (int r = 1; r <= t->rowCount() - 5; ++r) {
        for (int c = 0; c < t->columnCount(); ++c)
            widgets += t->indexWidget(t->model()->index(r, c)) ? 1 : 0;
    }
    return widgets;
}

QRect cellRect(TableWidget *t, int row, int col)
{
    return t->visualRect(t->model()->index(row, col));
}

void showWindow(GridWindow &grid)
{
    grid.window.resize(905, 610);
    grid.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
}

} // namespace

class TestBlankCells : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        scaleFactor = 1.0f;
        IS_MASTER_48V_ON = true;
        SHOW_ANIMATIONS = true; // animations off: 1 ms fades
    }

    // Ten 96-I/O units: of the rack rows' 25,550 cells only the arrow cells
    // under the first rack space (their 48 V buttons) of the paths in view
    // have widgets, and of the 256 headers only those paths' headers.
    void blankGridHasNoCellWidgets()
    {
        GridWindow grid(QVector<int>(UNITS_NUMBER, 96));
        MainWindow &w = grid.window;
        showWindow(grid);
        QCOMPARE(grid.table->columnCount(), 511);
        const auto madeIn = [&](int row) {
            QVector<int> columns;
            for (int c = 0; c < grid.table->columnCount(); c += 2) {
                if (grid.table->indexWidget(grid.table->model()->index(row, c)))
                    columns.append(c);
            }
            return columns;
        };
        const QVector<int> shown = madeIn(2);
        QVERIFY(!shown.isEmpty() && shown.size() <= 16);
        QCOMPARE(rackRowWidgets(grid.table), shown.size());
        QCOMPARE(madeIn(0), shown);
        for (int p = 0; p < MAX_PATH_COUNT; ++p)
            QCOMPARE(w.chain48vButtons.at(p) != nullptr, shown.contains(2 * p));
        // Asked for, a path's cell comes with its 48 V button.
        QWidget *last = grid.cell(2, 510);
        QVERIFY(last && w.chain48vButtons.at(255));
        QCOMPARE(last->findChild<Button48v *>(), w.chain48vButtons.at(255));
    }

    // What the table paints for a blank cell is what the cell's widget shows.
    void paintedLookIsTheWidgetsLook()
    {
        GridWindow grid({32});
        showWindow(grid);
        TableWidget *t = grid.table;
        const QVector<QPoint> cells = {{3, 0}, {4, 2}, {3, 1}}; // device, arrow, switch
        for (const QPoint &cell : cells)
            QVERIFY(!t->indexWidget(t->model()->index(cell.x(), cell.y())));
        const QImage painted = t->viewport()->grab().toImage();
        // The empty device cell is drawn, not left transparent.
        const QRect device = t->cellWidgetGeometry(3, 0);
        QCOMPARE(painted.pixelColor(device.center()), QColor(45, 45, 45));

        for (const QPoint &cell : cells)
            QVERIFY(t->ensureCellWidget(cell.x(), cell.y()));
        QCOMPARE(t->ensureCellWidget(3, 0)->geometry(), device);
        QCoreApplication::processEvents();
        const QImage built = t->viewport()->grab().toImage();
        for (const QPoint &cell : cells) {
            const QRect rect = cellRect(t, cell.x(), cell.y());
            QCOMPARE(built.copy(rect), painted.copy(rect));
        }
    }

    // A press on a painted switch reaches the switch: it turns on as one
    // undo step, and undo turns it off again.
    void clickOnPaintedSwitch()
    {
        GridWindow grid({32});
        showWindow(grid);
        TableWidget *t = grid.table;
        MainWindow &w = grid.window;
        QVERIFY(!t->indexWidget(t->model()->index(5, 3)));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier,
                          t->cellWidgetGeometry(5, 3).center());
        QVERIFY(w.diversions[2][1]);
        QCOMPARE(w.undoStack()->count(), 1);
        auto *box = grid.cell(5, 3)->findChild<QCheckBox *>();
        QVERIFY(box && box->isChecked());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        w.undoStack()->undo();
        QVERIFY(!w.diversions[2][1]);
        QVERIFY(!box->isChecked());

        // Another button, or a press beside the switch, is the table's own.
        QTest::mouseClick(t->viewport(), Qt::RightButton, Qt::NoModifier,
                          t->cellWidgetGeometry(7, 3).center());
        QCOMPARE(w.undoStack()->count(), 1);
        QVERIFY(!w.diversions[3][1]);
    }

    // A recall draws the device and arrow cells of the paths in view only
    // (and each path's 48 V cell);
    // a path off screen is drawn when it comes into view, or when one of
    // its cells is asked for, from what its cells hold then.
    void recallDrawsOffScreenPathsOnceInView()
    {
        nameTheProgram();
        const int far = 2 * 59; // path 60
        {
            GridWindow grid({96});
            // Inputs of positions 1 to 3 down path 1, of 60 to 62 down path 60.
            for (int col : {0, far}) {
                for (int r = 0; r < 3; ++r)
                    place(grid, 2 * r + col, 2 * r + 1, col);
            }
            QVERIFY(grid.window.writeRoutingsToFile("Both", false));
            grid.window.resetRoutingsTableAndUndoStack();
            QVERIFY(grid.window.writeRoutingsToFile("None", false));
        }
        GridWindow grid({96});
        showWindow(grid);
        TableWidget *t = grid.table;
        const auto widget = [&](int row, int col) {
            return t->indexWidget(t->model()->index(row, col));
        };
        const auto shows = [&](int row, int col) {
            const QWidget *cell = widget(row, col);
            const auto *name = cell ? cell->findChild<ElidedLabel *>() : nullptr;
            return name ? name->fullText() : QString();
        };
        const auto offScreenWidgets = [&] {
            int widgets = 0;
            // Row 2, the arrow cell holding the path's 48 V button, is
            // always drawn: the button's state reaches the unit.
            for (int r = 1; r <= t->rowCount() - 5; ++r)
                widgets += r != 2 && widget(r, far) ? 1 : 0;
            return widgets;
        };

        QVERIFY(grid.window.readRoutingsFromFile(getAbsoluteFilePath("Both", ROUTINGS), true));
        for (int r = 0; r < 3; ++r)
            QCOMPARE(shows(2 * r + 1, 0), grid.device(2 * r)->displayName());
        QVERIFY(widget(4, 0)); // the lit arrow between rack spaces 2 and 3
        QCOMPARE(offScreenWidgets(), 0);
        QVERIFY(widget(2, far));

        t->scrollTo(t->model()->index(1, far));
        QTRY_COMPARE_WITH_TIMEOUT(shows(1, far), grid.device(far)->displayName(), waitMs(5000));
        QCOMPARE(shows(3, far), grid.device(far + 2)->displayName());
        QCOMPARE(shows(5, far), grid.device(far + 4)->displayName());
        QVERIFY(widget(4, far));

        // Path 60 off screen again keeps the drawings of "Both" through the
        // recall of "None"; asked for, its cells show that they are empty.
        t->scrollTo(t->model()->index(1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(t->columnViewportPosition(far) > t->viewport()->width(),
                                 waitMs(5000));
        QVERIFY(grid.window.readRoutingsFromFile(getAbsoluteFilePath("None", ROUTINGS), true));
        QCOMPARE(shows(1, 0), QString());
        QVERIFY(grid.cell(1, far));
        for (int r = 0; r < 3; ++r)
            QCOMPARE(shows(2 * r + 1, far), QString());
        const QWidget *arrow = widget(4, far);
        QVERIFY(!arrow || arrow->property("orbikDrawing").toString() == "arrow|0");
    }

    // A device dropped from the hardware list onto a blank cell is drawn in
    // a widget of its own; the lit arrows get theirs; undo empties the cell.
    void dropOntoBlankCell()
    {
        GridWindow grid({32});
        showWindow(grid);
        TableWidget *t = grid.table;
        MainWindow &w = grid.window;
        grid.device(3)->changeTablePosition(9, 4, false);
        QVERIFY(!t->indexWidget(t->model()->index(5, 4)));

        QMyListWidget *list = grid.ui->_hardwareList;
        list->setCurrentRow(4); // input 3, which the list offers
        DeviceDragData data(list, QStringLiteral("application/x-qabstractitemmodeldatalist"), true);
        const QPoint at = cellRect(t, 5, 4).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QApplication::sendEvent(t->viewport(), &drop);
        QVERIFY(drop.isAccepted());

        QCOMPARE(grid.device(4)->row(), 5);
        QCOMPARE(t->item(5, 4)->data(Qt::UserRole).toInt(), 4);
        QWidget *cell = t->indexWidget(t->model()->index(5, 4));
        QVERIFY(cell);
        auto *name = cell->findChild<ElidedLabel *>();
        QVERIFY(name);
        QCOMPARE(name->fullText(), grid.device(4)->displayName());
        // Arrows lit under rack spaces 2 and 3, the one under the last device stays painted.
        for (int row : {6, 8})
            QVERIFY(t->indexWidget(t->model()->index(row, 4)));
        QVERIFY(!t->indexWidget(t->model()->index(10, 4)));

        w.undoStack()->undo();
        QCOMPARE(grid.device(4)->row(), -1);
        QCOMPARE(t->item(5, 4)->data(Qt::UserRole).toInt(), -1);
        QVERIFY(!cell->findChild<ElidedLabel *>());
    }
};

QTEST_MAIN(TestBlankCells)
#include "tst_blankcells.moc"

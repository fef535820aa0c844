#include <QtTest>

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "gridwindow.h"
#include "kit/button48v.h"
#include "kit/editmenu.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/routing.h"
#include "model/tablewidget.h"
#include "popupscript.h"
#include "promptanswerer.h"
#include "testwait.h"

namespace {

// Ids on unit 1: the input of rack number r is 2(r − 1), its output 2r − 1.
int inputId(int rack)
{
    return 2 * (rack - 1);
}
int outputId(int rack)
{
    return 2 * rack - 1;
}

// Every position unlocked: an input feeds what sits below it.
void unlockAll(GridWindow &grid)
{
    QMap<int, QVariantMap> description;
    for (int id = 0; id < grid.window.getDeviceList()->size(); ++id)
        description.insert(id, {{"ioLocked", false}});
    DevicesFixture::loadDescription(*grid.window.getDeviceList(), description);
}

QString headerText(GridWindow &grid, int col, const char *child)
{
    QWidget *header = grid.cell(0, col);
    auto *label = header ? header->findChild<QLabel *>(QLatin1String(child)) : nullptr;
    // A name label shows only as much as fits; its text is the whole name.
    if (auto *name = qobject_cast<ElidedLabel *>(label))
        return name->fullText();
    return label ? label->text() : QStringLiteral("<none>");
}

QPoint cellCentre(GridWindow &grid, int row, int col)
{
    return grid.table->visualRect(grid.table->model()->index(row, col)).center();
}

QStringList visibleButtons(QWidget *popup)
{
    QStringList texts;
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->isVisibleTo(popup))
            texts << button->text();
    }
    return texts;
}

QPushButton *buttonWithText(QWidget *popup, const QString &text)
{
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisibleTo(popup))
            return button;
    }
    return nullptr;
}

bool isCellMenu(QWidget *popup)
{
    return popup->objectName() == QLatin1String("menuWidget") && !popup->findChild<QListWidget *>();
}

bool isPicker(QWidget *popup)
{
    return popup->findChild<QListWidget *>() != nullptr;
}

} // namespace

class TestRoutingTableGrid : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        scaleFactor = 1.0f;
        IS_MASTER_48V_ON = true;
        SHOW_ANIMATIONS = true; // animations off: 1 ms fades
    }

    void pathsFollowTheEnabledUnits_data()
    {
        QTest::addColumn<QVector<int>>("units");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("banks");
        QTest::newRow("one 32") << QVector<int>{32} << 63 << 4;
        QTest::newRow("one 16") << QVector<int>{16} << 31 << 2;
        QTest::newRow("16 and 32") << QVector<int>{16, 32} << 95 << 6;
        QTest::newRow("ten 96 (capped)") << QVector<int>(10, 96) << 511 << 32;
        // A disabled slot before an enabled one: the enabled one still counts.
        QTest::newRow("disabled first") << QVector<int>{0, 64} << 127 << 8;
        QTest::newRow("none enabled") << QVector<int>{} << 0 << 0;
    }

    void pathsFollowTheEnabledUnits()
    {
        QFETCH(QVector<int>, units);
        QFETCH(int, columns);
        QFETCH(int, banks);
        GridWindow grid(units);
        MainWindow &w = grid.window;
        const int paths = (columns + 1) / 2;

        QCOMPARE(grid.table->columnCount(), columns);
        QCOMPARE(grid.table->rowCount(), 25);
        QCOMPARE(grid.ui->pathLabels.size(), paths);
        QCOMPARE(grid.ui->clearButtons.size(), paths);
        QCOMPARE(w.chain48vOn, QVector<bool>(paths, false));
        QCOMPARE(w.chain48vButtons.size(), paths);
        QCOMPARE(w.diversions, QVector<QVector<bool>>(10, QVector<bool>(qMax(paths - 1, 0), false)));
        QCOMPARE(w.getBankNames(), QVector<QString>(banks, "BANK").toList());
        QCOMPARE(w.getCurrentBank(), 0);
        for (int p = 0; p < paths; ++p) {
            w.ensurePathControls(2 * p);
            QVERIFY(w.muteButtons.at(2 * p) && w.soloButtons.at(2 * p));
            QCOMPARE(grid.ui->clearButtons.at(p)->whatsThis(), QString("clear%1").arg(2 * p));
            QCOMPARE(w.muteButtons.at(2 * p)->whatsThis(), QString("mute%1").arg(2 * p));
            QVERIFY(w.chain48vButtons.at(p));
            QCOMPARE(grid.cell(2, 2 * p)->findChild<Button48v *>(), w.chain48vButtons.at(p));
        }
        if (paths > 0)
            QCOMPARE(headerText(grid, 2 * (paths - 1), "path_num"), QString::number(paths));
        // No button of a path that does not exist.
        for (int c = qMax(columns, 0); c < w.muteButtons.size(); ++c)
            QVERIFY(!w.muteButtons.at(c) && !w.soloButtons.at(c));
    }

    // What every kind of cell holds, on the grid of one 32-I/O unit.
    void cellContents()
    {
        GridWindow grid({32});
        TableWidget *t = grid.table;

        // Row heights and column widths.
        QCOMPARE(t->rowHeight(0), 25);
        QCOMPARE(t->rowHeight(1), 18);
        QCOMPARE(t->rowHeight(2), 15);
        QCOMPARE(t->rowHeight(21), 19);
        QCOMPARE(t->rowHeight(22), 2);
        QCOMPARE(t->rowHeight(23), 0);
        QCOMPARE(t->rowHeight(24), 21);
        QCOMPARE(t->columnWidth(0), 78);
        QCOMPARE(t->columnWidth(1), 14);

        // Items: flagless but for the device cells, which hold no device.
        QCOMPARE(t->item(0, 0)->flags(), Qt::NoItemFlags);
        QCOMPARE(t->item(0, 1)->flags(), Qt::NoItemFlags);
        QCOMPARE(t->item(3, 1)->flags(), Qt::NoItemFlags);
        QCOMPARE(t->item(4, 2)->flags(), Qt::NoItemFlags);
        QCOMPARE(t->item(4, 3)->flags(), Qt::NoItemFlags);
        QTableWidgetItem *deviceItem = t->item(19, 62);
        QCOMPARE(deviceItem->flags(), QTableWidgetItem().flags());
        QCOMPARE(deviceItem->data(Qt::UserRole).toInt(), -1);
        QCOMPARE(deviceItem->data(Qt::WhatsThisRole).toString(), QString("cell"));
        for (int row : {21, 22, 23, 24})
            QVERIFY(!t->item(row, 0));

        // Widgets: device and arrow cells are plain widgets (drawn in place).
        QCOMPARE(grid.cell(1, 0)->metaObject(), &QWidget::staticMetaObject);
        QCOMPARE(grid.cell(4, 0)->metaObject(), &QWidget::staticMetaObject);
        QVERIFY(!grid.cell(2, 1));
        QVERIFY(!grid.cell(0, 1));
        auto *divert = grid.cell(5, 3)->findChild<QCheckBox *>();
        QVERIFY(divert && !divert->isChecked());

        // Headers: "PATH" at x 8 up to path 9, at x 4 from path 10.
        auto pathLabel = [&](int col) {
            return grid.cell(0, col)->findChild<ElidedLabel *>("path");
        };
        QCOMPARE(pathLabel(16)->x(), 8);
        QCOMPARE(pathLabel(18)->x(), 4);
        QCOMPARE(pathLabel(18)->width(), 73);
        QCOMPARE(pathLabel(18)->fullText(), QString("PATH"));
        QCOMPARE(headerText(grid, 18, "path_num"), QString("10"));
        QCOMPARE(grid.ui->pathLabels.at(9), pathLabel(18));
        auto *editor = grid.cell(0, 18)->findChild<QLineEdit *>("textEntry");
        QVERIFY(editor && editor->isHidden());

        // Shift arrows and path buttons carry their column.
        QStringList shift;
        for (QPushButton *b : grid.cell(21, 6)->findChildren<QPushButton *>())
            shift << b->text() + "=" + b->whatsThis();
        QCOMPARE(shift, (QStringList{"<=<6", ">=>6"}));
        QStringList buttons;
        for (QPushButton *b : grid.cell(24, 6)->findChildren<QPushButton *>())
            buttons << b->text() + "=" + b->whatsThis();
        QCOMPARE(buttons, (QStringList{"S=solo6", "M=mute6", "C=clear6"}));
        QCOMPARE(grid.ui->clearButtons.at(3)->whatsThis(), QString("clear6"));
    }

    void unitsDroppedThenAddedBack()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QDevice *kept = grid.device(inputId(1));
        QDevice *dropped = grid.device(inputId(2));
        kept->changeTablePosition(1, 30, false);   // path 16
        dropped->changeTablePosition(3, 32, false); // path 17
        w.muteColumn(32);
        w.soloColumn(40);
        w.muteColumn(2);
        w.diversions[0][15] = true;
        w.ensurePathControls(32);
        QPointer<QPushButton> goneMute = w.muteButtons.at(32);
        QVERIFY(goneMute);

        grid.setUnits({16});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(grid.table->columnCount(), 31);
        QCOMPARE(kept->col(), 30);
        QCOMPARE(dropped->row(), -1);
        QCOMPARE(dropped->col(), -1);
        QCOMPARE(w.chain48vOn.size(), 16);
        QCOMPARE(w.chain48vButtons.size(), 16);
        QCOMPARE(grid.ui->pathLabels.size(), 16);
        QCOMPARE(grid.ui->clearButtons.size(), 16);
        QCOMPARE(w.diversions, QVector<QVector<bool>>(10, QVector<bool>(15, false)));
        QCOMPARE(w.getBankNames().size(), 2);
        // The dropped paths are no longer muted or soloed; nothing points at
        // their deleted buttons.
        QCOMPARE(w.mutedColumns, QVector<int>{2});
        QVERIFY(w.soloedColumns.isEmpty());
        QVERIFY(!goneMute);
        QVERIFY(!w.muteButtons.at(32));
        QVERIFY(!w.soloButtons.at(40));

        grid.setUnits({32});
        QCOMPARE(grid.table->columnCount(), 63);
        for (int p = 16; p < 32; ++p)
            QCOMPARE(headerText(grid, 2 * p, "path_num"), QString::number(p + 1));
        QCOMPARE(grid.ui->pathLabels.size(), 32);
        QCOMPARE(w.chain48vOn, QVector<bool>(32, false));
        for (int p = 16; p < 32; ++p) {
            QVERIFY(!w.chain48vButtons.at(p)->isEnabled());
            QVERIFY(!w.chain48vButtons.at(p)->isOn());
        }
        // Flag 15, in column 31 between the paths shown as 16 and 17, is new.
        QCOMPARE(w.diversions, QVector<QVector<bool>>(10, QVector<bool>(31, false)));
        QVERIFY(!grid.cell(1, 31)->findChild<QCheckBox *>()->isChecked());
        QCOMPARE(w.getBankNames().size(), 4);
        w.ensurePathControls(32);
        QVERIFY(w.muteButtons.at(32) && w.muteButtons.at(32) != goneMute);

        // No unit at all: every device leaves and no path is left.
        grid.setUnits({});
        QCOMPARE(grid.table->columnCount(), 0);
        QCOMPARE(kept->col(), -1);
        QVERIFY(w.chain48vOn.isEmpty() && w.chain48vButtons.isEmpty());
        QVERIFY(grid.ui->pathLabels.isEmpty() && grid.ui->clearButtons.isEmpty());
        QCOMPARE(w.diversions, QVector<QVector<bool>>(10));
        QVERIFY(w.mutedColumns.isEmpty());
        w.nextBank();
        w.previousBank();
        QCOMPARE(w.getCurrentBank(), 0);
        grid.setUnits({16});
        QCOMPARE(grid.ui->pathLabels.size(), 16);
        QCOMPARE(w.diversions, QVector<QVector<bool>>(10, QVector<bool>(15, false)));
    }

    // Same column count: nothing happens, not even a route update.
    void unchangedUnitsSendNothing()
    {
        GridWindow grid({32});
        unlockAll(grid);
        grid.device(inputId(1))->changeTablePosition(1, 0, false);
        grid.device(outputId(2))->changeTablePosition(3, 0, false);
        grid.window.getRouting()->updateRoutes();
        QSignalSpy sent(grid.unit(1), &Unit::routeCommandSent);
        grid.window.updateTableWidgetColumns();
        QCOMPARE(sent.count(), 0);
        // Dropping paths recomputes: the route of a removed path goes.
        grid.device(inputId(5))->changeTablePosition(1, 40, false);
        grid.device(outputId(6))->changeTablePosition(3, 40, false);
        grid.window.getRouting()->updateRoutes();
        sent.clear();
        grid.setUnits({16});
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0), (QVariantList{6, 5, false}));
    }

    void banksWrapAround()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        w.resize(905, 610);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QTest::mouseClick(grid.ui->nBank, Qt::LeftButton);
        QCOMPARE(w.getCurrentBank(), 1);
        QCOMPARE(grid.table->columnAt(0), 16);
        QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(grid.ui->nBank->graphicsEffect()));
        w.nextBank();
        w.nextBank();
        QCOMPARE(w.getCurrentBank(), 3);
        w.nextBank();
        QCOMPARE(w.getCurrentBank(), 0);
        QCOMPARE(grid.table->columnAt(0), 0);
        QTest::mouseClick(grid.ui->pBank, Qt::LeftButton);
        QCOMPARE(w.getCurrentBank(), 3);
        // The last bank is narrower than the stretched table: the view ends at
        // the last column, with the bank's first column in view.
        QVERIFY(grid.table->columnAt(0) <= 48);
        QVERIFY(grid.table->columnAt(0) > 32);
        QCOMPARE(grid.table->horizontalScrollBar()->value(),
                 grid.table->horizontalScrollBar()->maximum());
        // The keys "," and "." step too.
        QTest::keyClick(&w, ',');
        QCOMPARE(w.getCurrentBank(), 2);
        QTest::keyClick(&w, '.');
        QTest::keyClick(&w, '.');
        QCOMPARE(w.getCurrentBank(), 0);
    }

    // A ten-unit window makes the headers, 48 V buttons, shift arrows and
    // S/M/C buttons of the paths in view only; a path named, given 48 V and
    // muted off screen shows all three when its bank comes into view.
    void pathControlsMadeWhenInView()
    {
        GridWindow grid({96, 96, 96, 96, 96, 96, 96, 96, 96, 96});
        MainWindow &w = grid.window;
        w.resize(905, 610);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Columns whose header, 48 V cell and S/M/C buttons are made; a
        // column with only some of them made fails the test.
        const auto madeColumns = [&] {
            QVector<int> columns;
            const int last = grid.table->rowCount() - 1;
            for (int c = 0; c < grid.table->columnCount(); c += 2) {
                int made = 0;
                for (const int row : {0, 2, last})
                    made += grid.table->indexWidget(grid.table->model()->index(row, c)) ? 1 : 0;
                if (made == 3)
                    columns.append(c);
                else if (made > 0)
                    columns.append(-c - 1);
            }
            return columns;
        };
        const auto inView = [&] {
            QVector<int> columns;
            const int first = grid.table->columnAt(0);
            const int last = grid.table->columnAt(grid.table->viewport()->width() - 1);
            for (int c = first - first % 2; c <= last; c += 2)
                columns.append(c);
            return columns;
        };
        QCOMPARE(grid.table->columnCount(), 511);
        QCOMPARE(madeColumns(), inView());

        const int column = 2 * 99; // path 100, in bank 12 (counted from 0)
        w.showPathName(column, "VOX"); // as a routing file names it
        w.chain48vOn[column / 2] = true;
        w.muteColumn(column);
        QVERIFY(!w.muteButtons.at(column));
        QVERIFY(!grid.table->indexWidget(grid.table->model()->index(0, column)));
        QVERIFY(!w.chain48vButtons.at(column / 2));
        for (int bank = 0; bank < 11; ++bank)
            w.nextBank();
        QVERIFY(!w.muteButtons.at(column));
        w.nextBank();
        QVERIFY(inView().contains(column));
        // The bank's own columns only, not the last bank's passed on the way.
        QCOMPARE(madeColumns().mid(madeColumns().indexOf(inView().first())), inView());
        QPushButton *mute = w.muteButtons.at(column);
        QVERIFY(mute && mute->isVisible());
        QVERIFY(mute->styleSheet().contains("rgb(255,27,27)"));
        QVERIFY(mute->graphicsEffect());
        QVERIFY(!w.soloButtons.at(column)->graphicsEffect());
        QCOMPARE(headerText(grid, column, "path"), QString("VOX"));
        QVERIFY(grid.cell(0, column)->findChild<QLabel *>("path_num")->isHidden());
        auto *editor = grid.cell(0, column)->findChild<QLineEdit *>("textEntry");
        QCOMPARE(editor->text(), QString("VOX"));
        QVERIFY(w.chain48vButtons.at(column / 2) && w.chain48vButtons.at(column / 2)->isOn());
        QCOMPARE(grid.cell(2, column)->findChild<Button48v *>(), w.chain48vButtons.at(column / 2));
        // What the user types is the path's name.
        editor->setText("VOX 2");
        QCOMPARE(w.pathNames.at(column / 2), QString("VOX 2"));
        // Scrolling by pixels brings the next column's controls.
        const int next = inView().last() + 2;
        const auto shiftArrows = [&](int c) {
            return grid.table->indexWidget(grid.table->model()->index(grid.table->rowCount() - 4, c));
        };
        QVERIFY(!shiftArrows(next));
        QScrollBar *bar = grid.table->horizontalScrollBar();
        bar->setValue(bar->value() + grid.table->columnWidth(next - 1)
                      + grid.table->columnWidth(next));
        QVERIFY(inView().contains(next));
        QVERIFY(shiftArrows(next));
        // A wider window shows more paths, with their controls.
        w.resize(1300, 610);
        QTRY_COMPARE_WITH_TIMEOUT(madeColumns().mid(madeColumns().indexOf(inView().first())),
                                  inView(), waitMs(5000));
    }

    void cellMenuOffersPerCellKind()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        w.resize(905, 610);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QDevice *placed = grid.device(inputId(3));
        placed->changeTablePosition(3, 2, false);

        QStringList seen;
        PopupScript script;
        const auto record = [&](QWidget *menu) {
            seen << visibleButtons(menu).join('/');
            QTest::keyClick(menu, Qt::Key_Escape);
        };
        script.then(isCellMenu, record);
        w.displayMenu(cellCentre(grid, 1, 2)); // empty device cell
        script.then(isCellMenu, record);
        w.displayMenu(cellCentre(grid, 3, 2)); // occupied
        QCOMPARE(seen, (QStringList{"HARDWARE", "BYPASS/REMOVE/HARDWARE"}));
        QCOMPARE(script.remaining(), 0);
        QVERIFY(!script.timedOut());

        // Nothing on gaps, arrow rows and the bottom rows: no popup opens.
        for (const QPoint &cell : {QPoint(1, 3), QPoint(2, 2), QPoint(21, 2), QPoint(24, 2)}) {
            w.displayMenu(cellCentre(grid, cell.x(), cell.y()));
            QVERIFY(!QApplication::activePopupWidget());
        }
        QCOMPARE(w.undoStack()->count(), 0);

        // A header opens the EDIT menu of its path name.
        w.displayMenu(cellCentre(grid, 0, 4));
        auto *edit = w.findChild<EditMenu *>();
        QVERIFY(edit && edit->isVisible());
        QVERIFY(w.isEditingPathName());
        QTest::mouseClick(edit->findChild<QPushButton *>(), Qt::LeftButton);
        auto *editor = grid.cell(0, 4)->findChild<QLineEdit *>("textEntry");
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, "VOCALS");
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!w.isEditingPathName());
        QVERIFY(editor->isHidden());
        QCOMPARE(headerText(grid, 4, "path"), QString("VOCALS"));
        QVERIFY(grid.cell(0, 4)->findChild<QLabel *>("path_num")->isHidden());
    }

    // A name longer than its header ends in an ellipsis, as a cell's does,
    // where it was cut off mid-letter; the label keeps the whole name.
    void longPathNameIsElided()
    {
        GridWindow grid({32});
        const QString name = "VOCAL CHAIN FOR LEAD SINGER";
        grid.window.showPathName(4, name);
        auto *label = grid.cell(0, 4)->findChild<QLabel *>("path");
        label->grab(); // drawn as on the screen
        const QString shown = label->text();
        // The ellipsis character, or three dots where the face has none.
        const QString mark =
            shown.endsWith(QChar(0x2026)) ? QString(QChar(0x2026)) : QString("...");
        QVERIFY2(shown.endsWith(mark) && shown.size() > mark.size()
                     && name.startsWith(shown.chopped(mark.size())),
                 qPrintable(shown));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        QCOMPARE(headerText(grid, 4, "path"), name);

        grid.window.showPathName(4, "KICK");
        label->grab();
        QCOMPARE(label->text(), QString("KICK"));
    }

    void cellMenuActions()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        w.resize(905, 610);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QUndoStack *stack = w.undoStack();
        QDevice *chosen = grid.device(inputId(7));

        // HARDWARE: the device picked goes into the cell, as one undo step.
        PopupScript script;
        script.then(isCellMenu, [](QWidget *menu) { buttonWithText(menu, "HARDWARE")->click(); });
        script.then(isPicker, [&](QWidget *picker) {
            auto *list = picker->findChild<QListWidget *>();
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->data(Qt::UserRole).toInt() == chosen->getId())
                    list->item(i)->setSelected(true);
            }
        });
        w.displayMenu(cellCentre(grid, 5, 4));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(chosen->row(), 5);
        QCOMPARE(chosen->col(), 4);
        QCOMPARE(stack->count(), 1);

        // BYPASS: toggled at once, no undo step.
        script.then(isCellMenu, [](QWidget *menu) { buttonWithText(menu, "BYPASS")->click(); });
        w.displayMenu(cellCentre(grid, 5, 4));
        QVERIFY(chosen->isBypass());
        QCOMPARE(stack->count(), 1);
        // Ctrl-click's slot does the same.
        w.toggleBypass(chosen);
        QVERIFY(!chosen->isBypass());
        QCOMPARE(stack->count(), 1);

        // REMOVE: one undo step; undo puts the device back.
        script.then(isCellMenu, [](QWidget *menu) { buttonWithText(menu, "REMOVE")->click(); });
        w.displayMenu(cellCentre(grid, 5, 4));
        QCOMPARE(chosen->row(), -1);
        QCOMPARE(stack->count(), 2);
        QVERIFY(stack->text(1).startsWith("Remove "));
        stack->undo();
        QCOMPARE(chosen->row(), 5);
        QCOMPARE(script.remaining(), 0);
        QVERIFY(!script.timedOut());
    }

    void clearAllPaths_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("promptSuppressed");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("proceed") << int(PromptAnswerer::ClickYes) << false << true;
        QTest::newRow("cancel") << int(PromptAnswerer::ClickNo) << false << false;
        QTest::newRow("escape") << int(PromptAnswerer::PressEscape) << false << false;
        QTest::newRow("do not show again") << int(PromptAnswerer::ClickYes) << true << true;
    }

    void clearAllPaths()
    {
        QFETCH(int, answer);
        QFETCH(bool, promptSuppressed);
        QFETCH(bool, cleared);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QSettings().setValue("Globals/ClearAllNoShow", promptSuppressed ? 2 : 0);
        grid.ui->dropDownListBtn->setText("MIX A");
        QDevice *first = grid.device(inputId(1));
        QDevice *deep = grid.device(inputId(2));
        w.removeDevice(first); // a first undo step
        first->changeTablePosition(1, 0, false);
        w.goToCorrectNumberOfRows(12 + 2);
        deep->changeTablePosition(25, 6, false); // rack space 12: 14 rack spaces
        w.goToCorrectNumberOfRows();
        const int rows = grid.table->rowCount();
        QVERIFY(rows > 25);
        w.diversions[2][3] = true;
        w.setDiversionCheckBox(true, 2, 3);
        grid.cell(0, 62)->findChild<QLineEdit *>("textEntry")->setText("BUS");
        w.setPathName(62, "BUS");
        w.muteColumn(4);
        w.soloColumn(6);
        w.routingModified = true;
        const int steps = w.undoStack()->count();

        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        QTest::mouseClick(grid.ui->clearPathsBtn, Qt::LeftButton);
        QCOMPARE(answerer.titles(), promptSuppressed ? QStringList() : QStringList{"CLEAR ALL PATHS WARNING"});
        QCOMPARE(answerer.unexpected(), 0);

        if (!cleared) {
            QCOMPARE(first->col(), 0);
            QCOMPARE(grid.table->rowCount(), rows);
            QCOMPARE(w.undoStack()->count(), steps);
            QVERIFY(w.routingModified);
            QCOMPARE(w.mutedColumns, QVector<int>{4});
            return;
        }
        QCOMPARE(first->row(), -1);
        QCOMPARE(deep->row(), -1);
        QCOMPARE(grid.table->rowCount(), 25);
        QVERIFY(!w.diversions[2][3]);
        QVERIFY(!grid.cell(5, 7)->findChild<QCheckBox *>()->isChecked());
        QCOMPARE(headerText(grid, 62, "path"), QString("PATH"));
        QVERIFY(w.mutedColumns.isEmpty() && w.soloedColumns.isEmpty());
        QCOMPARE(w.muteButtons.at(4)->graphicsEffect(), nullptr);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("DEFAULT"));
        QVERIFY(w.getRouting()->outDevices().isEmpty());
        QCOMPARE(w.undoStack()->count(), steps + 1);
        QCOMPARE(w.undoStack()->text(steps), QString("Clear all paths"));
        QVERIFY(!w.routingModified);

        // One undo brings devices, switches, names and the routing name back;
        // mutes and solos stay released.
        w.undoStack()->undo();
        QCOMPARE(first->col(), 0);
        QCOMPARE(deep->row(), 25);
        QVERIFY(w.diversions[2][3]);
        QCOMPARE(headerText(grid, 62, "path"), QString("BUS"));
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("MIX A"));
        QVERIFY(w.mutedColumns.isEmpty());
    }

    void muteAndSoloRecomputeRoutes()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        unlockAll(grid);
        // Path 1: input 1 feeds output 2. Path 2: input 3 feeds output 4.
        grid.device(inputId(1))->changeTablePosition(1, 0, false);
        grid.device(outputId(2))->changeTablePosition(3, 0, false);
        grid.device(inputId(3))->changeTablePosition(1, 2, false);
        grid.device(outputId(4))->changeTablePosition(3, 2, false);
        Routing *routing = w.getRouting();
        routing->updateRoutes();
        const QMap<int, int> both{{2, 1}, {4, 3}};
        QCOMPARE(routing->routeMaps().at(0), both);

        QPushButton *mute = w.muteButtons.at(0);
        QTest::mouseClick(mute, Qt::LeftButton);
        QCOMPARE(w.mutedColumns, QVector<int>{0});
        QVERIFY(mute->styleSheet().contains("rgb(255,27,27)"));
        QVERIFY(mute->graphicsEffect());
        QCOMPARE(routing->routeMaps().at(0), (QMap<int, int>{{4, 3}}));
        QTest::mouseClick(mute, Qt::LeftButton);
        QVERIFY(w.mutedColumns.isEmpty());
        QVERIFY(!mute->graphicsEffect());
        QCOMPARE(routing->routeMaps().at(0), both);

        // Solo path 2: path 1 goes silent.
        QTest::mouseClick(w.soloButtons.at(2), Qt::LeftButton);
        QCOMPARE(routing->routeMaps().at(0), (QMap<int, int>{{4, 3}}));
        QTest::mouseClick(w.soloButtons.at(2), Qt::LeftButton);
        QCOMPARE(routing->routeMaps().at(0), both);

        // MUTE ALL silences everything, whatever is soloed.
        grid.ui->muteAllCheckBox->setChecked(true);
        QVERIFY(w.isAllMuted());
        QVERIFY(routing->routeMaps().at(0).isEmpty());
        grid.ui->muteAllCheckBox->setChecked(false);
        QCOMPARE(routing->routeMaps().at(0), both);
        // Neither is an undo step.
        QCOMPARE(w.undoStack()->count(), 0);
    }

    // Control with a click on M releases every mute; the path clicked is not
    // toggled.
    void controlClickReleasesAllMutes()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        for (int column : {0, 4, 8})
            w.muteColumn(column);
        QTest::mouseClick(w.muteButtons.at(2), Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(w.mutedColumns.isEmpty());
        for (int column : {0, 2, 4, 8})
            QVERIFY(!w.muteButtons.at(column)->graphicsEffect());
    }

    // With the auto-hide flag off. Master off: every button off and
    // disabled. Master on: the path whose first device may have 48 V gets an
    // enabled, shown button; the others stay disabled and hidden.
    void master48vSwitchesEveryPath_data()
    {
        QTest::addColumn<bool>("isOn");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void master48vSwitchesEveryPath()
    {
        QFETCH(bool, isOn);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        DevicesFixture::loadDescription(*w.getDeviceList(), {{inputId(1), {{"allow48v", true}}}});
        grid.device(inputId(1))->changeTablePosition(1, 6, false);
        w.chain48vButtons.at(5)->setOn(true);
        const QVector<Button48v *> before = w.chain48vButtons;
        IS_MASTER_48V_ON = isOn;
        w.on48MasterChanged(isOn);
        for (int p = 0; p < w.chain48vButtons.size(); ++p) {
            // Paths out of view get their button now, in the same state.
            QWidget *cell = grid.cell(2, 2 * p);
            Button48v *button = w.chain48vButtons.at(p);
            QVERIFY(button);
            QCOMPARE(cell->findChild<Button48v *>(), button);
            // The master stayed on: only the buttons' states changed, and
            // they are set again in place, not built anew.
            if (isOn && before.at(p))
                QCOMPARE(button, before.at(p));
            QCOMPARE(button->isEnabled(), isOn && p == 3);
            QCOMPARE(button->isHidden(), !(isOn && p == 3));
            if (!isOn)
                QVERIFY(!button->isOn());
        }
    }

    void rackSpacesFollowTheDevices()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QCOMPARE(grid.rackSpaces(), 10);
        w.addRow();
        QCOMPARE(grid.rackSpaces(), 11);
        QCOMPARE(w.diversions.size(), 11);
        QCOMPARE(w.diversions.last().size(), 31);
        QCOMPARE(grid.table->item(21, 0)->data(Qt::WhatsThisRole).toString(), QString("cell"));
        QVERIFY(grid.cell(21, 1)->findChild<QCheckBox *>());
        QVERIFY(grid.cell(22, 0));
        QCOMPARE(grid.cell(26, 0)->findChildren<QPushButton *>().size(), 3); // C/M/S moved down
        QCOMPARE(grid.cell(23, 0)->findChildren<QPushButton *>().size(), 2); // < and >
        w.removeRow();
        QCOMPARE(grid.rackSpaces(), 10);
        w.removeRow(); // never below 10
        QCOMPARE(grid.rackSpaces(), 10);

        // A device in rack space 12 needs 14 rack spaces; taking it out gives
        // the 10 back.
        QDevice *device = grid.device(inputId(1));
        w.goToCorrectNumberOfRows(12 + 2);
        device->changeTablePosition(25, 0, false);
        w.goToCorrectNumberOfRows();
        QCOMPARE(grid.rackSpaces(), 14);
        device->changeTablePosition(-1, -1, false);
        w.goToCorrectNumberOfRows();
        QCOMPARE(grid.rackSpaces(), 10);
        QCOMPARE(w.diversions.size(), 10);
    }

    void findDeviceAndSwapColumns()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QDevice *a = grid.device(inputId(1));
        QDevice *b = grid.device(inputId(2));
        a->changeTablePosition(1, 0, false);
        b->changeTablePosition(3, 4, false);
        QCOMPARE(w.findDeviceID(1, 0), a->getId());
        QCOMPARE(w.findDeviceID(3, 4), b->getId());
        QCOMPARE(w.findDeviceID(1, 2), -1);
        grid.cell(0, 0)->findChild<QLineEdit *>("textEntry")->setText("KICK");
        w.setPathName(0, "KICK");

        w.swapColumns(0, 4);
        QCOMPARE(a->col(), 4);
        QCOMPARE(b->col(), 0);
        QCOMPARE(w.findDeviceID(1, 4), a->getId());
        QCOMPARE(headerText(grid, 4, "path"), QString("KICK"));
        QCOMPARE(headerText(grid, 0, "path"), QString("PATH"));
        QVERIFY(!grid.cell(0, 0)->findChild<QLabel *>("path_num")->isHidden());
        QVERIFY(grid.cell(0, 4)->findChild<QLabel *>("path_num")->isHidden());
    }
    // "<" moves the path to the nearest empty path on its left, as one undo
    // step; with no empty path there nothing happens.
    void shiftArrowsMovePaths()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QDevice *a = grid.device(inputId(1));
        QDevice *b = grid.device(inputId(2));
        a->changeTablePosition(1, 0, false);  // path 1
        b->changeTablePosition(1, 8, false);  // path 5
        auto click = [&](int col, int which) {
            grid.cell(grid.table->rowCount() - 4, col)->findChildren<QPushButton *>().at(which)->click();
        };
        click(8, 0); // "<" of path 5: paths 2 to 4 are empty, path 4 is nearest
        QCOMPARE(b->col(), 6);
        QCOMPARE(w.undoStack()->count(), 1);
        click(0, 0); // path 1 holds a device: nothing to its left
        QCOMPARE(a->col(), 0);
        QCOMPARE(w.undoStack()->count(), 1);
        click(6, 1); // ">" of path 4: path 5 is empty again
        QCOMPARE(b->col(), 8);
        w.undoStack()->undo();
        w.undoStack()->undo();
        QCOMPARE(b->col(), 8);
    }

    void clearOnePath()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QDevice *a = grid.device(inputId(1));
        QDevice *other = grid.device(inputId(2));
        a->changeTablePosition(3, 4, false); // path 3
        other->changeTablePosition(3, 6, false);
        w.onDiversionCheckBoxClicked(true, 1, 5); // the switch right of path 3
        QVERIFY(w.diversions[1][2]);
        w.muteColumn(4);

        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        grid.ui->clearButtons.at(2)->click();
        QCOMPARE(answerer.titles(), QStringList{"CLEAR THIS PATH WARNING"});
        QCOMPARE(a->row(), -1);
        QCOMPARE(other->col(), 6);
        QVERIFY(!w.diversions[1][2]);
        QCOMPARE(w.mutedColumns, QVector<int>{4}); // mute and name stay
        QCOMPARE(w.undoStack()->text(w.undoStack()->count() - 1), QString("Clear path: 3"));
        w.undoStack()->undo();
        QCOMPARE(a->col(), 4);
        QVERIFY(w.diversions[1][2]);
        QVERIFY(grid.cell(3, 5)->findChild<QCheckBox *>()->isChecked());
    }

    // Removing a rack space as an undo step: refused with a prompt while the
    // last rack space holds a device, ignored at 10 rack spaces.
    void removeRowStep()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        w.onRemoveRow();
        QCOMPARE(w.undoStack()->count(), 0);
        w.onAddRow();
        QCOMPARE(grid.rackSpaces(), 11);
        QCOMPARE(w.undoStack()->count(), 1);
        QDevice *device = grid.device(inputId(1));
        device->changeTablePosition(21, 0, false); // rack space 10, the 11th
        w.onRemoveRow();
        QCOMPARE(answerer.titles(), QStringList{"REMOVING EMPTY DIGITAL RACK SPACES ERROR"});
        QCOMPARE(grid.rackSpaces(), 11);
        QCOMPARE(w.undoStack()->count(), 1);
        device->changeTablePosition(-1, -1, false);
        w.onRemoveRow();
        QCOMPARE(grid.rackSpaces(), 10);
        QCOMPARE(w.undoStack()->text(1), QString("Remove row"));
        w.undoStack()->undo();
        QCOMPARE(grid.rackSpaces(), 11);
    }
};

QTEST_MAIN(TestRoutingTableGrid)
#include "tst_routingtablegrid.moc"

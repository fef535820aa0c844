// The routing table grid of the main window: its building (columns, rack
// spaces, cells, banks), the undo buttons and the drag auto-scroll.
//
// Layout: row 0 holds the path headers; rack space r is row 2r + 1 (devices)
// and row 2r + 2 (arrows); four rows follow the last rack space (shift
// arrows, spacer, empty, C/M/S buttons). Path p is column 2p; column 2p + 1
// is the gap after it with the diversion switches.
//
// A path's header, 48 V button (row 2), shift arrows and S/M/C buttons are
// made when its column comes into view (horizontal scroll, resize, bank jump)
// or when code asks for them (ensurePathControls(), or
// TableWidget::ensureCellWidget() on their cells); its name, 48 V chain, mute
// and solo live in pathNames, chain48vOn, mutedColumns and soloedColumns
// meanwhile.

#include "app/mainwindow.h"

#include "app/clearpathnamecommand.h"
#include "app/loadfilecommand.h"
#include "app/mainwindowform.h"
#include "app/pathrenamelineedit.h"
#include "kit/button48v.h"
#include "kit/editmenu.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/menuwidget.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "model/addremoverowcommand.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/shiftcolumnscommand.h"
#include "model/tableeditcommand.h"
#include "model/tablewidget.h"
#include "model/togglediversioncommand.h"

#include <QCheckBox>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

#include "app/mainwindowgridcells.h"

using namespace gridcells;

// --- Building the grid ----------------------------------------------------------

void MainWindow::initTableWidget(int fromColumn)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table)
        return;
    qDebug() << "initTableWidget: columns" << table->columnCount();
    const QString sheet = gridStyleSheet();
    if (table->viewport()->styleSheet() != sheet)
        table->viewport()->setStyleSheet(sheet);
    // Switches that are off are painted by the table; this makes one when
    // it is needed (clicked, switched on, asked for).
    table->setSwitchMaker([this](int row, int col) { return makeDiversionSwitch(row / 2, col); });
    table->setCellMaker([this](int, int col) { ensurePathControls(col); });
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    fromColumn = qMax(0, fromColumn);

    // Header row.
    for (int c = fromColumn; c < columns; ++c) {
        table->setItem(0, c, flaglessItem());
        table->setColumnWidth(c, c % 2 == 1 ? S(14) : S(78));
    }
    // One entry per path, filled as the paths' cells are made; the paths'
    // names and 48 V chains live in data meanwhile.
    const int paths = (columns + 1) / 2;
    ui->clearButtons.resize(paths);
    ui->pathLabels.resize(paths);
    pathNames.resize(paths);
    chain48vButtons.resize(paths);
    chain48vOn.resize(paths);

    // Row heights.
    table->setRowHeight(0, S(25));
    if (rows >= 6) {
        for (int r = 1; r <= rows - 5; ++r)
            table->setRowHeight(r, r % 2 == 1 ? S(18) : S(15));
    }
    if (rows >= 5) {
        table->setRowHeight(rows - 1, S(21));
        table->setRowHeight(rows - 2, 0);
        table->setRowHeight(rows - 3, S(2));
        table->setRowHeight(rows - 4, S(19));
    }

    // Rack rows.
    if (rows >= 6) {
        for (int r = 1; r <= rows - 5; ++r)
            buildRackRow(r, fromColumn);
    }

    initBanks();
    ensurePathControlsInView();
    setFocus(Qt::OtherFocusReason);
}

// Only about ten of up to 256 paths are on screen at a time: the header, 48 V
// button and bottom rows' controls of the others would cost start-up time for
// nothing.
void MainWindow::ensurePathControls(int column)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || column < 0 || column % 2 == 1 || column >= table->columnCount())
        return;
    // A column the table has but initTableWidget has not built yet (the view
    // reports its new size first): built there.
    if (column / 2 >= pathNames.size())
        return;
    // Its device and arrow cells, when they waited off screen.
    QDevice::drawWaitingColumn(table, column);
    FontContainer *fonts = FontContainer::Instance();
    // The header's editor and the 48 V button take keys, as they always did.
    if (!table->indexWidget(table->model()->index(0, column)))
        table->showCellWidget(0, column, makePathHeader(column, *fonts));
    const int rows = table->rowCount();
    if (rows >= 6 && !table->indexWidget(table->model()->index(2, column)))
        table->showCellWidget(2, column, makeArrowCell(column, *fonts));
    if (rows < 5 || table->indexWidget(table->model()->index(rows - 4, column)))
        return;
    table->placeCellWidget(rows - 4, column, makeShiftArrows(column, *fonts));
    table->placeCellWidget(rows - 1, column, makePathButtons(column, *fonts));
}

void MainWindow::ensurePathControlsInView()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || jumpingToBank || table->columnCount() < 1)
        return;
    const int first = table->columnAt(0);
    if (first < 0)
        return;
    int last = table->columnAt(table->viewport()->width() - 1);
    if (last < 0)
        last = table->columnCount() - 1;
    for (int c = first - first % 2; c <= last; c += 2)
        ensurePathControls(c);
}

// The cells of one device row or arrow row from fromColumn on. Empty device
// cells, unlit arrows and switches that are off get no widget: the table
// paints them (TableWidget::ensureCellWidget makes one when asked).
void MainWindow::buildRackRow(int row, int fromColumn)
{
    TableWidget *table = ui->tableWidget;
    const int columns = table->columnCount();
    if (row % 2 == 1) {
        const int rack = row / 2;
        while (diversions.size() <= rack)
            diversions.append(QVector<bool>());
        for (int c = fromColumn; c < columns; ++c) {
            if (c % 2 == 1) {
                table->setItem(row, c, flaglessItem());
                diversions[rack].append(false);
            } else {
                auto *item = new QTableWidgetItem;
                item->setData(Qt::UserRole, -1);
                item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
                table->setItem(row, c, item);
            }
        }
        return;
    }
    // Below the first rack space, each path's 48 V button is made with the
    // path's other cells (ensurePathControls).
    for (int c = fromColumn; c < columns; ++c)
        table->setItem(row, c, flaglessItem());
}

QString MainWindow::pathNumberText(int column)
{
    return tr("%L1").arg(column / 2 + 1);
}

QWidget *MainWindow::makePathHeader(int column, const FontContainer &fonts)
{
    const int path = column / 2;
    const int number = path + 1;
    const QString name = pathNames.value(path);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("background"));
    header->setGeometry(0, 0, S(77), S(20));

    // A name too long for the header ends in an ellipsis, as in the cells.
    auto *label = new ElidedLabel(name.isEmpty() ? tr("PATH") : name, header);
    label->setObjectName(QStringLiteral("path"));
    label->setFont(fonts.fonts[7]);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int x = number < 10 ? 8 : 4;
    label->setGeometry(x, 0, static_cast<int>(77 * scaleFactor - x), S(20));

    auto *numberLabel = new QLabel(pathNumberText(column), header);
    numberLabel->setObjectName(QStringLiteral("path_num"));
    numberLabel->setFont(fonts.fonts[8]);
    numberLabel->setAlignment(Qt::AlignCenter);
    numberLabel->setGeometry(0, 0, S(77), S(20));
    // A named path shows its name in place of its number.
    if (!name.isEmpty())
        numberLabel->hide();
    gridcells::fitPathCaption(label, numberLabel);

    auto *editor = new pathRenameLineEdit(header);
    editor->setObjectName(QStringLiteral("textEntry"));
    editor->setFont(fonts.fonts[7]);
    editor->setGeometry(header->rect());
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->setText(name);
    editor->hide();
    connect(editor, &QLineEdit::editingFinished, this, &MainWindow::onPathNameEditFinished);
    connect(editor, &pathRenameLineEdit::focusOutEvent, this, &MainWindow::onPathNameFocusOut);
    // The editor's text is the path's name, kept for paths without a header.
    connect(editor, &QLineEdit::textChanged, this, [this, path](const QString &text) {
        if (path < pathNames.size())
            pathNames[path] = text;
    });

    if (path < ui->pathLabels.size())
        ui->pathLabels[path] = label;
    return header;
}

QWidget *MainWindow::makeShiftArrows(int column, const FontContainer &fonts)
{
    auto *arrows = new QWidget;
    arrows->setObjectName(QStringLiteral("shiftArrows"));
    arrows->setGeometry(0, 0, S(77), S(19));
    const QString number = QString::number(column);
    QPushButton *left =
        cellButton(QStringLiteral("<"), arrows, "shiftLeft", QStringLiteral("<") + number,
                   fonts.fonts[9], QRect(S(-9), 0, S(37), S(16)));
    connect(left, &QPushButton::clicked, this, [this, column] { shiftColumnLeft(column); });
    QPushButton *right =
        cellButton(QStringLiteral(">"), arrows, "shiftRight", QStringLiteral(">") + number,
                   fonts.fonts[10], QRect(S(50), 0, S(37), S(16)));
    connect(right, &QPushButton::clicked, this, [this, column] { shiftColumnRight(column); });
    return arrows;
}

QWidget *MainWindow::makePathButtons(int column, const FontContainer &fonts)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pathButtons"));
    panel->setGeometry(0, 0, S(77), S(21));
    const QString number = QString::number(column);
    const auto makeButton = [&](const QRect &box, const QString &text, const QString &word,
                                const char *name) {
        auto *frame = new QWidget(panel);
        frame->setObjectName(QStringLiteral("pathButtonBox"));
        frame->setGeometry(box);
        return cellButton(text, frame, name, word + number, fonts.fonts[11],
                          QRect(0, 0, box.width(), box.height()));
    };
    QPushButton *solo =
        makeButton(QRect(0, S(2), S(24), S(19)), tr("S"), QStringLiteral("solo"), "soloButton");
    QPushButton *mute =
        makeButton(QRect(S(26), S(2), S(25), S(19)), tr("M"), QStringLiteral("mute"), "muteButton");
    QPushButton *clear = makeButton(QRect(S(53), S(2), S(24), S(19)), tr("C"),
                                    QStringLiteral("clear"), "clearButton");
    connect(solo, &QPushButton::clicked, this, &MainWindow::soloColumnBtn);
    connect(mute, &QPushButton::clicked, this, &MainWindow::muteColumnBtn);
    connect(clear, &QPushButton::clicked, this, &MainWindow::clearColumnBtn);

    if (soloButtons.size() <= column)
        soloButtons.resize(column + 1);
    if (muteButtons.size() <= column)
        muteButtons.resize(column + 1);
    soloButtons[column] = solo;
    muteButtons[column] = mute;
    const int path = column / 2;
    if (ui->clearButtons.size() <= path)
        ui->clearButtons.resize(path + 1);
    ui->clearButtons[path] = clear;
    // A path that comes back while its column is still listed (a routing file
    // replays its mutes and solos before it sets the paths) shows it.
    if (soloedColumns.contains(column))
        markPathButton(solo, kSoloedStyle, kSoloColour);
    if (mutedColumns.contains(column))
        markPathButton(mute, kMutedStyle, kMuteColour);
    return panel;
}

QWidget *MainWindow::makeDiversionSwitch(int rack, int column)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("diversionSwitch"));
    holder->setGeometry(S(-3), 0, S(15), S(19));
    auto *box = new QCheckBox(holder);
    box->setObjectName(QStringLiteral("diversionCheckBox"));
    box->setGeometry(S(-1), S(1), S(14), S(18));
    box->setChecked(false);
    connect(box, &QCheckBox::clicked, this, [this, rack, column](bool checked) {
        onDiversionCheckBoxClicked(checked, rack, column);
    });
    return holder;
}

// As QDevice::set48vSign leaves the cell of a path without a device in its
// first rack space.
QWidget *MainWindow::makeArrowCell(int column, const FontContainer &fonts)
{
    const int path = column / 2;
    const bool chainOn = chain48vOn.value(path);
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("arrowCell"));
    cell->setGeometry(0, 0, 77, 30);
    auto *arrow = new QWidget(cell);
    arrow->setObjectName(QStringLiteral("cellArrow"));
    arrow->setGeometry(S(28), 0, S(22), S(16));
    auto *button = new Button48v(cell);
    button->setFont(fonts.fonts[12]);
    button->setGeometry(S(54), S(-1), S(25), S(13));
    QDevice::set48vButtonState(button, false, false, chainOn);
    if (path < chain48vButtons.size())
        chain48vButtons[path] = button;
    QDevice::markEmptyPathArrowCell(cell, chainOn);
    return cell;
}

int MainWindow::columnsForUnits() const
{
    // Every enabled unit counts, wherever it sits in the list.
    int total = 0;
    for (const Unit *unit : unitList.list()) {
        if (unit->isEnabled())
            total += unit->getNumIO();
    }
    const int cols = qMin(2 * total, 2 * MAX_PATH_COUNT);
    // No enabled unit: no column at all (not -1) and no path.
    return qMax(cols - 1, 0);
}

void MainWindow::updateTableWidgetColumns()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table)
        return;
    const int newCount = columnsForUnits();
    const int paths = (newCount + 1) / 2;
    const int current = table->columnCount();

    if (newCount < current) {
        if (deviceList) {
            for (QDevice *device : qAsConst(*deviceList)) {
                if (device->row() >= 0 && device->col() >= newCount)
                    device->changeTablePosition(-1, -1, false);
            }
        }
        chain48vOn.resize(qMin(chain48vOn.size(), paths));
        chain48vButtons.resize(qMin(chain48vButtons.size(), paths));
        ui->pathLabels.resize(qMin(ui->pathLabels.size(), paths));
        pathNames.resize(qMin(pathNames.size(), paths));
        ui->clearButtons.resize(qMin(ui->clearButtons.size(), paths));
        const int gaps = qMax(paths - 1, 0);
        for (QVector<bool> &flags : diversions)
            flags.resize(qMin(flags.size(), gaps));
        // The removed paths are neither muted nor soloed any more, and their
        // buttons go with their cells.
        const auto gone = [newCount](int column) { return column >= newCount; };
        mutedColumns.erase(std::remove_if(mutedColumns.begin(), mutedColumns.end(), gone),
                           mutedColumns.end());
        soloedColumns.erase(std::remove_if(soloedColumns.begin(), soloedColumns.end(), gone),
                            soloedColumns.end());
        for (int c = newCount; c < muteButtons.size(); ++c)
            muteButtons[c] = nullptr;
        for (int c = newCount; c < soloButtons.size(); ++c)
            soloButtons[c] = nullptr;
        // The view keeps the index widgets of removed columns (hidden views
        // until their next layout), still shown at their old places: they go
        // with their cells here.
        for (int c = newCount; c < current; ++c) {
            for (int r = 0; r < table->rowCount(); ++r) {
                const QModelIndex index = table->model()->index(r, c);
                if (QWidget *widget = table->indexWidget(index)) {
                    table->setIndexWidget(index, nullptr);
                    delete widget;
                }
            }
        }
        table->setColumnCount(newCount);
        initBanks();
        routing.updateRoutes();
    } else if (newCount > current) {
        table->setColumnCount(newCount);
        initTableWidget(current);
        // Held gear in the new paths may come back now.
        if (deviceList && deviceList->fitTableToUnits())
            routing.updateRoutes();
    }
}

void MainWindow::addDevice(QString name)
{
    if (!ui || !deviceList)
        return;
    QLineEdit *search = hardwareSearchField;
    if (!search)
        search = ui->hardwareListSearchLineEdit;
    const auto create = [&](QCheckBox *frontCheckBox) {
        auto *device = new QDevice(name, ui->_hardwareList, search, ui->tableWidget, deviceList,
                                   &routing, &unitList, &chain48vOn, &chain48vButtons,
                                   frontCheckBox, routingModified, false, false, -1, -1);
        deviceList->append(device);
        connect(device, &QDevice::setupRequired, this, &MainWindow::showPopupHardwareSetup);
        connect(device, &QDevice::addRow, this, &MainWindow::onAddRow);
        return device;
    };
    QDevice *input = create(ui->frontInputsCheckBox);
    QDevice *output = create(ui->frontOutputsCheckBox);
    input->loadSettings(*settings, false, false);
    output->loadSettings(*settings, false, false);
}

int MainWindow::numOfUnitsEnabled()
{
    return unitList.numOfUnitsEnabled();
}

// --- Rack spaces ------------------------------------------------------------------

void MainWindow::addRow()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table)
        return;
    const int at = table->rowCount() - 4;
    if (at < 1)
        return;
    table->insertRow(at);
    table->insertRow(at);
    table->setRowHeight(at, S(18));
    table->setRowHeight(at + 1, S(15));
    buildRackRow(at, 0);
    buildRackRow(at + 1, 0);
}

void MainWindow::removeRow()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || table->rowCount() < 27)
        return;
    const int bottomRow = table->rowCount() - 4;
    for (int c = 0; c < table->columnCount(); c += 2) {
        const int id = findDeviceID(bottomRow, c);
        if (id >= 0)
            pushDeviceRemoval(deviceList->at(id));
    }
    table->removeRow(table->rowCount() - 6);
    table->removeRow(table->rowCount() - 5);
    if (!diversions.isEmpty())
        diversions.removeLast();
}

void MainWindow::onAddRow()
{
    // A pass partner placed by a running command (a move's redo or undo)
    // gets its rack space as part of that command: a push from inside it
    // would drop the stack's redo branch.
    if (isUndoCommandRunning()) {
        addRow();
        return;
    }
    undoStack()->push(new AddRemoveRowCommand(AddRemoveRowCommand::ADD_ROW));
}

void MainWindow::onRemoveRow()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || table->rowCount() < 27)
        return;
    const int lastDeviceRow = table->rowCount() - 6;
    for (int c = 0; c < table->columnCount(); c += 2) {
        const QTableWidgetItem *item = table->item(lastDeviceRow, c);
        if (item && item->data(Qt::UserRole).isValid() && item->data(Qt::UserRole).toInt() != -1) {
            PromptDialog prompt(
                tr("REMOVING EMPTY DIGITAL RACK SPACES ERROR"),
                tr("YOU ARE TRYING TO REMOVE EMPTY DIGITAL RACK SPACES\nWHILE THERE IS AN "
                   "ACTIVATE ROUTING PRESENT. PLEASE\nREMOVE THE ACTIVE PRESENT ROUTING IN ORDER "
                   "TO MINIMIZE\nRACK SPOTS BACK TO THE DEFAULT 10 AVAILABLE SPACES."),
                tr("CLOSE"), QString(), this);
            prompt.exec();
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    undoStack()->beginMacro(tr("Remove row"));
    undoStack()->push(new AddRemoveRowCommand(AddRemoveRowCommand::REMOVE_ROW));
    undoStack()->endMacro();
}

void MainWindow::goToCorrectNumberOfRows(int minimum)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || !deviceList)
        return;
    const int m = qMax(minimum, 8);
    int lowestRow = 0;
    for (const QDevice *device : qAsConst(*deviceList))
        lowestRow = qMax(lowestRow, device->row());
    const int lowest = (lowestRow - 1) / 2;
    const int last = (table->rowCount() - 5) / 2 - 1;
    const int wanted = qMax(m, lowest) + 1;
    if (last <= qMax(m - 1, lowest)) {
        for (int l = last; l < wanted; ++l)
            addRow();
    } else if (last >= m && last > qMax(m - 1, lowest) + 1) {
        for (int l = last; l > wanted; --l)
            removeRow();
    }
}

void MainWindow::goToCorrectNumberOfRows()
{
    goToCorrectNumberOfRows(8);
}


// --- Banks ------------------------------------------------------------------------------

void MainWindow::initBanks()
{
    bankNames.clear();
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    const int columns = table ? table->columnCount() : 0;
    if (columns >= 15) {
        for (int i = 0; i < (columns + 1) / 16; ++i)
            bankNames.append(QStringLiteral("BANK"));
    }
    currentBank = 0;
}

void MainWindow::nextBank()
{
    // Fewer than eight paths make no bank: nothing to step through.
    if (bankNames.isEmpty())
        return;
    currentBank = currentBank >= bankNames.size() - 1 ? 0 : currentBank + 1;
    glowBankButton(ui->nBank);
    scrollToBank(currentBank);
}

void MainWindow::previousBank()
{
    if (bankNames.isEmpty())
        return;
    currentBank = currentBank < 1 ? bankNames.size() - 1 : currentBank - 1;
    glowBankButton(ui->pBank);
    scrollToBank(currentBank);
}

void MainWindow::glowBankButton(QPushButton *button)
{
    if (!button)
        return;
    auto *glow = new QGraphicsDropShadowEffect;
    glow->setOffset(0, 0);
    glow->setColor(QColor(QStringLiteral("#1a7fca")));
    button->setGraphicsEffect(glow);
    auto *animation = new QPropertyAnimation(glow, "blurRadius");
    animation->setStartValue(0.0);
    animation->setEndValue(32 * scaleFactor);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setDuration(SHOW_ANIMATIONS ? 1 : 1000);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Scrolls to the far right first: the bank's first column then ends up at the
// left edge of the view.
void MainWindow::scrollToBank(int bank)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || table->columnCount() < 1)
        return;
    jumpingToBank = true;
    table->scrollTo(table->model()->index(0, table->columnCount() - 1),
                    QAbstractItemView::EnsureVisible);
    jumpingToBank = false;
    table->scrollTo(table->model()->index(0, qMin(16 * bank, table->columnCount() - 1)),
                    QAbstractItemView::EnsureVisible);
    // The last bank may be where the first scroll already ended.
    ensurePathControlsInView();
}


// --- Table rows, columns and paths ------------------------------------------

QUndoStack *MainWindow::undoStack()
{
    return tableUndoStack;
}

QTableWidget *MainWindow::getTableWidget() const
{
    return ui ? ui->tableWidget : nullptr;
}

namespace {
// The undo and redo buttons' sheets. The two rules are joined by the two
// characters backslash and n, as the window has always written them.
QString historyButtonStyle(const char *picture)
{
    return QStringLiteral("QPushButton{border-image: url(%1) 0 0 0 0 stretch stretch;}\\n"
                          "QPushButton:hover{border-image: url(:/images/close.png) 0 0 0 0 "
                          "stretch stretch;}")
        .arg(QLatin1String(picture));
}
} // namespace

void MainWindow::undoTableEdit()
{
    QUndoStack *stack = undoStack();
    if (!stack->canUndo())
        return;
    if (TableEditCommand::stepApplicable(stack->command(stack->index() - 1), true))
        stack->undo();
    else
        tellStepRefused(true);
}

void MainWindow::redoTableEdit()
{
    QUndoStack *stack = undoStack();
    if (!stack->canRedo())
        return;
    if (TableEditCommand::stepApplicable(stack->command(stack->index()), false))
        stack->redo();
    else
        tellStepRefused(false);
}

// The button stays lit, as the stack can still go there once the table
// allows it again: without a word a click would seem to do nothing.
void MainWindow::tellStepRefused(bool undo)
{
    if (closing)
        return;
    PromptDialog prompt(undo ? tr("UNDO NOT POSSIBLE") : tr("REDO NOT POSSIBLE"),
                        undo ? tr("THIS STEP CANNOT BE UNDONE NOW: SINCE IT WAS MADE,\n"
                                  "SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN\n"
                                  "LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT\n"
                                  "OF THE SYSTEM. NOTHING HAS BEEN CHANGED.")
                             : tr("THIS STEP CANNOT BE REDONE NOW: SINCE IT WAS UNDONE,\n"
                                  "SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN\n"
                                  "LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT\n"
                                  "OF THE SYSTEM. NOTHING HAS BEEN CHANGED."),
                        tr("CLOSE"), QString(), this);
    prompt.exec();
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::onCanUndoChanged(bool canUndo)
{
    if (closing || !ui || !ui->undoButton)
        return;
    ui->undoButton->setStyleSheet(
        historyButtonStyle(canUndo ? ":/images/Undo.png" : ":/images/Undo_idle.png"));
}

void MainWindow::onCanRedoChanged(bool canRedo)
{
    if (closing || !ui || !ui->redoButton)
        return;
    ui->redoButton->setStyleSheet(
        historyButtonStyle(canRedo ? ":/images/Redo.png" : ":/images/Redo_idle.png"));
}

// Scrolls the table while a drag hovers near one of its edges.
void MainWindow::onTableDragMove(QDragMoveEvent *event)
{
    if (!event || !ui || !ui->tableWidget)
        return;
    const int margin = static_cast<int>(60 * scaleFactor);
    const QRect area = ui->tableWidget->viewport()->rect();
    const QPoint pos = event->pos();
    QTimer *edge = nullptr;
    if (pos.x() < area.left() + margin)
        edge = scrollLeftTimer;
    else if (pos.x() > area.right() - margin)
        edge = scrollRightTimer;
    else if (pos.y() < area.top() + margin)
        edge = scrollUpTimer;
    else if (pos.y() > area.bottom() - margin)
        edge = scrollDownTimer;
    for (QTimer *timer : {scrollLeftTimer, scrollRightTimer, scrollUpTimer, scrollDownTimer}) {
        if (timer && timer != edge)
            timer->stop();
    }
    if (edge && !edge->isActive())
        edge->start(10);
}

void MainWindow::onTableDragLeave(QDragLeaveEvent *event)
{
    Q_UNUSED(event)
    // Also the table operations' stop of the auto-scroll (a drop ends it).
    for (QTimer *timer : {scrollLeftTimer, scrollRightTimer, scrollUpTimer, scrollDownTimer}) {
        if (timer)
            timer->stop();
    }
}

void MainWindow::scrollTableBy(int dx, int dy)
{
    if (!ui || !ui->tableWidget)
        return;
    QScrollBar *bar =
        dx ? ui->tableWidget->horizontalScrollBar() : ui->tableWidget->verticalScrollBar();
    bar->setValue(bar->value() + (dx ? dx : dy));
}

void MainWindow::autoScrollLeft()
{
    scrollTableBy(-static_cast<int>(3 * scaleFactor), 0);
}

void MainWindow::autoScrollRight()
{
    scrollTableBy(static_cast<int>(3 * scaleFactor), 0);
}

void MainWindow::autoScrollUp()
{
    scrollTableBy(0, -static_cast<int>(3 * scaleFactor));
}

void MainWindow::autoScrollDown()
{
    scrollTableBy(0, static_cast<int>(3 * scaleFactor));
}

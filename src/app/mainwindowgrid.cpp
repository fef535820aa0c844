// The routing table grid of the main window: rack spaces down, paths across,
// the per-path controls, the diversion switches, the banks, the cell menu and
// the operations on rows, columns and paths.
//
// Layout: row 0 holds the path headers; rack space r is row 2r + 1 (devices)
// and row 2r + 2 (arrows); four rows follow the last rack space (shift
// arrows, spacer, empty, C/M/S buttons). Path p is column 2p; column 2p + 1
// is the gap after it with the diversion switches.

#include "app/mainwindow.h"

#include "app/clearpathnamecommand.h"
#include "app/loadfilecommand.h"
#include "app/mainwindowform.h"
#include "app/pathrenamelineedit.h"
#include "kit/button48v.h"
#include "kit/editmenu.h"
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
#include "model/qmylistwidget.h"
#include "model/qdevice.h"
#include "model/shiftcolumnscommand.h"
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
#include <QUndoStack>

namespace {

int S(int design)
{
    return scaledSize(design);
}

// Every grid widget takes its look from one style sheet on the table's
// viewport, matched by object name: a sheet set per widget would be parsed
// once per widget, and a full table has some 16,600 of them. The rules are
// the styles each kind of cell is specified with. The devices' own drawings
// (QDevice) still set sheets of their own on the cells they draw, which take
// precedence.
QString gridStyleSheet()
{
    const QString w = QString::number(16 * scaleFactor, 'g', 6);
    const QString h = QString::number(20 * scaleFactor, 'g', 6);
    return QStringLiteral(
               "QWidget#deviceCell { border-image: none; padding: 0; margin: 0; "
               "background: rgba(45,45,45,255); border-radius: 3px; }\n"
               "QWidget#arrowCell, QWidget#diversionSwitch, QWidget#pathButtons, "
               "QPushButton#shiftLeft, QPushButton#shiftRight, QPushButton#soloButton, "
               "QPushButton#muteButton, QPushButton#clearButton "
               "{ border-image: none; padding: 0; margin: 0; background: none; }\n"
               // Without a border of its own a push button gets the platform's
               // bevel drawn under its transparent background; the path buttons
               // are meant to show only their caption on the rounded box.
               "QPushButton#shiftLeft, QPushButton#shiftRight, QPushButton#soloButton, "
               "QPushButton#muteButton, QPushButton#clearButton { border: none; }\n"
               "QWidget#cellArrow { border-image: url(:/images/table_bottom_arrow.png) 0 0 0 0 "
               "stretch stretch; padding: 0; margin: 0; background: none; }\n"
               "QCheckBox#diversionCheckBox::indicator { width: %1px; height: %2px; }\n"
               "QCheckBox#diversionCheckBox::indicator:unchecked "
               "{ image: url(:/images/table_line_arrow.png); }\n"
               "QCheckBox#diversionCheckBox::indicator:checked "
               "{ image: url(:/images/table_line_arrow_on.png); }\n"
               "QWidget#background { border-image: none; padding: 0; padding-bottom: 5px; "
               "background: none; }\n"
               "QLabel#path, QLabel#path_num { border-image: none; padding: 0; margin: 0; "
               "color: #787878; }\n"
               "QLineEdit#textEntry { background-color: rgba(0,0,0,0); color: #787878; "
               "border: none; }\n"
               "QWidget#shiftArrows, QWidget#pathButtonBox { border-image: none; padding: 0; "
               "margin: 0; background: rgba(51,51,51,255); border-radius: 5px; "
               "color: rgba(0,0,0,255); }\n")
        .arg(w, h);
}

const char kPathButtonStyle[] = "border-image: none; padding: 0; margin: 0; background: none;";
const char kMutedStyle[] =
    "border-image: none; padding: 0; margin: 0; background: none; color: rgb(255,27,27);";
const char kSoloedStyle[] =
    "border-image: none; padding: 0; margin: 0; background: none; color: rgb(38,164,255);";

// Lights a muted or soloed path's button; a null colour puts it back.
void markPathButton(QPushButton *button, const char *style, const QColor &colour)
{
    if (!button)
        return;
    if (!colour.isValid()) {
        button->setStyleSheet(QString::fromLatin1(kPathButtonStyle));
        button->setGraphicsEffect(nullptr);
        return;
    }
    button->setStyleSheet(QString::fromLatin1(style));
    auto *glow = new QGraphicsDropShadowEffect;
    glow->setOffset(0, 0);
    glow->setBlurRadius(10.0);
    glow->setColor(colour);
    button->setGraphicsEffect(glow);
}

const QColor kMuteColour(255, 27, 27);
const QColor kSoloColour(38, 164, 255);

QTableWidgetItem *flaglessItem()
{
    auto *item = new QTableWidgetItem(QString());
    item->setFlags(Qt::NoItemFlags);
    return item;
}

// A pointing-hand push button of a path's controls, styled by the grid's
// sheet through its object name.
QPushButton *cellButton(const QString &text, QWidget *parent, const char *name,
                        const QString &whatsThis, const QFont &font, const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setWhatsThis(whatsThis);
    button->setFont(font);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The column a path button was built for: its what's-this text without the
// word. Text that does not end in a number gives column 0.
int columnFromWhatsThis(const QObject *sender, const QString &word)
{
    const auto *widget = qobject_cast<const QWidget *>(sender);
    if (!widget)
        return 0;
    return widget->whatsThis().remove(word).toInt();
}

} // namespace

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
    FontContainer *fonts = FontContainer::Instance();
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    fromColumn = qMax(0, fromColumn);

    // Header row and bottom rows.
    for (int c = fromColumn; c < columns; ++c) {
        table->setItem(0, c, flaglessItem());
        if (c % 2 == 1) {
            table->setColumnWidth(c, S(14));
            continue;
        }
        table->setIndexWidget(table->model()->index(0, c), makePathHeader(c, *fonts));
        table->setColumnWidth(c, S(78));
        if (rows >= 5) {
            table->setIndexWidget(table->model()->index(rows - 4, c), makeShiftArrows(c, *fonts));
            table->setIndexWidget(table->model()->index(rows - 1, c), makePathButtons(c, *fonts));
        }
    }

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
            buildRackRow(r, fromColumn, *fonts);
    }

    initBanks();
    setFocus(Qt::OtherFocusReason);
}

// The cells of one device row or arrow row from fromColumn on.
void MainWindow::buildRackRow(int row, int fromColumn, const FontContainer &fonts)
{
    TableWidget *table = ui->tableWidget;
    const int columns = table->columnCount();
    if (row % 2 == 1) {
        const int rack = row / 2;
        while (diversions.size() <= rack)
            diversions.append(QVector<bool>());
        for (int c = fromColumn; c < columns; ++c) {
            const QModelIndex index = table->model()->index(row, c);
            if (c % 2 == 1) {
                table->setItem(row, c, flaglessItem());
                table->setIndexWidget(index, makeDiversionSwitch(rack, c));
                diversions[rack].append(false);
            } else {
                auto *item = new QTableWidgetItem;
                item->setData(Qt::UserRole, -1);
                item->setData(Qt::WhatsThisRole, QStringLiteral("cell"));
                table->setItem(row, c, item);
                // A plain widget: the devices redraw it in place.
                auto *cell = new QWidget;
                cell->setObjectName(QStringLiteral("deviceCell"));
                cell->setGeometry(0, 0, S(77), S(19));
                QDevice::markBlankCell(cell, false);
                table->setIndexWidget(index, cell);
            }
        }
        return;
    }
    for (int c = fromColumn; c < columns; ++c) {
        table->setItem(row, c, flaglessItem());
        if (c % 2 == 0)
            table->setIndexWidget(table->model()->index(row, c),
                                  makeArrowCell(fonts, row == 2));
    }
}

QWidget *MainWindow::makePathHeader(int column, const FontContainer &fonts)
{
    const int number = column / 2 + 1;
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("background"));
    header->setGeometry(0, 0, S(77), S(20));

    auto *label = new QLabel(tr("PATH"), header);
    label->setObjectName(QStringLiteral("path"));
    label->setFont(fonts.fonts[7]);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int x = number < 10 ? 8 : 4;
    label->setGeometry(x, 0, static_cast<int>(77 * scaleFactor - x), S(20));

    auto *numberLabel = new QLabel(tr("%L1").arg(number), header);
    numberLabel->setObjectName(QStringLiteral("path_num"));
    numberLabel->setFont(fonts.fonts[8]);
    numberLabel->setAlignment(Qt::AlignCenter);
    numberLabel->setGeometry(0, 0, S(77), S(20));

    auto *editor = new pathRenameLineEdit(header);
    editor->setObjectName(QStringLiteral("textEntry"));
    editor->setFont(fonts.fonts[7]);
    editor->setGeometry(header->rect());
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor->hide();
    connect(editor, &QLineEdit::editingFinished, this, &MainWindow::onPathNameEditFinished);
    connect(editor, &pathRenameLineEdit::focusOutEvent, this, &MainWindow::onPathNameFocusOut);

    ui->pathLabels.append(label);
    return header;
}

QWidget *MainWindow::makeShiftArrows(int column, const FontContainer &fonts)
{
    auto *arrows = new QWidget;
    arrows->setObjectName(QStringLiteral("shiftArrows"));
    arrows->setGeometry(0, 0, S(77), S(19));
    const QString number = QString::number(column);
    QPushButton *left = cellButton(QStringLiteral("<"), arrows, "shiftLeft", QStringLiteral("<") + number,
                                   fonts.fonts[9], QRect(S(-9), 0, S(37), S(16)));
    connect(left, &QPushButton::clicked, this, [this, column] { shiftColumnLeft(column); });
    QPushButton *right = cellButton(QStringLiteral(">"), arrows, "shiftRight", QStringLiteral(">") + number,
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
    QPushButton *solo = makeButton(QRect(0, S(2), S(24), S(19)), tr("S"), QStringLiteral("solo"),
                                   "soloButton");
    QPushButton *mute = makeButton(QRect(S(26), S(2), S(25), S(19)), tr("M"),
                                   QStringLiteral("mute"), "muteButton");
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
    ui->clearButtons.append(clear);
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
    connect(box, &QCheckBox::clicked, this,
            [this, rack, column](bool checked) { onDiversionCheckBoxClicked(checked, rack, column); });
    return holder;
}

QWidget *MainWindow::makeArrowCell(const FontContainer &fonts, bool with48v)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("arrowCell"));
    cell->setGeometry(0, 0, 77, 30);
    auto *arrow = new QWidget(cell);
    arrow->setObjectName(QStringLiteral("cellArrow"));
    arrow->setGeometry(S(28), 0, S(22), S(16));
    if (!with48v) {
        QDevice::markBlankCell(cell, true);
        return cell;
    }
    auto *button = new Button48v(cell);
    button->setFont(fonts.fonts[12]);
    button->setGeometry(S(54), S(-1), S(25), S(13));
    button->setEnabled(false);
    button->setOn(false);
    // As the device drawing leaves the button of an empty path.
    if (!shouldAutoHide48v())
        button->hide();
    chain48vButtons.append(button);
    chain48vOn.append(false);
    return cell;
}

void MainWindow::updateTableWidgetColumns()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table)
        return;
    // Every enabled unit counts, wherever it sits in the list.
    int total = 0;
    for (const Unit *unit : unitList.list()) {
        if (unit->isEnabled())
            total += unit->getNumIO();
    }
    const int cols = qMin(2 * total, 2 * MAX_PATH_COUNT);
    // No enabled unit: no column at all (not -1) and no path.
    const int newCount = qMax(cols - 1, 0);
    const int paths = cols / 2;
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
    FontContainer *fonts = FontContainer::Instance();
    buildRackRow(at, 0, *fonts);
    buildRackRow(at + 1, 0, *fonts);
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

// --- Paths --------------------------------------------------------------------------

QWidget *MainWindow::pathHeader(int column) const
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || column < 0 || column >= table->columnCount() || table->rowCount() < 1)
        return nullptr;
    return table->indexWidget(table->model()->index(0, column));
}

bool MainWindow::itemsInColumn(int col) const
{
    if (!deviceList)
        return false;
    for (const QDevice *device : qAsConst(*deviceList)) {
        if (device->col() == col)
            return true;
    }
    return false;
}

void MainWindow::setPathName(int col, const QString &name)
{
    QWidget *header = pathHeader(col);
    if (!header)
        return;
    auto *label = header->findChild<QLabel *>(QStringLiteral("path"));
    auto *number = header->findChild<QLabel *>(QStringLiteral("path_num"));
    if (!label || !number)
        return;
    if (!name.isEmpty() && name != tr("PATH")) {
        label->setText(name);
        label->show();
        number->hide();
    } else {
        label->setText(tr("PATH"));
        label->show();
        number->show();
    }
}

void MainWindow::swapColumns(int a, int b)
{
    if (!deviceList)
        return;
    QWidget *headerA = pathHeader(a);
    QWidget *headerB = pathHeader(b);
    auto *editorA = headerA ? headerA->findChild<QLineEdit *>(QStringLiteral("textEntry")) : nullptr;
    auto *editorB = headerB ? headerB->findChild<QLineEdit *>(QStringLiteral("textEntry")) : nullptr;
    if (editorA && editorB) {
        const QString nameA = editorA->text();
        editorA->setText(editorB->text());
        editorB->setText(nameA);
        setPathName(a, editorA->text());
        setPathName(b, editorB->text());
    }

    QVector<QDevice *> inA;
    QVector<QDevice *> inB;
    for (QDevice *device : qAsConst(*deviceList)) {
        if (device->col() == a && device->row() >= 0)
            inA.append(device);
        else if (device->col() == b && device->row() >= 0)
            inB.append(device);
    }
    // Each device moves alone: its linked group is in the same columns.
    for (QDevice *device : qAsConst(inA))
        device->setMoving(true);
    for (QDevice *device : qAsConst(inB))
        device->setMoving(true);
    for (QDevice *device : qAsConst(inA))
        device->changeTablePosition(device->row(), b, false);
    for (QDevice *device : qAsConst(inB)) {
        if (device->col() != a)
            device->changeTablePosition(device->row(), a, false);
    }
    for (QDevice *device : qAsConst(inA)) {
        device->setMoving(false);
        device->redraw(true);
    }
    for (QDevice *device : qAsConst(inB)) {
        device->setMoving(false);
        device->redraw(true);
    }
    if (!deviceList->isEmpty()) {
        deviceList->first()->updatePand48vSigns(0, a);
        deviceList->first()->updatePand48vSigns(0, b);
    }
}

void MainWindow::setDiversionCheckBox(bool on, int rack, int gap)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    const int row = 2 * rack + 1;
    const int col = 2 * gap + 1;
    if (!table || rack < 0 || gap < 0 || row >= table->rowCount() || col >= table->columnCount())
        return;
    QWidget *cell = table->indexWidget(table->model()->index(row, col));
    if (!cell)
        return;
    // setChecked emits no clicked(): no command is pushed from here.
    for (QCheckBox *box : cell->findChildren<QCheckBox *>())
        box->setChecked(on);
}

void MainWindow::setDiversion(bool isOn, int row, int col)
{
    undoStack()->push(new ToggleDiversionCommand(isOn, row, col, &diversions));
}

void MainWindow::onDiversionCheckBoxClicked(bool checked, int rack, int column)
{
    undoStack()->push(new ToggleDiversionCommand(checked, rack, column / 2, &diversions));
}

int MainWindow::findDeviceID(int row, int col)
{
    return deviceList ? deviceList->findDeviceID(row, col) : -1;
}

void MainWindow::removeDevice(QDevice *device)
{
    if (device)
        undoStack()->push(new MoveDeviceCommand(device, -1, -1));
}

// A removal as its own undo step, or, inside a running command, as part of
// that command (a push from there would drop the stack's redo branch).
void MainWindow::pushDeviceRemoval(QDevice *device)
{
    if (isUndoCommandRunning())
        device->changeTablePosition(-1, -1, false);
    else
        removeDevice(device);
}

void MainWindow::shiftColumnLeft(int column)
{
    for (int target = column == 0 ? 0 : column - 2; target >= 0; target -= 2) {
        if (!itemsInColumn(target)) {
            undoStack()->push(new ShiftColumnsCommand(column, target, true));
            return;
        }
    }
}

void MainWindow::shiftColumnRight(int column)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table)
        return;
    const int lastPath = ((table->columnCount() - 1) / 2) * 2;
    for (int target = column == lastPath ? column : column + 2; target <= lastPath; target += 2) {
        if (!itemsInColumn(target)) {
            undoStack()->push(new ShiftColumnsCommand(column, target, false));
            return;
        }
    }
}

// --- Clearing -----------------------------------------------------------------------

void MainWindow::clearAllPathsSlot()
{
    PromptDialog prompt(tr("CLEAR ALL PATHS WARNING"),
                        tr("YOU ARE ABOUT TO CLEAR ALL AVAILABLE\nPATHS. ARE YOUR SURE YOU WANT TO "
                           "PROCEED?"),
                        tr("PROCEED"), tr("CANCEL"), QStringLiteral("ClearAllNoShow"), this);
    if (prompt.shouldShow()) {
        const int result = prompt.exec();
        setFocus(Qt::OtherFocusReason);
        if (result != 1)
            return;
    }
    flashClearAllButton();
    clearAllPaths();
    // Cleared by the user: nothing to save, although the macro's push set it.
    routingModified = false;
}

void MainWindow::flashClearAllButton()
{
    QPushButton *button = ui ? ui->clearPathsBtn : nullptr;
    if (!button)
        return;
    auto *flash = new QPushButton(button->text(), button);
    flash->setGeometry(button->rect());
    flash->setFont(button->font());
    flash->setStyleSheet(QStringLiteral("color: #1a7fca;"));
    flash->raise();
    flash->show();
    QPropertyAnimation *fade = fadeOutWidget(flash, 500);
    connect(fade, &QAbstractAnimation::finished, this, &MainWindow::discardClearAllWidget);
}

void MainWindow::discardClearAllWidget()
{
    // The fade animates the flash button's opacity effect.
    const auto *fade = qobject_cast<QPropertyAnimation *>(sender());
    QObject *effect = fade ? fade->targetObject() : nullptr;
    if (auto *flash = effect ? qobject_cast<QWidget *>(effect->parent()) : nullptr) {
        flash->hide();
        flash->deleteLater();
    }
}

void MainWindow::clearAllPaths()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || !deviceList)
        return;
    QUndoStack *stack = undoStack();
    stack->beginMacro(tr("Clear all paths"));
    for (QDevice *device : qAsConst(*deviceList))
        stack->push(new MoveDeviceCommand(device, -1, -1));
    for (int c = 0; c < table->columnCount(); c += 2) {
        pushDiversionsOff(c);
        if (QWidget *header = pathHeader(c)) {
            if (auto *editor = header->findChild<QLineEdit *>(QStringLiteral("textEntry")))
                stack->push(new clearPathNameCommand(editor->text(), editor, header));
        }
    }
    if (table->rowCount() >= 26) {
        const int surplus = (table->rowCount() - 4) / 2 - 10;
        for (int i = 0; i < surplus; ++i)
            onRemoveRow();
    }
    routing.clearOutDevices();
    const QVector<int> soloed = soloedColumns;
    for (int column : soloed)
        soloColumn(column);
    const QVector<int> muted = mutedColumns;
    for (int column : muted)
        muteColumn(column);
    stack->push(new LoadFileCommand(TOP_MENU_LIST_DEFAULT, ui->dropDownListBtn->text(), ui));
    stack->endMacro();
}

void MainWindow::clearColumnBtn()
{
    PromptDialog prompt(tr("CLEAR THIS PATH WARNING"),
                        tr("YOU ARE ABOUT TO CLEAR THIS PATH.\nARE YOU SURE YOU WANT TO PROCEED?"),
                        tr("PROCEED"), tr("CANCEL"), QStringLiteral("ClearColumnNoShow"), this);
    if (prompt.shouldShow()) {
        const int result = prompt.exec();
        setFocus(Qt::OtherFocusReason);
        if (result != 1)
            return;
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    clearColumn(columnFromWhatsThis(sender(), QStringLiteral("clear")));
}

void MainWindow::clearColumn(int column)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || !deviceList)
        return;
    QUndoStack *stack = undoStack();
    stack->beginMacro(tr("Clear path: %1").arg(column / 2 + 1));
    for (QDevice *device : qAsConst(*deviceList)) {
        if (device->col() == column)
            stack->push(new MoveDeviceCommand(device, -1, -1));
    }
    pushDiversionsOff(column);
    stack->endMacro();
}

// Every diversion switch right of a path off, one step per switch whatever
// its state (the last path has none).
void MainWindow::pushDiversionsOff(int column)
{
    TableWidget *table = ui->tableWidget;
    if (column + 1 >= table->columnCount())
        return;
    for (int rack = 0; 2 * rack + 1 < table->rowCount() - 4; ++rack) {
        QWidget *cell = table->indexWidget(table->model()->index(2 * rack + 1, column + 1));
        if (!cell)
            continue;
        for (QCheckBox *box : cell->findChildren<QCheckBox *>()) {
            box->setChecked(false);
            undoStack()->push(new ToggleDiversionCommand(false, rack, column / 2, &diversions));
        }
    }
}

// --- Mute and solo --------------------------------------------------------------------

void MainWindow::muteColumnBtn()
{
    pathStateButtonClicked(QStringLiteral("mute"), mutedColumns, &MainWindow::muteColumn);
}

void MainWindow::soloColumnBtn()
{
    pathStateButtonClicked(QStringLiteral("solo"), soloedColumns, &MainWindow::soloColumn);
}

// The M or S button clicked: Control releases every path of the list (the
// path clicked is not toggled), otherwise the path toggles.
void MainWindow::pathStateButtonClicked(const QString &word, QVector<int> &list,
                                        void (MainWindow::*toggle)(int))
{
    const int column = columnFromWhatsThis(sender(), word);
    if (isCtrlPressed()) {
        while (!list.isEmpty())
            (this->*toggle)(list.first());
        return;
    }
    (this->*toggle)(column);
}

void MainWindow::muteColumn(int column)
{
    togglePathState(mutedColumns, muteButtons.value(column), column, kMutedStyle, kMuteColour);
}

void MainWindow::soloColumn(int column)
{
    togglePathState(soloedColumns, soloButtons.value(column), column, kSoloedStyle, kSoloColour);
}

void MainWindow::togglePathState(QVector<int> &list, QPushButton *button, int column,
                                 const char *style, const QColor &colour)
{
    if (!list.contains(column)) {
        list.append(column);
        markPathButton(button, style, colour);
    } else {
        list.removeOne(column);
        markPathButton(button, style, QColor());
    }
    redrawSilencedPaths();
}

// Muted devices are drawn dimmed and route like bypassed ones.
void MainWindow::redrawSilencedPaths()
{
    if (deviceList) {
        for (QDevice *device : qAsConst(*deviceList))
            device->redrawInTable();
    }
    routing.updateRoutes();
}

bool MainWindow::isAllMuted()
{
    return ui && ui->muteAllCheckBox && ui->muteAllCheckBox->isChecked();
}

void MainWindow::onMuteAllToggled(int state)
{
    if (ui && ui->muteAllCheckBox)
        fadeGhostCheckBox(ui->muteAllCheckBox, state != Qt::Checked);
    redrawSilencedPaths();
}

// A copy of the switch in its previous state over it, fading out: the change
// reads as a cross-fade.
void MainWindow::fadeGhostCheckBox(QCheckBox *box, bool wasChecked)
{
    auto *ghost = new QCheckBox(box->text(), box);
    ghost->setGeometry(0, 0, box->width(), box->height());
    ghost->setFont(box->font());
    ghost->setChecked(wasChecked);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->raise();
    ghost->show();
    QPropertyAnimation *fade = fadeOutWidget(ghost, 250);
    QPointer<QCheckBox> guard(ghost);
    connect(fade, &QAbstractAnimation::finished, this, [guard] {
        if (guard) {
            guard->hide();
            guard->deleteLater();
        }
    });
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
    table->scrollTo(table->model()->index(0, table->columnCount() - 1),
                    QAbstractItemView::EnsureVisible);
    table->scrollTo(table->model()->index(0, qMin(16 * bank, table->columnCount() - 1)),
                    QAbstractItemView::EnsureVisible);
}

// --- Cell menu, bypass, 48 V --------------------------------------------------------------

void MainWindow::displayMenu(const QPoint &pos)
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || !deviceList)
        return;
    const QTableWidgetItem *item = table->itemAt(pos);
    if (!item)
        return;
    const int row = item->row();
    const int column = item->column();
    const int id = findDeviceID(row, column);
    QDevice *device = id >= 0 ? deviceList->at(id) : nullptr;

    const bool deviceCell = row > 0 && row % 2 == 1 && column % 2 == 0;
    if (!deviceCell) {
        if (row == 0 && column % 2 == 0)
            setPathNameModeHandler(true, pathHeader(column), pos);
        return;
    }
    QWidget *cell = table->indexWidget(table->model()->index(row, column));
    if (!cell)
        return;

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuWidget"));
    menu->setStyleSheet(QStringLiteral("QMenu#menuWidget { padding: 0px; background: transparent;} "));
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    auto *content = new MenuWidget(device && device->isBypass(), device != nullptr, deviceList, menu);
    menu->addAction(content);
    connect(content, &MenuWidget::activated, menu, &QMenu::close);

    const QRect geometry = cell->geometry();
    const QPoint at(geometry.right(), geometry.top() + geometry.height() / 2 - content->size().height() / 2);
    menu->exec(table->viewport()->mapToGlobal(at));

    if (content->removed() && device) {
        undoStack()->push(new MoveDeviceCommand(device, -1, -1));
    } else if (content->bypassToggled() && device) {
        device->toggleBypass();
        device->redraw(true);
        routing.updateRoutes();
    } else if (content->hardware() && content->getDevice()) {
        auto *command = new MoveDeviceCommand(content->getDevice(), row, column);
        if (command->blocked)
            delete command;
        else
            undoStack()->push(command);
    }
    menu->deleteLater();
}

void MainWindow::toggleBypass(QDevice *device)
{
    if (!device)
        return;
    device->toggleBypass();
    device->redraw(true);
    routing.updateRoutes();
}

void MainWindow::on48MasterChanged(bool isOn)
{
    if (!isOn) {
        for (Button48v *button : qAsConst(chain48vButtons)) {
            if (button)
                button->setOn(false);
        }
    }
    const bool autoHide = shouldAutoHide48v();
    for (Button48v *button : qAsConst(chain48vButtons)) {
        if (!button)
            continue;
        button->setEnabled(isOn);
        button->setHidden(button->isEnabled() && !autoHide);
    }
    if (deviceList && !deviceList->isEmpty())
        deviceList->first()->updateAllPand48vSigns();
}

// --- Path names -----------------------------------------------------------------------------

void MainWindow::setPathNameModeHandler(bool editMode, QWidget *cellWidget, QPoint pos)
{
    if (!cellWidget)
        return;
    auto *editor = cellWidget->findChild<QLineEdit *>(QStringLiteral("textEntry"));
    auto *number = cellWidget->findChild<QLabel *>(QStringLiteral("path_num"));
    auto *label = cellWidget->findChild<QLabel *>(QStringLiteral("path"));
    if (!editor || !number || !label)
        return;
    if (editMode) {
        delete pathEditMenu;
        QPointer<QWidget> header(cellWidget);
        pathEditMenu = new EditMenu(tr("EDIT"), [this, header] {
            if (header)
                editPathName(header);
        }, this);
        QWidget *origin = ui && ui->tableWidget ? ui->tableWidget->viewport() : cellWidget;
        pathEditMenu->move(origin->mapToGlobal(pos));
        pathEditMenu->show();
        pathNameEditing = true;
        return;
    }
    pathNameEditing = false;
    editor->hide();
    if (!editor->text().isEmpty()) {
        label->setText(editor->text());
        label->show();
        number->hide();
    } else {
        label->setText(tr("PATH"));
        label->show();
        number->show();
        setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::editPathName(QWidget *header)
{
    auto *editor = header->findChild<QLineEdit *>(QStringLiteral("textEntry"));
    if (!editor)
        return;
    for (const char *name : {"path", "path_num"}) {
        if (auto *label = header->findChild<QLabel *>(QLatin1String(name)))
            label->hide();
    }
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onPathNameEditFinished()
{
    if (auto *editor = qobject_cast<QWidget *>(sender()))
        setPathNameModeHandler(false, editor->parentWidget(), QPoint(0, 0));
}

void MainWindow::onPathNameFocusOut(QFocusEvent *event)
{
    Q_UNUSED(event)
    if (auto *editor = qobject_cast<QWidget *>(sender()))
        setPathNameModeHandler(false, editor->parentWidget(), QPoint(0, 0));
}

// --- Keys -----------------------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String(",")) {
        previousBank();
        return;
    }
    if (event->text() == QLatin1String(".")) {
        nextBank();
        return;
    }
    // While Shift is held every device shows its own hardware-list entry, so
    // a linked group can be split by dragging one member.
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat() && !shiftPressed) {
        shiftPressed = true;
        rebuildHardwareListEntries();
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::rebuildHardwareListEntries()
{
    if (!deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList))
        device->redrawHardwareList(true);
}

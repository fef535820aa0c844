// The routing table grid's per-path controls: path names, shift arrows,
// clears, mute and solo, diversions, the cell menu, bypass and 48 V.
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
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/fittedfont.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/menuwidget.h"
#include "kit/popupshape.h"
#include "kit/promptdialog.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "model/addremoverowcommand.h"
#include "model/cleardevicescommand.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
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

#include "app/mainwindowgridcells.h"

using namespace gridcells;

namespace {
struct PathHeaderParts
{
    QLineEdit *editor = nullptr;
    QLabel *number = nullptr;
    ElidedLabel *label = nullptr;
    bool complete() const { return editor && number && label; }
};

PathHeaderParts headerParts(QWidget *header)
{
    PathHeaderParts parts;
    if (!header)
        return parts;
    parts.editor = header->findChild<QLineEdit *>(QStringLiteral("textEntry"));
    parts.number = header->findChild<QLabel *>(QStringLiteral("path_num"));
    parts.label = header->findChild<ElidedLabel *>(QStringLiteral("path"));
    return parts;
}
} // namespace

// A path's caption ("PATH") stands left of its number, which is centred
// over the header. A caption too wide to stay 4 px clear of it in another
// family keeps its font and the number follows it, 4 px after it, where the
// header has the room; else the number goes to the header's end and the
// caption takes the rule's font before it. A name shown in their place
// (the number hidden) takes the rule for names and elides beyond it.
void gridcells::fitPathCaption(ElidedLabel *label, QLabel *number)
{
    // From the header's font, not the label's: that is the last fit's.
    const QFont design = FontContainer::Instance()->fonts[7].resolve(number->parentWidget()->font());
    const int width = number->parentWidget()->width();
    number->setGeometry(0, 0, width, number->height());
    const QString caption = label->fullText();
    if (number->isHidden()) {
        setOwnerFittedFont(label, design, fontForName(design, caption, label->width()));
        return;
    }
    const int numberWidth = QFontMetrics(number->font()).horizontalAdvance(number->text());
    const int centred = (width - numberWidth) / 2;
    QFont font = fontFittingPlace(design, caption, centred - label->x() - S(2));
    if (!(font == design)) {
        const int follow = label->x() + textWidthNeeded(design, caption) + S(4);
        const int last = width - S(2) - numberWidth;
        if (follow <= last) {
            font = design;
            number->setGeometry(follow, 0, numberWidth, number->height());
        } else {
            font = fontFittingPlace(design, caption, last - S(2) - label->x());
            const int after = label->x() + textWidthNeeded(font, caption) + S(4);
            number->setGeometry(qBound(centred, after, last), 0, numberWidth, number->height());
        }
    }
    setOwnerFittedFont(label, design, font);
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

void MainWindow::showPathName(int column, const QString &name)
{
    if (column < 0 || column / 2 >= pathNames.size())
        return;
    pathNames[column / 2] = name;
    const PathHeaderParts parts = headerParts(pathHeader(column));
    if (!parts.complete())
        return;
    parts.editor->setText(name);
    parts.label->setText(name.isEmpty() ? tr("PATH") : name);
    parts.number->setVisible(name.isEmpty());
    fitPathCaption(parts.label, parts.number);
}

void MainWindow::setPathName(int col, const QString &name)
{
    QWidget *header = ui && ui->tableWidget ? ui->tableWidget->ensureCellWidget(0, col) : nullptr;
    if (!header)
        return;
    auto *label = header->findChild<ElidedLabel *>(QStringLiteral("path"));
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
    fitPathCaption(label, number);
}

void MainWindow::swapColumns(int a, int b)
{
    if (!deviceList)
        return;
    if (a >= 0 && b >= 0 && a / 2 < pathNames.size() && b / 2 < pathNames.size()) {
        std::swap(pathNames[a / 2], pathNames[b / 2]);
        // A header not made yet shows the swapped name once made.
        for (const int column : {a, b}) {
            if (QLineEdit *editor = headerParts(pathHeader(column)).editor) {
                editor->setText(pathNames.at(column / 2));
                setPathName(column, editor->text());
            }
        }
    }

    QVector<QDevice *> inA;
    QVector<QDevice *> inB;
    for (QDevice *device : qAsConst(*deviceList)) {
        if (device->col() == a && device->row() >= 0)
            inA.append(device);
        else if (device->col() == b && device->row() >= 0)
            inB.append(device);
        // Held gear follows its path.
        else if (device->heldCol() == a || device->heldCol() == b)
            device->setHeldCell(device->heldRow(), device->heldCol() == a ? b : a,
                                device->isHeldBypassed());
    }
    // Each device moves alone and keeps its rack space: a pass output takes
    // no partner along (the cell two below may hold other gear in its new
    // path), a group member no group. Undone, the same swap puts back
    // exactly what it moved.
    for (QDevice *device : qAsConst(inA))
        device->putAlone(device->row(), b);
    for (QDevice *device : qAsConst(inB))
        device->putAlone(device->row(), a);
    for (QDevice *device : qAsConst(inA))
        device->redraw(true);
    for (QDevice *device : qAsConst(inB))
        device->redraw(true);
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
    // A switch without a widget is painted off.
    if (!on && !table->indexWidget(table->model()->index(row, col)))
        return;
    QWidget *cell = table->ensureCellWidget(row, col);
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
    flashButton(ui ? ui->clearPathsBtn : nullptr, &MainWindow::discardClearAllWidget);
}

void MainWindow::discardClearAllWidget()
{
    discardFlashOfSender();
}

void MainWindow::clearAllPaths()
{
    TableWidget *table = ui ? ui->tableWidget : nullptr;
    if (!table || !deviceList)
        return;
    QUndoStack *stack = undoStack();
    stack->beginMacro(tr("Clear all paths"));
    stack->push(new ClearDevicesCommand(deviceList->getAllUsedDevices()
                                        + deviceList->heldDevices()));
    for (int c = 0; c < table->columnCount(); c += 2) {
        pushDiversionsOff(c);
        // The command works on the header's editor. A header not made yet
        // shows the path's name once made: only a name needs it now.
        QWidget *header = pathHeader(c);
        if (!header && !pathNames.value(c / 2).isEmpty())
            header = table->ensureCellWidget(0, c);
        if (header) {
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
    stack->push(new LoadFileCommand(TOP_MENU_LIST_DEFAULT, ui->dropDownListBtn->text(), this));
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
        if (device->routingCol() == column)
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
        const int row = 2 * rack + 1;
        QWidget *cell = table->indexWidget(table->model()->index(row, column + 1));
        // A switch the table paints (it has no widget yet) is one too.
        if (!cell) {
            if (table->blankCellKind(row, column + 1) == TableWidget::BlankCell::Switch)
                undoStack()->push(new ToggleDiversionCommand(false, rack, column / 2, &diversions));
            continue;
        }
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
            setPathNameModeHandler(true, table->ensureCellWidget(0, column), pos);
        return;
    }
    QWidget *cell = table->ensureCellWidget(row, column);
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
    menu->adjustSize();
    shapePopupToContent(menu);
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

void MainWindow::switchRefused48vOff()
{
    if (!deviceList || deviceList->isEmpty())
        return;
    const QDevice *any = deviceList->first();
    for (int path = 0; path < chain48vOn.size(); ++path) {
        Button48v *button = chain48vButtons.value(path);
        if (button && chain48vOn.at(path) && !any->path48vAllowed(path)) {
            // The first device's handler tells its unit; an empty path has
            // no device to tell, only the flag.
            button->setOn(false);
            chain48vOn[path] = false;
        }
    }
}

// --- Path names -----------------------------------------------------------------------------

void MainWindow::setPathNameModeHandler(bool editMode, QWidget *cellWidget, QPoint pos)
{
    if (!cellWidget)
        return;
    auto *editor = cellWidget->findChild<QLineEdit *>(QStringLiteral("textEntry"));
    auto *number = cellWidget->findChild<QLabel *>(QStringLiteral("path_num"));
    auto *label = cellWidget->findChild<ElidedLabel *>(QStringLiteral("path"));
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
    fitPathCaption(label, number);
}

void MainWindow::editPathName(QWidget *header)
{
    auto *editor = header->findChild<QLineEdit *>(QStringLiteral("textEntry"));
    if (!editor)
        return;
    // An empty editor offers the name the recalled routing stored.
    auto *number = header->findChild<QLabel *>(QStringLiteral("path_num"));
    if (editor->text().isEmpty() && number) {
        const QScopedPointer<QSettings> stored(loadedSettings());
        if (stored)
            editor->setText(
                stored->value(QStringLiteral("PathNames/Path:%1name").arg(number->text()))
                    .toString());
    }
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

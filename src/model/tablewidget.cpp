#include "model/tablewidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>

#include "app/mainwindow.h"
#include "kit/button48v.h"
#include "model/blankcelldelegate.h"
#include "model/devicedragdata.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

namespace {

const QString kTableName = QStringLiteral("tableWidget");

void focusWindow()
{
    if (TableOperations *operations = TableOperations::current())
        operations->focusWindow();
}

} // namespace

TableWidget::TableWidget(QWidget *parent)
    : QTableWidget(parent), blankCells(new BlankCellDelegate(this))
{
    setItemDelegate(blankCells);
}

TableWidget::BlankCell TableWidget::blankCellKind(int row, int col) const
{
    if (row < 1 || row > rowCount() - 5 || col < 0 || col >= columnCount())
        return BlankCell::None;
    if (row % 2 == 1) {
        if (col % 2 == 0)
            return BlankCell::Device;
        return switchMaker ? BlankCell::Switch : BlankCell::None;
    }
    // Below the first rack space sits the path's 48 V button: with a cell
    // maker, that cell is made with the path's other cells.
    if (row == 2 && cellMaker)
        return BlankCell::None;
    return col % 2 == 0 ? BlankCell::Arrow : BlankCell::None;
}

QWidget *TableWidget::makeBlankCellWidget(int row, int col) const
{
    switch (blankCellKind(row, col)) {
    case BlankCell::Device:
        return QDevice::makeBlankCell(false);
    case BlankCell::Arrow:
        return QDevice::makeBlankCell(true);
    case BlankCell::Switch:
        return switchMaker(row, col);
    case BlankCell::None:
        break;
    }
    return nullptr;
}

QWidget *TableWidget::ensureCellWidget(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    // A column that waited off screen is drawn first: its cells show what
    // they hold.
    QDevice::drawWaitingColumn(this, col);
    const QModelIndex index = model()->index(row, col);
    if (QWidget *widget = indexWidget(index))
        return widget;
    QWidget *widget = makeBlankCellWidget(row, col);
    if (!widget) {
        if (!cellMaker)
            return nullptr;
        cellMaker(row, col);
        return indexWidget(index);
    }
    placeCellWidget(row, col, widget);
    return widget;
}

void TableWidget::placeCellWidget(int row, int col, QWidget *widget)
{
    // Keys belong to the window, as for the widgets the grid was built with.
    widget->setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    showCellWidget(row, col, widget);
}

void TableWidget::showCellWidget(int row, int col, QWidget *widget)
{
    setIndexWidget(model()->index(row, col), widget);
    // In place at once: the caller may look at it before the next layout.
    widget->setGeometry(cellWidgetGeometry(row, col));
}

void TableWidget::setCellMaker(std::function<void(int, int)> maker)
{
    cellMaker = std::move(maker);
}

void TableWidget::setSwitchMaker(std::function<QWidget *(int, int)> maker)
{
    switchMaker = std::move(maker);
    blankCells->clearPictures();
    viewport()->update();
}

QRect TableWidget::cellWidgetGeometry(int row, int col) const
{
    const QModelIndex index = model()->index(row, col);
    if (!index.isValid())
        return QRect();
    QStyleOptionViewItem option = viewOptions();
    option.rect = visualRect(index);
    return blankCells->widgetGeometry(option, index);
}

bool TableWidget::pressPaintedSwitch(QMouseEvent *event)
{
    const QPoint pos = event->localPos().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || indexWidget(index)
        || blankCellKind(index.row(), index.column()) != BlankCell::Switch)
        return false;
    QWidget *cell = ensureCellWidget(index.row(), index.column());
    QWidget *target = cell ? cell->childAt(cell->mapFrom(viewport(), pos)) : nullptr;
    if (!target)
        return false;
    pressedSwitch = target;
    forwardToSwitch(event);
    if (!event->isAccepted())
        pressedSwitch = nullptr;
    return event->isAccepted();
}

bool TableWidget::forwardToSwitch(QMouseEvent *event)
{
    QWidget *target = pressedSwitch;
    if (event->type() == QEvent::MouseButtonRelease)
        pressedSwitch = nullptr;
    if (!target)
        return false;
    QMouseEvent copy(event->type(), target->mapFrom(viewport(), event->localPos().toPoint()),
                     event->windowPos(), event->screenPos(), event->button(), event->buttons(),
                     event->modifiers(), event->source());
    // Straight to the switch: the application would send what it ignores on
    // to its parents, this view among them.
    static_cast<QObject *>(target)->event(&copy);
    event->setAccepted(copy.isAccepted());
    return true;
}

// While a switch holds the press, the view neither selects nor drags, and
// the event goes no further.
void TableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (forwardToSwitch(event))
        event->accept();
    else
        QTableWidget::mouseMoveEvent(event);
}

void TableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (forwardToSwitch(event))
        event->accept();
    else
        QTableWidget::mouseReleaseEvent(event);
}

QDevice *TableWidget::deviceInCell(int row, int col)
{
    TableOperations *operations = TableOperations::current();
    return operations ? operations->device(operations->findDeviceID(row, col)) : nullptr;
}

QDevice *TableWidget::draggedDevice(QDevice *device)
{
    if (!device || !device->isInput()
        || !(device->isDeviceReturnPass() || device->isDeviceSendPass()))
        return device;
    // A partner the table may not hold (its input holds the position's
    // lock) stays out: the input moves alone.
    QDevice *partner = device->correspondingSendDeviceForReceiveDevice();
    return !partner || partner->mayBeInTable() ? partner : device;
}

QDevice *TableWidget::droppedDevice(QWidget *source)
{
    if (!source)
        return nullptr;
    if (source->objectName() == kTableName) {
        auto *table = qobject_cast<QTableWidget *>(source);
        const QList<QTableWidgetItem *> selected =
            table ? table->selectedItems() : QList<QTableWidgetItem *>();
        if (selected.isEmpty())
            return nullptr;
        return draggedDevice(deviceInCell(selected.first()->row(), selected.first()->column()));
    }
    // The hardware list: its rows are in device id order.
    auto *list = qobject_cast<QListWidget *>(source);
    TableOperations *operations = TableOperations::current();
    return list && operations ? operations->device(list->currentRow()) : nullptr;
}

void TableWidget::mousePressEvent(QMouseEvent *event)
{
    // A switch with a widget gets the press before the view does.
    if (pressPaintedSwitch(event))
        return;
    if (event->button() == Qt::LeftButton
        && (MainWindow::isCtrlPressed() || MainWindow::isOptionPressed())) {
        const QTableWidgetItem *cell = itemAt(event->localPos().toPoint());
        QDevice *device = cell ? deviceInCell(cell->row(), cell->column()) : nullptr;
        if (device) {
            if (MainWindow::isCtrlPressed())
                emit toggleBypass(device);
            else
                TableOperations::current()->removeDevice(device);
            event->accept();
            return;
        }
    }
    focusWindow();
    QTableWidget::mousePressEvent(event);
}

void TableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    emit resized();
}

void TableWidget::setHorizontalScrollSteps(int step)
{
    horizontalSteps = step;
    horizontalScrollBar()->setSingleStep(step);
    horizontalScrollBar()->setPageStep(step);
}

void TableWidget::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (horizontalSteps > 0) {
        horizontalScrollBar()->setSingleStep(horizontalSteps);
        horizontalScrollBar()->setPageStep(horizontalSteps);
    }
}

void TableWidget::dropEvent(QDropEvent *event)
{
    TableOperations *operations = TableOperations::current();
    if (operations)
        operations->stopAutoScroll();
    const QTableWidgetItem *target = itemAt(event->posF().toPoint());
    if (!target || !operations)
        return;
    const int row = target->row();
    const int col = target->column();

    // Only drags of our own views bring a device.
    QWidget *source = DeviceDragData::sourceView(event);
    if (!source)
        return;
    QDevice *device = droppedDevice(source);
    if (!device) {
        if (source->objectName() == kTableName)
            operations->focusWindow();
        return;
    }

    // Shift splits the dropped device's group: with the device counted as
    // placed and its own flag clear, the group's flags all clear.
    if (MainWindow::isShiftPressed()) {
        const bool wasUsed = device->isUsed();
        device->setUsed(true);
        device->setMoveTogether(false);
        device->updateMoveTogether();
        device->setUsed(wasUsed);
    }

    if ((row == device->row() && col == device->col()) || row % 2 == 0 || col % 2 == 1)
        return;

    // The path's 48 V stays on for a device that takes the first rack space
    // from another, when the new device allows it.
    const Button48v *button = device->getButton48v(col);
    const bool keep48v = row == 1 && device->cellStoredId(1, col) != -1 && button && button->isOn()
                         && device->is48vAllowed();

    auto *command = new MoveDeviceCommand(device, row, col);
    const bool pushed = !command->blocked && operations->undoStack();
    if (pushed)
        operations->undoStack()->push(command);
    else
        delete command;

    // The move redrew the path's arrows: its 48 V button is a new one.
    if (pushed && keep48v) {
        if (Button48v *redrawn = device->getButton48v(col))
            redrawn->setOn(true);
    }

    event->acceptProposedAction();
    operations->focusWindow();
}

void TableWidget::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    const QTableWidgetItem *current = currentItem();
    if (!current)
        return;
    QDevice *device = draggedDevice(deviceInCell(current->row(), current->column()));
    if (!device)
        return;
    DeviceDragData::build(this, mimeTypes().value(0), true, device)->exec(Qt::MoveAction);
}

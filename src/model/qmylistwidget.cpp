#include "model/qmylistwidget.h"

#include <QDrag>
#include <QDropEvent>
#include <QTableWidget>

#include "model/devicedragdata.h"
#include "model/qdevice.h"
#include "model/tableoperations.h"

QMyListWidget::QMyListWidget(QWidget *parent) : QListWidget(parent)
{
    // Devices dragged back out of the routing table land here.
    setAcceptDrops(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void QMyListWidget::dropEvent(QDropEvent *event)
{
    TableOperations *operations = TableOperations::current();
    if (!operations)
        return;
    operations->focusWindow();
    // Only a device of the routing table is taken back.
    QWidget *source = DeviceDragData::sourceView(event);
    auto *table = source && source->objectName() == QStringLiteral("tableWidget")
                      ? qobject_cast<QTableWidget *>(source)
                      : nullptr;
    if (!table)
        return;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    QDevice *device =
        operations->device(operations->findDeviceID(selected.first()->row(), selected.first()->column()));
    if (!device)
        return;
    operations->removeDevice(device);
    device->updateMoveTogether();
}

void QMyListWidget::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions)
    TableOperations *operations = TableOperations::current();
    QDevice *device = operations ? operations->device(currentRow()) : nullptr;
    if (!device)
        return;
    DeviceDragData::build(this, mimeTypes().value(0), currentItem() != nullptr, device)
        ->exec(Qt::MoveAction);
    operations->focusWindow();
}

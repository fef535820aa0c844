#include "model/devicedragdata.h"

#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QIODevice>

#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

DeviceDragData::DeviceDragData(QWidget *source, const QString &mimeType, bool hasCurrentItem)
    : m_source(source)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << hasCurrentItem;
    setData(mimeType, payload);
}

QWidget *DeviceDragData::sourceView(const QDropEvent *event)
{
    if (const auto *data = qobject_cast<const DeviceDragData *>(event->mimeData()))
        return data->source();
    // A drag inside the program normally hands the drop our payload object
    // itself; should a platform pass a copy, the drag's source (set only for
    // drags of this program) still names our views.
    QObject *source = event->source();
    if (qobject_cast<TableWidget *>(source) || qobject_cast<QMyListWidget *>(source))
        return static_cast<QWidget *>(source);
    return nullptr;
}

QDrag *DeviceDragData::build(QWidget *source, const QString &mimeType, bool hasCurrentItem,
                             QDevice *device)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(new DeviceDragData(source, mimeType, hasCurrentItem));
    int hotX = 0;
    int hotY = 0;
    drag->setPixmap(device->renderForDragDrop(hotX, hotY));
    drag->setHotSpot(QPoint(hotX, hotY));
    return drag;
}

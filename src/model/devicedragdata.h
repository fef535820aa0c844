#pragma once

#include <QMimeData>
#include <QPointer>
#include <QString>

class QDevice;
class QDrag;
class QDropEvent;
class QWidget;

// The payload of a device drag started by the hardware list or the routing
// table: under the view's first MIME type, a QDataStream with one bool (the
// view had a current item). Drops never read it; they identify the device
// from the source view's selection or current row. The payload also names
// the view that started the drag, so a drop can tell our own drags from
// anything dropped from elsewhere.
class DeviceDragData : public QMimeData
{
    Q_OBJECT
public:
    DeviceDragData(QWidget *source, const QString &mimeType, bool hasCurrentItem);

    QWidget *source() const { return m_source; }

    // The view one of our device drags came from; null for a drag from
    // another application or with another payload.
    static QWidget *sourceView(const QDropEvent *event);

    // A drag of `device` (its picture and hot spot, with its group while that
    // moves together) from `source`, ready to run; Qt deletes it after exec.
    static QDrag *build(QWidget *source, const QString &mimeType, bool hasCurrentItem,
                        QDevice *device);

private:
    QPointer<QWidget> m_source;
};

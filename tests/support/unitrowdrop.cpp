#include "unitrowdrop.h"

#include "dialogs/dragwidget.h"
#include "dialogs/dragwidgetmimedata.h"
#include "dialogs/multiunitdialog.h"

#include <QDropEvent>

bool dropUnitRow(MultiunitDialog &dialog, int from, int onto, QMimeData *data)
{
    auto *target = dialog.findChild<DragWidget *>(QStringLiteral("dragBlock%1").arg(onto));
    auto *source = dialog.findChild<DragWidget *>(QStringLiteral("dragHandle%1").arg(from));
    if (!target || !source)
        return false;
    DragWidgetMimeData own;
    own.setSourceWidget(source);
    QDropEvent event(QPointF(5, 5), Qt::MoveAction, data ? data : &own, Qt::LeftButton,
                     Qt::NoModifier);
    // Straight to the widget: the application delivers drops only to the
    // target of a running drag.
    static_cast<QObject *>(target)->event(&event);
    return event.isAccepted();
}

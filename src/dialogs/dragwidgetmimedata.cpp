/*
 * Holds a raw pointer to the drag's source widget; the empty entry under mimeType() is what lets
 * hasFormat() recognise the drag.
 */
#include "dialogs/dragwidgetmimedata.h"

#include <QByteArray>

DragWidgetMimeData::DragWidgetMimeData() = default;

DragWidgetMimeData::~DragWidgetMimeData() = default;

QString DragWidgetMimeData::mimeType()
{
    return QStringLiteral("application/DragWidget");
}

void DragWidgetMimeData::setSourceWidget(DragWidget *widget)
{
    source = widget;
    setData(mimeType(), QByteArray());
}

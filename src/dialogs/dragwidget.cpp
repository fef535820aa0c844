/*
 * Makes unit rows draggable and droppable in the multi-unit setup. A handle (a widget whose master
 * is another widget) starts a drag when the mouse moves with the left button held. The drag
 * carries a picture of the master and a DragWidgetMimeData that names the handle. The widget under
 * the drop accepts only that mime type and calls exchangeWith(), which swaps the two bound units
 * in the dialog's working list.
 */
#include "dialogs/dragwidget.h"

#include "dialogs/dragwidgetmimedata.h"
#include "dialogs/multiunitdialog.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"
#include "link/unit.h"
#include "link/unitlist.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

// Starts as its own master, so it is no handle until setMaster() gives it another widget.
DragWidget::DragWidget(QWidget *parent) : QWidget(parent), master(this)
{
    setCursor(Qt::OpenHandCursor);
    setAcceptDrops(true);
}

DragWidget::~DragWidget() = default;

void DragWidget::setLabel(QLabel *rowLabel, MultiunitDialog *rowDialog, Unit *rowUnit, UnitList *list)
{
    label = rowLabel;
    dialog = rowDialog;
    unit = rowUnit;
    unitList = list;
}

void DragWidget::setMaster(DragWidget *widget)
{
    // Null makes the widget its own master again, which ends its role as a handle.
    master = widget ? widget : this;
}

void DragWidget::hoverItem(QLabel *rowLabel)
{
    hoverLabel = rowLabel;
}

void DragWidget::startDrag()
{
    auto *data = new DragWidgetMimeData;
    data->setSourceWidget(this);
    // The drag takes ownership of the mime data.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);

    // The pixmap is built in device pixels so the picture stays sharp on high-density screens.
    const qreal ratio = master->devicePixelRatioF();
    QPixmap picture(master->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const QString sheet = master->styleSheet();
    // The master's style sheet is replaced by a painted background only while render() runs, then
    // restored.
    master->setStyleSheet(QStringLiteral(".DragWidget {background-color: rgba(49,52,54,204); border-radius: 5px; }"));
    master->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    master->setStyleSheet(sheet);

    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(scaledSize(10), scaledSize(10)));
    // exec() blocks until the drop ends; the target's dropEvent() does the exchange.
    drag->exec(Qt::MoveAction);
}

bool DragWidget::exchangeWith(DragWidget *source)
{
    // Rows of different lists are never exchanged.
    if (!source || !isBound() || !source->isBound() || source->unitList != unitList)
        return false;
    Unit *target = unit;
    Unit *moved = source->unit;
    // Dropping a row on itself succeeds with nothing to do.
    if (target == moved)
        return true;

    QVector<Unit *> &units = unitList->list();
    const int targetIndex = units.indexOf(target);
    const int movedIndex = units.indexOf(moved);
    // A unit missing from the list fails before anything is touched, so no partial exchange
    // happens.
    if (targetIndex < 0 || movedIndex < 0)
        return false;

    const QString serial = label->text();
    label->setText(source->label->text());
    source->label->setText(serial);

    units[targetIndex] = moved;
    units[movedIndex] = target;

    // Numbers and colour indexes are swapped back, so each row position keeps the number and
    // colour it had.
    const int number = target->number();
    target->setNumber(moved->number());
    moved->setNumber(number);
    const int color = target->colorIndex();
    target->setColorIndex(moved->colorIndex());
    moved->setColorIndex(color);

    // Each row keeps its send pass where the other model offers one of that
    // name, else it becomes "UNASSIGNED". Both looked up before either is set.
    const int targetPass = target->passNames().indexOf(moved->passName());
    const int movedPass = moved->passNames().indexOf(target->passName());
    target->setSendPassIndex(targetPass < 1 ? 0 : targetPass);
    moved->setSendPassIndex(movedPass < 1 ? 0 : movedPass);

    // Called for both units after both send passes are set.
    dialog->updateReturnPassForTheNextUnit(target);
    dialog->updateReturnPassForTheNextUnit(moved);
    // Refreshes the rows and points every row's drag widgets at its unit.
    dialog->updateRackWidgets();
    return true;
}

void DragWidget::mousePressEvent(QMouseEvent *event)
{
    if (isHandle() && event->button() == Qt::LeftButton)
        setCursor(Qt::ClosedHandCursor);
    QWidget::mousePressEvent(event);
}

void DragWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (isHandle() && event->button() == Qt::LeftButton)
        setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void DragWidget::mouseMoveEvent(QMouseEvent *event)
{
    // There is no distance threshold: any move with the left button held starts a drag.
    if (isHandle() && (event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::ClosedHandCursor);
        startDrag();
    }
}

void DragWidget::enterEvent(QEvent *event)
{
    // The hover style shows the icon and hides the label text with a transparent colour;
    // leaveEvent() restores the bordered look.
    if (hoverLabel)
        hoverLabel->setStyleSheet(QStringLiteral(
            "background:none; border-image: url(:/images/RiRediv_Icons_Single.png); border-radius: 0px; "
            "border: 0px solid #ff0000; color: rgba(0,0,0,0);"));
    QWidget::enterEvent(event);
}

void DragWidget::leaveEvent(QEvent *event)
{
    if (hoverLabel)
        hoverLabel->setStyleSheet(QStringLiteral("background:none; border-radius: %1px; border: 2px solid #505456; color: #505456;")
                                      .arg(scaledSize(10)));
    QWidget::leaveEvent(event);
}

void DragWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(DragWidgetMimeData::mimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DragWidget::dropEvent(QDropEvent *event)
{
    const auto *data = qobject_cast<const DragWidgetMimeData *>(event->mimeData());
    // A drag from elsewhere carries other data, so qobject_cast yields null and the drop is
    // refused.
    if (!data || !exchangeWith(data->sourceWidget())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setCursor(Qt::OpenHandCursor);
}

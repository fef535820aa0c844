#include "kit/topwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TopWidget::TopWidget(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TopWidget::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->localPos().toPoint();
    QWidget::mousePressEvent(event);
}

void TopWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    QWidget *holder = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!holder)
        return;
    // Keep the point first pressed under the pointer.
    holder->move(holder->pos() + (event->localPos().toPoint() - pressPos));
}

void TopWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // A plain QWidget subclass ignores its style sheet background unless it
    // draws the widget primitive itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

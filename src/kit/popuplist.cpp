/*
 * Gives a list widget shown as a popup the two ways out: event() catches presses outside its
 * rectangle before the scroll area drops them, and keyPressEvent closes it on the Cancel key.
 */
#include "kit/popuplist.h"

#include <QKeyEvent>
#include <QMouseEvent>

PopupList::PopupList(QWidget *parent) : QListWidget(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
}

bool PopupList::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *press = static_cast<QMouseEvent *>(event);
        // Checked against the window type, so the same class used as a child widget keeps plain
        // list behaviour.
        if (windowType() == Qt::Popup && !rect().contains(press->pos())) {
            // The base widget's handling: closes this popup (and any opened
            // over it).
            QWidget::mousePressEvent(press);
            return true;
        }
    }
    return QListWidget::event(event);
}

void PopupList::keyPressEvent(QKeyEvent *event)
{
    if (windowType() == Qt::Popup && event->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return;
    }
    QListWidget::keyPressEvent(event);
}

/*
 * Three helpers for an overlay that keeps the keyboard; each is called from one of the overlay's
 * own handlers and returns whether it took the event, leaving it otherwise to the caller's base
 * handler.
 */
#include "kit/keyboardkeeper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

bool takeShortcutOverride(QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    event->accept();
    return true;
}

bool focusNextPrevWithin(QWidget *area, bool next)
{
    if (!area->isVisible())
        return false;
    QWidget *from = area->focusWidget();
    // When nothing inside area has the focus, the walk starts from area itself, so Tab lands on
    // its first control.
    if (!from || !area->isAncestorOf(from))
        from = area;
    const auto step = [next](QWidget *w) {
        return next ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    // The walk stops on coming back to from, so with no control that qualifies the focus stays put
    // and true is still returned.
    for (QWidget *w = step(from); w && w != from; w = step(w)) {
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !w->focusProxy() && w->isEnabled() && w->isVisibleTo(area)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

bool pressFocusedButton(QWidget *area, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    if (!button || !area->isAncestorOf(button))
        return false;
    if (!event->isAutoRepeat())
        button->click();
    return true;
}

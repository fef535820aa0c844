/*
 * Turns Return and Enter into the enterHit() signal without passing them on, and lifts the main
 * window's backmask when the widget closes.
 */
#include "app/widgetwithenterhit.h"

#include "app/mainwindow.h"
#include "kit/globals.h"

#include <QKeyEvent>

widgetWithEnterHit::widgetWithEnterHit(QWidget *parent) : QWidget(parent) {}

void widgetWithEnterHit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterHit();
        return;
    }
    // Other keys go to QWidget's handling, which passes them to the parent.
    QWidget::keyPressEvent(event);
}

void widgetWithEnterHit::closeEvent(QCloseEvent *event)
{
    // removeBackmask() itself leaves the backmask alone while the window closes.
    if (pMainWindow)
        pMainWindow->removeBackmask();
    QWidget::closeEvent(event);
}

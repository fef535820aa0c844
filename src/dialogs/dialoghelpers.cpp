#include "dialogs/dialoghelpers.h"

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"

#include <QKeyEvent>
#include <QPushButton>

void setMainWindowBackmask()
{
    if (pMainWindow)
        pMainWindow->setBackmask();
}

void removeMainWindowBackmask()
{
    if (pMainWindow)
        pMainWindow->removeBackmask();
}

QPushButton *makeCloseButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("closeButton"));
    button->setFixedSize(scaledSize(18), scaledSize(18));
    button->setStyleSheet(QStringLiteral(
        "background: transparent; border-image: url(:/images/close_popup.png); border-radius: 0px"));
    return button;
}

bool clickForDialogKey(QKeyEvent *event, QAbstractButton *save, QAbstractButton *close)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        save->click();
        return true;
    case Qt::Key_Escape:
        close->click();
        return true;
    default:
        return false;
    }
}

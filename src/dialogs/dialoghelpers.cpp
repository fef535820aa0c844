/*
 * Shared dialog helpers: wrappers that dim the main window and do nothing without one, height
 * arithmetic for drop-down lists, and builders for the close button and the drop-down arrow.
 */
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

namespace {
// The row height and the vertical padding of DROP_DOWN_LIST_STYLE.
constexpr int kDropDownRow = 18;
// Two pixels above and two below, from the list style's vertical padding.
constexpr int kDropDownPadding = 2 + 2;
} // namespace

int dropDownListHeight(int rows)
{
    // Example: 5 rows give 5 * 18 + 4 = 94.
    return rows * kDropDownRow + kDropDownPadding;
}

int dropDownRowsWithin(int height)
{
    // The inverse of dropDownListHeight(): 94 gives 5 rows, and any height smaller than one row
    // still counts as 1.
    return qMax(1, (height - kDropDownPadding) / kDropDownRow);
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

QPushButton *addDropDownArrow(QPushButton *button)
{
    auto *arrow = new QPushButton(button);
    arrow->setObjectName(QStringLiteral("arrow"));
    // Takes no focus, so keyboard focus stays on the list button.
    arrow->setFocusPolicy(Qt::NoFocus);
    const int h = button->height();
    // Example: a 20 px button gets a 16 by 8 arrow, 6 px down and 21 px in from its right edge.
    arrow->setGeometry(button->width() - static_cast<int>(1.085 * h), static_cast<int>(0.3 * h),
                       static_cast<int>(0.8 * h), static_cast<int>(0.43 * h));
    arrow->setStyleSheet(QStringLiteral("QPushButton {background: transparent; border: none;"
                                        " border-image: url(\":/images/Drop down ARROW.png\");}"));
    // Signal-to-signal connection: the arrow's click re-emits the button's clicked() signal.
    QObject::connect(arrow, &QPushButton::clicked, button, &QPushButton::clicked);
    return arrow;
}

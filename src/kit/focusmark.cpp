#include "kit/focusmark.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void paintFocusMark(QWidget *button)
{
    if (!button->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(button);
    option.rect = button->rect();
    QPainter painter(button);
    // The style may tint the whole rectangle: only its edge is drawn.
    const int edge = 2;
    painter.setClipRegion(QRegion(option.rect)
                          - QRegion(option.rect.adjusted(edge, edge, -edge, -edge)));
    // The application's style, not the button's: the button's style sheet
    // turned the mark off.
    QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, button);
}

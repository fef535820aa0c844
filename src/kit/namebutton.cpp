/*
 * Draws a push button whose name is elided on the right when it does not fit the style's contents
 * rectangle, less 2 px on each side. paintEvent draws the standard button with only its text
 * replaced by shownText(), so text() keeps the whole name.
 */
#include "kit/namebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
QRect textRoom(const QPushButton *button, const QStyleOptionButton &option)
{
    // An elided name keeps 2 px from the edges, as a fitted text does.
    return button->style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
        .adjusted(2, 0, -2, 0);
}
} // namespace

NameButton::NameButton(QWidget *parent) : QPushButton(parent) {}

QString NameButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRoom(this, option).width());
}

void NameButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

/*
 * Adds a borderless clear button inside the edit's right end. The constructor reserves that room
 * as right padding, resizeEvent keeps the button there, and textChanged shows or hides it.
 */
#include "kit/lineedit.h"

#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include "kit/scaledsize.h"

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent), clearButton(new QToolButton(this))
{
    clearButton->setIcon(QIcon(QPixmap(QStringLiteral(":/images/Close_MENU.png"))));
    clearButton->setIconSize(QSize(scaledSize(11), scaledSize(11)));
    clearButton->setCursor(Qt::ArrowCursor);
    clearButton->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; background: transparent; padding: 0px; margin: 0px}"));
    clearButton->hide();
    connect(clearButton, &QToolButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &LineEdit::updateCloseButton);

    // Keep typed text from running under the button.
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Button width plus frame plus 1, scaled: a 15 px hint with a 2 px frame at scale 1.5 gives 27
    // px.
    const int padding = static_cast<int>(
        static_cast<float>(clearButton->sizeHint().width() + frameWidth + 1) * scaleFactor);
    setStyleSheet(QStringLiteral("QLineEdit { padding-right: %1px; } ").arg(padding));
}

void LineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const QSize hint = clearButton->sizeHint();
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // One pixel plus the frame from the right edge, centred vertically: 200×24 with frame 2 and a
    // 15×15 hint puts it at (182, 4).
    clearButton->move(width() - 1 - frameWidth - hint.width(), (height() - hint.height()) / 2);
}

void LineEdit::updateCloseButton(const QString &text)
{
    clearButton->setVisible(!text.isEmpty());
}

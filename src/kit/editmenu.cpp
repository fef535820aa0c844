/*
 * Builds small popup menus of styled buttons set in one rounded frame, sized from the measured
 * text of font 4. Each constructor lays out its buttons, sizes the frame around them, and then
 * calls finishPopup, which gives the widget the frame's size and popup flags and shapes the window
 * to the frame. Each button's clicked signal runs its action first and then hides the popup, in
 * the order the connections are made.
 */
#include "kit/editmenu.h"

#include <QFontMetrics>
#include <QPushButton>

#include "kit/fontcontainer.h"
#include "kit/popupshape.h"
#include "kit/scaledsize.h"

namespace {
const char kFrameStyle[] = "background: rgba(65,65,66,230);border-radius: 5px;";
const char kButtonStyle[] = "background: rgba(33,33,34,255);border-radius: 5px; color: #dcdcdc;";

QWidget *makeFrame(QWidget *popup)
{
    auto *frame = new QWidget(popup);
    frame->setStyleSheet(QString::fromLatin1(kFrameStyle));
    return frame;
}

QPushButton *makeButton(const QString &text, const QFont &font, QWidget *frame)
{
    auto *button = new QPushButton(frame);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    button->setFont(font);
    button->setText(text);
    return button;
}

// The popup takes the frame's size at its own origin; the caller moves it.
void finishPopup(QWidget *popup, const QWidget *frame)
{
    popup->setGeometry(0, 0, frame->width(), frame->height());
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // The buttons are in: the window takes the frame's rounded shape.
    shapePopupToContent(popup);
}
} // namespace

EditMenu::EditMenu(QString text, std::function<void()> action, QWidget *parent) : QWidget(parent)
{
    const QFont font = FontContainer::Instance()->fonts[4];
    const QFontMetrics metrics(font);
    const int fh = metrics.height();
    const int m = scaledSize(5);

    QWidget *frame = makeFrame(this);
    QPushButton *button = makeButton(text, font, frame);
    // The width is the text's advance plus one line height of padding: a 40 px text with a 14 px
    // line height gives a 54 px button, placed m in from the frame's corner.
    button->setGeometry(m, m, metrics.horizontalAdvance(text) + fh, fh);
    // The frame is scaledSize(10) larger than the button in each direction, which leaves room for
    // the m margin around it.
    frame->setGeometry(0, 0, button->width() + scaledSize(10), button->height() + scaledSize(10));
    finishPopup(this, frame);

    // The action runs before the popup hides.
    connect(button, &QPushButton::clicked, this, [action]() {
        // An empty function is skipped, so a null action only hides the popup.
        if (action)
            action();
    });
    connect(button, &QPushButton::clicked, this, &QWidget::hide);
}

EditMenu::EditMenu(QStringList texts, QList<std::function<void()>> actions, QWidget *parent)
    : QWidget(parent)
{
    const QFont font = FontContainer::Instance()->fonts[4];
    const QFontMetrics metrics(font);
    const int fh = metrics.height();
    const int m = scaledSize(5);

    int widest = 0;
    for (const QString &text : qAsConst(texts))
        widest = qMax(widest, metrics.horizontalAdvance(text));

    QWidget *frame = makeFrame(this);
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < texts.size(); ++i) {
        QPushButton *button = makeButton(texts.at(i), font, frame);
        // Row i starts at m + i * fh + scaledSize(5 * i) and is fh + scaledSize(2) tall, so rows
        // stand a few scaled pixels apart. Every button takes the widest text's advance plus fh as
        // its width, so the column's buttons line up.
        button->setGeometry(m, m + i * fh + scaledSize(5 * i), widest + fh, fh + scaledSize(2));
        // right and bottom end as the last button's edges, and the frame adds m past them. With an
        // empty text list both stay 0, and the frame is only m by m.
        right = button->x() + button->width();
        bottom = button->y() + button->height();
        // A text without an action only hides the popup.
        const std::function<void()> action = i < actions.size() ? actions.at(i) : nullptr;
        connect(button, &QPushButton::clicked, this, [action]() {
            if (action)
                action();
        });
        connect(button, &QPushButton::clicked, this, &QWidget::hide);
    }
    frame->setGeometry(0, 0, right + m, bottom + m);
    finishPopup(this, frame);
}

/*
 * Test helpers for a list button's keyboard focus look. tabTo moves focus with real Tab presses so
 * the style draws its focus look. focusLookFault compares grabs taken without and with that focus
 * and returns what is wrong, or an empty string when the look passes.
 */
#include "keyboardfocus.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

bool tabTo(QWidget *target)
{
    QWidget *window = target->window();
    // At least one press: the focus the activation gave shows no focus look.
    int presses = 0;
    do {
        QWidget *focus = QApplication::focusWidget();
        // Tab goes to the focused widget only when it lies in target's window, else to the window
        // itself; the loop gives up after 200 presses.
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Tab);
    } while (!target->hasFocus() && ++presses < 200);
    return target->hasFocus();
}

QString focusLookFault(const QImage &unfocused, const QImage &focused)
{
    if (unfocused.size() != focused.size())
        return QStringLiteral("the grabs differ in size");
    const auto gray = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)); };

    // The text, past the button's edge.
    QRect ink;
    // The left half, inset three pixels; for a 200x40 grab x runs 3..99 and y 3..36, and gray 60
    // or more counts as light text.
    const QRect left(3, 3, unfocused.width() / 2 - 3, unfocused.height() - 6);
    for (int y = left.top(); y <= left.bottom(); ++y) {
        for (int x = left.left(); x <= left.right(); ++x) {
            if (gray(unfocused, x, y) >= 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return QStringLiteral("no text in the button's left half");
    // Within two pixels of the ink, clipped to the grab, every pixel must stay identical.
    const QRect text = ink.adjusted(-2, -2, 2, 2) & unfocused.rect();
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (unfocused.pixel(x, y) != focused.pixel(x, y))
                return QStringLiteral("the focus changes the text at (%1, %2)").arg(x).arg(y);
        }
    }

    int change = 0;
    for (int y = 0; y < unfocused.height(); ++y) {
        for (int x = 0; x < unfocused.width(); ++x)
            change = qMax(change, qAbs(gray(unfocused, x, y) - gray(focused, x, y)));
    }
    // The largest gray difference over the whole grab must reach 16 for the focus to count as
    // shown.
    if (change < 16)
        return QStringLiteral("the focus does not show (no pixel changes by more than %1)")
            .arg(change);
    return QString();
}

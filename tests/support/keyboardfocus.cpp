#include "keyboardfocus.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool tabTo(QWidget *target)
{
    QWidget *window = target->window();
    // At least one press: the focus the activation gave shows no focus look.
    int presses = 0;
    do {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Tab);
    } while (!target->hasFocus() && ++presses < 200);
    return target->hasFocus();
}

#include "popupscript.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

PopupScript::PopupScript(int timeoutMs, QObject *parent)
    : QObject(parent), timer(new QTimer(this)), timeoutMs(timeoutMs)
{
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, &PopupScript::poll);
    timer->start();
    clock.start();
}

PopupScript::~PopupScript() = default;

void PopupScript::then(Match match, Step step)
{
    steps.enqueue(qMakePair(match, step));
}

PopupScript::Match PopupScript::is(const QWidget *popup)
{
    return [popup](QWidget *active) { return active == popup; };
}

void PopupScript::poll()
{
    if (clock.elapsed() > timeoutMs) {
        expired = !steps.isEmpty();
        steps.clear();
        timer->stop();
        // Closing the top popup lets the nested loop under it go on.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        return;
    }
    QWidget *popup = QApplication::activePopupWidget();
    if (steps.isEmpty() || !popup || !popup->isVisible() || !steps.head().first(popup))
        return;
    const Step step = steps.dequeue().second;
    // A timer is not fired again while its own handler runs, so a step that
    // opens a nested popup must not run inside poll().
    QPointer<QWidget> target(popup);
    QTimer::singleShot(0, this, [step, target]() {
        if (target)
            step(target);
    });
}

/*
 * A caption that puts a switch into one fixed state: each left press emits clicked(), and the
 * set-buddy methods connect that signal to a check box or a 48 V button, replacing any earlier
 * buddy.
 */
#include "kit/flipswitchlabel.h"

#include <QAbstractButton>
#include <QMouseEvent>

#include "kit/button48v.h"

FlipSwitchLabel::FlipSwitchLabel(QWidget *parent, Qt::WindowFlags f) : QLabel(parent, f)
{
    setTextFormat(Qt::PlainText);
}

FlipSwitchLabel::FlipSwitchLabel(const QString &text, QWidget *parent, Qt::WindowFlags f)
    : QLabel(text, parent, f)
{
    setTextFormat(Qt::PlainText);
}

void FlipSwitchLabel::setBuddyCheckBox(QAbstractButton *button, Qt::CheckState state)
{
    // Drops the previous buddy's connection, so one press drives only the latest buddy.
    disconnect(buddyConnection);
    // Any state other than Qt::Checked, Qt::PartiallyChecked included, means unchecked.
    const bool checked = state == Qt::Checked;
    buddyConnection = connect(this, &FlipSwitchLabel::clicked, button,
                              [button, checked]() { button->setChecked(checked); });
}

void FlipSwitchLabel::setBuddyButton48v(Button48v *button, Qt::CheckState state)
{
    disconnect(buddyConnection);
    const bool on = state == Qt::Checked;
    // The 48 V button's owner switches it on its click; only click when the
    // button is on the other side.
    buddyConnection = connect(this, &FlipSwitchLabel::clicked, button, [button, on]() {
        if (button->isOn() != on)
            button->click();
    });
}

void FlipSwitchLabel::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored, and the press is not passed on to QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

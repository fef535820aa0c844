/*
 * Keeps the button's picture in step with its on state by switching its border-image style sheet
 * between the on and off image URLs.
 */
#include "kit/button48v.h"

Button48v::Button48v(QWidget *parent) : QPushButton(parent)
{
    changePicture();
}

void Button48v::setOn(bool on)
{
    // An unchanged state neither restyles nor emits stateChanged.
    if (on == onState)
        return;
    onState = on;
    changePicture();
    emit stateChanged(on);
}

void Button48v::setImageUrls(const QString &on, const QString &off)
{
    onImageUrl = on;
    offImageUrl = off;
    changePicture();
}

void Button48v::changePicture()
{
    setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1) 0 0 0 0 stretch stretch;}")
                      .arg(onState ? onImageUrl : offImageUrl));
}

#include "kit/customdial.h"

#include <QPainter>

CustomDial::CustomDial(QWidget *parent) : QDial(parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, &CustomDial::onAction);
}

void CustomDial::onAction(int action)
{
    if (action != QAbstractSlider::SliderMove)
        return;
    // A drag across the gap would move the position from one end to the far
    // other end in one step; hold it at the end it came from.
    const int position = sliderPosition();
    if (value() == maximum() && position < maximum() - 100)
        setSliderPosition(maximum());
    else if (value() == minimum() && position > minimum() + 100)
        setSliderPosition(minimum());
}

void CustomDial::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Without a picture or a range there is nothing meaningful to show.
    if (!backgroundImage || backgroundImage->isNull() || maximum() == 0)
        return;

    const int w = width();
    const int h = height();
    const int d = qMin(w, h);
    // Floating point: an integer ratio would freeze the picture at -160°
    // for every value below the maximum.
    const double angle = static_cast<double>(value()) / maximum() * 320.0 - 160.0;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(w * 0.5, h * 0.5);
    painter.rotate(angle);
    const int corner = static_cast<int>(-0.5 * d);
    painter.drawPixmap(QRect(corner, corner, d, d), *backgroundImage);
}

/*
 * Renders the popup into an image and masks its window to that image's alpha; a null or
 * empty-sized popup is left unchanged.
 */
#include "kit/popupshape.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

void shapePopupToContent(QWidget *popup)
{
    if (!popup || popup->size().isEmpty())
        return;
    const QImage painted = popup->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    popup->setMask(QBitmap::fromImage(painted.createAlphaMask(Qt::ThresholdAlphaDither)));
}

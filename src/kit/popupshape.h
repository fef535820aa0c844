#pragma once

class QWidget;

// Cuts a translucent popup's window to the shape it paints. Without a
// compositor the transparent parts of a translucent window show black (the
// rounded corners of a menu, the space around its arrow); with one, the
// shape hides nothing that would show. Call it once the popup has its size
// and its content; pixels at least half opaque belong to the shape.
void shapePopupToContent(QWidget *popup);

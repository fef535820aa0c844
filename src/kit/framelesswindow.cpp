#include "kit/framelesswindow.h"

#include <QtGlobal>

void allowMinimizeForFramelessWindow(QWidget *widget)
{
#ifdef Q_OS_MACOS
    // The native window-style change belongs in an Objective-C++ source that
    // only a macOS build would add; this build has none, so the window keeps
    // its frameless flags unchanged.
#endif
    Q_UNUSED(widget)
}

#pragma once

class QWidget;

// Gives a frameless top-level window back the platform's minimise behaviour
// without showing any platform decoration. Only macOS needs it; elsewhere it
// does nothing.
void allowMinimizeForFramelessWindow(QWidget *widget);

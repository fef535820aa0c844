#pragma once

#include "app/mainwindow.h"
#include "simunit.h"
#include "testwait.h"

#include <QTest>

// A window started with a simulated unit plugged in (the unit must be in
// ORBIK_EXTRA_PORTS before the window's dispatcher looks for units).
struct WindowWithUnit
{
    WindowWithUnit() : plugged(plug(unit)) {}
    static bool plug(SimUnit &unit)
    {
        if (!unit.plug())
            return false;
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        return true;
    }
    // Shows the window and waits until the unit has received `frame`.
    bool showAndConnect(const QString &frame)
    {
        window.show();
        return plugged
               && QTest::qWaitFor([this, frame] { return unit.frameTexts().contains(frame); },
                                  waitMs(10000));
    }

    SimUnit unit{96, "ZO0001"};
    bool plugged;
    MainWindow window;
};

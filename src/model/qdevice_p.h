// Helpers shared by QDevice's source files (record, hardware list, table).
// Private to src/model.
#pragma once

#include "app/mainwindow.h"
#include "kit/globals.h"

#include <QColor>
#include <QGuiApplication>
#include <QString>

namespace qdevicedetail {

constexpr char kUnassigned[] = "UNASSIGNED";
constexpr char kClassic[] = "CLASSIC";
// Stored records written up to this version number 32 positions per unit.
constexpr int kLastOldNumberingVersion = 299;

inline int devicesPerUnit()
{
    return 2 * NUM_OF_DEVICES_PER_UNIT;
}

inline int deviceCount()
{
    return devicesPerUnit() * UNITS_NUMBER;
}

// Held down while the main window last saw a key event: every device then
// draws its own hardware-list entry.
inline bool shiftHeldStack()
{
    return pMainWindow && pMainWindow->isShiftPressedStack();
}

inline bool shiftHeldNow()
{
    if (pMainWindow)
        return pMainWindow->isShiftPressed();
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

// The colour with its HSV value divided, hue and saturation kept, opaque.
inline QColor withValueDividedBy(const QColor &colour, double divisor)
{
    const QColor hsv = colour.toHsv();
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), hsv.valueF() / divisor, 1.0);
}

// Numbers inside style sheets: shortest general form, 6 significant digits.
inline QString styleNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace qdevicedetail

#pragma once

#include <QColor>

// The six colours a unit's devices are drawn with, indexed 0 to 5:
// 0/1 start and end of a device entry's gradient, 2 the device name text,
// 3 the rack-number text, 4 the unit colour, 5 the border.
struct UnitColorSet
{
    static constexpr int SLOT_COUNT = 6;

    QColor colors[SLOT_COUNT];

    QColor &operator[](int slot) { return colors[slot]; }
    const QColor &operator[](int slot) const { return colors[slot]; }
};

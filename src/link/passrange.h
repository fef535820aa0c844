#pragma once

#include <QString>

// One selectable pass of a unit: the row text of the pass list and the
// half-open input and output position ranges (0-based) it covers.
// Marker values: -1 unassigned (all four) or the side a one-way pass does not
// use, -2 custom user I/O, -3 independent.
struct PassRange
{
    QString name;
    int inFirst = -1;
    int inEnd = -1;
    int outFirst = -1;
    int outEnd = -1;
};

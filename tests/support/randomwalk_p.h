#pragma once

// What the random walk's source files share (randomwalk.h).

#include <QString>
#include <QStringList>

#include "kit/globals.h"

namespace randomwalk {
// The corner of the table the walk works in: crowded enough that devices
// meet in paths, rack spaces and diversions.
constexpr int kRackSpaces = 5;
constexpr int kPaths = 4;
const QString kMime = QStringLiteral("application/x-qabstractitemmodeldatalist");
// The routings the walk saves; the quick strips hold them in this order.
const QStringList kRoutingNames{"WALK A", "WALK B", "WALK C"};
// Send passes of unit 1 the walk switches between ("INDEPENDENT" is none,
// "UNASSIGNED" takes unit 2 out of the system).
const QStringList kPasses{"INPUTS/OUTPUTS 1-4", "INPUTS/OUTPUTS 5-8", "OUTPUTS 9-12", "INPUTS 1-4",
                          "UNASSIGNED"};

inline QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

inline int deviceId(int slot, int position, bool output)
{
    return 2 * ((slot - 1) * DEVICES_PER_UNIT + position) + (output ? 1 : 0);
}

inline QString describeCell(int row, int col)
{
    return QStringLiteral("rack %1 path %2").arg(row / 2 + 1).arg(col / 2 + 1);
}
} // namespace randomwalk

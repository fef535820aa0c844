/*
 * Reads from the routing table's cells which output each unit should route from which input, and
 * compares that with two other sources. One source is the route commands the units were sent,
 * replayed onto per-unit maps. The other is the routing engine's routeMaps(). tableRoutes walks
 * the odd device rows and even path columns, following diversion switches to the left before
 * falling back to the device's own path. check() reports every unit where the three disagree, and
 * undoRedoChecked runs the check once after an undo and once after a redo.
 */
#include "routeoracle.h"

#include <QStringList>
#include <QUndoStack>
#include <QtTest>

#include "devicesfixture.h"
#include "kit/globals.h"
#include "link/unit.h"

RouteOracle::RouteOracle(DevicesFixture &fixture) : f(fixture), sent(UNITS_NUMBER)
{
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        QObject::connect(f.unit(n), &Unit::routeCommandSent, &context,
                         [this, n](int out, int in, bool enable) {
                             commands << QStringLiteral("%1:%2,%3,%4").arg(n).arg(out).arg(in).arg(int(enable));
                             QMap<int, int> &map = sent[n - 1];
                             if (enable)
                                 map[out] = in;
                             else if (map.value(out, -1) == in)
                                 map.remove(out);
                         });
    }
}

namespace {
// The first device above `row` in `col` that is not bypassed must be an
// input of the destination's unit.
bool findSource(const QDevice *any, int row, int col, const QDevice *destination, int &input)
{
    // Walks upward two rows at a time, skipping empty and bypassed cells. The first real device
    // above decides the result: it succeeds only if that device is an input on the destination's
    // unit.
    for (int r = row - 2; r >= 1; r -= 2) {
        const QDevice *source = any->cellStoredDevice(r, col);
        if (!source || source->isBypass())
            continue;
        if (!source->isInput() || source->parentUnit() != destination->parentUnit())
            return false;
        input = source->displayId();
        return true;
    }
    return false;
}
} // namespace

QVector<QMap<int, int>> tableRoutes(const QDevice *any, const QTableWidget &table,
                                    const QVector<QVector<bool>> &diversions)
{
    QVector<QMap<int, int>> routes(UNITS_NUMBER);
    // Device rows are odd and path columns even; the last four rows are left out.
    for (int row = 1; row < table.rowCount() - 4; row += 2) {
        for (int col = 0; col < table.columnCount(); col += 2) {
            const QDevice *d = any->cellStoredDevice(row, col);
            if (!d || d->isBypass() || !(d->isOutput() || d->isInputAndConnected()))
                continue;
            int input = -1;
            // A diversion draws from the leftmost path reached through set
            // switches of the rack space, starting in the destination's row.
            int from = col;
            const QVector<bool> flags = diversions.value(row / 2);
            // Gap from / 2 - 1 lies to the left of the path in column from. For example, with col
            // 4 and gaps 1 and 0 set, from steps 4 → 2 → 0.
            while (from >= 2 && flags.value(from / 2 - 1))
                from -= 2;
            // Searching from row + 2 starts at the destination's own row in the diverted column.
            // If that search fails, or no switch is set, the device's own column is searched from
            // above.
            const bool found = (from != col && findSource(any, row + 2, from, d, input))
                               || findSource(any, row, col, d, input);
            if (found)
                routes[d->parentUnit()->number() - 1][d->displayId()] = input;
        }
    }
    return routes;
}

QVector<QMap<int, int>> RouteOracle::tableRoutes() const
{
    return ::tableRoutes(f.device(0), f.table, f.diversions);
}

QString RouteOracle::check() const
{
    const QVector<QMap<int, int>> table = tableRoutes();
    QStringList problems;
    for (int u = 0; u < UNITS_NUMBER; ++u) {
        const auto text = [](const QMap<int, int> &map) {
            QStringList pairs;
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                pairs << QStringLiteral("%1<-%2").arg(it.key()).arg(it.value());
            return pairs.join(' ');
        };
        // A unit is listed when either the replayed commands or the engine differ from the table.
        if (sent.at(u) != table.at(u) || f.routing.routeMaps().at(u) != table.at(u))
            problems << QStringLiteral("unit %1: table [%2] sent [%3] engine [%4]")
                            .arg(u + 1)
                            .arg(text(table.at(u)), text(sent.at(u)), text(f.routing.routeMaps().at(u)));
    }
    return problems.join("; ");
}

void undoRedoChecked(QUndoStack &stack, const RouteOracle &oracle, const std::function<void()> &before,
                     const std::function<void()> &after)
{
    // If QVERIFY_ROUTES fails, it returns from this function only, so callers need
    // QTest::currentTestFailed() to stop.
    stack.undo();
    before();
    QVERIFY_ROUTES(oracle);
    stack.redo();
    after();
    QVERIFY_ROUTES(oracle);
}

// The random walk's checks of what must change nothing (a routing SAVE,
// SAVE AS or EXPORT; the hardware setup closed without SAVE) and of what
// must come back as it was saved (a recall, the program started again with
// the routing as its default) (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include <QtTest>

#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QCheckBox>

#include <QUndoStack>

#include <algorithm>

using namespace randomwalk;

RandomWalk::Look RandomWalk::lookNow()
{
    Look look;
    look.cells = drawnTable(*window);
    look.racks = drawnRacks(*window);
    for (const SimUnit *sim : {&zo, &orbik}) {
        if (sim->isPlugged())
            look.units.insert(sim->serialNumber(), heldState(*sim).text());
    }
    if (vn.isPlugged()) {
        QList<int> on = vn.phantomChannels().values();
        std::sort(on.begin(), on.end());
        for (int k : qAsConst(on))
            look.expander += QStringLiteral("%1 ").arg(k);
    }
    look.undoCount = window->undoStack()->count();
    look.undoIndex = window->undoStack()->index();
    return look;
}

QString RandomWalk::changedSince(const Look &before)
{
    // Any problem that settle() reports is returned as it is, and then no comparison is made at
    // all.
    const QString settled = settle();
    if (!settled.isEmpty())
        return settled;
    const Look now = lookNow();
    QStringList changes;
    // This is a multiset difference, because removeOne drops only one match. For example, if
    // before is [a, a, b] and now is [a, c], then gone is [a, b] and come is [c].
    if (now.cells != before.cells) {
        QStringList gone = before.cells;
        QStringList come = now.cells;
        for (const QString &cell : before.cells)
            come.removeOne(cell);
        for (const QString &cell : now.cells)
            gone.removeOne(cell);
        changes << QStringLiteral("the table drew [%1], now [%2]")
                       .arg(gone.join("; "), come.join("; "));
    }
    // Only units that were plugged in before are checked. A unit that was absent then and is
    // plugged in now adds no change. A unit that has left since reads an empty held state.
    for (auto it = before.units.cbegin(); it != before.units.cend(); ++it) {
        if (now.units.value(it.key()) != it.value())
            changes << QStringLiteral("%1 held [%2], now [%3]")
                           .arg(it.key(), it.value(), now.units.value(it.key()));
    }
    if (now.expander != before.expander)
        changes << QStringLiteral("the expander held 48 V on channels [%1], now [%2]")
                       .arg(before.expander, now.expander);
    if (now.undoCount != before.undoCount || now.undoIndex != before.undoIndex)
        changes << QStringLiteral("the undo stack was at %1 of %2, now at %3 of %4")
                       .arg(before.undoIndex)
                       .arg(before.undoCount)
                       .arg(now.undoIndex)
                       .arg(now.undoCount);
    if (changes.isEmpty())
        return {};
    return QStringLiteral("a step that must change nothing changed: %1").arg(changes.join("; "));
}

RandomWalk::SavedTable RandomWalk::tableNow(bool unitsBack) const
{
    SavedTable table;
    table.cells = drawnTable(*window);
    for (const QDevice *d : *window->getDeviceList()) {
        // An input and an output share one position: id 4 and id 5 both give 2. A position is
        // skipped only when it equals the last one added, so one position is recorded only once
        // when its two devices come one after the other in the list.
        const int position = d->getId() / 2;
        if (d->row() >= 0 && (table.positions.isEmpty() || table.positions.last() != position))
            table.positions << position;
    }
    // The conditions cover only positions that hold a row, so the description of devices absent
    // from the table does not enter the comparison.
    table.conditions = tableConditions(table.positions, unitsBack);
    return table;
}

// Besides the routing file, what a recalled table is drawn from: the
// description of the positions whose gear it holds (names, locks, 48 V
// permissions), the unit setup, the units plugged in and their models, the
// rack numbers shown and the front switches (which side of a front-jack
// position holds its lock follows them).
QString RandomWalk::tableConditions(const QVector<int> &positions, bool unitsBack) const
{
    QStringList parts;
    for (int position : positions) {
        // Each position is described by both of its ids, 2p and 2p+1: the name, whether it is
        // connected as an input or an output, and whether 48 V is allowed.
        for (int id : {2 * position, 2 * position + 1}) {
            const QDevice *d = device(id);
            parts << QStringLiteral("%1 %2 %3")
                         .arg(d->getName())
                         .arg(d->isInputAndConnected() || d->isOutputAndConnected())
                         .arg(d->is48vAllowed());
        }
    }
    for (Unit *unit : window->getUnitList()->list()) {
        QString serial = unit->getSerialNumber();
        int ioCount = unit->getNumIO();
        // With unitsBack, an empty slot that an unplugged simulated unit last held is described as
        // if that unit were back. It gets the unit's serial and its away model, or -1 when no away
        // model is recorded.
        for (const SimUnit *sim : {&zo, &orbik}) {
            // The model the walk knows the slot keeps, not the one it reads.
            if (unitsBack && serial.isEmpty() && !sim->isPlugged()
                && lastSlot.value(sim) == unit->number()) {
                serial = sim->serialNumber();
                ioCount = awayModel.value(sim, -1);
            }
        }
        // Each part is a list of numbers and text separated by spaces. Any change in the pass, the
        // front I/O flag, the colour or the serial therefore makes that slot's part differ.
        parts << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(unit->isEnabled())
                     .arg(ioCount)
                     .arg(unit->passName())
                     .arg(unit->getFrontIOEnable())
                     .arg(unit->colorIndex())
                     .arg(serial);
    }
    for (const SimUnit *sim : {&zo, &orbik})
        parts << QStringLiteral("%1 %2 %3")
                     .arg(sim->serialNumber())
                     .arg(unitsBack || sim->isPlugged())
                     .arg(sim->ioCount());
    parts << QStringLiteral("%1 %2 %3")
                 .arg(IS_SHOW_RACK_NUMBERS)
                 .arg(window->getUI()->frontInputsCheckBox->isChecked())
                 .arg(window->getUI()->frontOutputsCheckBox->isChecked());
    // The '|' separator lets shownAsSaved split the two descriptions back into parts and compare
    // them index by index.
    return parts.join('|');
}

QString RandomWalk::shownAsSaved(const QString &name, const QString &how, bool conditionsKept)
{
    const auto saved = savedTables.constFind(name);
    // A name with no saved table reports no problem.
    if (saved == savedTables.cend())
        return {};
    QStringList was = saved->conditions.split('|');
    QStringList now = tableConditions(saved->positions).split('|');
    // When the conditions differ and the caller does not ask for them to have been kept, the table
    // is not expected to come back as saved, so nothing is checked.
    if (was != now && !conditionsKept)
        return {};
    // The loop walks backwards so that removing an entry does not shift indices it has yet to
    // visit. For example, was [a, b, c] and now [a, x, c] leave [b] and [x]. Parts beyond the
    // shorter list always remain.
    for (int i = qMin(was.size(), now.size()) - 1; i >= 0; --i) {
        if (was.at(i) == now.at(i)) {
            was.removeAt(i);
            now.removeAt(i);
        }
    }
    // The text starts with "; " so it can be appended to a failure. When it stands alone, mid(2)
    // strips that prefix.
    const QString conditions =
        was.isEmpty() && now.isEmpty()
            ? QString()
            : QStringLiteral("; what it is drawn from besides the file is now [%1], at the "
                             "SAVE [%2]")
                  .arg(now.join("; "), was.join("; "));
    const QStringList cells = drawnTable(*window);
    // Cells that match still count as a problem when the conditions they were drawn from differ.
    if (cells == saved->cells)
        return conditions.isEmpty() ? QString()
                                    : QStringLiteral("%1 %2 shows the table as saved, but %3")
                                          .arg(how, name, conditions.mid(2));
    QStringList missing = saved->cells;
    QStringList extra = cells;
    for (const QString &cell : cells)
        missing.removeOne(cell);
    for (const QString &cell : saved->cells)
        extra.removeOne(cell);
    return QStringLiteral("%1 %2 does not show the table as it was saved: missing [%3], drawn "
                          "besides [%4]%5")
        .arg(how, name, missing.join("; "), extra.join("; "), conditions);
}

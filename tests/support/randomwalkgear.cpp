// The random walk's own record of the routing's gear, apart from what the
// program believes of each slot's model, and its check against the table
// whenever every unit is connected with its own model (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QUndoStack>

using namespace randomwalk;

namespace {
int slotOfId(int id)
{
    return id / 2 / DEVICES_PER_UNIT + 1;
}

int positionOfId(int id)
{
    return id / 2 % DEVICES_PER_UNIT;
}

template <typename K, typename V> QMap<V, K> inverted(const QMap<K, V> &map)
{
    QMap<V, K> turned;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        turned.insert(it.value(), it.key());
    return turned;
}
} // namespace

RandomWalk::GearAct RandomWalk::gearActOf(Kind kind)
{
    switch (kind) {
    case Kind::ClearAll:
        return GearAct::ClearAll;
    case Kind::ClearPath:
        return GearAct::ClearPath;
    case Kind::Shift:
        return GearAct::Shift;
    case Kind::Pass:
    case Kind::Front:
    case Kind::FrontPreference:
    case Kind::HardwareLock:
    case Kind::HardwareImport:
    case Kind::Pair:
    case Kind::Deny48v:
    case Kind::Preference:
        return GearAct::Hardware;
    case Kind::Replug:
    case Kind::Unplug:
    case Kind::UnitSetup:
    case Kind::Sleep:
    case Kind::Reboot:
    case Kind::Restart:
    case Kind::Elsewhere:
    case Kind::SwitchUndo:
    case Kind::FrontSwap:
    case Kind::OtherModel:
    case Kind::Expander:
    // Their recalls and undo steps were followed as they happened.
    case Kind::Undo:
    case Kind::Redo:
    case Kind::Save:
    case Kind::Recall:
    case Kind::QuickStrip:
        return GearAct::Units;
    default:
        return GearAct::Edit;
    }
}

void RandomWalk::gearWindowOpened()
{
    gearAtUndo.clear();
    gearIndex = 0;
    gearCount = 0;
    gearDrawn.clear();
}

QString RandomWalk::gearText(int id) const
{
    return QStringLiteral("U%1 %2 %3")
        .arg(slotOfId(id))
        .arg(id % 2 ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(positionOfId(id) + 1);
}

void RandomWalk::followGear(GearAct act, const QString &routing)
{
    const QMap<int, Cell> drawn = inverted(shownGear(*window));
    const QUndoStack *stack = window->undoStack();
    const QMap<int, Cell> before = gear.cells;
    // Nothing known: taken from the table at the next check.
    GearRecord unknown;
    unknown.unsure = true;
    if (act == GearAct::Undo)
        gear = gearAtUndo.value(stack->index(), unknown);
    else if (act == GearAct::Recall)
        gear = savedGear.value(routing, unknown);
    const bool usersAct = act == GearAct::Edit || act == GearAct::ClearAll
                          || act == GearAct::ClearPath || act == GearAct::Shift
                          || act == GearAct::Hardware;
    // What the user's act drew is where the act put it. Gear drawn anew
    // otherwise (a unit's model that has its position again) must be drawn
    // where the record has it: the check tells.
    QSet<Cell> taken;
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        taken.insert(it.value());
        if (usersAct)
            gear.cells.insert(it.key(), it.value());
    }
    for (auto it = gear.cells.begin(); it != gear.cells.end();) {
        const int id = it.key();
        const Cell cell = it.value();
        if (drawn.value(id, Cell(-1, -1)) == cell) {
            ++it;
            continue;
        }
        const QDevice *d = device(id);
        const Unit *unit = d->parentUnit();
        const bool barred = !unit->isEnabled() || d->isOutputAndConnected();
        const bool held = !barred && positionOfId(id) >= unit->getNumIO();
        const bool cleared = act == GearAct::ClearAll
                             || (act == GearAct::ClearPath && cell.second == gearColumn);
        // Another device the user put in its cell takes its place.
        const bool displaced = usersAct && taken.contains(cell);
        bool givenUp = cleared || displaced;
        if (held && act == GearAct::Shift) {
            // Whether a shift takes held gear along is the program's to say.
            gear.unsure = true;
        } else if (barred) {
            // Out of the table for its lock or its unit out of the system:
            // the user gave it up with that hardware change; after any other
            // step it is not known whether the routing keeps it.
            givenUp = true;
            if (act != GearAct::Hardware || !gearDrawn.contains(id))
                gear.unsure = true;
        } else if (!held && usersAct && gearDrawn.contains(id)) {
            // Drawn before the user's act, not now: removed or displaced.
            givenUp = true;
        }
        // Gear on a position the slot has that is not drawn after another
        // step stays: it is lost unless the table draws it once the units
        // are back.
        it = givenUp ? gear.cells.erase(it) : std::next(it);
    }
    gearDrawn = drawn;

    // The record at the undo stack's index. New commands drop those above
    // it; an index that moved otherwise than by UNDO and REDO or new
    // commands (a recall empties the stack) leaves none known.
    const int index = stack->index();
    const int count = stack->count();
    if (act != GearAct::Undo && (index != gearIndex || count != gearCount)) {
        if (index > gearIndex && count == index) {
            while (!gearAtUndo.isEmpty() && gearAtUndo.lastKey() > gearIndex)
                gearAtUndo.erase(std::prev(gearAtUndo.end()));
        } else {
            gearAtUndo.clear();
        }
    } else if (act != GearAct::Undo && act != GearAct::Recall && gear.cells != before) {
        // Changed by no undo step: UNDO may not bring the earlier records
        // back as they were.
        for (GearRecord &record : gearAtUndo)
            record.unsure = true;
    }
    followUnseenGear(act, drawn, taken);
    gearAtUndo.insert(index, gear);
    gearIndex = index;
    gearCount = count;
}

bool RandomWalk::unseenGear(int id) const
{
    const auto from = gear.unseenFrom.constFind(slotOfId(id));
    return from != gear.unseenFrom.cend() && positionOfId(id) >= from.value();
}

void RandomWalk::followUnseenGear(GearAct act, const QMap<int, Cell> &drawn,
                                  const QSet<Cell> &taken)
{
    if (gear.unseenFrom.isEmpty())
        return;
    switch (act) {
    case GearAct::ClearAll:
        gear.unseenFrom.clear();
        return;
    case GearAct::ClearPath:
        gear.unseenGoneColumns.insert(gearColumn);
        break;
    case GearAct::Shift:
        // Where paths swapped take unseen gear is not known: the cells
        // given up before no longer say where none is.
        gear.unseenGone.clear();
        gear.unseenGoneColumns.clear();
        break;
    case GearAct::Edit:
    case GearAct::Hardware:
        // Held gear gives its cell up to a device the user puts there.
        gear.unseenGone += taken;
        break;
    default:
        break;
    }
    QSet<Cell> recorded;
    for (const Cell &cell : qAsConst(gear.cells))
        recorded.insert(cell);
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        const Cell cell = it.value();
        if (!gear.cells.contains(it.key()) && unseenGear(it.key()) && !recorded.contains(cell)
            && !gear.unseenGone.contains(cell) && !gear.unseenGoneColumns.contains(cell.second))
            gear.cells.insert(it.key(), cell);
    }
}

bool RandomWalk::unitsWithOwnModels() const
{
    for (const SimUnit *sim : {&zo, &orbik}) {
        const int slot = slotOf(*sim);
        if (slot == 0 || window->getUnitList()->list().at(slot - 1)->getNumIO() != sim->ioCount())
            return false;
    }
    return true;
}

QString RandomWalk::gearProblem()
{
    if (!unitsWithOwnModels())
        return {};
    const QMap<Cell, int> drawn = inverted(gearDrawn);
    if (gear.unsure) {
        // The moment the table shows all the routing holds: the record
        // starts again from it.
        gear.cells = gearDrawn;
        gear.unsure = false;
        // Gear held for positions a slot's model lacks now is not drawn:
        // the table cannot tell it.
        gear.unseenFrom.clear();
        gear.unseenGone.clear();
        gear.unseenGoneColumns.clear();
        const QVector<Unit *> &units = window->getUnitList()->list();
        for (int slot = 1; slot <= units.size(); ++slot) {
            const Unit *unit = units.at(slot - 1);
            const int shown = unit->isEnabled() ? unit->getNumIO() : 0;
            if (shown < DEVICES_PER_UNIT)
                gear.unseenFrom.insert(slot, shown);
        }
        gearAtUndo.insert(window->undoStack()->index(), gear);
        return {};
    }
    // A slot in the system with its own model draws every position it has.
    for (auto it = gear.unseenFrom.begin(); it != gear.unseenFrom.end();) {
        const Unit *unit = window->getUnitList()->list().at(it.key() - 1);
        if (unit->isEnabled())
            it.value() = qMax(it.value(), unit->getNumIO());
        it = it.value() >= DEVICES_PER_UNIT ? gear.unseenFrom.erase(it) : std::next(it);
    }
    QStringList missing;
    QStringList besides;
    for (auto it = gear.cells.cbegin(); it != gear.cells.cend(); ++it) {
        const Unit *unit = device(it.key())->parentUnit();
        if (positionOfId(it.key()) < unit->getNumIO() && drawn.value(it.value(), -1) != it.key())
            missing << QStringLiteral("%1 at %2")
                           .arg(gearText(it.key()),
                                describeCell(it.value().first, it.value().second));
    }
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        if (gear.cells.value(it.value(), Cell(-1, -1)) != it.key())
            besides << QStringLiteral("%1 at %2")
                           .arg(gearText(it.value()), describeCell(it.key().first, it.key().second));
    }
    if (missing.isEmpty() && besides.isEmpty())
        return {};
    return QStringLiteral("with every unit connected with its own model the table does not draw "
                          "the routing's gear: missing [%1], drawn besides [%2]")
        .arg(missing.join("; "), besides.join("; "));
}

// The random walk's steps across the window's life and under it: the program
// closed and started again, units that come back with a state of their own,
// undo and redo right after a switch or a setup change, units of other
// models swapped while front jacks are engaged, and a slot's unit that comes
// back as another model (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include <QtTest>

#include "filedialoganswerer.h"
#include "promptanswerer.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/filefunctions.h"
#include "link/unit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using namespace randomwalk;

QString RandomWalk::giveOwnState(SimUnit &sim)
{
    // The channels the unit takes 48 V on: its inputs and its front jacks.
    const int io = sim.ioCount();
    QVector<int> fronts{17};
    if (io == 32)
        fronts = {33, 34};
    else if (io >= 64)
        fronts = {97, 98};
    QMap<int, int> routes;
    for (int i = randomInt(4); i > 0; --i)
        routes.insert(1 + randomInt(io), 1 + randomInt(io));
    QSet<int> phantom;
    for (int i = randomInt(3); i > 0; --i)
        phantom.insert(1 + randomInt(io));
    if (randomInt(2) == 0)
        phantom.insert(pick(fronts));
    const bool frontInputs = randomInt(2) == 0;
    const bool frontOutputs = randomInt(2) == 0;
    const bool master = randomInt(2) == 0;
    sim.setHeldState(routes, phantom, frontInputs, frontOutputs, master);

    QStringList pairs;
    for (auto it = routes.cbegin(); it != routes.cend(); ++it)
        pairs << QStringLiteral("%1<%2").arg(it.key()).arg(it.value());
    QList<int> channels = phantom.values();
    std::sort(channels.begin(), channels.end());
    QStringList powered;
    for (int channel : channels)
        powered << QString::number(channel);
    return QStringLiteral("%1 holds routes %2, 48V %3, front in %4 out %5, master %6")
        .arg(sim.serialNumber(), pairs.join(' '), powered.join(','), onOff(frontInputs),
             onOff(frontOutputs), onOff(master));
}

// The window closed as a user closes it (SAVE or DON'T SAVE when the routing
// has changed) and the program started again, with the units plugged in as
// they are; now and then one was used elsewhere meanwhile. Each unit comes
// back in its slot. With a unit unplugged whose slot keeps its model, half
// the time the table is first saved as the default routing and every unit
// is plugged in while the program is closed: the start draws the table as
// it was saved. A unit given as `changed` is replaced while the program is
// closed by a unit of `model` I/O under its serial number.
QString RandomWalk::restart(SimUnit *changed, int model)
{
    // Where a slot keeps another model than its unit's (chosen while the
    // unit was away, or recalled), the unit coming back takes out what its
    // model lacks: the table cannot come back as saved.
    QVector<SimUnit *> away;
    bool ownModels = true;
    for (SimUnit *sim : {&zo, &orbik}) {
        if (!sim->isPlugged()) {
            away << sim;
            ownModels = ownModels && awayModel.value(sim) == sim->ioCount();
        }
    }
    const bool savedAway = !away.isEmpty() && randomInt(2) == 0 && ownModels && !changed;
    doing.clear();
    if (savedAway) {
        const QString problem = saveRouting(kRoutingNames.last(), true);
        if (!problem.isEmpty())
            return problem;
        if (!saved.contains(kRoutingNames.last()))
            saved << kRoutingNames.last();
        doing += QStringLiteral(", ");
    }
    doing += QStringLiteral("close the program");
    // Only the close's: the start's prompts are answered by openWindow().
    auto answerer = std::make_unique<PromptAnswerer>(QList<PromptAnswerer::Answer>{});
    QStringList titles;
    std::unique_ptr<FileDialogAnswerer> names;
    QString savedAs;
    bool save = false;
    if (window->hasSomethingToWrite()) {
        save = randomInt(2) == 0;
        titles << "SAVE ACTIVATE ROUTING";
        answerer->enqueue(save ? PromptAnswerer::ClickYes : PromptAnswerer::ClickNo);
        doing += save ? QStringLiteral(", SAVE") : QStringLiteral(", DON'T SAVE");
        if (save && window->currentRoutingName.isEmpty()) {
            // No routing of its own yet: SAVE asks for a name.
            savedAs = pick(kRoutingNames.toVector());
            names = std::make_unique<FileDialogAnswerer>(
                QStringList{getAbsoluteFilePath(savedAs, ROUTINGS)});
            doing += QStringLiteral(" as %1").arg(savedAs);
        } else if (save) {
            doing += QStringLiteral(" (%1)").arg(window->currentRoutingName);
        }
    }
    // The table as it is closed, and what it is drawn from: a routing saved
    // now comes back so.
    const SavedTable table = tableNow();
    const QString savedName = savedAs.isEmpty() ? window->currentRoutingName : savedAs;
    if (!window->close())
        return QStringLiteral("the window did not close");
    QString problem = answered(*answerer, titles);
    if (names && names->unexpected() > 0)
        problem = QStringLiteral("an unexpected file dialog");
    answerer.reset();
    names.reset();
    if (!problem.isEmpty())
        return problem;
    if (!savedAs.isEmpty() && !saved.contains(savedAs))
        saved << savedAs;
    if (save) {
        savedTables.insert(savedName, table);
        savedGear.insert(savedName, gear);
    }

    timeouts.reset();
    connections.reset();
    window.reset();
    QVector<SimUnit *> plugged;
    for (SimUnit *sim : {&zo, &orbik}) {
        if (sim->isPlugged())
            plugged << sim;
    }
    if (!plugged.isEmpty() && randomInt(3) == 0) {
        // Used on another computer while the program was closed.
        doing += QStringLiteral(", %1").arg(giveOwnState(*pick(plugged)));
    }
    if (changed) {
        changed->unplug();
        if (!changed->becomeModel(model) || !changed->plug())
            return QStringLiteral("%1 could not come back as a %2-I/O unit")
                .arg(changed->serialNumber())
                .arg(model);
        doing += QStringLiteral(", a %1-I/O unit with serial number %2 in its place, %3")
                     .arg(model)
                     .arg(changed->serialNumber(), giveOwnState(*changed));
    }
    for (SimUnit *sim : savedAway ? away : QVector<SimUnit *>()) {
        if (!sim->plug())
            return QStringLiteral("%1 could not be plugged in").arg(sim->serialNumber());
        doing += QStringLiteral(", plug %1 in").arg(sim->serialNumber());
    }
    updatePorts();
    doing += QStringLiteral(", start it again");
    const QMap<const SimUnit *, int> places = lastSlot;
    // An unplugged unit's slot starts with the model the unit order
    // remembers, else the store's; the start's recall of the default
    // routing, where there is one, reads its file.
    followStartModels();
    const QString opened = openWindow();
    if (!opened.isEmpty())
        return opened;
    if (saved.contains(kRoutingNames.last())) {
        followFileModels(modelsIn(getAbsoluteFilePath(kRoutingNames.last(), ROUTINGS)));
        followGear(GearAct::Recall, kRoutingNames.last());
    } else {
        // What a start without a default routing draws is not the walk's to
        // know.
        gear.unsure = true;
        followGear(GearAct::Units);
    }
    for (const SimUnit *sim : {&zo, &orbik}) {
        if (sim->isPlugged() && slotOf(*sim) != places.value(sim))
            return QStringLiteral("%1 came back in slot %2, not %3")
                .arg(sim->serialNumber())
                .arg(slotOf(*sim))
                .arg(places.value(sim));
    }
    // The program recalls its default routing as it starts; one saved with
    // a unit away is drawn from all it was saved with once the unit is back.
    return shownAsSaved(kRoutingNames.last(), QStringLiteral("the start with"), savedAway);
}

// A unit unplugged, used on another computer (it keeps the state it was
// given there), and plugged in here again.
QString RandomWalk::elsewhere()
{
    const QVector<SimUnit *> in = simsInSlots();
    if (in.isEmpty())
        return QStringLiteral("-");
    SimUnit &sim = *pick(in);
    doing = QStringLiteral("unplug unit %1 (%2)").arg(slotOf(sim)).arg(sim.serialNumber());
    const QString problem = unplugUnit(sim);
    if (!problem.isEmpty())
        return problem;
    doing += QStringLiteral(", elsewhere %1, plug it in again").arg(giveOwnState(sim));
    return plugUnitIn(sim);
}

// A slot's unit replaced by a unit of another model under its serial
// number, with a state of its own: mostly a smaller one, and mostly the
// unit's own model again where it was replaced before. Its gear on
// positions the new unit lacks is held, not drawn, and drawn again when a
// unit that has them comes back. The swap is done with the program running
// (unplugged, plugged in), or while it is closed, now and then after the
// table was saved as the default routing, which the start recalls. Unit
// 1's pass stays as the multi-unit setup showed it: every pass the walk
// chooses lies on positions each model has.
QString RandomWalk::otherModel()
{
    const QVector<SimUnit *> in = simsInSlots();
    if (in.isEmpty())
        return QStringLiteral("-");
    SimUnit &sim = *pick(in);
    const int own = &sim == &zo ? 96 : 32;
    QVector<int> models{16, 32, 64, 96};
    models.removeAll(sim.ioCount());
    QVector<int> smaller;
    for (int m : qAsConst(models)) {
        if (m < sim.ioCount())
            smaller << m;
    }
    int model = pick(models);
    if (sim.ioCount() != own && randomInt(4) != 0)
        model = own;
    else if (!smaller.isEmpty() && randomInt(4) != 0)
        model = pick(smaller);
    const int how = randomInt(3);
    if (how > 0) {
        QString savedFirst;
        if (how == 2) {
            const QString problem = saveRouting(kRoutingNames.last(), false);
            if (!problem.isEmpty())
                return problem;
            savedFirst = doing + QStringLiteral(", ");
        }
        const QString problem = restart(&sim, model);
        doing.prepend(savedFirst);
        return problem;
    }
    const int slot = slotOf(sim);
    Unit *first = window->getUnitList()->list().at(0);
    const QString passBefore = first->passName();
    doing = QStringLiteral("unplug unit %1 (%2, %3 I/O)")
                .arg(slot)
                .arg(sim.serialNumber())
                .arg(sim.ioCount());
    const QString problem = unplugUnit(sim);
    if (!problem.isEmpty())
        return problem;
    if (!sim.becomeModel(model))
        return QStringLiteral("unit %1 could not become a %2-I/O unit").arg(slot).arg(model);
    doing += QStringLiteral(", a %1-I/O unit with its serial number plugged in instead, %2")
                 .arg(model)
                 .arg(giveOwnState(sim));
    const QString plugged = plugUnitIn(sim);
    // A pass a file without model lines gave the slot (its row read on the
    // list of the model there then) may lie on positions another model
    // lacks.
    const bool walksPass =
        kPasses.contains(passBefore) || passBefore == QLatin1String("INDEPENDENT");
    if (!plugged.isEmpty() || first->passName() == passBefore || !walksPass)
        return plugged;
    return QStringLiteral("unit 1's pass %1 reads %2 after the change")
        .arg(passBefore, first->passName());
}

// A front switch or a hardware setup change (locks), then one to three
// clicks on UNDO or REDO, each where there is something to take back or do
// again.
QString RandomWalk::switchUndo()
{
    const QString problem = randomInt(2) == 0 ? front() : hardwareLock();
    if (!problem.isEmpty())
        return problem;
    QUndoStack *stack = window->undoStack();
    QStringList clicks;
    for (int i = 1 + randomInt(3); i > 0; --i) {
        const bool undo = randomInt(2) == 0;
        if (undo ? !stack->canUndo() : !stack->canRedo())
            continue;
        clicks << QStringLiteral("%1 \"%2\"")
                      .arg(undo ? QStringLiteral("UNDO") : QStringLiteral("REDO"),
                           undo ? stack->undoText() : stack->redoText());
        bool refused = false;
        const QString problem = clickUndoOrRedo(undo, refused);
        if (refused)
            clicks.last() += QStringLiteral(" (refused, CLOSE)");
        if (!problem.isEmpty()) {
            doing += QStringLiteral(", then ") + clicks.join(", ");
            return problem;
        }
    }
    doing += clicks.isEmpty() ? QStringLiteral(", nothing to undo")
                              : QStringLiteral(", then ") + clicks.join(", ");
    return {};
}

// FRONT INPUTS and FRONT OUTPUTS switched on (mostly) where they are off,
// then the two units swapped in the multi-unit setup: each model has its
// front jacks elsewhere (positions 1 and 2 on 64 and 96 I/O, 31 and 32 on
// 32, 16 on 16).
QString RandomWalk::frontSwap()
{
    if (!zo.isPlugged() || !orbik.isPlugged() || slotOf(zo) + slotOf(orbik) != 3)
        return QStringLiteral("-");
    Ui_MainWindow *ui = window->getUI();
    QStringList switched;
    for (QCheckBox *box : {ui->frontInputsCheckBox, ui->frontOutputsCheckBox}) {
        if (!box->isChecked() && randomInt(3) != 0) {
            box->click();
            switched << (box == ui->frontInputsCheckBox ? QStringLiteral("FRONT INPUTS on")
                                                        : QStringLiteral("FRONT OUTPUTS on"));
        }
    }
    followGear(GearAct::Hardware);
    const QString problem = unitSetup();
    switched << doing;
    doing = switched.join(", ");
    return problem;
}

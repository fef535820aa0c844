// The random walk's files read as an older program's or another studio's
// would be: a routing or a hardware list whose model lines are removed or
// name other models than the slots hold, and the model each slot must keep
// through such a read and through a start (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include "promptanswerer.h"

#include "app/mainwindow.h"
#include "kit/filefunctions.h"
#include "link/unit.h"

#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>

using namespace randomwalk;

namespace {
QString modelKey(int slot)
{
    return QStringLiteral("Units/%1/numIO").arg(slot);
}

QString modelText(int model)
{
    return model == 0 ? QStringLiteral("no model") : QStringLiteral("%1 I/O").arg(model);
}

// Row `index` of the pass list of a `from` model in slot `slot`, as the row
// of the same pass in the list of a `to` model; -1 where it has none. A
// file saved with another unit in the slot stores its pass so.
int passRowOn(int slot, int index, int from, int to)
{
    Unit fromUnit;
    fromUnit.setNumber(slot);
    fromUnit.setNumIO(from);
    const QStringList fromRows = fromUnit.passNames();
    if (index < 0 || index >= fromRows.size())
        return -1;
    Unit toUnit;
    toUnit.setNumber(slot);
    toUnit.setNumIO(to);
    return toUnit.passNames().indexOf(fromRows.at(index));
}
} // namespace

QMap<int, int> RandomWalk::modelsIn(QSettings &file)
{
    QMap<int, int> models;
    for (int slot = 1; slot <= UNITS_NUMBER; ++slot) {
        if (file.contains(modelKey(slot)))
            models.insert(slot, file.value(modelKey(slot)).toInt());
    }
    return models;
}

QMap<int, int> RandomWalk::modelsIn(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    return modelsIn(file);
}

QString RandomWalk::editModels(const QString &path)
{
    // Half the reads take the file as the program wrote it.
    const int kind = int(fileRng.bounded(6));
    if (kind < 3)
        return {};
    QSettings file(path, QSettings::IniFormat);
    if (kind == 3) {
        // An older program's file: no model lines at all.
        for (int slot = 1; slot <= UNITS_NUMBER; ++slot)
            file.remove(modelKey(slot));
        file.sync();
        return QStringLiteral("the file's model lines removed");
    }
    // The slot of an unplugged unit, else one of the units' at random, and
    // now and then a slot no unit is remembered for.
    QVector<int> chosen;
    for (const SimUnit *sim : {&zo, &orbik}) {
        if (!sim->isPlugged())
            chosen << lastSlot.value(sim);
    }
    if (chosen.isEmpty() || fileRng.bounded(3) == 0)
        chosen << 1 + int(fileRng.bounded(2));
    if (fileRng.bounded(4) == 0)
        chosen << 3 + int(fileRng.bounded(quint32(UNITS_NUMBER - 2)));
    QStringList done;
    QSet<int> edited;
    const QVector<Unit *> &units = window->getUnitList()->list();
    for (int slot : qAsConst(chosen)) {
        if (edited.contains(slot))
            continue;
        edited.insert(slot);
        if (kind == 4) {
            file.remove(modelKey(slot));
            done << QStringLiteral("slot %1's model line removed").arg(slot);
            continue;
        }
        // A model other than the slot's and the file's, with the slot's pass
        // stored as a row of that model's list.
        const int own = units.at(slot - 1)->getNumIO();
        const int stored = file.value(modelKey(slot), own).toInt();
        QVector<int> models{16, 32, 64, 96};
        if (slot > 1)
            models << 0;
        models.removeAll(own);
        models.removeAll(stored);
        const int model = models.at(int(fileRng.bounded(quint32(models.size()))));
        const QString passKey = QStringLiteral("Units/%1/sendPassIndex").arg(slot);
        const int pass = passRowOn(slot, file.value(passKey, 0).toInt(), stored, model);
        if (pass < 0)
            continue;
        file.setValue(modelKey(slot), model);
        file.setValue(passKey, pass);
        done << QStringLiteral("slot %1 stored as %2").arg(slot).arg(modelText(model));
    }
    file.sync();
    if (done.isEmpty())
        return {};
    return QStringLiteral("the file edited: %1").arg(done.join(", "));
}

void RandomWalk::followFileModels(const QMap<int, int> &models)
{
    // A slot whose unit the walk knows keeps its model; one whose unit's
    // model is unknown stays unknown: a file's line is no unit's report.
    for (auto it = freeModels.begin(); it != freeModels.end(); ++it) {
        if (models.contains(it.key()))
            it.value() = models.value(it.key());
    }
}

void RandomWalk::followStartModels()
{
    for (const SimUnit *sim : {&zo, &orbik}) {
        // An older store's unit order holds no model of a unit that has not
        // connected since: the store's model line is only what the program
        // once believed, so the slot's model is unknown until the unit
        // reports it.
        if (!sim->isPlugged() && !modelInOrder.contains(sim))
            awayModel.remove(sim);
    }
}

void RandomWalk::followSetupRows(const QWidget &dialog)
{
    for (auto it = freeModels.begin(); it != freeModels.end(); ++it) {
        const auto *model =
            dialog.findChild<QPushButton *>(QStringLiteral("modelButton%1").arg(it.key()));
        if (model && !model->isEnabled())
            it.value() = 0;
    }
}

QString RandomWalk::slotModelsProblem() const
{
    QStringList problems;
    const QVector<Unit *> &units = window->getUnitList()->list();
    for (const SimUnit *sim : {&zo, &orbik}) {
        const int slot = lastSlot.value(sim);
        if (sim->isPlugged() || !awayModel.contains(sim) || slot < 1)
            continue;
        const int shown = units.at(slot - 1)->getNumIO();
        if (shown != awayModel.value(sim))
            problems << QStringLiteral(
                            "slot %1, whose unit %2 is away, has %3, not the %4 it keeps")
                            .arg(slot)
                            .arg(sim->serialNumber(), modelText(shown),
                                 modelText(awayModel.value(sim)));
    }
    for (auto it = freeModels.cbegin(); it != freeModels.cend(); ++it) {
        const int shown = units.at(it.key() - 1)->getNumIO();
        if (shown != it.value())
            problems << QStringLiteral("slot %1, with no unit, has %2, not the %3 the files "
                                       "gave it")
                            .arg(it.key())
                            .arg(modelText(shown), modelText(it.value()));
    }
    return problems.join('\n');
}

QString RandomWalk::olderProgramsRun(QSettings &store)
{
    if (!zo.plug() || !orbik.plug())
        return QStringLiteral("the simulated units could not be plugged in");
    updatePorts();
    QString problem = openWindow();
    if (problem.isEmpty())
        problem = describeGear(store);
    QStringList done;
    for (int i = 0; i < 4 && problem.isEmpty(); ++i) {
        problem = place();
        done << doing;
        if (problem == QStringLiteral("-"))
            problem.clear();
        if (problem.isEmpty())
            problem = settle();
        if (problem.isEmpty())
            followGear(GearAct::Edit);
    }
    if (problem.isEmpty())
        problem = saveRouting(kRoutingNames.last(), false);
    done << doing;
    ownStates += QStringLiteral(" (%1)").arg(done.join(", "));
    if (!problem.isEmpty())
        return QStringLiteral("the older program's run: %1").arg(problem);
    {
        PromptAnswerer answerer({});
        if (!window->close() || !answerer.titles().isEmpty())
            return QStringLiteral("the older program's run did not close as it was");
    }
    timeouts.reset();
    connections.reset();
    window.reset();
    zo.unplug();
    orbik.unplug();
    // What an older program left: no model lines anywhere, a unit order
    // without the units' models.
    store.sync();
    for (int slot = 1; slot <= UNITS_NUMBER; ++slot)
        store.remove(modelKey(slot));
    store.remove(QStringLiteral("Serials/unitTypes"));
    store.remove(QStringLiteral("Serials/firmwares"));
    store.sync();
    QSettings file(getAbsoluteFilePath(kRoutingNames.last(), ROUTINGS), QSettings::IniFormat);
    for (int slot = 1; slot <= UNITS_NUMBER; ++slot)
        file.remove(modelKey(slot));
    file.sync();
    modelInOrder.clear();
    return {};
}

// The random walk's steps on routings, units and setups: saves and recalls
// (by the routings list and the quick strips), the multi-unit setup, the
// front switches and the preferences, plugs, sleep and reboots, and the
// hardware setup's locks, pairs, 48 V permissions and imported lists
// (randomwalk.h).

#include "randomwalk.h"
#include "randomwalk_p.h"

#include <QtTest>

#include "expanderwait.h"
#include "filedialoganswerer.h"
#include "hardwaresetupdriver.h"
#include "promptanswerer.h"
#include "testwait.h"
#include "unitrowdrop.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "expander/vnsetupmenu.h"
#include "kit/button48v.h"
#include "kit/filefunctions.h"
#include "kit/mylistwidget.h"
#include "link/dispatcher.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

using namespace randomwalk;

namespace {
// The other processes that have `path` open. A program elsewhere on the
// machine whose port list still names a device path that the system has
// since given to a simulated unit (its own simulator gone) takes that unit
// for its own: its link holds the port, so the window's scan cannot open it.
QStringList otherProcessesHolding(const QString &path)
{
    QStringList holders;
    const QString own = QString::number(QCoreApplication::applicationPid());
    const QStringList pids =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric || pid == own)
            continue;
        const QFileInfoList fds =
            QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &fd : fds) {
            if (fd.symLinkTarget() != path)
                continue;
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            const QString name = comm.open(QIODevice::ReadOnly)
                                     ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                     : QString();
            holders << QStringLiteral("%1 (pid %2)").arg(name, pid);
            break;
        }
    }
    return holders;
}

// The 48 V channels a unit ("SP") or an expander ("SM") holds as a recall
// starts, and the frames it had received by then.
struct PhantomHeld
{
    const SimDevice *device;
    QString command;
    std::function<QSet<int>()> channels; // what it holds now
    QSet<int> before;
    int frames;
};

PhantomHeld phantomHeld(const SimDevice &device, const QString &command,
                        const std::function<QSet<int>()> &channels)
{
    return {&device, command, channels, channels(), device.frameTexts().size()};
}

// A channel that holds 48 V before and after a recall is not switched off
// on the way: the supply would drop and come back under a live microphone.
QString phantomDropped(const PhantomHeld &held)
{
    const QStringList frames = held.device->frameTexts().mid(held.frames);
    QStringList dropped;
    const QSet<int> kept = QSet<int>(held.before).intersect(held.channels());
    for (int channel : kept) {
        const QString off = QStringLiteral("%1,%2,0").arg(held.command).arg(channel);
        if (frames.contains(off))
            dropped << off;
    }
    if (dropped.isEmpty())
        return {};
    dropped.sort();
    return QStringLiteral("%1 holds 48 V on the same channels before and after the recall, but "
                          "was sent %2 in between (%3)")
        .arg(held.device->serialNumber(), dropped.join(' '), frames.join(' '));
}

// No route joins an input of a unit of `ioCount` I/O to gear while the
// input's rear channel still holds 48 V that the same step then switches
// off: the gear would meet phantom power until the off arrives. `frames`
// are the step's, `powered` the channels on as it began.
QString routedWhilePowered(const SimUnit &unit, const QStringList &frames, QSet<int> powered)
{
    for (int i = 0; i < frames.size(); ++i) {
        const QStringList parts = frames.at(i).split(',');
        if (parts.size() == 3 && parts.at(0) == QLatin1String("SP")) {
            if (parts.at(2) == QLatin1String("1"))
                powered.insert(parts.at(1).toInt());
            else
                powered.remove(parts.at(1).toInt());
            continue;
        }
        if (parts.size() != 4 || parts.at(0) != QLatin1String("SR")
            || parts.at(3) != QLatin1String("1"))
            continue;
        const int channel = phantomWireChannel(unit.ioCount(), parts.at(2).toInt());
        const QString off = QStringLiteral("SP,%1,0").arg(channel);
        if (powered.contains(channel) && frames.indexOf(off, i + 1) > i)
            return QStringLiteral("%1 was sent %2 while its input held 48 V, and %3 only after "
                                  "it (%4)")
                .arg(unit.serialNumber(), frames.at(i), off, frames.join(' '));
    }
    return {};
}

} // namespace

// The table saved as one of the walk's routings, as the user saves it:
// SAVE where it is the routing in use, else SAVE AS; a routing in use is
// EXPORTed first. None of it changes the table, the units or the undo
// steps, and the routing saved comes back as it was saved.
QString RandomWalk::save()
{
    const QString name = pick(kRoutingNames.toVector());
    const QString problem = saveRouting(name, false);
    if (!problem.isEmpty() || checkRng.bounded(3) != 0)
        return problem;
    // Now and then recalled at once: it comes back as it was saved.
    doing += QStringLiteral(", recall %1").arg(name);
    return recallAnswered(name, [this, name] { window->loadRoutingFromName(name); });
}

QString RandomWalk::saveRouting(const QString &name, bool unitsBack)
{
    const Look before = lookNow();
    const SavedTable table = tableNow(unitsBack);
    const QString current = window->currentRoutingName;
    QStringList done;
    if (!current.isEmpty()) {
        const QString exported =
            files.filePath(QStringLiteral("export%1.tarsel").arg(stepList.size() + 1));
        FileDialogAnswerer names({exported});
        window->exportRoutings();
        done << QStringLiteral("EXPORT %1").arg(current);
        if (!QFileInfo::exists(exported) || names.unexpected() > 0)
            return QStringLiteral("%1 was not exported").arg(current);
    }
    PromptAnswerer answerer({});
    QStringList titles;
    if (name == current) {
        titles << QStringLiteral("OVERWRITE EXISTING ROUTINGS");
        answerer.enqueue(PromptAnswerer::ClickYes);
        done << QStringLiteral("SAVE (%1), PROCEED").arg(name);
        window->saveRoutingSlot();
    } else {
        done << QStringLiteral("save as %1").arg(name);
        FileDialogAnswerer names({getAbsoluteFilePath(name, ROUTINGS)});
        window->newRoutingSlot();
        if (names.unexpected() > 0)
            return QStringLiteral("an unexpected file dialog");
    }
    doing = done.join(", ");
    const QString prompts = answered(answerer, titles);
    if (!prompts.isEmpty())
        return prompts;
    if (window->hasSomethingToWrite() || window->currentRoutingName != name)
        return QStringLiteral("not saved");
    if (!saved.contains(name))
        saved << name;
    savedTables.insert(name, table);
    savedGear.insert(name, gear);
    return changedSince(before);
}

QString RandomWalk::recallAnswered(const QString &name, const std::function<void()> &recallIt)
{
    QListWidgetItem *item = nullptr;
    QListWidget *list = window->getUI()->topMenuList;
    for (int i = 0; i < list->count() && !item; ++i) {
        if (list->item(i)->text() == name)
            item = list->item(i);
    }
    if (!item)
        return QStringLiteral("%1 is not in the routings list").arg(name);
    const bool changed = window->hasSomethingToWrite();
    QStringList titles;
    PromptAnswerer answerer({});
    if (changed) {
        titles << "ROUTING CHANGED WARNING";
        answerer.enqueue(PromptAnswerer::ClickNo);
        doing += QStringLiteral(", DISCARD the changes");
    }
    // The stored labelling differs when the routing was saved with a front
    // jack engaged (the output then holds the position's lock): PROCEED.
    if (!window->compareRoutingsFromFile(item->data(Qt::UserRole).toString())) {
        titles << "STORED ROUTING WARNING";
        answerer.enqueue(PromptAnswerer::ClickYes);
        doing += QStringLiteral(", PROCEED with the stored labelling");
    }
    QVector<PhantomHeld> held;
    QVector<QPair<const SimUnit *, PhantomHeld>> unitsHeld;
    for (const SimUnit *sim : simsInSlots()) {
        held << phantomHeld(*sim, QStringLiteral("SP"), [sim] { return sim->phantomChannels(); });
        unitsHeld << qMakePair(sim, held.last());
    }
    if (vn.isPlugged())
        held << phantomHeld(vn, QStringLiteral("SM"), [this] { return vn.phantomChannels(); });
    // What the file and the store tell of the slots' models as it is read.
    const QMap<int, int> models = modelsIn(getAbsoluteFilePath(name, ROUTINGS));
    recallIt();
    followFileModels(models);
    followGear(GearAct::Recall, name);
    QString problem = answered(answerer, titles);
    // The recall brings back the passes the routing was saved with.
    currentPass = window->getUnitList()->list().at(0)->passName();
    if (problem.isEmpty())
        problem = shownAsSaved(name, QStringLiteral("the recall of"));
    if (problem.isEmpty())
        problem = settle(false);
    for (int i = 0; i < held.size() && problem.isEmpty(); ++i)
        problem = phantomDropped(held.at(i));
    for (int i = 0; i < unitsHeld.size() && problem.isEmpty(); ++i) {
        const PhantomHeld &unit = unitsHeld.at(i).second;
        problem = routedWhilePowered(*unitsHeld.at(i).first,
                                     unit.device->frameTexts().mid(unit.frames), unit.before);
    }
    return problem;
}

QString RandomWalk::recall()
{
    if (saved.isEmpty())
        return QStringLiteral("-");
    const QString name = pick(saved.toVector());
    doing = QStringLiteral("recall %1 from the routings list").arg(name);
    const QString edited = editModels(getAbsoluteFilePath(name, ROUTINGS));
    if (!edited.isEmpty())
        doing += QStringLiteral(" (%1)").arg(edited);
    return recallAnswered(name, [this, name] { window->loadRoutingFromName(name); });
}

QString RandomWalk::quickStrip()
{
    const int strip = randomInt(3);
    const QString name = kRoutingNames.at(strip);
    Ui_MainWindow *ui = window->getUI();
    QPushButton *button =
        QVector<QPushButton *>{ui->quickStripButton1, ui->quickStripButton2, ui->quickStripButton3}
            .at(strip);
    if (button->text() != name)
        return QStringLiteral("quick strip %1 shows %2, not %3")
            .arg(strip + 1)
            .arg(button->text(), name);
    doing = QStringLiteral("quick strip %1 (%2)").arg(strip + 1).arg(name);
    if (!saved.contains(name)) {
        // Nothing stored under the name: the click recalls nothing.
        doing += QStringLiteral(", not saved yet");
        PromptAnswerer answerer({});
        button->click();
        return answered(answerer, {});
    }
    const QString edited = editModels(getAbsoluteFilePath(name, ROUTINGS));
    if (!edited.isEmpty())
        doing += QStringLiteral(" (%1)").arg(edited);
    return recallAnswered(name, [button] { button->click(); });
}

// Also while a unit is unplugged: the SAVE keeps its place.
QString RandomWalk::pass()
{
    QStringList choices = kPasses;
    choices << QStringLiteral("INDEPENDENT");
    choices.removeAll(currentPass);
    // Slot 1 without a model (an away unit nothing told of) offers no pass.
    const QStringList offered = window->getUnitList()->list().at(0)->passNames();
    for (const QString &choice : QStringList(choices)) {
        if (!offered.contains(choice))
            choices.removeAll(choice);
    }
    if (choices.isEmpty())
        return QStringLiteral("-");
    const QString pass = pick(choices.toVector());
    doing = QStringLiteral("multi-unit setup: unit 1 pass %1, SAVE").arg(pass);
    return setPass(pass);
}

// The multi-unit setup, opened with its button: rows 1 and 2 show the serial
// numbers of the units whose places they are, plugged in or not. Then row 2
// dragged onto row 1 (the units change places, also one unplugged), another
// model chosen for the slot of an unplugged unit, or, with one unplugged,
// nothing changed; SAVE. An unplugged unit keeps its place and the model
// its slot shows: it comes back where the rows put it.
QString RandomWalk::unitSetup()
{
    enum class Change { Swap, Model, Nothing };
    SimUnit *absent = !zo.isPlugged() ? &zo : !orbik.isPlugged() ? &orbik : nullptr;
    const Change change =
        absent ? pick(QVector<Change>{Change::Swap, Change::Model, Change::Nothing}) : Change::Swap;
    const auto placeOf = [this](const SimUnit *sim) {
        return sim->isPlugged() ? slotOf(*sim) : lastSlot.value(sim);
    };
    if (change == Change::Swap && placeOf(&zo) + placeOf(&orbik) != 3)
        return QStringLiteral("-");
    const int absentSlot = absent ? lastSlot.value(absent) : 0;
    // The model is chosen where no unit is connected and the slot takes
    // part.
    if (change == Change::Model) {
        const Unit *unit = absentSlot >= 1 && absentSlot <= 2
                               ? window->getUnitList()->list().at(absentSlot - 1)
                               : nullptr;
        if (!unit || !unit->isEnabled() || !unit->getSerialNumber().isEmpty())
            return QStringLiteral("-");
    }
    const Look unchanged = change == Change::Nothing ? lookNow() : Look();
    window->multipleUnitSetup();
    auto *dialog = window->findChild<MultiunitDialog *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
        return QStringLiteral("the multi-unit setup did not open");
    int model = 0;
    if (change == Change::Swap) {
        doing = QStringLiteral("multi-unit setup: unit 2 dragged onto unit 1%1, SAVE")
                    .arg(absent ? QStringLiteral(" (%1 unplugged)").arg(absent->serialNumber())
                                : QString());
    } else if (change == Change::Nothing) {
        doing = QStringLiteral("multi-unit setup (%1 unplugged): SAVE").arg(absent->serialNumber());
    } else {
        QVector<int> models{16, 32, 64, 96};
        models.removeAll(window->getUnitList()->list().at(absentSlot - 1)->getNumIO());
        model = pick(models);
        doing = QStringLiteral("multi-unit setup: slot %1 (%2 unplugged) made a %3-I/O model, SAVE")
                    .arg(absentSlot)
                    .arg(absent->serialNumber())
                    .arg(model);
    }
    QStringList shown;
    QStringList places;
    for (int row = 1; row <= 2; ++row) {
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("serialLabel%1").arg(row));
        shown << (label ? label->text() : QStringLiteral("(no label)"));
        places << QString();
        for (const SimUnit *sim : {&zo, &orbik}) {
            if (placeOf(sim) == row)
                places.last() = sim->serialNumber();
        }
    }
    if (shown != places)
        return QStringLiteral("rows 1 and 2 of the multi-unit setup show the serial numbers [%1], "
                              "not [%2]")
            .arg(shown.join(", "), places.join(", "));
    if (change == Change::Swap && !dropUnitRow(*dialog, 2, 1))
        return QStringLiteral("the unit rows could not be swapped");
    if (change == Change::Model) {
        const int slot = absentSlot;
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("modelButton%1").arg(slot));
        if (!button)
            return QStringLiteral("slot %1 has no model button").arg(slot);
        button->click();
        auto *popup = dialog->findChild<QWidget *>(QStringLiteral("modelPopup%1").arg(slot));
        auto *list = popup ? popup->findChild<QListWidget *>() : nullptr;
        QListWidgetItem *item = nullptr;
        for (int i = 0; list && i < list->count() && !item; ++i) {
            if (list->item(i)->type() == QListWidgetItem::UserType + model)
                item = list->item(i);
        }
        QWidget *cell = item ? list->itemWidget(item) : nullptr;
        QPushButton *choose = cell ? cell->findChild<QPushButton *>() : nullptr;
        if (!choose || !popup->isVisible())
            return QStringLiteral("the models of slot %1 did not show").arg(slot);
        choose->click();
        awayModel[absent] = model;
        // SAVE has the unit order remember it for the unit.
        modelInOrder.insert(absent);
    }
    // Units whose slot changes are let go and found again in their new one;
    // an unplugged one comes back in its new place.
    const QPair<int, int> before = connectionCounts();
    QVector<SimUnit *> moving;
    if (change == Change::Swap) {
        for (SimUnit *sim : {&zo, &orbik}) {
            if (!sim->isPlugged()) {
                lastSlot[sim] = 3 - lastSlot.value(sim);
                continue;
            }
            moving << sim;
            sim->clearFrames();
        }
    }
    followSetupRows(*dialog);
    QSignalSpy accepted(dialog, &MultiunitDialog::accepted);
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    if (!QTest::qWaitFor([&] { return accepted.count() == 1 && dialog->isHidden(); }, waitMs(5000)))
        return QStringLiteral("the multi-unit setup did not save");
    const bool back = QTest::qWaitFor(
        [&] {
            for (const SimUnit *sim : qAsConst(moving)) {
                if (!connectedAgain(*sim, before))
                    return false;
            }
            return true;
        },
        waitMs(10000));
    if (!back)
        return QStringLiteral("the units did not connect in their new slots");
    if (!scannedAfterSetup())
        return QStringLiteral("the units were not looked for again after the multi-unit setup");
    rememberSlots();
    return change == Change::Nothing ? changedSince(unchanged) : QString();
}

QString RandomWalk::front()
{
    const bool inputs = randomInt(2) == 0;
    QCheckBox *box =
        inputs ? window->getUI()->frontInputsCheckBox : window->getUI()->frontOutputsCheckBox;
    doing = QStringLiteral("FRONT %1 %2")
                .arg(inputs ? QStringLiteral("INPUTS") : QStringLiteral("OUTPUTS"),
                     onOff(!box->isChecked()));
    box->click();
    return {};
}

QString RandomWalk::withPreferences(const std::function<QString(QWidget *)> &act)
{
    QString problem;
    QTimer::singleShot(0, window.get(), [&] {
        auto *dialog = window->findChild<PreferencesDialog *>();
        if (!dialog) {
            problem = QStringLiteral("the preferences did not open");
            return;
        }
        problem = act(dialog);
        if (!problem.isEmpty())
            dialog->reject();
    });
    PromptAnswerer answerer({});
    window->preferencesDialog();
    // SAVE gives the units their sleep time-out again, with no connection
    // behind it; none was being handled when the step began.
    timeouts->clear();
    connections->clear();
    if (problem.isEmpty())
        problem = answered(answerer, {});
    return problem;
}

// An entry of the FRONT I/O PREFERENCE chosen in its popup, then SAVE.
QString RandomWalk::frontPreference()
{
    return withPreferences([this](QWidget *dialog) -> QString {
        auto *button = dialog->findChild<QPushButton *>("frontIOButton");
        auto *list = dialog->findChild<QListWidget *>("frontIOButtonList");
        if (!button || !list || list->count() == 0)
            return QStringLiteral("the preferences have no FRONT I/O PREFERENCE");
        QListWidgetItem *item = list->item(randomInt(list->count()));
        doing = QStringLiteral("preferences: FRONT I/O PREFERENCE %1, SAVE").arg(item->text());
        button->click();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
        dialog->findChild<QPushButton *>("saveBtn_2")->click();
        return {};
    });
}

// The MASTER 48V PHANTOM POWER, the 48V RECALL or the IGNORE VN CONNECTIONS
// switch of the CUSTOMIZE tab, then SAVE. The expander, plugged in, is let
// go of or connected again before the step ends.
QString RandomWalk::preference()
{
    // MASTER 48V half the time.
    static const QVector<QPair<QString, QString>> switches{
        {QStringLiteral("master48v"), QStringLiteral("MASTER 48V PHANTOM POWER")},
        {QStringLiteral("master48v"), QStringLiteral("MASTER 48V PHANTOM POWER")},
        {QStringLiteral("recall48v"), QStringLiteral("ALLOW 48V RECALL")},
        {QStringLiteral("dissableVN"), QStringLiteral("IGNORE VN CONNECTIONS")},
    };
    // IGNORE VN CONNECTIONS half the time while the expander setup shows a
    // channel feeding an input the screen gives 48 V: that 48 V must go.
    const bool feedsPowered =
        vn.isPlugged() && !expandersIgnored()
        && !expanderChannelsOn(*window, shownExpanderFeeds(*window, nullptr), vn.serialNumber())
                .isEmpty();
    const QPair<QString, QString> chosen =
        feedsPowered && randomInt(2) == 0 ? switches.last() : pick(switches);
    const QString problem = withPreferences([this, chosen](QWidget *dialog) -> QString {
        auto *tab = dialog->findChild<QRadioButton *>("customizeTab");
        auto *box = dialog->findChild<QCheckBox *>(chosen.first);
        if (!tab || !box)
            return QStringLiteral("the preferences have no %1 switch").arg(chosen.first);
        tab->click();
        doing =
            QStringLiteral("preferences: %1 %2, SAVE").arg(chosen.second, onOff(!box->isChecked()));
        box->click();
        dialog->findChild<QPushButton *>("saveBtn_2")->click();
        return {};
    });
    if (!problem.isEmpty() || chosen.first != QLatin1String("dissableVN") || !vn.isPlugged())
        return problem;
    if (!expandersIgnored())
        return expanderConnected();
    VNSetupMenu *menu = window->getVnSetupMenu();
    if (!QTest::qWaitFor([&] { return expanderBank(menu, vn.serialNumber()) < 0; }, waitMs(10000)))
        return QStringLiteral("the expander setup still shows the ignored %1")
            .arg(vn.serialNumber());
    return {};
}

QString RandomWalk::unplugUnit(SimUnit &sim)
{
    const int slot = slotOf(sim);
    if (slot == 0)
        return QStringLiteral("%1 is in no slot").arg(sim.serialNumber());
    lastSlot[&sim] = slot;
    awayModel[&sim] = sim.ioCount();
    const Unit *unit = window->getUnitList()->list().at(slot - 1);
    const QPair<int, int> before = connectionCounts();
    sim.unplug();
    updatePorts();
    // Gone from its slot, and the window has handled the departure.
    if (!QTest::qWaitFor(
            [&] { return unit->getSerialNumber().isEmpty() && connectionsHandled(before); },
            waitMs(10000)))
        return QStringLiteral("unit %1 is still in its slot").arg(slot);
    return {};
}

bool RandomWalk::connectedAgain(const SimUnit &sim, const QPair<int, int> &before) const
{
    // In a slot, sent its whole state (it ends with the front outputs), and
    // the window has handled every report of the connection.
    const QStringList frames = sim.frameTexts();
    const int clear = frames.indexOf("SF");
    return slotOf(sim) > 0 && clear >= 0
           && frames.indexOf(QRegularExpression("SO,[01]"), clear) > clear
           && connectionsHandled(before);
}

QString RandomWalk::plugUnitIn(SimUnit &sim)
{
    const int slot = lastSlot.value(&sim);
    const QPair<int, int> before = connectionCounts();
    sim.clearFrames();
    // A unit keeps its 48 V while away.
    const QSet<int> powered = sim.phantomChannels();
    if (!sim.plug())
        return QStringLiteral("unit %1 could not be plugged in").arg(slot);
    updatePorts();
    if (!QTest::qWaitFor([&] { return connectedAgain(sim, before); }, waitMs(10000))) {
        const QStringList holders = otherProcessesHolding(sim.devicePath());
        return QStringLiteral("unit %1 did not connect again (frames %2)%3")
            .arg(slot)
            .arg(sim.frameTexts().join(' '), holders.isEmpty()
                                                 ? QString()
                                                 : QStringLiteral("; %1 is also open in %2")
                                                       .arg(sim.devicePath(), holders.join(", ")));
    }
    // A unit keeps its place while away, also through a multi-unit SAVE.
    if (slotOf(sim) != slot)
        return QStringLiteral("unit %1 came back in slot %2").arg(slot).arg(slotOf(sim));
    awayModel.remove(&sim);
    modelInOrder.insert(&sim);
    return routedWhilePowered(sim, sim.frameTexts(), powered);
}

QString RandomWalk::plug(bool stayOut)
{
    SimUnit &sim = randomInt(2) == 0 ? zo : orbik;
    if (!sim.isPlugged()) {
        doing = QStringLiteral("plug unit %1 (%2) in again")
                    .arg(lastSlot.value(&sim))
                    .arg(sim.serialNumber());
        return plugUnitIn(sim);
    }
    const int slot = slotOf(sim);
    doing = stayOut ? QStringLiteral("unplug unit %1 (%2)").arg(slot).arg(sim.serialNumber())
                    : QStringLiteral("unplug unit %1 (%2) and plug it in again")
                          .arg(slot)
                          .arg(sim.serialNumber());
    // The walk's last check left everything settled.
    const Look before = lookNow();
    QString problem = unplugUnit(sim);
    // A slot whose unit is away may read another model (its front jacks
    // elsewhere): cells may be labelled anew, but none is emptied or filled.
    const QStringList racks = drawnRacks(*window);
    if (problem.isEmpty() && racks != before.racks)
        problem = QStringLiteral("the table drew [%1] before the unit left, now [%2]")
                      .arg(before.racks.join("; "), racks.join("; "));
    if (!problem.isEmpty() || stayOut)
        return problem;
    problem = plugUnitIn(sim);
    if (!problem.isEmpty() || slotOf(sim) != slot)
        return problem;
    return changedSince(before);
}

// The sleep button: the units sleep, or wake and get their state again,
// as the sleep box shows them now.
QString RandomWalk::sleep()
{
    Ui_MainWindow *ui = window->getUI();
    if (!ui->sleepButton->isVisible())
        return QStringLiteral("-");
    // The box shows what a unit that can sleep (64 or 96 I/O) last reported
    // (its poll comes every 2.5 s): the click acts on what it shows, so the
    // step waits until it shows the units as they are, as a user would look
    // at it. Two such units apart (one just rebooted) leave nothing to show.
    QVector<const SimUnit *> sleepers;
    for (const SimUnit *sim : simsInSlots()) {
        if (sim->ioCount() >= 64)
            sleepers << sim;
    }
    if (sleepers.size() == 2 && sleepers.first()->isAwake() != sleepers.last()->isAwake())
        return QStringLiteral("-");
    if (!sleepers.isEmpty()
        && !QTest::qWaitFor(
            [&] { return ui->sleepCheckBox->isChecked() == sleepers.first()->isAwake(); },
            waitMs(8000)))
        return QStringLiteral("the sleep box does not show the unit %1")
            .arg(sleepers.first()->isAwake() ? "awake" : "asleep");
    doing = ui->sleepCheckBox->isChecked() ? QStringLiteral("sleep button (to sleep)")
                                           : QStringLiteral("sleep button (to wake)");
    PromptAnswerer answerer({});
    ui->sleepButton->click();
    return answered(answerer, {});
}

// A unit forgets its state as after a power cycle and reports it: the
// window gives it the whole state again.
QString RandomWalk::reboot()
{
    const QVector<SimUnit *> in = simsInSlots();
    if (in.isEmpty())
        return QStringLiteral("-");
    SimUnit *sim = pick(in);
    const int slot = slotOf(*sim);
    doing =
        QStringLiteral("unit %1 (%2) reboots and reports it").arg(slot).arg(sim->serialNumber());
    sim->clearFrames();
    sim->reboot();
    // Any reply carries the report; the poll would bring one within 2.5 s.
    window->getDispatcher()->setFanControl(1000 + ++markers, 0, 0, 0);
    const bool resent = QTest::qWaitFor(
        [&] {
            const QStringList frames = sim->frameTexts();
            const int clear = frames.indexOf("SF");
            return clear >= 0 && frames.indexOf(QRegularExpression("SO,[01]"), clear) > clear;
        },
        waitMs(10000));
    return resent ? QString()
                  : QStringLiteral("unit %1 did not get its state again (frames %2)")
                        .arg(slot)
                        .arg(sim->frameTexts().join(' '));
}

// The hardware setup opened with its button; `edit` switches what it likes
// on the rows and says what; then SAVE, or now and then the close button.
QString RandomWalk::inHardwareSetup(const std::function<QStringList(HardwareSetupDriver &)> &edit,
                                    bool mostlySave)
{
    const Look before = lookNow();
    PromptAnswerer answerer({});
    HardwareSetupDriver setup(*window);
    if (!setup.open())
        return QStringLiteral("the hardware setup did not open");
    const QStringList changes = edit(setup);
    const bool save = mostlySave ? randomInt(6) != 0 : randomInt(2) == 0;
    doing = QStringLiteral("HARDWARE: %1, %2")
                .arg(changes.isEmpty() ? QStringLiteral("nothing switched") : changes.join(", "),
                     save ? QStringLiteral("SAVE") : QStringLiteral("close"));
    if (!(save ? setup.save() : setup.close()))
        return QStringLiteral("the hardware setup did not close");
    const QString problem = answered(answerer, {});
    // Closed without SAVE, the edits are dropped; an IMPORT holds either way.
    if (!problem.isEmpty() || save || changes.contains(QStringLiteral("IMPORT")))
        return problem;
    return changedSince(before);
}

QPair<int, int> RandomWalk::randomPosition()
{
    QVector<QPair<int, int>> positions;
    QVector<QPair<int, int>> placed;
    QVector<QPair<int, int>> fed;
    for (int slot = 1; slot <= 2; ++slot) {
        if (!window->getUnitList()->list().at(slot - 1)->isEnabled())
            continue;
        for (int position : poolPositions(slot)) {
            positions << qMakePair(slot, position);
            const int row = qMax(device(deviceId(slot, position, false))->row(),
                                 device(deviceId(slot, position, true))->row());
            if (row >= 0)
                placed << qMakePair(slot, position);
            // Below another rack space: something above may feed it.
            if (row >= 3)
                fed << qMakePair(slot, position);
        }
    }
    // Mostly gear in the table, where a change shows, and most of all gear
    // that may be fed.
    if (!fed.isEmpty() && randomInt(2) != 0)
        return pick(fed);
    if (!placed.isEmpty() && randomInt(4) != 0)
        return pick(placed);
    return positions.isEmpty() ? qMakePair(0, 0) : pick(positions);
}

QString RandomWalk::hardwareLock()
{
    return inHardwareSetup(
        [this](HardwareSetupDriver &setup) {
            QStringList changes;
            for (int i = 1 + randomInt(2); i > 0; --i) {
                const auto [slot, position] = randomPosition();
                QCheckBox *lock =
                    slot ? setup.rowSwitch(deviceId(slot, position, false), "lockBox") : nullptr;
                if (!lock || !lock->isEnabled())
                    continue;
                changes << QStringLiteral("U%1 %2 %3")
                               .arg(slot)
                               .arg(position + 1)
                               .arg(lock->isChecked() ? QStringLiteral("unlocked")
                                                      : QStringLiteral("locked"));
                lock->click();
            }
            return changes;
        },
        true);
}

QString RandomWalk::pair()
{
    return inHardwareSetup(
        [this](HardwareSetupDriver &setup) {
            QStringList changes;
            const auto [slot, position] = randomPosition();
            const bool output = randomInt(2) == 0;
            QCheckBox *box = slot ? setup.rowSwitch(deviceId(slot, position, false),
                                                    output ? "outputPairBox" : "inputPairBox")
                                  : nullptr;
            if (box && !box->isHidden()) {
                changes << QStringLiteral("U%1 %2 %3 PAIR %4")
                               .arg(slot)
                               .arg(position + 1)
                               .arg(output ? QStringLiteral("output") : QStringLiteral("input"),
                                    onOff(!box->isChecked()));
                box->click();
            }
            return changes;
        },
        true);
}

// Mostly 48 V permission taken from the first device of a path with 48 V
// on; else given to a position of the pool that has none.
QString RandomWalk::deny48v()
{
    QVector<int> powered;
    QVector<int> denied;
    const QDevice *any = device(0);
    for (int path = 0; path < kPaths; ++path) {
        const QDevice *first = any->cellStoredDevice(1, 2 * path);
        if (first && first->isInput() && first->is48vAllowed() && window->chain48vOn.value(path))
            powered << first->getId();
    }
    for (const QDevice *d : pool([](const QDevice *d) { return d->isInput() && !d->isHidden(); })) {
        if (!d->is48vAllowed())
            denied << d->getId();
    }
    const bool deny = !powered.isEmpty() && (denied.isEmpty() || randomInt(4) != 0);
    if (!deny && denied.isEmpty())
        return QStringLiteral("-");
    const int id = deny ? pick(powered) : pick(denied);
    return inHardwareSetup(
        [this, id, deny](HardwareSetupDriver &setup) {
            QStringList changes;
            QCheckBox *allow = setup.rowSwitch(id, "allow48vSwitch");
            if (allow && allow->isChecked() == deny) {
                changes << QStringLiteral("48V %1 %2")
                               .arg(deny ? QStringLiteral("DENY") : QStringLiteral("ALLOW"))
                               .arg(describe(device(id)));
                allow->click();
            }
            return changes;
        },
        true);
}

// The list EXPORTed, then edited as another studio's list would differ:
// other locks, maybe a unit's front I/O flag and an input's 48 V
// permission; IMPORTed, then SAVE or close (the import holds either way).
QString RandomWalk::hardwareImport()
{
    const QString path = files.filePath(QStringLiteral("walk%1.tarselhw").arg(stepList.size() + 1));
    return inHardwareSetup(
        [this, path](HardwareSetupDriver &setup) {
            QStringList changes;
            {
                FileDialogAnswerer names({path});
                setup.dialog()->form()->exportBtnHardwarePopup->click();
            }
            {
                QSettings file(path, QSettings::IniFormat);
                const auto key = [](int id, const char *name) {
                    return QStringLiteral("Devices/%1/%2").arg(id + 1).arg(QLatin1String(name));
                };
                for (int i = 1 + randomInt(3); i > 0; --i) {
                    const auto [slot, position] = randomPosition();
                    if (slot == 0)
                        break;
                    const int in = deviceId(slot, position, false);
                    const bool locked = !file.value(key(in, "ioLocked")).toBool();
                    file.setValue(key(in, "ioLocked"), locked);
                    file.setValue(key(in + 1, "ioLocked"), locked);
                    changes << QStringLiteral("U%1 %2 %3")
                                   .arg(slot)
                                   .arg(position + 1)
                                   .arg(locked ? QStringLiteral("locked")
                                               : QStringLiteral("unlocked"));
                }
                if (randomInt(2) == 0) {
                    const int slot = 1 + randomInt(2);
                    const QString flag = QStringLiteral("Units/%1/frontIOEnable").arg(slot);
                    const bool on = !file.value(flag, true).toBool();
                    file.setValue(flag, on);
                    changes << QStringLiteral("unit %1 front I/O %2").arg(slot).arg(onOff(on));
                }
                if (randomInt(3) == 0) {
                    const auto [slot, position] = randomPosition();
                    const int in = deviceId(qMax(slot, 1), position, false);
                    const bool allow = !file.value(key(in, "allow48v")).toBool();
                    file.setValue(key(in, "allow48v"), allow);
                    changes << QStringLiteral("U%1 %2 48V %3")
                                   .arg(qMax(slot, 1))
                                   .arg(position + 1)
                                   .arg(allow ? QStringLiteral("ALLOW") : QStringLiteral("DENY"));
                }
                file.sync();
            }
            // Now and then the models too, as a list saved with other units
            // or by an older program.
            const QString edited = editModels(path);
            if (!edited.isEmpty())
                changes << edited;
            const QMap<int, int> models = modelsIn(path);
            const bool imported = setup.importFile(path);
            if (imported)
                followFileModels(models);
            changes.prepend(QStringLiteral("EXPORT"));
            changes << (imported ? QStringLiteral("IMPORT") : QStringLiteral("IMPORT (refused)"));
            return changes;
        },
        false);
}

#include "randomwalk.h"

#include <memory>

#include <QtTest>

#include "devicesfixture.h"
#include "expanderwait.h"
#include "promptanswerer.h"
#include "randomwalk_p.h"
#include "testwait.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/multiunitdialog.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "link/dispatcher.h"
#include "link/metatypes.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

using namespace randomwalk;

namespace {
// "1,3,8"
QString sortedText(const QSet<int> &numbers)
{
    QList<int> sorted = numbers.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int n : qAsConst(sorted))
        texts << QString::number(n);
    return texts.join(',');
}
} // namespace

const QVector<RandomWalk::KindInfo> &RandomWalk::kindInfos()
{
    static const QVector<KindInfo> infos{
        {Kind::Place, "place", 16},
        {Kind::Move, "move", 10},
        {Kind::Remove, "remove", 4},
        {Kind::ClearAll, "clearall", 1},
        {Kind::ClearPath, "clearpath", 2},
        {Kind::Undo, "undo", 4},
        {Kind::Redo, "redo", 3},
        {Kind::Save, "save", 3},
        {Kind::Recall, "recall", 2},
        {Kind::Pass, "pass", 2},
        {Kind::Front, "front", 4},
        {Kind::FrontPreference, "frontpref", 2},
        {Kind::Phantom, "48v", 8},
        {Kind::Replug, "replug", 2},
        {Kind::Unplug, "unplug", 2},
        {Kind::Mute, "mute", 3},
        {Kind::Solo, "solo", 2},
        {Kind::Bypass, "bypass", 3},
        {Kind::Divert, "divert", 4},
        {Kind::Shift, "shift", 3},
        {Kind::HardwareLock, "hwlock", 5},
        {Kind::HardwareImport, "hwimport", 2},
        {Kind::Pair, "pair", 1},
        {Kind::Deny48v, "deny48v", 2},
        {Kind::Preference, "prefs", 2},
        {Kind::UnitSetup, "units", 1},
        {Kind::QuickStrip, "quickstrip", 1},
        {Kind::MuteAll, "muteall", 1},
        {Kind::Sleep, "sleep", 1},
        {Kind::Reboot, "reboot", 1},
        {Kind::Restart, "restart", 1},
        {Kind::Elsewhere, "elsewhere", 1},
        {Kind::SwitchUndo, "switchundo", 2},
        {Kind::FrontSwap, "frontswap", 1},
        {Kind::OtherModel, "model", 1},
        {Kind::Expander, "expander", 2},
    };
    return infos;
}

RandomWalk::RandomWalk(quint32 seed, QVector<Kind> kinds)
    : rng(seed),
      checkRng(seed ^ 0x5bd1e995u),
      fileRng(seed ^ 0x27d4eb2fu),
      kinds(std::move(kinds)),
      startStore(startStoreFor(seed))
{
    // Seeds ending in 5 and 9 start with one unit switched off.
    if (seed % 10 == 5 || seed % 10 == 9)
        offAtStart = (seed / 10) % 2 == 0 ? &zo : &orbik;
}

RandomWalk::StartStore RandomWalk::startStoreFor(quint32 seed)
{
    if (seed % 2 == 0)
        return StartStore::SetupSaved;
    switch (seed % 10) {
    case 1:
    case 5:
        return StartStore::Older;
    case 9:
        return StartStore::FirstRun;
    default:
        return StartStore::PassOnly;
    }
}

RandomWalk::~RandomWalk()
{
    window.reset();
    qunsetenv("ORBIK_EXTRA_PORTS");
}

QDevice *RandomWalk::device(int id) const
{
    return window->getDeviceList()->at(id);
}

TableWidget *RandomWalk::table() const
{
    return window->getUI()->tableWidget;
}

// The first rack space often: its device gets the path's 48 V.
int RandomWalk::randomRow()
{
    return randomInt(3) == 0 ? 1 : 2 * randomInt(kRackSpaces) + 1;
}

int RandomWalk::randomColumn()
{
    return 2 * randomInt(kPaths);
}

QPair<int, int> RandomWalk::connectionCounts() const
{
    return {int(timeouts->count()), int(connections->count())};
}

bool RandomWalk::connectionsHandled(const QPair<int, int> &before) const
{
    return timeouts->count() > before.first && timeouts->count() == connections->count();
}

bool RandomWalk::scannedAfterSetup()
{
    // Counted in this thread: each report of the scan comes first. A report
    // already queued still arrives after the disconnect: the count outlives
    // this call.
    const auto scans = std::make_shared<int>(0);
    const QMetaObject::Connection counting = QObject::connect(
        window->getDispatcher(), &Dispatcher::scanned, window.get(), [scans] { ++*scans; },
        Qt::QueuedConnection);
    const bool scanned = QTest::qWaitFor([&] { return *scans > 0; }, waitMs(5000));
    QObject::disconnect(counting);
    return scanned && QTest::qWaitFor([&] { return connectionsHandled(); }, waitMs(10000));
}

QString RandomWalk::describe(const QDevice *d) const
{
    const int slot = d->parentUnit()->number();
    const QString side = d->isInput() ? QStringLiteral("in") : QStringLiteral("out");
    return QStringLiteral("U%1 %2 %3").arg(slot).arg(side).arg(d->displayId());
}

int RandomWalk::slotOf(const SimUnit &sim) const
{
    if (!sim.isPlugged())
        return 0;
    const QVector<Unit *> &units = window->getUnitList()->list();
    for (int slot = 1; slot <= units.size(); ++slot) {
        if (units.at(slot - 1)->getSerialNumber() == sim.serialNumber())
            return slot;
    }
    return 0;
}

SimUnit *RandomWalk::simIn(int slot)
{
    for (SimUnit *sim : {&zo, &orbik}) {
        if (slotOf(*sim) == slot)
            return sim;
    }
    return nullptr;
}

QVector<SimUnit *> RandomWalk::simsInSlots()
{
    QVector<SimUnit *> in;
    for (SimUnit *sim : {&zo, &orbik}) {
        if (slotOf(*sim) > 0)
            in << sim;
    }
    return in;
}

void RandomWalk::rememberSlots()
{
    for (SimUnit *sim : simsInSlots()) {
        lastSlot[sim] = slotOf(*sim);
        modelInOrder.insert(sim);
    }
    currentPass = window->getUnitList()->list().at(0)->passName();
}

QVector<int> RandomWalk::poolPositions(int slot) const
{
    const int ioCount = window->getUnitList()->list().at(slot - 1)->getNumIO();
    QVector<int> positions;
    for (int p = 0; p < qMin(ioCount, ioCount >= 64 ? 12 : 8); ++p)
        positions << p;
    // The last positions too: gear there leaves the table when a smaller
    // unit takes the slot.
    if (ioCount >= 64)
        positions << 40 << ioCount - 1;
    else if (ioCount == 32)
        positions << 28 << 29 << 30 << 31;
    else if (ioCount == 16)
        positions << 15;
    return positions;
}

bool RandomWalk::masterOn() const
{
    return window->getSettings()->value(QStringLiteral("prefrences/master48v"), true).toBool();
}

bool RandomWalk::expandersIgnored() const
{
    return window->getSettings()->value(QStringLiteral("prefrences/dissableVN"), false).toBool();
}

QVector<QDevice *> RandomWalk::pool(const std::function<bool(const QDevice *)> &keep) const
{
    QVector<QDevice *> devices;
    for (int slot = 1; slot <= 2; ++slot) {
        for (int position : poolPositions(slot)) {
            for (bool output : {false, true}) {
                QDevice *d = device(deviceId(slot, position, output));
                if (keep(d))
                    devices << d;
            }
        }
    }
    return devices;
}

void RandomWalk::updatePorts()
{
    QList<const SimDevice *> plugged;
    for (const SimDevice *sim : std::initializer_list<const SimDevice *>{&zo, &orbik, &vn}) {
        if (sim->isPlugged())
            plugged << sim;
    }
    qputenv("ORBIK_EXTRA_PORTS", SimDevice::extraPortsValue(plugged).toLocal8Bit());
}

QString RandomWalk::start()
{
    QSettings store;
    store.clear();
    store.setValue("oncePerVersion/versionINTmulti", APP_VERSION_INT);
    store.setValue("Globals/FrontNoShow", 2);
    // Every path's 48 V button shows, also where its gear refuses 48 V.
    store.setValue("prefrences/autoDisplay48v", false);
    QStringList order{"ZO0001", "OR0002"};
    while (order.size() < UNITS_NUMBER)
        order << QString();
    store.setValue("Serials/serials", order);
    // Registered before the window would register it: else the list is
    // not written at all.
    registerIntListType();
    const QList<int> unitTypes{96, 32, 0, 0, 0, 0, 0, 0, 0, 0};
    if (startStore == StartStore::FirstRun)
        store.setValue("Serials/unitTypes", QVariant::fromValue(unitTypes));
    // The quick strips recall the walk's routings once they are saved; the
    // last is the default routing, which the program recalls as it starts
    // (the others leave starts without a recall).
    if (startStore != StartStore::SetupSaved) {
        // Unit 2 takes part, but no slot's model is stored.
        store.setValue("Units/versionINT", APP_VERSION_INT);
        store.setValue("Units/1/sendPassIndex", 1); // INDEPENDENT
    }
    for (int strip = 1; strip <= 3; ++strip)
        store.setValue(QStringLiteral("quick strip/%1").arg(strip), kRoutingNames.at(strip - 1));
    store.setValue(QStringLiteral("Globals/DefaultRouting"), kRoutingNames.last());
    store.sync();
    if (!files.isValid())
        return QStringLiteral("no folder for the hardware lists");
    if (startStore == StartStore::FirstRun) {
        // Read back from a copy of the file: the process keeps its own
        // copy of the store, which holds any value.
        const QString copy = files.filePath(QStringLiteral("store.conf"));
        QFile::remove(copy);
        if (!QFile::copy(store.fileName(), copy)
            || QSettings(copy, QSettings::IniFormat).value("Serials/unitTypes").value<QList<int>>()
                   != unitTypes)
            return QStringLiteral("the store does not hold the unit order's models");
    }
    const QMap<StartStore, QString> storeTexts{
        {StartStore::SetupSaved, QStringLiteral("the store will hold every slot's model")},
        {StartStore::PassOnly, QStringLiteral("the store holds no slot's model")},
        {StartStore::FirstRun,
         QStringLiteral("the store holds no slot's model, the unit order each unit's")},
        {StartStore::Older, QStringLiteral("an older program's store and default routing")}};
    ownStates = storeTexts.value(startStore);
    if (startStore == StartStore::Older) {
        const QString older = olderProgramsRun(store);
        if (!older.isEmpty())
            return older;
    }
    // Units hold what they held before the program started.
    ownStates += QStringLiteral("; %1; %2").arg(giveOwnState(zo), giveOwnState(orbik));
    for (SimUnit *sim : {&zo, &orbik}) {
        if (sim != offAtStart && !sim->plug())
            return QStringLiteral("the simulated units could not be plugged in");
    }
    if (offAtStart) {
        ownStates += QStringLiteral("; %1 switched off").arg(offAtStart->serialNumber());
        lastSlot[offAtStart] = offAtStart == &zo ? 1 : 2;
    }
    updatePorts();
    followStartModels();
    if (offAtStart && startStore == StartStore::FirstRun) {
        // The unit order holds its model.
        awayModel[offAtStart] = offAtStart->ioCount();
        modelInOrder.insert(offAtStart);
    }
    const QString opened = openWindow();
    if (!opened.isEmpty())
        return opened;
    UnitList &units = *window->getUnitList();
    if ((zo.isPlugged() && slotOf(zo) != 1) || (orbik.isPlugged() && slotOf(orbik) != 2))
        return QStringLiteral("the units did not connect in slots 1 and 2");
    lastSlot[&zo] = 1;
    lastSlot[&orbik] = 2;
    // The other slots hold no model until a file gives them one.
    for (int slot = 3; slot <= UNITS_NUMBER; ++slot)
        freeModels.insert(slot, 0);
    // The start's recall of the older program's default routing; else the
    // first start draws no gear.
    if (startStore == StartStore::Older) {
        followFileModels(modelsIn(getAbsoluteFilePath(kRoutingNames.last(), ROUTINGS)));
        followGear(GearAct::Recall, kRoutingNames.last());
    } else if (const QString described = describeGear(store); !described.isEmpty()) {
        return described;
    } else {
        gear = GearRecord();
        followGear(GearAct::Units);
    }

    const QString problem =
        startStore == StartStore::SetupSaved ? setPass(QStringLiteral("INDEPENDENT")) : QString();
    if (!problem.isEmpty())
        return problem;
    if (!units.list().at(1)->isEnabled())
        return QStringLiteral("unit 2 is not in the system");
    // A walk with the expander's steps starts with it plugged in as well.
    if (!kinds.contains(Kind::Expander))
        return {};
    const QString expander = plugExpander();
    ownStates += QStringLiteral("; then %1").arg(doing);
    return expander;
}

QString RandomWalk::describeGear(QSettings &store)
{
    // Two thirds of the positions are I/O locked (the input stands for the
    // gear); the inputs of three positions in four allow 48 V.
    QMap<int, QVariantMap> description;
    for (int slot = 1; slot <= 2; ++slot) {
        for (int position : poolPositions(slot)) {
            const bool locked = position % 3 != 1;
            description[deviceId(slot, position, false)] = {
                {"name", QStringLiteral("U%1 GEAR %2").arg(slot).arg(position + 1)},
                {"allow48v", position % 4 != 3},
                {"ioLocked", locked}};
            description[deviceId(slot, position, true)] = {
                {"name", QStringLiteral("U%1 RETURN %2").arg(slot).arg(position + 1)},
                {"ioLocked", locked}};
        }
    }
    DevicesFixture::loadDescription(*window->getDeviceList(), description);
    if (QTest::currentTestFailed())
        return QStringLiteral("the gear could not be described");
    // The description stays in the store, as a SAVE of the hardware setup
    // keeps it, so that the program started again shows it too (the
    // expander setup names the inputs by their gear): a start with a table
    // saved with a unit away must draw it from the same gear.
    store.beginGroup(QStringLiteral("Devices"));
    store.setValue(QStringLiteral("Release"), QStringLiteral("CLASSIC"));
    store.setValue(QStringLiteral("version"), APP_VERSION_INT);
    for (auto it = description.cbegin(); it != description.cend(); ++it) {
        for (auto key = it.value().cbegin(); key != it.value().cend(); ++key)
            store.setValue(QStringLiteral("%1/%2").arg(it.key() + 1).arg(key.key()), key.value());
    }
    store.endGroup();
    store.sync();
    return {};
}

QString RandomWalk::openWindow()
{
    for (SimUnit *sim : {&zo, &orbik})
        sim->clearFrames();
    // Nothing asks the user anything as the program starts, but where the
    // default routing was saved with another description: PROCEED.
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    window = std::make_unique<MainWindow>();
    gearWindowOpened();
    connections = std::make_unique<QSignalSpy>(window.get(), &MainWindow::deviceConnected);
    timeouts = std::make_unique<QSignalSpy>(window->getUnitList()->list().at(0), &Unit::setTimeout);
    window->resize(905, 610);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return QStringLiteral("the window did not show");
    // With no unit plugged in nothing comes to handle.
    const bool any = zo.isPlugged() || orbik.isPlugged();
    const bool connected = QTest::qWaitFor(
        [&] {
            for (const SimUnit *sim : {&zo, &orbik}) {
                if (sim->isPlugged() && !connectedAgain(*sim, {0, 0}))
                    return false;
            }
            return !any || connectionsHandled({0, 0});
        },
        waitMs(15000));
    if (!connected) {
        QStringList units;
        for (const SimUnit *sim : {&zo, &orbik}) {
            units << QStringLiteral("%1 %2 in slot %3, frames %4")
                         .arg(sim->serialNumber(),
                              sim->isPlugged() ? sim->devicePath() : QStringLiteral("out"))
                         .arg(slotOf(*sim))
                         .arg(sim->frameTexts().mid(0, 8).join(' '));
        }
        return QStringLiteral("the units did not connect (%1; ports %2; reports %3/%4)")
            .arg(units.join("; "), qEnvironmentVariable("ORBIK_EXTRA_PORTS"))
            .arg(timeouts->count())
            .arg(connections->count());
    }
    rememberSlots();
    if (vn.isPlugged() && !expandersIgnored()) {
        const QString expander = expanderConnected();
        if (!expander.isEmpty())
            return expander;
    }
    const QStringList warned{QStringLiteral("STORED ROUTING WARNING")};
    return answered(answerer, answerer.titles() == warned ? warned : QStringList());
}

// The multi-unit setup, opened as its button does: unit 1's send pass chosen
// in its popup, then SAVE.
QString RandomWalk::setPass(const QString &pass)
{
    window->multipleUnitSetup();
    auto *dialog = window->findChild<MultiunitDialog *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs(5000)))
        return QStringLiteral("the multi-unit setup did not open");
    const int row = window->getUnitList()->list().at(0)->passNames().indexOf(pass);
    dialog->findChild<QPushButton *>("passButton1")->click();
    auto *passes = dialog->findChild<QListWidget *>("passList1");
    if (row < 0 || !passes || row >= passes->count())
        return QStringLiteral("no pass %1").arg(pass);
    passes->scrollToItem(passes->item(row));
    QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      passes->visualItemRect(passes->item(row)).center());

    followSetupRows(*dialog);
    QSignalSpy accepted(dialog, &MultiunitDialog::accepted);
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    if (!QTest::qWaitFor([&] { return accepted.count() == 1 && dialog->isHidden(); }, waitMs(5000)))
        return QStringLiteral("the multi-unit setup did not save");
    if (!scannedAfterSetup())
        return QStringLiteral("the units were not looked for again after the multi-unit setup");
    if (window->getUnitList()->list().at(0)->passName() != pass)
        return QStringLiteral("unit 1 has pass %1, not %2")
            .arg(window->getUnitList()->list().at(0)->passName(), pass);
    currentPass = pass;
    return {};
}

QString RandomWalk::answered(const PromptAnswerer &answerer, const QStringList &titles) const
{
    if (answerer.titles() == titles && answerer.unexpected() == 0)
        return {};
    return QStringLiteral("prompts [%1], expected [%2]")
        .arg(answerer.titles().join(", "), titles.join(", "));
}

// A drag from `source` (the hardware list or the table, with the dragged
// device current there) dropped on a cell, as the events of a real drag
// deliver it.
void RandomWalk::drop(QWidget *source, int row, int col)
{
    TableWidget *t = table();
    const QModelIndex index = t->model()->index(row, col);
    t->scrollTo(index);
    const QPoint at = t->visualRect(index).center();
    DeviceDragData data(source, kMime, true);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &enter);
    QDragMoveEvent over(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &over);
    QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->viewport(), &dropped);
}

// The table's selected device dragged onto the hardware list.
void RandomWalk::dropOnList()
{
    QMyListWidget *list = window->getUI()->_hardwareList;
    DeviceDragData data(table(), kMime, true);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dropped);
}

QPair<int, int> RandomWalk::randomTarget(const QDevice *d)
{
    const QVector<QDevice *> neighbours = pool([d](const QDevice *other) {
        return other != d && other->row() >= 0 && other->parentUnit() == d->parentUnit();
    });
    if (!neighbours.isEmpty() && randomInt(4) != 0) {
        // Mostly below an input (fed by it), else above the neighbour.
        const QDevice *n = pick(neighbours);
        const bool below = n->isInput() ? randomInt(4) != 0 : randomInt(4) == 0;
        const int row = n->row() + (below ? 2 : -2);
        if (row >= 1 && row < 2 * kRackSpaces)
            return {row, n->col()};
    }
    return {randomRow(), randomColumn()};
}

QString RandomWalk::step()
{
    const auto weightOf = [](Kind kind) {
        for (const KindInfo &info : kindInfos()) {
            if (info.kind == kind)
                return info.weight;
        }
        return 0;
    };
    int total = 0;
    for (Kind kind : qAsConst(kinds))
        total += weightOf(kind);
    // A kind with nothing to act on ("-") is drawn again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        int draw = randomInt(total);
        Kind kind = kinds.first();
        for (Kind k : qAsConst(kinds)) {
            draw -= weightOf(k);
            if (draw < 0) {
                kind = k;
                break;
            }
        }
        doing.clear();
        QString problem;
        // No enabled unit with a model (an away unit whose model nothing
        // told, in slot 1) draws no path: nothing to drop on or click there.
        const bool noPaths = table()->columnCount() < 2 * kPaths - 1;
        const QVector<Kind> onPaths{Kind::Place, Kind::Move,   Kind::ClearPath, Kind::Mute,
                                    Kind::Solo,  Kind::Divert, Kind::Shift};
        if (noPaths && onPaths.contains(kind))
            continue;
        switch (kind) {
        case Kind::Place:
            problem = place();
            break;
        case Kind::Move:
            problem = move();
            break;
        case Kind::Remove:
            problem = remove();
            break;
        case Kind::ClearAll:
            problem = clearAll();
            break;
        case Kind::ClearPath:
            problem = clearPath();
            break;
        case Kind::Undo:
            problem = undoOrRedo(true);
            break;
        case Kind::Redo:
            problem = undoOrRedo(false);
            break;
        case Kind::Save:
            problem = save();
            break;
        case Kind::Recall:
            problem = recall();
            break;
        case Kind::Pass:
            problem = pass();
            break;
        case Kind::Front:
            problem = front();
            break;
        case Kind::FrontPreference:
            problem = frontPreference();
            break;
        case Kind::Phantom:
            problem = phantom();
            break;
        case Kind::Replug:
            problem = plug(false);
            break;
        case Kind::Unplug:
            problem = plug(true);
            break;
        case Kind::Mute:
            problem = muteOrSolo(true);
            break;
        case Kind::Solo:
            problem = muteOrSolo(false);
            break;
        case Kind::Bypass:
            problem = bypass();
            break;
        case Kind::Divert:
            problem = divert();
            break;
        case Kind::Shift:
            problem = shift();
            break;
        case Kind::HardwareLock:
            problem = hardwareLock();
            break;
        case Kind::HardwareImport:
            problem = hardwareImport();
            break;
        case Kind::Pair:
            problem = pair();
            break;
        case Kind::Deny48v:
            problem = deny48v();
            break;
        case Kind::Preference:
            problem = preference();
            break;
        case Kind::UnitSetup:
            problem = unitSetup();
            break;
        case Kind::QuickStrip:
            problem = quickStrip();
            break;
        case Kind::MuteAll:
            problem = muteAll();
            break;
        case Kind::Sleep:
            problem = sleep();
            break;
        case Kind::Reboot:
            problem = reboot();
            break;
        case Kind::Restart:
            problem = restart();
            break;
        case Kind::Elsewhere:
            problem = elsewhere();
            break;
        case Kind::SwitchUndo:
            problem = switchUndo();
            break;
        case Kind::FrontSwap:
            problem = frontSwap();
            break;
        case Kind::OtherModel:
            problem = otherModel();
            break;
        case Kind::Expander:
            problem = expanderStep();
            break;
        }
        if (problem == QLatin1String("-"))
            continue;
        // Followed once the step has settled (mismatch()).
        gearActPending = gearActOf(kind);
        stepList << QStringLiteral("%1. %2").arg(stepList.size() + 1).arg(doing);
        for (const KindInfo &info : kindInfos()) {
            if (info.kind == kind)
                lastKindName = QLatin1String(info.name);
        }
        return problem;
    }
    stepList << QStringLiteral("%1. (nothing to do)").arg(stepList.size() + 1);
    return {};
}

QString RandomWalk::settle()
{
    return settle(true);
}

QString RandomWalk::settle(bool clearFrames)
{
    // A unit's arrival or departure still being handled sends more, and so
    // does a 48 V on waiting for the other side's off.
    if (!QTest::qWaitFor([&] { return connectionsHandled(); }, waitMs(10000)) || !handOverSettled())
        return QStringLiteral("the window did not finish handling a unit coming or going");
    // Each unit's commands go out in the order they were sent. A last one
    // that the oracle does not look at (fan numbers no mode has, unique to
    // this call) has arrived only once every command before it has: it
    // reaches the units through the dispatcher, after what the window
    // queued for them before.
    QVector<QPair<const SimUnit *, QString>> awaited;
    const int marker = 1000 + ++markers;
    for (SimUnit *sim : {&zo, &orbik}) {
        if (slotOf(*sim) == 0)
            continue;
        if (clearFrames)
            sim->clearFrames();
        awaited << qMakePair(static_cast<const SimUnit *>(sim),
                             QStringLiteral("SC,%1,0,0,0").arg(marker));
    }
    window->getDispatcher()->setFanControl(marker, 0, 0, 0);
    const bool arrived = QTest::qWaitFor(
        [&] {
            for (const auto &unit : qAsConst(awaited)) {
                if (!unit.first->frameTexts().contains(unit.second))
                    return false;
            }
            return true;
        },
        waitMs(10000));
    if (!arrived)
        return QStringLiteral("the units did not take their commands in time");
    // A unit that reported itself awake while the step ran (a sleep pulse
    // still going) is sent its whole state again, from SF to SO, after the
    // marker: read in between it holds half of it.
    const bool whole = QTest::qWaitFor(
        [&] {
            for (const auto &unit : qAsConst(awaited)) {
                const QStringList frames = unit.first->frameTexts();
                const int clear = frames.lastIndexOf("SF");
                if (clear >= 0 && frames.indexOf(QRegularExpression("SO,[01]"), clear) < 0)
                    return false;
            }
            return true;
        },
        waitMs(10000));
    if (!whole)
        return QStringLiteral("a unit's whole state was sent again and did not end in time");
    if (vn.isPlugged() && !expandersIgnored() && !expanderCaughtUp(window->getVnSetupMenu(), vn))
        return QStringLiteral("the expander %1 did not take its commands in time")
            .arg(vn.serialNumber());
    return {};
}

QString RandomWalk::mismatch()
{
    QStringList problems;
    followGear(gearActPending);
    gearActPending = GearAct::Units;
    // What the expander setup shows the expanders' channels feeding; an
    // expander it shows no bank for (away, or ignored) holds what its last
    // SAVE SETUP stored.
    const QVector<ExpanderFeed> feeds = shownExpanderFeeds(*window, &problems);
    QMap<int, QSet<int>> fed = fedInputs(feeds);
    const bool vnShown = std::any_of(feeds.cbegin(), feeds.cend(), [&](const ExpanderFeed &feed) {
        return feed.expander == vn.serialNumber();
    });
    if (!vnShown) {
        for (auto it = savedFeeds.cbegin(); it != savedFeeds.cend(); ++it)
            fed[it.key()] += it.value();
    }
    const bool ignored = expandersIgnored();
    if (vnShown != (vn.isPlugged() && !ignored))
        problems << QStringLiteral(
                        "the expander %1 is %2, but the expander setup shows %3 bank for it")
                        .arg(vn.serialNumber(),
                             !vn.isPlugged() ? "unplugged"
                             : ignored       ? "plugged in and ignored"
                                             : "plugged in",
                             vnShown ? "a" : "no");
    // The simulated expander's channels are read also while the program
    // ignores it: none may hold 48 V the screen does not give its input, and
    // an expander the setup shows no bank for is given none.
    if (vn.isPlugged()) {
        const QSet<int> expected =
            vnShown ? expanderChannelsOn(*window, feeds, vn.serialNumber()) : QSet<int>();
        const QSet<int> held = vn.phantomChannels();
        if (expected != held) {
            QStringList shown;
            for (const ExpanderFeed &feed : feeds) {
                if (feed.slot > 0)
                    shown << QStringLiteral("%1 feeds U%2 in %3")
                                 .arg(feed.channel)
                                 .arg(feed.slot)
                                 .arg(feed.input);
            }
            problems << QStringLiteral(
                            "expander %1 (channels: %2): the screen gives 48 V to channels "
                            "[%3], the expander holds it on [%4]")
                            .arg(vn.serialNumber(),
                                 vnShown ? shown.join(", ") : QStringLiteral("no bank, ignored"),
                                 sortedText(expected), sortedText(held));
        }
    }
    QMap<int, int> ioCountOfSlot;
    for (const SimUnit *sim : {&zo, &orbik}) {
        if (!sim->isPlugged())
            continue;
        const int slot = slotOf(*sim);
        if (slot > 0)
            ioCountOfSlot.insert(slot, sim->ioCount());
        if (slot == 0) {
            QStringList serials;
            for (const Unit *unit : window->getUnitList()->list())
                serials << unit->getSerialNumber();
            problems << QStringLiteral("%1 is plugged in but in no slot (slots: %2)")
                            .arg(sim->serialNumber(), serials.join(','));
            continue;
        }
        const UnitState table = expectedState(*window, slot, fed.value(slot));
        const UnitState held = heldState(*sim);
        if (table != held)
            problems << QStringLiteral("unit %1 (%2): the table shows [%3], the unit holds [%4]")
                            .arg(slot)
                            .arg(sim->serialNumber(), table.text(), held.text());
    }
    for (const QString &screen :
         {masterShownProblem(*window), lockedOutputsInTable(*window),
          placementsShownProblem(*window, ioCountOfSlot), slotModelsProblem(), gearProblem()}) {
        if (!screen.isEmpty())
            problems << screen;
    }
    if (!problems.isEmpty()) {
        // What the table holds, for whoever reads the failure.
        QStringList placed;
        for (int row = 1; row < table()->rowCount(); row += 2) {
            for (int col = 0; col < table()->columnCount(); col += 2) {
                if (const QDevice *d = device(0)->cellStoredDevice(row, col))
                    placed << QStringLiteral("%1 (%2) at %3")
                                  .arg(describe(d), d->displayName(), describeCell(row, col));
            }
        }
        problems << QStringLiteral("the table holds: %1").arg(placed.join("; "));
    }
    return problems.join('\n');
}

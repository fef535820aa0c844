#include "randomwalk.h"

#include <QtTest>

#include "devicesfixture.h"
#include "promptanswerer.h"
#include "unitstateoracle.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>

namespace {
// The corner of the table the walk works in: crowded enough that devices
// meet in paths, rack spaces and diversions.
constexpr int kRackSpaces = 5;
constexpr int kPaths = 4;
const QString kMime = QStringLiteral("application/x-qabstractitemmodeldatalist");
const QStringList kRoutingNames{"WALK A", "WALK B", "WALK C"};
// Send passes of unit 1 the walk switches between ("INDEPENDENT" is none).
const QStringList kPasses{"INPUTS/OUTPUTS 1-4", "INPUTS/OUTPUTS 5-8", "OUTPUTS 9-12", "INPUTS 1-4"};

// Positions (0-based) of the gear the walk places, per slot: a few of each
// unit, its front jacks among them.
QVector<int> poolPositions(int slot)
{
    QVector<int> positions;
    for (int p = 0; p < (slot == 1 ? 12 : 8); ++p)
        positions << p;
    if (slot == 2)
        positions << 28 << 29 << 30 << 31;
    return positions;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

int deviceId(int slot, int position, bool output)
{
    return 2 * ((slot - 1) * DEVICES_PER_UNIT + position) + (output ? 1 : 0);
}

QString describeCell(int row, int col)
{
    return QStringLiteral("rack %1 path %2").arg(row / 2 + 1).arg(col / 2 + 1);
}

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

} // namespace

const QVector<RandomWalk::KindInfo> &RandomWalk::kindInfos()
{
    static const QVector<KindInfo> infos{
        {Kind::Place, "place", 16},        {Kind::Move, "move", 10},
        {Kind::Remove, "remove", 4},       {Kind::ClearAll, "clearall", 1},
        {Kind::ClearPath, "clearpath", 2}, {Kind::Undo, "undo", 4},
        {Kind::Redo, "redo", 3},           {Kind::Save, "save", 3},
        {Kind::Recall, "recall", 3},       {Kind::Pass, "pass", 3},
        {Kind::Front, "front", 4},         {Kind::FrontPreference, "frontpref", 2},
        {Kind::Phantom, "48v", 8},         {Kind::Replug, "replug", 2},
        {Kind::Unplug, "unplug", 2},       {Kind::Mute, "mute", 2},
        {Kind::Solo, "solo", 2},           {Kind::Bypass, "bypass", 3},
        {Kind::Divert, "divert", 4},       {Kind::Shift, "shift", 3},
    };
    return infos;
}

RandomWalk::RandomWalk(quint32 seed, QVector<Kind> kinds) : rng(seed), kinds(std::move(kinds)) {}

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

QString RandomWalk::describe(const QDevice *d) const
{
    const int slot = d->parentUnit()->number();
    const QString side = d->isInput() ? QStringLiteral("in") : QStringLiteral("out");
    return QStringLiteral("U%1 %2 %3").arg(slot).arg(side).arg(d->displayId());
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
    for (const SimUnit *sim : {&zo, &orbik}) {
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
    store.sync();
    if (!zo.plug() || !orbik.plug())
        return QStringLiteral("the simulated units could not be plugged in");
    updatePorts();

    window = std::make_unique<MainWindow>();
    connections = std::make_unique<QSignalSpy>(window.get(), &MainWindow::deviceConnected);
    timeouts = std::make_unique<QSignalSpy>(window->getUnitList()->list().at(0), &Unit::setTimeout);
    window->resize(905, 610);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return QStringLiteral("the window did not show");
    UnitList &units = *window->getUnitList();
    const bool connected = QTest::qWaitFor(
        [&] {
            return units.list().at(0)->getSerialNumber() == "ZO0001"
                   && units.list().at(1)->getSerialNumber() == "OR0002"
                   && zo.frameTexts().contains("ST,28800") && orbik.frameTexts().contains("SO,0")
                   && connectionsHandled({0, 0});
        },
        15000);
    if (!connected)
        return QStringLiteral("the units did not connect");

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

    const QString problem = setPass(QStringLiteral("INDEPENDENT"));
    if (!problem.isEmpty())
        return problem;
    if (!units.list().at(1)->isEnabled())
        return QStringLiteral("unit 2 is not in the system");
    return {};
}

// The multi-unit setup, opened as its button does: unit 1's send pass chosen
// in its popup, then SAVE.
QString RandomWalk::setPass(const QString &pass)
{
    window->multipleUnitSetup();
    auto *dialog = window->findChild<MultiunitDialog *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return QStringLiteral("the multi-unit setup did not open");
    const int row = window->getUnitList()->list().at(0)->passNames().indexOf(pass);
    dialog->findChild<QPushButton *>("passButton1")->click();
    auto *passes = dialog->findChild<QListWidget *>("passList1");
    if (row < 0 || !passes || row >= passes->count())
        return QStringLiteral("no pass %1").arg(pass);
    passes->scrollToItem(passes->item(row));
    QTest::mouseClick(passes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      passes->visualItemRect(passes->item(row)).center());

    QSignalSpy accepted(dialog, &MultiunitDialog::accepted);
    QTest::keyClick(dialog, Qt::Key_Return); // SAVE
    if (!QTest::qWaitFor([&] { return accepted.count() == 1 && dialog->isHidden(); }, 5000))
        return QStringLiteral("the multi-unit setup did not save");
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

QString RandomWalk::place()
{
    const QVector<QDevice *> offered =
        pool([](const QDevice *d) { return d->row() < 0 && !d->isHidden(); });
    if (offered.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(offered);
    const auto [row, col] = randomTarget(d);
    doing = QStringLiteral("place %1 at %2").arg(describe(d), describeCell(row, col));
    window->getUI()->_hardwareList->setCurrentRow(d->getId());
    drop(window->getUI()->_hardwareList, row, col);
    return {};
}

QString RandomWalk::move()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    const auto [row, col] = randomTarget(d);
    doing = QStringLiteral("move %1 from %2 to %3")
                .arg(describe(d), describeCell(d->row(), d->col()), describeCell(row, col));
    table()->setCurrentCell(d->row(), d->col());
    drop(table(), row, col);
    return {};
}

QString RandomWalk::remove()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    doing = QStringLiteral("remove %1 from %2 (dragged onto the list)")
                .arg(describe(d), describeCell(d->row(), d->col()));
    table()->setCurrentCell(d->row(), d->col());
    dropOnList();
    return {};
}

QString RandomWalk::clearAll()
{
    doing = QStringLiteral("CLEAR ALL PATHS, PROCEED");
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    window->getUI()->clearPathsBtn->click();
    return answered(answerer, {"CLEAR ALL PATHS WARNING"});
}

QString RandomWalk::clearPath()
{
    const int col = randomColumn();
    doing = QStringLiteral("C of path %1, PROCEED").arg(col / 2 + 1);
    window->ensurePathControls(col);
    QPushButton *clear = window->getUI()->clearButtons.value(col / 2);
    if (!clear)
        return QStringLiteral("path %1 has no C button").arg(col / 2 + 1);
    PromptAnswerer answerer({PromptAnswerer::ClickYes});
    clear->click();
    return answered(answerer, {"CLEAR THIS PATH WARNING"});
}

QString RandomWalk::undoOrRedo(bool undo)
{
    QUndoStack *stack = window->undoStack();
    if (undo ? !stack->canUndo() : !stack->canRedo())
        return QStringLiteral("-");
    doing = QStringLiteral("%1 \"%2\"")
                .arg(undo ? QStringLiteral("UNDO") : QStringLiteral("REDO"),
                     undo ? stack->undoText() : stack->redoText());
    (undo ? window->getUI()->undoButton : window->getUI()->redoButton)->click();
    return {};
}

QString RandomWalk::save()
{
    const QString name = pick(kRoutingNames.toVector());
    doing = QStringLiteral("save as %1").arg(name);
    if (!window->writeRoutingsToFile(name, false))
        return QStringLiteral("not saved");
    if (!saved.contains(name))
        saved << name;
    return {};
}

QString RandomWalk::recall()
{
    if (saved.isEmpty())
        return QStringLiteral("-");
    const QString name = pick(saved.toVector());
    const bool changed = window->hasSomethingToWrite();
    doing = QStringLiteral("recall %1%2")
                .arg(name, changed ? QStringLiteral(", DISCARD the changes") : QString());
    QListWidgetItem *item = nullptr;
    QListWidget *list = window->getUI()->topMenuList;
    for (int i = 0; i < list->count() && !item; ++i) {
        if (list->item(i)->text() == name)
            item = list->item(i);
    }
    if (!item)
        return QStringLiteral("%1 is not in the routings list").arg(name);
    // The stored labelling differs when the routing was saved with a front
    // jack engaged (the output then holds the position's lock): PROCEED.
    const bool relabelled = !window->compareRoutingsFromFile(item->data(Qt::UserRole).toString());
    QStringList titles;
    PromptAnswerer answerer({});
    if (changed) {
        titles << "ROUTING CHANGED WARNING";
        answerer.enqueue(PromptAnswerer::ClickNo);
    }
    if (relabelled) {
        titles << "STORED ROUTING WARNING";
        answerer.enqueue(PromptAnswerer::ClickYes);
        doing += QStringLiteral(", PROCEED with the stored labelling");
    }
    window->loadRouting(item);
    const QString problem = answered(answerer, titles);
    // The recall brings back the passes the routing was saved with.
    currentPass = window->getUnitList()->list().at(0)->passName();
    return problem;
}

QString RandomWalk::pass()
{
    // SAVE takes the slots as they are now as the unit order: an absent
    // unit's position would be forgotten and it would come back elsewhere.
    if (!zo.isPlugged() || !orbik.isPlugged())
        return QStringLiteral("-");
    QStringList choices = kPasses;
    choices << QStringLiteral("INDEPENDENT");
    choices.removeAll(currentPass);
    const QString pass = pick(choices.toVector());
    doing = QStringLiteral("multi-unit setup: unit 1 pass %1, SAVE").arg(pass);
    return setPass(pass);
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

// The preferences dialog, opened as its button does: an entry of the FRONT
// I/O PREFERENCE chosen in its popup, then SAVE.
QString RandomWalk::frontPreference()
{
    QString problem;
    QTimer::singleShot(0, window.get(), [&] {
        auto *dialog = window->findChild<PreferencesDialog *>();
        auto *button = dialog ? dialog->findChild<QPushButton *>("frontIOButton") : nullptr;
        auto *list = dialog ? dialog->findChild<QListWidget *>("frontIOButtonList") : nullptr;
        if (!button || !list || list->count() == 0) {
            problem = QStringLiteral("the preferences have no FRONT I/O PREFERENCE");
            if (dialog)
                dialog->reject();
            return;
        }
        QListWidgetItem *item = list->item(randomInt(list->count()));
        doing = QStringLiteral("preferences: FRONT I/O PREFERENCE %1, SAVE").arg(item->text());
        button->click();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
        dialog->findChild<QPushButton *>("saveBtn_2")->click();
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

QString RandomWalk::phantom()
{
    const QDevice *any = device(0);
    // Mostly a path whose first device may have 48 V.
    QVector<int> paths;
    QVector<int> allowed;
    for (int p = 0; p < kPaths; ++p) {
        if (const QDevice *first = any->cellStoredDevice(1, 2 * p)) {
            paths << p;
            if (first->is48vAllowed())
                allowed << p;
        }
    }
    if (paths.isEmpty())
        return QStringLiteral("-");
    const int path = !allowed.isEmpty() && randomInt(4) != 0 ? pick(allowed) : pick(paths);
    window->ensurePathControls(2 * path);
    Button48v *button = window->chain48vButtons.value(path);
    const QDevice *first = any->cellStoredDevice(1, 2 * path);
    if (!button || button->isHidden() || !button->isEnabled())
        return QStringLiteral("the 48 V button of path %1 is not there to click").arg(path + 1);
    // The prompts the click brings, and the answers.
    QStringList titles;
    QList<PromptAnswerer::Answer> answers;
    QString answer;
    if (!button->isOn()) {
        const QDevice *in = first->inputDevice();
        if (!first->is48vAllowed()) {
            if (first->isOutput() && in && !in->isInputAndConnected()) {
                titles << "48V ERROR";
                answers << PromptAnswerer::ClickYes;
                answer = QStringLiteral(", CLOSE");
            } else {
                titles << "48V PHANTOM POWER DISABLED FOR THIS PATH";
                answers << PromptAnswerer::ClickNo;
                answer = QStringLiteral(", refused, CANCEL");
            }
        } else {
            const bool proceed = randomInt(5) != 0;
            titles << "48V PHANTOM POWER WARNING";
            answers << (proceed ? PromptAnswerer::ClickYes : PromptAnswerer::ClickNo);
            answer = proceed ? QStringLiteral(", PROCEED") : QStringLiteral(", CANCEL");
        }
    }
    doing = QStringLiteral("48V of path %1 (%2) %3%4")
                .arg(path + 1)
                .arg(describe(first), onOff(!button->isOn()), answer);
    PromptAnswerer answerer(answers);
    button->click();
    return answered(answerer, titles);
}

QString RandomWalk::unplugUnit(int slot)
{
    SimUnit &sim = slot == 1 ? zo : orbik;
    const Unit *unit = window->getUnitList()->list().at(slot - 1);
    const QPair<int, int> before = connectionCounts();
    sim.unplug();
    updatePorts();
    // Gone from its slot, and the window has handled the departure.
    if (!QTest::qWaitFor(
            [&] { return unit->getSerialNumber().isEmpty() && connectionsHandled(before); }, 10000))
        return QStringLiteral("unit %1 is still in its slot").arg(slot);
    return {};
}

QString RandomWalk::plugUnitIn(int slot)
{
    SimUnit &sim = slot == 1 ? zo : orbik;
    const Unit *unit = window->getUnitList()->list().at(slot - 1);
    const QPair<int, int> before = connectionCounts();
    sim.clearFrames();
    if (!sim.plug())
        return QStringLiteral("unit %1 could not be plugged in").arg(slot);
    updatePorts();
    // Back in its slot, sent its whole state (it ends with the front
    // outputs), and the window has handled both reports of the connection.
    const QString path = sim.devicePath();
    const bool back = QTest::qWaitFor(
        [&] {
            const QStringList frames = sim.frameTexts();
            const int clear = frames.indexOf("SF");
            return unit->getSerialNumber() == sim.serialNumber() && clear >= 0
                   && frames.indexOf(QRegularExpression("SO,[01]"), clear) > clear
                   && connectionsHandled(before);
        },
        10000);
    if (back)
        return {};
    int now = 0;
    for (const Unit *other : window->getUnitList()->list()) {
        if (other->getSerialNumber() == sim.serialNumber())
            now = other->number();
    }
    if (now > 0)
        return QStringLiteral("unit %1 came back in slot %2").arg(slot).arg(now);
    const QStringList holders = otherProcessesHolding(path);
    return QStringLiteral("unit %1 did not connect again (frames %2)%3")
        .arg(slot)
        .arg(sim.frameTexts().join(' '),
             holders.isEmpty()
                 ? QString()
                 : QStringLiteral("; %1 is also open in %2").arg(path, holders.join(", ")));
}

QString RandomWalk::plug(bool stayOut)
{
    const int slot = randomInt(2) + 1;
    if (!(slot == 1 ? zo : orbik).isPlugged()) {
        doing = QStringLiteral("plug unit %1 in again").arg(slot);
        return plugUnitIn(slot);
    }
    if (stayOut) {
        doing = QStringLiteral("unplug unit %1").arg(slot);
        return unplugUnit(slot);
    }
    doing = QStringLiteral("unplug unit %1 and plug it in again").arg(slot);
    const QString problem = unplugUnit(slot);
    return problem.isEmpty() ? plugUnitIn(slot) : problem;
}

QString RandomWalk::muteOrSolo(bool mute)
{
    // Mostly a path back on: silenced paths would soon leave no routes.
    const QVector<int> &silenced = mute ? window->mutedColumns : window->soloedColumns;
    const int col = !silenced.isEmpty() && randomInt(3) != 0 ? pick(silenced) : randomColumn();
    window->ensurePathControls(col);
    QPushButton *button = (mute ? window->muteButtons : window->soloButtons).value(col);
    if (!button)
        return QStringLiteral("path %1 has no %2 button")
            .arg(col / 2 + 1)
            .arg(mute ? QStringLiteral("M") : QStringLiteral("S"));
    const bool on = (mute ? window->mutedColumns : window->soloedColumns).contains(col);
    doing = QStringLiteral("%1 of path %2 %3")
                .arg(mute ? QStringLiteral("M") : QStringLiteral("S"))
                .arg(col / 2 + 1)
                .arg(onOff(!on));
    button->click();
    return {};
}

QString RandomWalk::bypass()
{
    const QVector<QDevice *> placed = pool([](const QDevice *d) { return d->row() >= 0; });
    if (placed.isEmpty())
        return QStringLiteral("-");
    QDevice *d = pick(placed);
    doing = QStringLiteral("Ctrl-click %1 at %2 (bypass)")
                .arg(describe(d), describeCell(d->row(), d->col()));
    emit table()->toggleBypass(d);
    return {};
}

QString RandomWalk::divert()
{
    // Mostly a switch back off when some are on: set ones would pile up.
    QVector<QPair<int, int>> on;
    for (int rack = 0; rack < kRackSpaces; ++rack) {
        for (int gap = 0; gap + 1 < kPaths; ++gap) {
            if (window->diversions.value(rack).value(gap))
                on << qMakePair(2 * rack + 1, gap);
        }
    }
    int row = 2 * randomInt(kRackSpaces) + 1;
    int gap = randomInt(kPaths - 1);
    if (!on.isEmpty() && randomInt(2) == 0) {
        const QPair<int, int> set = pick(on);
        row = set.first;
        gap = set.second;
    }
    QWidget *cell = table()->ensureCellWidget(row, 2 * gap + 1);
    QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    if (!box)
        return QStringLiteral("no diversion switch at rack %1 between paths %2 and %3")
            .arg(row / 2 + 1)
            .arg(gap + 1)
            .arg(gap + 2);
    doing = QStringLiteral("diversion at rack %1 between paths %2 and %3 %4")
                .arg(row / 2 + 1)
                .arg(gap + 1)
                .arg(gap + 2)
                .arg(onOff(!box->isChecked()));
    box->click();
    return {};
}

QString RandomWalk::shift()
{
    const int col = randomColumn();
    const bool left = randomInt(2) == 0;
    doing = QStringLiteral("%1 of path %2")
                .arg(left ? QStringLiteral("<") : QStringLiteral(">"))
                .arg(col / 2 + 1);
    window->ensurePathControls(col);
    if (left)
        window->shiftColumnLeft(col);
    else
        window->shiftColumnRight(col);
    return {};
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
        }
        if (problem == QLatin1String("-"))
            continue;
        stepList << QStringLiteral("%1. %2").arg(stepList.size() + 1).arg(doing);
        return problem;
    }
    stepList << QStringLiteral("%1. (nothing to do)").arg(stepList.size() + 1);
    return {};
}

QString RandomWalk::settle()
{
    // A unit's arrival or departure still being handled sends more.
    if (!QTest::qWaitFor([&] { return connectionsHandled(); }, 10000))
        return QStringLiteral("the window did not finish handling a unit coming or going");
    // Each unit's commands go out in the order they were sent. A last one
    // that changes nothing on the unit (48 V of a channel no unit has, which
    // it refuses) has arrived only once every command before it has.
    QVector<QPair<const SimUnit *, QString>> awaited;
    for (SimUnit *sim : {&zo, &orbik}) {
        Unit *unit = window->getUnitList()->list().at(sim == &zo ? 0 : 1);
        if (!sim->isPlugged() || unit->getSerialNumber() != sim->serialNumber())
            continue;
        const int marker = 1000 + ++markers;
        sim->clearFrames();
        emit unit->device48vChanged(marker, false);
        awaited << qMakePair(static_cast<const SimUnit *>(sim),
                             QStringLiteral("SP,%1,0").arg(marker));
    }
    const bool arrived = QTest::qWaitFor(
        [&] {
            for (const auto &unit : qAsConst(awaited)) {
                if (!unit.first->frameTexts().contains(unit.second))
                    return false;
            }
            return true;
        },
        10000);
    return arrived ? QString() : QStringLiteral("the units did not take their commands in time");
}

QString RandomWalk::mismatch()
{
    QStringList problems;
    for (const SimUnit *sim : {&zo, &orbik}) {
        const int slot = sim == &zo ? 1 : 2;
        if (!sim->isPlugged())
            continue;
        const UnitState table = expectedState(*window, slot);
        const UnitState held = heldState(*sim);
        if (table != held)
            problems << QStringLiteral("unit %1: the table shows [%2], the unit holds [%3]")
                            .arg(slot)
                            .arg(table.text(), held.text());
    }
    return problems.join('\n');
}

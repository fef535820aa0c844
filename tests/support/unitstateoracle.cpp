#include "unitstateoracle.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "simunit.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "expander/vnsetupmenu.h"
#include "kit/button48v.h"
#include "kit/dropdownbutton.h"
#include "kit/elidedlabel.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"

#include <QListWidget>

#include "model/qmylistwidget.h"
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {
// The front jacks of a model: 0-based positions, and the 48 V channel of
// such a position (its rear channel is its rack number).
bool isFrontJack(int ioCount, int position)
{
    switch (ioCount) {
    case 16:
        return position == 15;
    case 32:
        return position == 30 || position == 31;
    case 64:
    case 96:
        return position == 0 || position == 1;
    default:
        return false;
    }
}

int frontChannel(int ioCount, int position)
{
    if (ioCount == 16)
        return position + 2;
    if (ioCount == 64 || ioCount == 96)
        return position + 97;
    return position + 3;
}
} // namespace

QString UnitState::text() const
{
    QStringList pairs;
    for (auto it = routes.cbegin(); it != routes.cend(); ++it)
        pairs << QStringLiteral("%1<%2").arg(it.key()).arg(it.value());
    QList<int> channels = phantom.values();
    std::sort(channels.begin(), channels.end());
    QStringList on;
    for (int channel : channels)
        on << QString::number(channel);
    return QStringLiteral("routes %1; 48V %2; front in %3 out %4; master %5")
        .arg(pairs.join(' '), on.join(','))
        .arg(int(frontInputs))
        .arg(int(frontOutputs))
        .arg(int(master48v));
}

UnitState heldState(const SimUnit &unit)
{
    UnitState state;
    state.routes = unit.routes();
    state.phantom = unit.phantomChannels();
    state.frontInputs = unit.frontInputs();
    state.frontOutputs = unit.frontOutputs();
    state.master48v = unit.master48v();
    return state;
}

int phantomWireChannel(int ioCount, int input)
{
    if ((ioCount == 64 || ioCount == 96) && input >= 1 && input <= ioCount) {
        const int inBlock = (input - 1) % 16;
        if (inBlock == 0)
            return input + 1;
        if (inBlock == 1)
            return input - 1;
    }
    return input;
}

namespace {
// Whether the cell's widget is drawn with the bypassed look (a flat
// background instead of the gradient).
bool drawnBypassed(TableWidget &table, int row, int col)
{
    const QWidget *cell = table.ensureCellWidget(row, col);
    return cell && !cell->styleSheet().contains(QLatin1String("qlineargradient"));
}

// Whether the path of `col` is silenced by its M, by MUTE ALL or by an S of
// another path, as those buttons show: a lit M or S has a coloured text.
bool silenced(MainWindow &window, int col)
{
    const auto shownOn = [](const QVector<QPushButton *> &buttons, const QVector<int> &data, int c) {
        const QPushButton *button = buttons.value(c);
        return button ? button->styleSheet().contains(QLatin1String("color:")) : data.contains(c);
    };
    if (window.getUI()->muteAllCheckBox->isChecked() || shownOn(window.muteButtons, window.mutedColumns, col))
        return true;
    bool anySolo = false;
    for (int c = 0; c < window.getTableWidget()->columnCount(); c += 2)
        anySolo = anySolo || shownOn(window.soloButtons, window.soloedColumns, c);
    return anySolo && !shownOn(window.soloButtons, window.soloedColumns, col);
}

// The devices the hardware list shows an entry of their own for while
// Shift is held, when every device is drawn alone (a linked group's members
// too, which otherwise share their head's entry), each with whether its
// entry is drawn as free gear (the unit's gradient) rather than dimmed as
// gear in the table (with `readLook`: an entry not in view yet is made as
// scrolling to it would make it).
QMap<int, bool> listedEntries(MainWindow &window, bool readLook)
{
    QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
    QMap<int, bool> listed;
    const QListWidget *list = window.getUI()->_hardwareList;
    for (int row = 0; row < list->count(); ++row) {
        if (list->isRowHidden(row))
            continue;
        const QWidget *entry =
            readLook ? window.getDeviceList()->at(row)->ensureHardwareListEntryWidget() : nullptr;
        listed.insert(row, entry && entry->styleSheet().contains(QLatin1String("qlineargradient")));
    }
    QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
    return listed;
}

QSet<int> listedDevices(MainWindow &window)
{
    const QList<int> ids = listedEntries(window, false).keys();
    return QSet<int>(ids.cbegin(), ids.cend());
}

struct ScreenTable
{
    MainWindow &window;
    TableWidget &table;
    const QDevice *any;
    QSet<int> listed;

    const QDevice *at(int row, int col) const { return any->cellStoredDevice(row, col); }
    bool passes(int row, int col) const
    {
        return !silenced(window, col) && !drawnBypassed(table, row, col);
    }
    // An output always takes signal; an input where its position's output
    // has no entry of its own (the input's entry stands for both).
    bool takesSignal(const QDevice *d) const
    {
        if (d->isOutput())
            return true;
        return listed.contains(d->getId()) && !listed.contains(d->getId() + 1);
    }
    bool diversionSet(int row, int gap) const
    {
        const QWidget *cell = table.ensureCellWidget(row, 2 * gap + 1);
        const QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        return box && box->isChecked();
    }
    // The first device above `row` in `col` that passes signal must be an
    // input of the destination's unit.
    bool source(int row, int col, const QDevice *destination, int &input) const
    {
        for (int r = row - 2; r >= 1; r -= 2) {
            const QDevice *d = at(r, col);
            if (!d || !passes(r, col))
                continue;
            if (!d->isInput() || d->parentUnit() != destination->parentUnit())
                return false;
            input = d->displayId();
            return true;
        }
        return false;
    }
};

QMap<int, int> shownRoutes(MainWindow &window, const Unit *unit)
{
    auto &table = *static_cast<TableWidget *>(window.getTableWidget());
    const ScreenTable screen{window, table, window.getDeviceList()->first(), listedDevices(window)};
    QMap<int, int> routes;
    // Every device row, the bottom rows too: a device read from a file may
    // sit there.
    for (int row = 1; row < table.rowCount(); row += 2) {
        for (int col = 0; col < table.columnCount(); col += 2) {
            const QDevice *d = screen.at(row, col);
            if (!d || d->parentUnit() != unit || !screen.takesSignal(d) || !screen.passes(row, col))
                continue;
            // A diversion draws from the leftmost path reached through set
            // switches of the rack space, starting in the destination's row.
            int from = col;
            while (from >= 2 && screen.diversionSet(row, from / 2 - 1))
                from -= 2;
            int input = -1;
            if ((from != col && screen.source(row + 2, from, d, input)) || screen.source(row, col, d, input))
                routes[d->displayId()] = input;
        }
    }
    return routes;
}

bool masterShown(MainWindow &window)
{
    return window.getSettings()->value(QStringLiteral("prefrences/master48v"), true).toBool();
}
} // namespace

namespace {
// A position the screen gives 48 V: its path's 48 V button is on (or would
// show on, for a path without a button yet) and its device is the path's
// first. `channel` is the unit's channel for it: its front jack's while the
// front switch of its side engages that jack, else its rack number.
struct ShownPower
{
    const QDevice *first;
    int input;
    bool front;
    int channel;
};

QVector<ShownPower> shownPower(MainWindow &window)
{
    const Ui_MainWindow *ui = window.getUI();
    const QTableWidget &table = *window.getTableWidget();
    const QDevice *any = window.getDeviceList()->first();
    const bool frontIn = ui->frontInputsCheckBox->isChecked();
    const bool frontOut = ui->frontOutputsCheckBox->isChecked();
    QVector<ShownPower> powered;
    for (int path = 0; 2 * path < table.columnCount(); ++path) {
        const Button48v *button = window.chain48vButtons.value(path);
        const bool on = button ? button->isOn() : window.chain48vOn.value(path);
        const QDevice *first = any->cellStoredDevice(1, 2 * path);
        if (!on || !first || !first->parentUnit())
            continue;
        const Unit *unit = first->parentUnit();
        const int ioCount = unit->getNumIO();
        const int position = first->displayId() - 1;
        const bool frontSwitched = first->isInput() ? frontIn : frontOut;
        const bool front =
            unit->getFrontIOEnable() && isFrontJack(ioCount, position) && frontSwitched;
        powered.append({first, first->displayId(), front,
                        front ? frontChannel(ioCount, position) : first->displayId()});
    }
    return powered;
}

int slotOfDevice(const QDevice *d)
{
    return d->getId() / 2 / DEVICES_PER_UNIT + 1;
}
} // namespace

UnitState expectedState(MainWindow &window, int number, const QSet<int> &fedInputs)
{
    UnitState state;
    const Ui_MainWindow *ui = window.getUI();
    const Unit *unit = window.getUnitList()->list().at(number - 1);

    state.routes = shownRoutes(window, unit);

    state.frontInputs = unit->getFrontIOEnable() && ui->frontInputsCheckBox->isChecked();
    state.frontOutputs = unit->getFrontIOEnable() && ui->frontOutputsCheckBox->isChecked();
    state.master48v = masterShown(window);

    // The rear jack of an input an expander feeds takes its 48 V from the
    // expander, never from the unit.
    for (const ShownPower &power : shownPower(window)) {
        if (power.first->parentUnit() != unit || (!power.front && fedInputs.contains(power.input)))
            continue;
        state.phantom.insert(phantomWireChannel(unit->getNumIO(), power.channel));
    }
    return state;
}

QVector<ExpanderFeed> shownExpanderFeeds(MainWindow &window, QStringList *problems)
{
    // The inputs by the names the user gave their gear.
    QHash<QString, QVector<const QDevice *>> inputsByName;
    for (const QDevice *d : *window.getDeviceList()) {
        if (d->isInput())
            inputsByName[d->getName()] << d;
    }
    const VNSetupMenu *menu = window.getVnSetupMenu();
    QVector<ExpanderFeed> feeds;
    for (int bank = 0; bank < menu->bankCount(); ++bank) {
        const QString expander = menu->bankButton(bank)->text();
        for (int k = 0;; ++k) {
            const ChannelStrip strip = menu->strip(bank, k);
            if (!strip.hardwareInput)
                break;
            ExpanderFeed feed{expander, strip.channelLabel->text().toInt(), 0, 0};
            const QString text = strip.hardwareInput->text();
            // The first row of the drop-down names no input.
            const QList<dropDownButton::Item> rows = strip.hardwareInput->getItems();
            if (rows.isEmpty() || text != rows.first().first) {
                const QVector<const QDevice *> named = inputsByName.value(text);
                if (named.size() == 1) {
                    feed.slot = slotOfDevice(named.first());
                    feed.input = named.first()->displayId();
                } else if (problems) {
                    *problems
                        << QStringLiteral(
                               "channel %1 of expander %2 shows \"%3\", the name of %4 inputs")
                               .arg(feed.channel)
                               .arg(expander, text)
                               .arg(named.size());
                }
            }
            feeds << feed;
        }
    }
    return feeds;
}

QMap<int, QSet<int>> fedInputs(const QVector<ExpanderFeed> &feeds)
{
    QMap<int, QSet<int>> fed;
    for (const ExpanderFeed &feed : feeds) {
        if (feed.slot > 0)
            fed[feed.slot].insert(feed.input);
    }
    return fed;
}

QSet<int> expanderChannelsOn(MainWindow &window, const QVector<ExpanderFeed> &feeds,
                             const QString &expander)
{
    QSet<QPair<int, int>> powered;
    for (const ShownPower &power : shownPower(window)) {
        if (!power.front)
            powered.insert({slotOfDevice(power.first), power.input});
    }
    QSet<int> on;
    for (const ExpanderFeed &feed : feeds) {
        if (feed.expander == expander && feed.slot > 0 && powered.contains({feed.slot, feed.input}))
            on.insert(feed.channel);
    }
    return on;
}

QString lockedOutputsInTable(MainWindow &window)
{
    const QTableWidget &table = *window.getTableWidget();
    const QDevice *any = window.getDeviceList()->first();
    const QSet<int> listed = listedDevices(window);
    QStringList problems;
    for (int row = 1; row < table.rowCount(); row += 2) {
        for (int col = 0; col < table.columnCount(); col += 2) {
            const QDevice *d = any->cellStoredDevice(row, col);
            if (d && d->isOutput() && listed.contains(d->getId() - 1)
                && !listed.contains(d->getId()))
                problems << QStringLiteral("output %1 of unit %2 is in rack %3 of path %4 while "
                                           "its input stands for the position")
                                .arg(d->displayId())
                                .arg(d->getId() / 2 / DEVICES_PER_UNIT + 1)
                                .arg(row / 2 + 1)
                                .arg(col / 2 + 1);
        }
    }
    return problems.join("; ");
}

QString masterShownProblem(MainWindow &window)
{
    const bool master = masterShown(window);
    const QDevice *any = window.getDeviceList()->first();
    QStringList problems;
    for (int path = 0; path < window.chain48vButtons.size(); ++path) {
        const Button48v *button = window.chain48vButtons.at(path);
        if (!button || !any->cellStoredDevice(1, 2 * path))
            continue;
        if (button->isEnabled() != master)
            problems << QStringLiteral("path %1's 48 V button is %2 with the master 48 V %3")
                            .arg(path + 1)
                            .arg(button->isEnabled() ? "enabled" : "disabled", master ? "on" : "off");
        if (!master && button->isOn())
            problems << QStringLiteral("path %1's 48 V is on with the master 48 V off").arg(path + 1);
    }
    return problems.join("; ");
}

namespace {
// A device cell as drawn: its rack-number and name labels, and the colour
// of its name. Empty texts for a cell that shows no device.
struct DrawnCell
{
    int row;
    int col;
    QString rack;
    QString name;
    QString sheet;
};

QVector<DrawnCell> drawnDeviceCells(TableWidget &table)
{
    QVector<DrawnCell> cells;
    for (int col = 0; col < table.columnCount(); col += 2) {
        // A column off screen is drawn as scrolling it into view draws it.
        QDevice::drawWaitingColumn(&table, col);
        for (int row = 1; row < table.rowCount(); row += 2) {
            // A cell without a widget is painted empty by the table.
            const QWidget *cell = table.indexWidget(table.model()->index(row, col));
            if (!cell)
                continue;
            DrawnCell drawn{row, col, {}, {}, {}};
            for (const QLabel *label :
                 cell->findChildren<const QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (const auto *name = qobject_cast<const ElidedLabel *>(label)) {
                    drawn.name = name->fullText();
                    drawn.sheet = name->styleSheet();
                } else {
                    drawn.rack = label->text();
                }
            }
            if (!drawn.name.isEmpty() || !drawn.rack.isEmpty())
                cells << drawn;
        }
    }
    return cells;
}

QString describeDevice(const QDevice *d)
{
    return QStringLiteral("%1 %2 of unit %3")
        .arg(d->isInput() ? QStringLiteral("input") : QStringLiteral("output"))
        .arg(d->displayId())
        .arg(d->getId() / 2 / DEVICES_PER_UNIT + 1);
}

QString describePlace(int row, int col)
{
    return row < 0 || col < 0
               ? QStringLiteral("the list")
               : QStringLiteral("rack %1 of path %2").arg(row / 2 + 1).arg(col / 2 + 1);
}
} // namespace

QStringList drawnTable(MainWindow &window)
{
    QStringList cells;
    for (const DrawnCell &cell :
         drawnDeviceCells(*static_cast<TableWidget *>(window.getTableWidget())))
        cells << QStringLiteral("%1: %2 %3 %4")
                     .arg(describePlace(cell.row, cell.col), cell.rack, cell.name, cell.sheet);
    return cells;
}

QStringList drawnRacks(MainWindow &window)
{
    QStringList cells;
    for (const DrawnCell &cell :
         drawnDeviceCells(*static_cast<TableWidget *>(window.getTableWidget())))
        cells << QStringLiteral("%1: %2").arg(describePlace(cell.row, cell.col), cell.rack);
    return cells;
}

namespace {
// The devices by their look: rack number, name and the colour of the name.
class DeviceLooks
{
public:
    explicit DeviceLooks(const DeviceList &devices)
    {
        for (const QDevice *d : devices) {
            if (d->parentUnit())
                byLook[d->displayIdString() + QLatin1Char('|') + d->displayName()] << d;
        }
    }
    // The device `cell` shows, null for none. Two devices that look alike
    // (unnamed gear of one position) are told apart by the cell each records.
    const QDevice *shownIn(const DrawnCell &cell) const
    {
        const QDevice *shown = nullptr;
        for (const QDevice *d : byLook.value(cell.rack + QLatin1Char('|') + cell.name)) {
            if (!cell.sheet.contains(d->parentUnit()->color()[2].name()))
                continue;
            if (!shown || (d->row() == cell.row && d->col() == cell.col))
                shown = d;
        }
        return shown;
    }

private:
    QHash<QString, QVector<const QDevice *>> byLook;
};
} // namespace

QMap<QPair<int, int>, int> shownGear(MainWindow &window)
{
    const DeviceLooks looks(*window.getDeviceList());
    QMap<QPair<int, int>, int> gear;
    for (const DrawnCell &cell :
         drawnDeviceCells(*static_cast<TableWidget *>(window.getTableWidget()))) {
        if (const QDevice *d = looks.shownIn(cell))
            gear.insert(qMakePair(cell.row, cell.col), d->getId());
    }
    return gear;
}

QString placementsShownProblem(MainWindow &window, const QMap<int, int> &ioCountOfSlot)
{
    auto &table = *static_cast<TableWidget *>(window.getTableWidget());
    const DeviceList &devices = *window.getDeviceList();
    const DeviceLooks looks(devices);
    QStringList problems;
    // Each cell counts for the device it shows.
    QHash<const QDevice *, QStringList> placesOf;
    for (const DrawnCell &cell : drawnDeviceCells(table)) {
        const QDevice *shown = looks.shownIn(cell);
        const QString where = describePlace(cell.row, cell.col);
        if (!shown) {
            problems << QStringLiteral("%1 shows %2 %3, which is no device")
                            .arg(where, cell.rack, cell.name);
            continue;
        }
        placesOf[shown] << where;
        if (shown->row() != cell.row || shown->col() != cell.col)
            problems << QStringLiteral("%1 shows %2 (drawn \"%3 %4\"), which records %5")
                            .arg(where, describeDevice(shown), cell.rack, cell.name,
                                 describePlace(shown->row(), shown->col()));
        const int slot = shown->getId() / 2 / DEVICES_PER_UNIT + 1;
        if (ioCountOfSlot.contains(slot) && shown->displayId() > ioCountOfSlot.value(slot))
            problems << QStringLiteral("%1 shows %2, a position the unit in slot %3 (%4 I/O) lacks")
                            .arg(where, describeDevice(shown))
                            .arg(slot)
                            .arg(ioCountOfSlot.value(slot));
    }
    // Gear the list offers shows in one place: a cell, or its entry as free.
    // Gear the list does not offer (a pass partner) shows in a cell at most,
    // and in one where it counts as placed: one under other gear would be
    // routed unseen.
    const QMap<int, bool> listed = listedEntries(window, true);
    for (const QDevice *d : devices) {
        QStringList places = placesOf.value(d);
        const bool offered = listed.contains(d->getId());
        if (offered && listed.value(d->getId()))
            places << QStringLiteral("the list");
        const bool hidden = places.isEmpty() && d->row() >= 0;
        if (offered ? places.size() != 1 : places.size() > 1 || hidden)
            problems << QStringLiteral("%1 shows in %2 (%3)")
                            .arg(describeDevice(d),
                                 places.isEmpty() ? QStringLiteral("no place")
                                                  : QStringLiteral("%1 places").arg(places.size()),
                                 places.isEmpty() ? QStringLiteral("it records %1")
                                                        .arg(describePlace(d->row(), d->col()))
                                                  : places.join(", "));
    }
    return problems.join("; ");
}

#include "unitstateoracle.h"

#include <QCheckBox>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>

#include "routeoracle.h"
#include "simunit.h"

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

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

UnitState expectedState(MainWindow &window, int number)
{
    UnitState state;
    const Ui_MainWindow *ui = window.getUI();
    const DeviceList &devices = *window.getDeviceList();
    const QTableWidget &table = *window.getTableWidget();
    const Unit *unit = window.getUnitList()->list().at(number - 1);
    const QDevice *any = devices.first();

    state.routes = tableRoutes(any, table, window.diversions).at(number - 1);

    const bool frontIn = ui->frontInputsCheckBox->isChecked();
    const bool frontOut = ui->frontOutputsCheckBox->isChecked();
    state.frontInputs = unit->getFrontIOEnable() && frontIn;
    state.frontOutputs = unit->getFrontIOEnable() && frontOut;
    state.master48v = IS_MASTER_48V_ON;

    const int ioCount = unit->getNumIO();
    for (int path = 0; 2 * path < table.columnCount(); ++path) {
        // The button when the path has one, else the state it would show.
        const Button48v *button = window.chain48vButtons.value(path);
        const bool on = button ? button->isOn() : window.chain48vOn.value(path);
        const QDevice *first = any->cellStoredDevice(1, 2 * path);
        if (!on || !first || first->parentUnit() != unit)
            continue;
        const int position = first->displayId() - 1;
        const bool frontSwitched = first->isInput() ? frontIn : frontOut;
        const bool front =
            unit->getFrontIOEnable() && isFrontJack(ioCount, position) && frontSwitched;
        const int channel = front ? frontChannel(ioCount, position) : first->displayId();
        state.phantom.insert(phantomWireChannel(ioCount, channel));
    }
    return state;
}

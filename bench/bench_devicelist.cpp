// Writing and reading the "Devices" group of a routing file: 1,920 devices,
// two enabled units (32 and 96 I/O) with named gear, 40 devices placed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "kit/button48v.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

namespace {

struct Setup
{
    Setup() : table(2 * 20 + 5, 2 * 128 - 1), chain48vOn(128, false), chain48vButtons(128, nullptr)
    {
        for (int n = 1; n <= UNITS_NUMBER; ++n) {
            units.push_back(std::make_unique<Unit>());
            units.back()->setNumber(n);
            units.back()->setUnitList(&unitList);
            unitList.list().append(units.back().get());
        }
        unitList.list().at(1)->setEnabled(true);
        unitList.list().at(1)->setNumIO(96);
        for (int position = 0; position < UNITS_NUMBER * DEVICES_PER_UNIT; ++position) {
            for (QCheckBox *front : {&frontInputs, &frontOutputs})
                devices.append(new QDevice("UNASSIGNED", &hardwareList, &searchEdit, &table, &devices,
                                           nullptr, &unitList, &chain48vOn, &chain48vButtons, front,
                                           modified, false, false, -1, -1));
        }

        // Name every existing position and place 40 devices, then store them.
        QSettings description(dir.filePath("gear.tarselhw"), QSettings::IniFormat);
        for (int id = 0; id < 2 * (96 + 96); ++id)
            description.setValue(QString("Devices/%1/name").arg(id + 1), QString("GEAR %1").arg(id));
        devices.readHardwareList(description);
        for (int i = 0; i < 40; ++i)
            devices.at(4 * i)->changeTablePosition(2 * (i % 20) + 1, 2 * (i / 20), false);
    }

    ~Setup() { qDeleteAll(devices); }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<Unit>> units;
    UnitList unitList;
    QListWidget hardwareList;
    QLineEdit searchEdit;
    QTableWidget table;
    QCheckBox frontInputs;
    QCheckBox frontOutputs;
    QVector<bool> chain48vOn;
    QVector<Button48v *> chain48vButtons;
    bool modified = false;
    DeviceList devices;
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

void BM_WriteRoutingDevices(benchmark::State &state)
{
    Setup &s = setup();
    const QString path = s.dir.filePath("write.tarsel");
    for (auto _ : state) {
        QSettings file(path, QSettings::IniFormat);
        benchmark::DoNotOptimize(s.devices.writeAllDevices(file, true));
        // The list drops the entries it replaced: count that too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_ReadRoutingDevices(benchmark::State &state)
{
    Setup &s = setup();
    const QString path = s.dir.filePath("read.tarsel");
    {
        QSettings file(path, QSettings::IniFormat);
        s.devices.writeAllDevices(file, true);
    }
    const bool redrawList = state.range(0) != 0;
    for (auto _ : state) {
        QSettings file(path, QSettings::IniFormat);
        s.devices.readAllDevices(file, true, false, redrawList);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

BENCHMARK(BM_WriteRoutingDevices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRoutingDevices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bulk operations trace their timing to the debug log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

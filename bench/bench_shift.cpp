// Pressing and releasing Shift with ten 96-I/O units (1,920 hardware-list
// entries): from the key event to the list painted again. Without groups, and
// with 24 linked stereo pairs whose entries Shift splits and joins.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/mainwindowform.h"
#include "devicesfixture.h"
#include "gridwindow.h"
#include "kit/globals.h"
#include "model/qmylistwidget.h"
#include "qtbenchmarkmain.h"

namespace {

std::unique_ptr<GridWindow> shownWindow(int pairs)
{
    auto grid = std::make_unique<GridWindow>(QVector<int>(UNITS_NUMBER, 96));
    QMap<int, QVariantMap> description;
    // Inputs of the first unit, rack numbers 1 and 2, 3 and 4, ...
    for (int i = 0; i < pairs; ++i) {
        description[4 * i]["linkedDown"] = true;
        description[4 * i + 2]["linkedUp"] = true;
    }
    DevicesFixture::loadDescription(*grid->window.getDeviceList(), description);
    grid->window.redrawDevices();
    grid->window.resize(905, 610);
    grid->window.show();
    QCoreApplication::processEvents();
    return grid;
}

void BM_ShiftPressAndRelease(benchmark::State &state)
{
    std::unique_ptr<GridWindow> grid = shownWindow(int(state.range(0)));
    MainWindow &window = grid->window;
    QMyListWidget *list = grid->ui->_hardwareList;
    for (auto _ : state) {
        QTest::keyPress(&window, Qt::Key_Shift);
        QCoreApplication::processEvents();
        list->viewport()->repaint();
        QTest::keyRelease(&window, Qt::Key_Shift);
        QCoreApplication::processEvents();
        list->viewport()->repaint();
        // Replaced entry widgets go away outside the measurement.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    grid.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// One iteration is a press and a release: the goal is under 16 ms for each.
BENCHMARK(BM_ShiftPressAndRelease)->Arg(0)->Arg(24)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}

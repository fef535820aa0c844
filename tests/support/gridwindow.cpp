#include "gridwindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>

#include "app/mainwindowform.h"
#include "kit/applicationfonts.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"

namespace {
void configureUnits(UnitList *units, const QVector<int> &ioCounts)
{
    for (int i = 0; i < units->list().size(); ++i) {
        Unit *unit = units->list().at(i);
        const int count = i < ioCounts.size() ? ioCounts.at(i) : 0;
        unit->setNumIO(count > 0 ? count : 32);
        unit->setEnabled(count > 0);
    }
}
} // namespace

GridWindow::GridWindow(const QVector<int> &ioCounts, Stage upTo)
{
    static const bool fontsLoaded = [] {
        loadApplicationFonts();
        return true;
    }();
    Q_UNUSED(fontsLoaded)
    FontContainer::Instance()->family = QStringLiteral("DIN Alternate");

    // Unit slots.
    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        auto *unit = new Unit(&window);
        unit->setNumber(n);
        unit->setUnitList(window.getUnitList());
        window.getUnitList()->list().append(unit);
    }
    configureUnits(window.getUnitList(), ioCounts);

    // Form and the grid's wiring.
    ui = window.getUI();
    ui->setupUi(&window);
    table = ui->tableWidget;
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, &window,
                     &MainWindow::displayMenu);
    QObject::connect(ui->nBank, &QPushButton::clicked, &window, &MainWindow::nextBank);
    QObject::connect(ui->pBank, &QPushButton::clicked, &window, &MainWindow::previousBank);
    QObject::connect(ui->clearPathsBtn, &QPushButton::clicked, &window,
                     &MainWindow::clearAllPathsSlot);
    QObject::connect(ui->muteAllCheckBox, &QCheckBox::stateChanged, &window,
                     &MainWindow::onMuteAllToggled, Qt::DirectConnection);

    // Table behaviour.
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setMinimumSectionSize(10);
    table->verticalHeader()->setMinimumSectionSize(2);
    table->setShowGrid(false);
    table->setDropIndicatorShown(false);
    table->setAcceptDrops(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDragDropOverwriteMode(true);
    table->horizontalScrollBar()->setSingleStep(3);
    table->horizontalScrollBar()->setPageStep(3);
    window.mutedColumns.clear();
    window.soloedColumns.clear();

    // Undo stack: every index change marks the routing modified and
    // recomputes the routes.
    QObject::connect(window.undoStack(), &QUndoStack::indexChanged, &window,
                     &MainWindow::markRoutingModified);
    QObject::connect(window.undoStack(), &QUndoStack::indexChanged, window.getRouting(),
                     &Routing::updateRoutes);

    if (upTo >= Grid)
        buildGrid();
    if (upTo >= Devices)
        addDevices();
}

void GridWindow::buildGrid()
{
    window.muteButtons.resize(UNITS_NUMBER * DEVICES_PER_UNIT * 2);
    window.soloButtons.resize(UNITS_NUMBER * DEVICES_PER_UNIT * 2);
    window.initTableWidget(0);
    window.updateTableWidgetColumns();
}

void GridWindow::addDevices()
{
    for (int i = 0; i < UNITS_NUMBER * DEVICES_PER_UNIT; ++i)
        window.addDevice(QStringLiteral("UNASSIGNED"));
    for (QDevice *device : qAsConst(*window.getDeviceList()))
        device->redraw(true);
    window.getRouting()->init(window.getUnitList(), window.getDeviceList(), &window.diversions);
    window.on48MasterChanged(IS_MASTER_48V_ON);
}

void GridWindow::setUnits(const QVector<int> &ioCounts)
{
    configureUnits(window.getUnitList(), ioCounts);
    window.updateTableWidgetColumns();
}

Unit *GridWindow::unit(int number)
{
    return window.getUnitList()->list().at(number - 1);
}

QDevice *GridWindow::device(int id) const
{
    return window.getDeviceList()->at(id);
}

QWidget *GridWindow::cell(int row, int col) const
{
    return table->indexWidget(table->model()->index(row, col));
}

int GridWindow::rackSpaces() const
{
    return (table->rowCount() - 5) / 2;
}

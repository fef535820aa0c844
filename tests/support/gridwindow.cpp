#include "gridwindow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>

#include "app/mainwindowform.h"
#include "kit/applicationfonts.h"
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

GridWindow::GridWindow(const QVector<int> &ioCounts)
{
    // The window's constructor built the form, the grid of the stored
    // units, the 1,920 devices and every connection. The grid's tests are
    // written for the design scale, which the offscreen screen (800 × 600)
    // would reduce: the grid is rebuilt at scale 1.0 for the units wanted,
    // in the rack font the window read from the store.
    loadApplicationFonts();
    ui = window.getUI();
    table = ui->tableWidget;
    scaleFactor = 1.0f;
    setUnits({});
    setUnits(ioCounts);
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
    return table->ensureCellWidget(row, col);
}

int GridWindow::rackSpaces() const
{
    return (table->rowCount() - 5) / 2;
}

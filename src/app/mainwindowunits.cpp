// The main window's units: connection events, sleep and wake, front I/O,
// fan, multi-unit setup and the expander handlers.

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/preferencesdialog.h"
#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/framelesswindow.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "kit/topwidget.h"
#include "kit/windowmenu.h"
#include "link/debugdialog.h"
#include "link/dispatcher.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

// --- Units, sleep and device control ----------------------------------------

void MainWindow::onDeviceConnected(bool connected)
{
    // A connection and a departure are handled alike.
    Q_UNUSED(connected)
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(true);
    zoOptions();
    updateHostSignal();
    QTimer::singleShot(200, this, &MainWindow::applyUnitOrderAfterConnect);
    if (settings->value(QStringLiteral("prefrences/wakeOnConnect"), true).toBool()) {
        for (Unit *unit : qAsConst(unitList.list())) {
            emit unit->wakeDevice();
            emit unit->master48vChanged(IS_MASTER_48V_ON);
            unit->sendAllPhantomPowerCommands();
            emit unit->allRoutingsRequested();
        }
    }
    const int seconds =
        StartupSettings::sleepTimeoutSeconds(settings->value(QStringLiteral("Preferences/sleep"), 1));
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->setTimeout(seconds);
}

void MainWindow::applyUnitOrderAfterConnect()
{
    const QStringList connected = serialNumbersRegistry->currentSerials();
    const QStringList remembered = serialNumbersRegistry->sortedSerials();
    QStringList order;
    for (int i = 0; i < UNITS_NUMBER; ++i) {
        const QString serial = connected.value(i);
        order << (serial.isEmpty() ? remembered.value(i) : serial);
    }
    serialNumbersRegistry->putNewOrderedSerialNumbers(order, true);
    unitList.read(*settings);
    emit deviceConnected();
}

void MainWindow::onDeviceAwakeState(bool sleepState)
{
    Q_UNUSED(sleepState)
}

void MainWindow::restartSleepTimer()
{
    // A negative interval ("never") keeps the timer stopped.
    if (preSleepTimer && preSleepTimer->interval() >= 0)
        preSleepTimer->start();
}

void MainWindow::showSleepCountdown() {}

void MainWindow::sleepAllUnits()
{
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->sleepDevice();
}

void MainWindow::onSleepButtonClicked() {}

void MainWindow::showSleepButtonMenu(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showAudioDetection() {}

void MainWindow::setFanControl(const QString &mode)
{
    // The stored mode is the text the preferences showed: English from older
    // versions, or translated. Any other text sends zeros.
    const int row = PreferencesDialog::fanModeIndex(mode);
    double values[4] = {0, 0, 0, 0};
    if (row >= 0)
        std::copy(std::begin(PreferencesDialog::FAN_VALUES[row]), std::end(PreferencesDialog::FAN_VALUES[row]), values);
    // Handed to the dispatcher's thread, which owns the communicators.
    if (dispatcher)
        dispatcher->setFanControl(values[0], values[1], values[2], values[3]);
}

bool MainWindow::isZOConnected()
{
    ui->sleepCheckBox->setChecked(false);
    bool found = false;
    for (const Unit *unit : qAsConst(unitList.list())) {
        const int numIO = unit->getNumIO();
        if (numIO == 96 || numIO == 64) {
            found = true;
            if (!unit->getSerialNumber().isEmpty())
                ui->sleepCheckBox->setChecked(true);
        }
    }
    return found;
}

void MainWindow::zoOptions()
{
    setSleepControlsVisible(isZOConnected());
}

void MainWindow::onGotFirmwareVersionFromDevice(const QStringList &list)
{
    firmwareVersions = list;
}

void MainWindow::frontIOstateChanged(int state, QString inputOutputName)
{
    Q_UNUSED(state)
    Q_UNUSED(inputOutputName)
}

void MainWindow::onFrontInputsToggled(int state)
{
    Q_UNUSED(state)
}

void MainWindow::onFrontOutputsToggled(int state)
{
    Q_UNUSED(state)
}

void MainWindow::updateHostSignal()
{
    bool connected = false;
    for (const Unit *unit : qAsConst(unitList.list()))
        connected = connected || !unit->getSerialNumber().isEmpty();
    if (!connected && vnSetupMenu) {
        for (const auto &entry : vnSetupMenu->getUsedHardware(false))
            connected = connected || (entry.first && !entry.first->serialNumber.isEmpty());
    }
    ui->hostSignalCheckBox->setChecked(connected);
}

void MainWindow::showHardwareDetails() {}


// --- Expander -----------------------------------------------------------------

VNSetupMenu *MainWindow::getVnSetupMenu()
{
    return vnSetupMenu;
}

void MainWindow::applyVnBypassSetting()
{
    emit vnBypass(!settings->value(QStringLiteral("prefrences/dissableVN"), false).toBool());
}

void MainWindow::onVnNewUnit(UnitVN *unit)
{
    vnSetupMenu->newUnit(unit);
    for (Unit *slot : qAsConst(unitList.list()))
        slot->sendAllPhantomPowerCommands();
    updateHostSignal();
}

void MainWindow::onVnRemoveUnit(UnitVN *unit)
{
    vnSetupMenu->removeUnit(unit);
    updateHostSignal();
}

void MainWindow::onVnUnitStateUpdated()
{
    vnSetupMenu->updatedUnitState();
    for (Unit *slot : qAsConst(unitList.list()))
        slot->sendAllPhantomPowerCommands();
    updateHostSignal();
}

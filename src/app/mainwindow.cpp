#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/tablewidget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    pMainWindow = this;
    setObjectName(QStringLiteral("MainWindow"));

    // These names locate the settings store and the data directory.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
    QCoreApplication::setApplicationName(QStringLiteral("TarselOrbik"));
    settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QCoreApplication::organizationName(),
                             QCoreApplication::applicationName(), this);

    ui = new Ui_MainWindow;
    tableUndoStack = new QUndoStack(this);
    deviceList = new DeviceList;

    backmask = new QWidget(this);
    backmask->setObjectName(QStringLiteral("backgroundDarken"));
    backmask->setStyleSheet(QStringLiteral("background: rgba(13,14,15,216);border-radius: ")
                            + QString::number(static_cast<int>(20 * scaleFactor))
                            + QStringLiteral("px; "));
    backmask->setGeometry(rect());
    backmask->hide();
}

MainWindow::~MainWindow()
{
    closing = true;
    for (QThread *thread : {dispatcherThread, expanderThread}) {
        if (thread) {
            thread->quit();
            thread->wait();
        }
    }
    delete expanderThread;
    // The devices point into the form's widgets and the window's members:
    // they go first, while everything they point to still exists.
    if (deviceList)
        qDeleteAll(*deviceList);
    delete deviceList;
    deviceList = nullptr;
    delete ui;
    ui = nullptr;
    // Prompts and popups still alive call back through pMainWindow while the
    // widget tree is torn down; they must not reach a half-destroyed window.
    if (pMainWindow == this)
        pMainWindow = nullptr;
}

// --- Window settings and preferences ----------------------------------------

void MainWindow::readSettings() {}

void MainWindow::readUnits(QSettings &store)
{
    Q_UNUSED(store)
}

void MainWindow::writeSetting() {}

void MainWindow::preferencesDialog() {}

void MainWindow::vnDialog() {}

void MainWindow::loadHiddenItems() {}

void MainWindow::defaultWindowSize() {}

// --- Routing files and the routings list ------------------------------------

void MainWindow::writeRoutingsToFile(const QString &name, bool isExport)
{
    Q_UNUSED(name)
    Q_UNUSED(isExport)
}

void MainWindow::readRoutingsFromFile(const QString &name, bool keepName)
{
    Q_UNUSED(name)
    Q_UNUSED(keepName)
}

bool MainWindow::compareRoutingsFromFile(const QString &name)
{
    Q_UNUSED(name)
    return true;
}

void MainWindow::FixOldRouting() {}

void MainWindow::populateRoutingsTopMenuList() {}

void MainWindow::loadRoutingFromName(QString name)
{
    Q_UNUSED(name)
}

void MainWindow::onRoutingItemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
}

void MainWindow::toggleRoutingsEditMode() {}

void MainWindow::onDefaultRoutingToggled(bool checked)
{
    Q_UNUSED(checked)
}

void MainWindow::onDefaultRoutingClicked() {}

void MainWindow::onRoutingsPopupEnterHit() {}

void MainWindow::closeRoutingsPopup() {}

void MainWindow::markRoutingModified()
{
    routingModified = true;
}

bool MainWindow::newRoutingSlot()
{
    return false;
}

void MainWindow::saveRoutingSlot() {}

void MainWindow::editRoutingSlot() {}

void MainWindow::deleteRoutingSlot() {}

void MainWindow::updateRoutingsList(const QString &fileName)
{
    Q_UNUSED(fileName)
}

void MainWindow::loadRouting(QListWidgetItem *item)
{
    Q_UNUSED(item)
}

void MainWindow::filterRoutingsList(const QString &text)
{
    Q_UNUSED(text)
}

void MainWindow::openRoutingsFolder() {}

void MainWindow::importRoutings() {}

void MainWindow::exportRoutings() {}

// --- Table rows, columns and paths ------------------------------------------

QUndoStack *MainWindow::undoStack()
{
    return tableUndoStack;
}

QTableWidget *MainWindow::getTableWidget() const
{
    return ui ? ui->tableWidget : nullptr;
}

MainWindow::UndoCommandScope::UndoCommandScope() : window(pMainWindow)
{
    if (window)
        ++window->undoCommandDepth;
}

MainWindow::UndoCommandScope::~UndoCommandScope()
{
    // The window outlives every command: the stack is one of its children.
    if (window)
        --window->undoCommandDepth;
}

void MainWindow::onCanUndoChanged(bool canUndo)
{
    Q_UNUSED(canUndo)
}

void MainWindow::onCanRedoChanged(bool canRedo)
{
    Q_UNUSED(canRedo)
}

void MainWindow::onTableDragMove(QDragMoveEvent *event)
{
    Q_UNUSED(event)
}

void MainWindow::onTableDragLeave(QDragLeaveEvent *event)
{
    Q_UNUSED(event)
    // Also the table operations' stop of the auto-scroll (a drop ends it).
    for (QTimer *timer : {scrollLeftTimer, scrollRightTimer, scrollUpTimer, scrollDownTimer}) {
        if (timer)
            timer->stop();
    }
}

void MainWindow::autoScrollLeft() {}

void MainWindow::autoScrollRight() {}

void MainWindow::autoScrollUp() {}

void MainWindow::autoScrollDown() {}

// --- Hardware list and keyboard state ---------------------------------------

void MainWindow::redrawDevices() {}

void MainWindow::onHardwareSearchTextChanged(const QString &text)
{
    Q_UNUSED(text)
}

bool MainWindow::isShiftPressed()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool MainWindow::isCtrlPressed()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

bool MainWindow::isOptionPressed()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
}

void MainWindow::savePopupHardwareSetup() {}

void MainWindow::onHardwareSetupSaved() {}

void MainWindow::onHardwareSetupClosed() {}

// --- Units, sleep and device control ----------------------------------------

void MainWindow::onDeviceConnected(bool connected)
{
    Q_UNUSED(connected)
}

void MainWindow::applyUnitOrderAfterConnect() {}

void MainWindow::onDeviceAwakeState(bool sleepState)
{
    Q_UNUSED(sleepState)
}

void MainWindow::restartSleepTimer() {}

void MainWindow::showSleepCountdown() {}

void MainWindow::sleepAllUnits() {}

void MainWindow::onSleepButtonClicked() {}

void MainWindow::showSleepButtonMenu(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showAudioDetection() {}

void MainWindow::setFanControl(const QString &mode)
{
    Q_UNUSED(mode)
}

bool MainWindow::isZOConnected()
{
    return false;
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

void MainWindow::updateHostSignal() {}

void MainWindow::showHardwareDetails() {}

void MainWindow::multipleUnitSetup() {}

void MainWindow::applyMultiUnitSetup() {}

void MainWindow::multiUnitNoOp() {}

void MainWindow::onMultiUnitSetupClosed(int result)
{
    Q_UNUSED(result)
}

// --- Expander -----------------------------------------------------------------

VNSetupMenu *MainWindow::getVnSetupMenu()
{
    return vnSetupMenu;
}

void MainWindow::applyVnBypassSetting() {}

void MainWindow::onVnNewUnit(UnitVN *unit)
{
    Q_UNUSED(unit)
}

void MainWindow::onVnRemoveUnit(UnitVN *unit)
{
    Q_UNUSED(unit)
}

void MainWindow::onVnUnitStateUpdated() {}

// --- Window, popups and lifecycle ---------------------------------------------

void MainWindow::setBackmask()
{
    if (closing)
        return;
    backmask->setGeometry(rect());
    backmask->raise();
    fadeInWidget(backmask);
}

void MainWindow::removeBackmask()
{
    if (closing)
        return;
    QPropertyAnimation *fade = fadeOutWidget(backmask);
    connect(fade, &QAbstractAnimation::finished, this, &MainWindow::hideBackmask);
}

void MainWindow::hideBackmask()
{
    backmask->hide();
}

void MainWindow::showPopupHardwareSetup() {}

void MainWindow::showTopMenuPopup() {}

void MainWindow::showSettingsPopup() {}

void MainWindow::hideSettingsPopup() {}

void MainWindow::closeSettingsPopup() {}

void MainWindow::hideSettingsPanel() {}

void MainWindow::hideSettingsPanelAfterQuickStrip() {}

void MainWindow::discardPopupWidget() {}

void MainWindow::discardSettingsWidget() {}

void MainWindow::restoreToFactoryDefault() {}

void MainWindow::closeApp() {}

void MainWindow::changeOnTop() {}

void MainWindow::closeWindow() {}

void MainWindow::hideWindow() {}

void MainWindow::maximizedWindow() {}

void MainWindow::quickStripDialog() {}

void MainWindow::aboutDialog() {}

void MainWindow::onOrbikAppUpdate() {}

void MainWindow::onFirmwareUpdate() {}

void MainWindow::onStartUp() {}

void MainWindow::splashAboutDialog() {}

void MainWindow::loadQuickStrip() {}

void MainWindow::recallQuickStrip1() {}

void MainWindow::recallQuickStrip2() {}

void MainWindow::recallQuickStrip3() {}

void MainWindow::showQuickStripMenu1(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showQuickStripMenu2(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::showQuickStripMenu3(const QPoint &pos)
{
    Q_UNUSED(pos)
}

void MainWindow::openDigitalManual() {}

void MainWindow::openContactSupport() {}

void MainWindow::openSubscriptionsPage() {}

void MainWindow::onNewSoftwareAvailable(QString version)
{
    Q_UNUSED(version)
}

void MainWindow::onNewFirmwareAvailable(QString version)
{
    Q_UNUSED(version)
}

void MainWindow::onNewMessageAvailable(int id, QString text)
{
    Q_UNUSED(id)
    Q_UNUSED(text)
}

void MainWindow::processNotifications() {}

// --- Event handlers -----------------------------------------------------------

bool MainWindow::eventFilter(QObject *object, QEvent *ev)
{
    return QMainWindow::eventFilter(object, ev);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::focusInEvent(QFocusEvent *event)
{
    QMainWindow::focusInEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    backmask->setGeometry(rect());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}

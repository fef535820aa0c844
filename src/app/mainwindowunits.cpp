// The main window's units: connection events, sleep and wake, front I/O,
// fan, multi-unit setup and the expander handlers.

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/signaldetectionmenu.h"
#include "expander/comunicatorvn.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "kit/editmenu.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/framelesswindow.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "kit/promptdialog.h"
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
#include <QGraphicsColorizeEffect>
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
    // The multi-unit setup edits the units in place: a redraw now would take
    // its unsaved passes for the units' own, and a cancel would not bring
    // back what it took out of the table. It waits until the setup ends.
    if (multiunitDialog && multiunitDialog->isEditing())
        unitRedrawWaiting = true;
    else
        redrawForUnitsInSlots();
    zoOptions();
    updateHostSignal();
    QTimer::singleShot(200, this, &MainWindow::applyUnitOrderAfterConnect);
    if (settings->value(QStringLiteral("prefrences/wakeOnConnect"), true).toBool()) {
        wakeAndResendAllUnits();
    }
    const int seconds = StartupSettings::sleepTimeoutSeconds(
        settings->value(QStringLiteral("Preferences/sleep"), 1));
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->setTimeout(seconds);
}

void MainWindow::redrawForUnitsInSlots()
{
    unitRedrawWaiting = false;
    // A pass the unit now in a slot cannot keep takes the units after it out
    // of the system, as the unit setup read a moment later would.
    unitList.updateAllReturnPasses();
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(true);
    fitTableToUnits();
    // The redraw puts each position's lock where the units now in the slots
    // have it, and takes out an output whose input took the lock back: the
    // routes follow before they are sent again.
    routing.updateRoutes();
}

void MainWindow::applyUnitOrderAfterConnect()
{
    // The multi-unit setup edits the slots in place (a drag renumbers two of
    // them before SAVE reorders the list): read into them now, the stored
    // setup would land on the wrong units. It is read when the setup ends.
    if (multiunitDialog && multiunitDialog->isEditing()) {
        unitOrderWaiting = true;
        return;
    }
    unitOrderWaiting = false;
    const QStringList connected = serialNumbersRegistry->currentSerials();
    const QStringList remembered = serialNumbersRegistry->sortedSerials();
    QStringList order;
    for (int i = 0; i < UNITS_NUMBER; ++i) {
        const QString serial = connected.value(i);
        order << (serial.isEmpty() ? remembered.value(i) : serial);
    }
    serialNumbersRegistry->putNewOrderedSerialNumbers(order, true);
    // The stored setup again, for the passes, colours and flags it holds;
    // a slot its unit left keeps that unit's model, which the store may not
    // hold (a setup never saved). Where the setup changed, the screen and
    // the units follow it, as they followed the report.
    const auto setups = [this] {
        QVector<QVector<int>> states;
        for (const Unit *unit : qAsConst(unitList.list())) {
            const Unit::SetupState state = unit->setupState();
            states.append({state.numIO, state.sendPassIndex, state.returnPassIndex,
                           state.colorIndex, state.enabled, unit->getFrontIOEnable()});
        }
        return states;
    };
    const QVector<QVector<int>> before = setups();
    unitList.read(*settings);
    if (setups() != before)
        redrawForUnitsInSlots();
    emit deviceConnected();
}

// Before the first file is read: a unit of the stored order that is not
// connected is away, and its slot has the model that unit last reported,
// whatever a file says, or none known where the order holds none (the
// store's model line is only what the program wrote; the store read again
// later tells nothing new of an away slot either).
void MainWindow::applyRememberedUnits()
{
    const QStringList remembered = serialNumbersRegistry->sortedSerials();
    const QList<int> reported = serialNumbersRegistry->unitTypes();
    for (int i = 0; i < unitList.list().size(); ++i) {
        if (!remembered.value(i).isEmpty())
            unitList.list().at(i)->setRememberedUnit(reported.value(i));
    }
}

// Every unit slot: wake, master 48 V, per-input 48 V and every route. Slots
// without a connected unit send nothing; only units that can sleep wake.
void MainWindow::wakeAndResendAllUnits()
{
    for (Unit *unit : qAsConst(unitList.list())) {
        emit unit->wakeDevice();
        emit unit->master48vChanged(IS_MASTER_48V_ON);
        unit->sendAllPhantomPowerCommands();
        emit unit->allRoutingsRequested();
    }
}

// The state text centred in the box, as the form centres the bar's captions.
void MainWindow::setSleepBoxStyle(const char *uncheckedColour)
{
    QCheckBox *box = ui->sleepCheckBox;
    const int spacing = fitBarCaption(box, box->text());
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: %1}QCheckBox:unchecked {color: %2;}")
                           .arg(spacing)
                           .arg(QLatin1String(uncheckedColour)));
}

namespace {
// One step of the going-to-sleep pulse: a fresh colour effect on the box,
// animated between two colours; `next` runs when it has run its course (an
// effect removed early stops it without that).
void colourSleepBox(MainWindow *window, QCheckBox *box, QPushButton *button, const char *from,
                    const char *to, int ms, void (MainWindow::*next)())
{
    auto *effect = new QGraphicsColorizeEffect(box);
    box->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "color", box);
    animation->setDuration(ms);
    animation->setStartValue(QColor(QLatin1String(from)));
    animation->setEndValue(QColor(QLatin1String(to)));
    button->setGraphicsEffect(nullptr);
    QObject::connect(animation, &QAbstractAnimation::finished, window, next);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

void MainWindow::onDeviceAwakeState(bool awake)
{
    QCheckBox *box = ui->sleepCheckBox;
    box->setText(awake ? tr("AWAKE") : tr("SLEEPING"));
    setSleepBoxStyle("#4a4a4a");
    box->setChecked(awake);

    if (!awake) {
        if (sleepPulseActive)
            return;
        // Going to sleep: the text glows blue, then fades back to grey.
        setSleepBoxStyle("#000000");
        colourSleepBox(this, box, ui->sleepButton, "#4a4a4a", "#1a7fca", 380,
                       &MainWindow::continueSleepPulse);
        sleepPulseActive = true;
        return;
    }

    setSleepBoxStyle("#4a4a4a");
    box->setGraphicsEffect(nullptr);
    if (sleepPulseActive) {
        // Awake again right after going to sleep: the unit may have missed
        // its state, so it gets everything again.
        wakeAndResendAllUnits();
        for (Unit *unit : qAsConst(unitList.list()))
            unit->clearAndSendAllCommands();
    }
    sleepPulseActive = false;
}

void MainWindow::continueSleepPulse()
{
    // An awake report may have ended the pulse meanwhile.
    if (!sleepPulseActive)
        return;
    colourSleepBox(this, ui->sleepCheckBox, ui->sleepButton, "#1a7fca", "#4a4a4a", 1900,
                   &MainWindow::endSleepPulse);
}

void MainWindow::endSleepPulse()
{
    sleepPulseActive = false;
}

void MainWindow::restartSleepTimer()
{
    // A negative interval ("never") keeps the timer stopped.
    if (preSleepTimer && preSleepTimer->interval() >= 0)
        preSleepTimer->start();
}

namespace {
// The countdown prompt's body, in the user's language from its first text
// to its last update.
QString sleepCountdownText(int seconds)
{
    return MainWindow::tr("YOUR ORBIK ZO SYSTEM IS ABOUT TO GO TO SLEEP DUE TO INACTIVITY.")
           + QStringLiteral("\n\n") + QChar(0xFEFF)
           + MainWindow::tr("COUNTDOWN: %1 SECONDS UNTIL SLEEP MODE.").arg(seconds);
}
} // namespace

void MainWindow::showSleepCountdown()
{
    // No unit that can sleep is awake: wait for the next activity report.
    if (!ui->sleepCheckBox->isChecked() || sleepCountdownPrompt)
        return;
    sleepCountdownTimer->start();
    PromptDialog prompt(tr("ORBIK ZO SLEEP NOTIFICATION"), sleepCountdownText(60), tr("SLEEP"),
                        tr("STAY AWAKE"), this);
    sleepCountdownPrompt = &prompt;
    QTimer refresh;
    refresh.setInterval(100);
    sleepCountdownRefresh = &refresh;
    connect(&refresh, &QTimer::timeout, this, &MainWindow::updateSleepCountdownText);
    refresh.start();
    const int result = prompt.exec();
    refresh.stop();
    sleepCountdownRefresh = nullptr;
    sleepCountdownPrompt = nullptr;

    if (result == 1) {
        sleepAllUnits();
    } else {
        sleepCountdownTimer->stop();
        restartSleepTimer();
    }
    if (!closing)
        removeBackmask();
}

void MainWindow::updateSleepCountdownText()
{
    if (!sleepCountdownPrompt)
        return;
    const int remaining = sleepCountdownTimer->remainingTime();
    sleepCountdownPrompt->setText(sleepCountdownText(qMax(0, remaining) / 1000));
    if (remaining <= 99)
        sleepCountdownPrompt->accept();
}

void MainWindow::sleepAllUnits()
{
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->sleepDevice();
}

void MainWindow::onSleepButtonClicked()
{
    // The box follows the units' own reports, not the click.
    if (ui->sleepCheckBox->isChecked())
        sleepAllUnits();
    else
        wakeAndResendAllUnits();
}

void MainWindow::showSleepButtonMenu(const QPoint &pos)
{
    qDebug() << "hit";
    auto *menu =
        new EditMenu({tr("SLEEP/WAKE SETTINGS"), tr("AUDIO DETECTION")},
                     {[this] { openSleepWakeSettings(); }, [this] { showAudioDetection(); }}, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->move(ui->sleepCheckBox->mapToGlobal(pos));
    menu->show();
}

void MainWindow::openSleepWakeSettings()
{
    preferencesDialog();
}

void MainWindow::showAudioDetection()
{
    SignalDetectionMenu menu(this);
    connect(dispatcher, &Dispatcher::gotADCValue, &menu, &SignalDetectionMenu::vuMeterValues);
    menu.move(pos() + QPoint(width() / 2, height() / 2)
              - QPoint(menu.width() / 2, menu.height() / 2));
    fadeInWidget(&menu);
    menu.exec();
}

void MainWindow::setFanControl(const QString &mode)
{
    // The stored mode is the text the preferences showed: English from older
    // versions, or translated. Any other text sends zeros.
    const int row = PreferencesDialog::fanModeIndex(mode);
    double values[4] = {0, 0, 0, 0};
    if (row >= 0)
        std::copy(std::begin(PreferencesDialog::FAN_VALUES[row]),
                  std::end(PreferencesDialog::FAN_VALUES[row]), values);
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
    if (state == Qt::Checked) {
        PromptDialog prompt(tr("FRONT INPUT OUTPUT ENGAGED"),
                            tr("THE ORBIK SYSTEM HAS DETECTED THAT THE FRONT I/O OF THE\nHARDWARE "
                               "HAS BEEN ENGAGED. PLEASE NOTE "
                               "%1\nON THE REAR OF THE UNIT ARE NO LONGER FUNCTIONING AND "
                               "HAVE\nBEEN REPLACED BY THE FRONT I/O "
                               "JACKS UNTIL DISENGAGED.")
                                .arg(inputOutputName),
                            tr("CLOSE"), QString(), QStringLiteral("FrontNoShow"), this);
        if (prompt.shouldShow()) {
            qDebug() << "show?";
            prompt.exec();
        }
    }
    setFocus(Qt::OtherFocusReason);
}

namespace {
// The label of a unit's front jacks, by I/O count (the jacks themselves are
// QDevice::isFrontDeviceCandidate()); other counts have none.
struct FrontJacks
{
    int ioCount;
    const char *label;
};
const FrontJacks FRONT_JACKS[] = {
    {16, " 16"},
    {32, " 31/32"},
    {64, " 1/2"},
    {96, " 1/2"},
};
const FrontJacks *frontJacksFor(int ioCount)
{
    for (const FrontJacks &jacks : FRONT_JACKS) {
        if (jacks.ioCount == ioCount)
            return &jacks;
    }
    return nullptr;
}
// The front jacks a unit switches: none for a slot outside the system
// (disabled), whose default model would otherwise name jacks that are not
// there.
const FrontJacks *frontJacksOf(const Unit *unit)
{
    return unit->isEnabled() && unit->getFrontIOEnable() ? frontJacksFor(unit->getNumIO())
                                                         : nullptr;
}
} // namespace

// The front-jack labels of the units of the system whose front I/O is
// switched, each kind once, in slot order.
QString MainWindow::frontJackLabels() const
{
    QString labels;
    for (const Unit *unit : unitList.list()) {
        const FrontJacks *jacks = frontJacksOf(unit);
        if (jacks && !labels.contains(QLatin1String(jacks->label)))
            labels += QLatin1String(jacks->label);
    }
    return labels;
}

// 48 V off on the front-jack inputs of the units of the system in the slots
// marked.
void MainWindow::switchFrontJacks48vOff(const QVector<bool> &inSlot)
{
    if (!deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList)) {
        const Unit *unit = device->parentUnit();
        if (device->isInput() && unit && unit->isEnabled() && inSlot.value(unit->number() - 1)
            && device->isFrontDeviceCandidate())
            device->set48vOff();
    }
}

void MainWindow::onFrontInputsToggled(int state)
{
    // Phantom power must never reach a front jack, whichever way the switch
    // went: off before the notice waits for its answer, as the units have
    // switched their jacks already.
    switchFrontJacks48vOff(QVector<bool>(unitList.list().size(), true));
    frontIOstateChanged(state, QStringLiteral("INPUTS") + frontJackLabels());
    fadeGhostCheckBox(ui->frontInputsCheckBox, state != Qt::Checked);
}

void MainWindow::onFrontOutputsToggled(int state)
{
    fadeGhostCheckBox(ui->frontOutputsCheckBox, state != Qt::Checked);
    frontIOstateChanged(state, QStringLiteral("OUTPUTS") + frontJackLabels());
}

QVector<bool> MainWindow::frontIOFlags() const
{
    QVector<bool> flags;
    for (const Unit *unit : unitList.list())
        flags << unit->getFrontIOEnable();
    return flags;
}

// A unit whose front I/O flag the preferences changed follows the switches
// now, not at its next re-send. Jacks that become engaged lose their 48 V
// before the unit switches them in.
void MainWindow::applyFrontIOPreference(const QVector<bool> &flagsBefore)
{
    const QVector<Unit *> &units = unitList.list();
    QVector<bool> changed(units.size(), false);
    QVector<bool> engaged(units.size(), false);
    QVector<bool> disengaged(units.size(), false);
    for (int i = 0; i < units.size() && i < flagsBefore.size(); ++i) {
        changed[i] = units.at(i)->getFrontIOEnable() != flagsBefore.at(i);
        engaged[i] = changed.at(i) && units.at(i)->getFrontIOEnable();
        disengaged[i] = changed.at(i) && !units.at(i)->getFrontIOEnable();
    }
    // With a switch off the jacks stay off whatever the flags say.
    const bool inputs = ui->frontInputsCheckBox->isChecked();
    const bool outputs = ui->frontOutputsCheckBox->isChecked();
    if (inputs) {
        // Jacks leaving the front lose their 48 V as those coming to it do.
        // They are found, and switched off on their front channel too, with
        // the flags they had while engaged.
        for (int i = 0; i < units.size(); ++i) {
            if (disengaged.at(i))
                units.at(i)->setFrontIOEnable(true);
        }
        switchFrontJacks48vOff(disengaged);
        for (int i = 0; i < units.size(); ++i) {
            if (disengaged.at(i))
                units.at(i)->setFrontIOEnable(false);
        }
        switchFrontJacks48vOff(engaged);
    }
    for (int i = 0; i < units.size(); ++i) {
        if (!changed.at(i))
            continue;
        if (inputs)
            units.at(i)->frontInputsChangeHandler(Qt::Checked);
        if (outputs)
            units.at(i)->frontOutputsChangeHandler(Qt::Checked);
    }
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

void MainWindow::showHardwareDetails()
{
    // The click toggled the indicator; it shows the connection, not clicks.
    ui->hostSignalCheckBox->setChecked(!ui->hostSignalCheckBox->isChecked());
    HardwareDetailsMenu menu(this);
    menu.move(pos() + QPoint(width() / 2, height() / 2)
              - QPoint(menu.width() / 2, menu.height() / 2));
    setBackmask();
    menu.exec();
}


// --- Expander -----------------------------------------------------------------

VNSetupMenu *MainWindow::getVnSetupMenu()
{
    return vnSetupMenu;
}

void MainWindow::applyVnBypassSetting()
{
    ignoreExpanders(settings->value(QStringLiteral("prefrences/dissableVN"), false).toBool());
}

namespace {
using ExpanderChannels = QSet<QPair<UnitVN *, int>>;

// Tells 48 V off to the channels of the connected expanders that are in
// `channels` (`in` true), or to every other channel.
void expanderChannelsOff(VNSetupMenu *menu, const ExpanderChannels &channels, bool in)
{
    for (int bank = 0; bank < menu->bankCount(); ++bank) {
        UnitVN *expander = menu->bankUnit(bank);
        for (int channel = 1; channel <= expander->channelCount; ++channel) {
            if (channels.contains({expander, channel}) == in)
                emit menu->phantomPowerChanged(expander, channel, false);
        }
    }
}

// The expander channels that feed an input the unit slots power.
ExpanderChannels expanderChannelsPowered(const UnitList &units)
{
    ExpanderChannels powered;
    for (const Unit *slot : qAsConst(units.list()))
        powered += slot->expanderChannelsOn();
    return powered;
}
} // namespace

// IGNORE VN CONNECTIONS: the link stops looking for expanders and lets go of
// those connected, which then leave as an unplugged one does
// (onVnRemoveUnit). An expander keeps the 48 V it was last told, so every
// channel that powers an input is told off first. The link handles the
// window's queued signals in the order they were sent: these "off" commands
// reach the expanders before the link lets go of them.
void MainWindow::ignoreExpanders(bool ignore)
{
    if (ignore)
        expanderChannelsOff(vnSetupMenu, expanderChannelsPowered(unitList), true);
    emit vnBypass(!ignore);
}

void MainWindow::onVnNewUnit(UnitVN *unit)
{
    if (!unit)
        return;
    vnSetupMenu->newUnit(unit);
    resendPhantomPower();
    updateHostSignal();
}

void MainWindow::onVnRemoveUnit(UnitVN *unit)
{
    if (!unit)
        return;
    vnSetupMenu->removeUnit(unit);
    // The inputs it fed take their 48 V where the screen now gives it: from
    // the unit, unless the store still gives the input to the expander.
    resendPhantomPower();
    updateHostSignal();
}

void MainWindow::onVnUnitStateUpdated()
{
    vnSetupMenu->updatedUnitState();
    resendPhantomPower();
    updateHostSignal();
}

// Every unit slot sends the 48 V of its inputs again, each to the expander
// channel that now feeds it or to the unit itself.
void MainWindow::resendPhantomPower()
{
    for (Unit *slot : qAsConst(unitList.list()))
        slot->sendAllPhantomPowerCommands();
}

// A channel that no longer feeds an input with 48 V (given another input,
// none, or its input given to another channel) lets the 48 V go, before the
// inputs' 48 V goes again where the screen now gives it. So does a channel
// moved straight from one powered input to another, first of all: it may
// still power the old input, which the unit takes back only once that off
// has gone out, and it powers the new one only once the unit has let that
// go. Channels that keep feeding a powered input are not touched.
void MainWindow::onExpanderInputsChosen()
{
    ExpanderChannels moved;
    for (const Unit *slot : qAsConst(unitList.list()))
        moved += slot->expanderChannelsMoved();
    expanderChannelsOff(vnSetupMenu, moved, true);
    expanderChannelsOff(vnSetupMenu, expanderChannelsPowered(unitList) + moved, false);
    resendPhantomPower();
}

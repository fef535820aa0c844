// The main window's popups and dialogs: the settings panel and its entries,
// the routings popup, hardware setup, multi-unit setup, the expander menu,
// the quick-strip setup, preferences, About, always-on-top, minimise and
// maximise, and the factory reset.
//
// Every popup dims the window with the backmask (setBackmask) while it is
// up; the dialogs remove it themselves when they close. The fades follow the
// animations preference (fadeInWidget/fadeOutWidget). Dialogs that run
// modally (preferences, quick strips, prompts) live for one call; the
// multi-unit dialog, the About box and the expander menu are kept; the
// hardware setup dialog lives from its opening to its close.

#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/multiunitdialog.h"
#include "dialogs/preferencesdialog.h"
#include "dialogs/quickstripsetupmenu.h"
#include "expander/vnsetupmenu.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "kit/relaunch.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cmath>

// --- Shared steps ---------------------------------------------------------------

Qt::WindowFlags MainWindow::shellWindowFlags() const
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (onTop) {
        flags |= Qt::WindowStaysOnTopHint;
#ifdef Q_OS_MACOS
        // Elsewhere this hint takes the window away from the window manager,
        // and with it the keyboard focus.
        flags |= Qt::BypassWindowManagerHint;
#endif
    }
    return flags;
}

void MainWindow::fadeOutSettingsPanel(void (MainWindow::*onFaded)())
{
    if (!ui || !ui->_popupSettings)
        return;
    if (ui->_popupSettings->isHidden())
        return;
    QPropertyAnimation *fade = fadeOutWidget(ui->_popupSettings);
    connect(fade, &QAbstractAnimation::finished, this, onFaded);
}

void MainWindow::closeSettingsPanelAndFocus()
{
    fadeOutSettingsPanel(&MainWindow::hideSettingsPanel);
    setFocus();
}

void MainWindow::keepSettingsPanelOver()
{
    setBackmask();
    ui->_popupSettings->raise();
}

void MainWindow::hideSettingsPanel()
{
    if (ui && ui->_popupSettings)
        ui->_popupSettings->hide();
}

void MainWindow::hideSettingsPanelAfterQuickStrip()
{
    hideSettingsPanel();
}

void MainWindow::hideSettingsPopup()
{
    closeSettingsPanelAndFocus();
}

void MainWindow::closeSettingsPopup()
{
    hideSettingsPopup();
    removeBackmask();
}

// A copy of the button in the highlight colour over it, faded out: the
// click's feedback on buttons that open something.
void MainWindow::flashButton(QPushButton *button, void (MainWindow::*discard)())
{
    if (!button)
        return;
    auto *flash = new QPushButton(button->text(), button);
    flash->setGeometry(button->rect());
    flash->setFont(button->font());
    flash->setStyleSheet(QStringLiteral("color: #1a7fca;"));
    flash->setFocusPolicy(Qt::NoFocus);
    flash->raise();
    flash->show();
    QPropertyAnimation *fade = fadeOutWidget(flash);
    connect(fade, &QAbstractAnimation::finished, this, discard);
}

void MainWindow::discardFlashOfSender()
{
    // The fade animates the flash button's opacity effect.
    const auto *fade = qobject_cast<QPropertyAnimation *>(sender());
    QObject *effect = fade ? fade->targetObject() : nullptr;
    if (auto *flash = effect ? qobject_cast<QWidget *>(effect->parent()) : nullptr) {
        flash->hide();
        flash->deleteLater();
    }
}

void MainWindow::discardPopupWidget()
{
    discardFlashOfSender();
}

void MainWindow::discardSettingsWidget()
{
    discardFlashOfSender();
}

QPoint MainWindow::centredChildPosition(const QWidget *popup) const
{
    return QPoint(width() / 2 - popup->width() / 2, height() / 2 - popup->height() / 2);
}

QPoint MainWindow::centredWindowPosition(const QWidget *popup) const
{
    return pos() + centredChildPosition(popup);
}

// --- Settings panel and routings popup ------------------------------------------

void MainWindow::showSettingsPopup()
{
    flashButton(ui->settignsBtn, &MainWindow::discardSettingsWidget);
    setBackmask();
    ui->_popupSettings->move(centredChildPosition(ui->_popupSettings));
    fadeInWidget(ui->_popupSettings);
    ui->_popupSettings->raise();
}

void MainWindow::showTopMenuPopup()
{
    updateRoutingsList(currentRoutingPath);
    setBackmask();
    ui->topMenuEditButton->setText(tr("EDIT"));
    ui->_topMenuPopup->move(centredWindowPosition(ui->_topMenuPopup));
    ui->_topMenuPopup->show();
}

// --- Dialogs ----------------------------------------------------------------------

void MainWindow::showPopupHardwareSetup()
{
    if (!hardwareSetupDialog) {
        hardwareSetupDialog = new HardwareSetupDialog(deviceList, this);
        for (Unit *unit : qAsConst(unitList.list()))
            connect(hardwareSetupDialog, &HardwareSetupDialog::master48vChanged, unit,
                    &Unit::master48vChanged);
        connect(hardwareSetupDialog, &HardwareSetupDialog::master48vChanged, this,
                &MainWindow::on48MasterChanged);
        connect(hardwareSetupDialog, &HardwareSetupDialog::accepted, this,
                &MainWindow::onHardwareSetupSaved);
        connect(hardwareSetupDialog, &HardwareSetupDialog::rejected, this,
                &MainWindow::onHardwareSetupClosed);
        connect(hardwareSetupDialog, &HardwareSetupDialog::hardwareListImported, this,
                &MainWindow::onHardwareListImported);
    }
    flashButton(ui->hardwareSetupBtn, &MainWindow::discardPopupWidget);
    hardwareSetupDialog->move(centredChildPosition(hardwareSetupDialog));
    // The dialog dims the window when it takes the focus; without a window
    // manager that activates us, the focus may never come.
    setBackmask();
    fadeInWidget(hardwareSetupDialog);
    hardwareSetupDialog->raise();
    hardwareSetupDialog->setFocus();
    hardwareSetupDialog->activateWindow();
}

void MainWindow::aboutDialog()
{
    closeSettingsPanelAndFocus();
    aboutBox->showCentered();
    setBackmask();
}

void MainWindow::multipleUnitSetup()
{
    closeSettingsPanelAndFocus();
    setBackmask();
    if (!multiunitDialog) {
        multiunitDialog = new MultiunitDialog(&unitList, serialNumbersRegistry, dispatcher, this);
        connect(multiunitDialog, &MultiunitDialog::accepted, this, &MainWindow::applyMultiUnitSetup);
        connect(multiunitDialog, &MultiunitDialog::rejected, this,
                &MainWindow::onMultiUnitSetupCancelled);
        connect(multiunitDialog, &MultiunitDialog::finished, this,
                [this] { onMultiUnitSetupClosed(0); });
    }
    fadeInWidget(multiunitDialog);
    multiunitDialog->raise();
    multiunitDialog->setFocus();
    multiunitDialog->activateWindow();
}

void MainWindow::applyMultiUnitSetup()
{
    unitList.write(*settings);
    // Also the redraw a unit report during the setup left waiting.
    unitRedrawWaiting = false;
    redrawDevices();
    fitTableToUnits();
    // A model the user chose is the user's word on the slot: gear it lacks
    // leaves the routing, as it leaves the table, instead of waiting.
    for (QDevice *device : deviceList->heldDevices()) {
        if (device->waitsForPosition() && multiunitDialog->modelChosen(device->parentUnit()))
            device->setHeldCell(-1, -1);
    }
    // The units' front I/O follows the new setup.
    emit triggerFrontInputs(ui->frontInputsCheckBox->checkState());
    emit triggerFrontOutputs(ui->frontOutputsCheckBox->checkState());
    updateTableWidgetColumns();
    // A pass now over routed positions takes their routes off the units (and
    // one taken away gives them back), as a routing read with this setup
    // would have them.
    routing.updateRoutes();
}

// The units are as the opening found them again: a unit report during the
// setup gets its redraw now, before the unit setup is read again.
void MainWindow::onMultiUnitSetupCancelled()
{
    if (unitRedrawWaiting)
        redrawForUnitsInSlots();
}

void MainWindow::onMultiUnitSetupClosed(int result)
{
    Q_UNUSED(result)
    if (multiunitDialog)
        multiunitDialog->hide();
    setFocus();
    hideBackmask();
    setSleepControlsVisible(isZOConnected());
    // After SAVE has stored the new setup (accepted() comes after this).
    if (unitOrderWaiting)
        QTimer::singleShot(0, this, &MainWindow::applyUnitOrderAfterConnect);
}

void MainWindow::vnDialog()
{
    closeSettingsPanelAndFocus();
    setBackmask();
    vnSetupMenu->translate();
    vnSetupMenu->rescale();
    vnSetupMenu->setGeometry(0, 0, width(), height());
    vnSetupMenu->updatedUnitState();
    // Above the backmask that setBackmask() just raised.
    vnSetupMenu->raise();
    fadeInWidget(vnSetupMenu);
    // The menu keeps the keyboard while open; Tab goes on from it.
    vnSetupMenu->setFocus(Qt::OtherFocusReason);
    raiseTitleBar();
}

void MainWindow::quickStripDialog()
{
    quickStripSetupMenu menu(this);
    // Modal from its first showing: the fade shows it before exec() runs.
    menu.setWindowModality(Qt::ApplicationModal);
    menu.move(centredWindowPosition(&menu));
    fadeInWidget(&menu);
    fadeOutSettingsPanel(&MainWindow::hideSettingsPanelAfterQuickStrip);
    if (menu.exec() == 1)
        loadQuickStrip();
}

void MainWindow::preferencesDialog()
{
    closeSettingsPanelAndFocus();
    setBackmask();
    PreferencesDialog dialog(this);

    settings->beginGroup(QStringLiteral("Preferences"));
    QStringList list;
    for (const char *key : {"fanControlParam", "language", "rackFontFamily", "scale"})
        list << settings->value(QLatin1String(key), QString()).toString();
    settings->endGroup();

    dialog.setInformation(list, settings, this);
    dialog.hide();
    // Modal from its first showing: the fade shows it before exec() runs.
    dialog.setWindowModality(Qt::ApplicationModal);
    fadeInWidget(&dialog);
    const QVector<bool> frontIOBefore = frontIOFlags();
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyFrontIOPreference(frontIOBefore);

    const QStringList chosen = dialog.getInformation();
    if (chosen.size() != 4) {
        qDebug() << "Invalid parameter list from Preferences dialog";
        return;
    }
    setFanControl(chosen.at(0));
    translator.load(QStringLiteral(":/") + chosen.at(1));
    QCoreApplication::installTranslator(&translator);

    settings->beginGroup(QStringLiteral("Preferences"));
    const char *keys[] = {"fanControlParam", "language", "rackFontFamily", "scale"};
    for (int n = 0; n < 4; ++n)
        settings->setValue(QLatin1String(keys[n]), chosen.at(n));
    const int seconds = StartupSettings::sleepTimeoutSeconds(settings->value(QStringLiteral("sleep"), 1));
    // "Never" leaves a negative interval: the countdown must not come.
    preSleepTimer->stop();
    preSleepTimer->setInterval(seconds * 1000 - 60000);
    for (Unit *unit : qAsConst(unitList.list()))
        emit unit->setTimeout(seconds);
    if (preSleepTimer->interval() >= 0)
        preSleepTimer->start();
    settings->endGroup();

    // The next start centres a window of the new minimum size.
    const double newScale = chosen.at(3).toDouble() * 0.3 + 1.0;
    if (std::fabs(newScale - scaleFactor) > 0.1) {
        settings->beginGroup(QStringLiteral("Globals"));
        settings->remove(QStringLiteral("windowSize"));
        settings->remove(QStringLiteral("windowPosition"));
        settings->endGroup();
    }

    loadHiddenItems();
    // The restart ends this program as its close button would: a modified
    // routing is offered for saving, the units get their close commands and
    // the settings are written. A close the user refuses keeps the program
    // running; the new choice is stored and takes effect at the next start.
    if (dialog.restartNeeded() && close()) {
        // The new process reads the store: it must hold the choices first.
        // It starts once the expanders have had their last commands (the
        // offs of IGNORE VN CONNECTIONS switched on by this SAVE).
        syncSettings();
        afterExpandersCaughtUp([] { relaunchApplication(); });
        return;
    }
    redrawDevices();
    // The redraw puts each position's lock where the new setup has it.
    routing.updateRoutes();
}

// --- Window commands ------------------------------------------------------------

void MainWindow::changeOnTop()
{
    closeSettingsPanelAndFocus();
    const bool wasVisible = isVisible();
    onTop = !onTop;
    setWindowFlags(shellWindowFlags());
    // Changing the flags hides a shown window.
    if (wasVisible)
        show();
    if (onTop) {
        QLabel *badge = ui->alwaysOnTopBadge;
        QPushButton *button = ui->alwaysOnTopButton;
        badge->move(button->width() + badge->width() / 2,
                    button->y() + button->height() / 2 - badge->height() / 2);
        badge->show();
    } else {
        ui->alwaysOnTopBadge->hide();
    }
    settings->setValue(QStringLiteral("Globals/onTop"), onTop);
    if (!closing)
        removeBackmask();
}

void MainWindow::maximizedWindow()
{
    windowStateToggle = windowStateToggle == Qt::WindowMaximized ? Qt::WindowActive
                                                                  : Qt::WindowMaximized;
    setWindowState(Qt::WindowStates(windowStateToggle));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | windowFlags());
    repaint();
}

void MainWindow::hideWindow()
{
    if (windowState().testFlag(Qt::WindowMaximized))
        maximizedWindow();
#ifdef Q_OS_MACOS
    // The platform minimises only a window that has the title-bar buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    showMinimized();
    setWindowState(Qt::WindowMinimized);
    setWindowFlags(shellWindowFlags());
#else
    // Changing the flags here would unmap the window, leaving nothing in the
    // task bar to bring it back; a frameless window minimises as it is.
    showMinimized();
#endif
}

void MainWindow::restoreToFactoryDefault()
{
    // The panel makes way as for the other entries: the prompt's backmask
    // would cover it, and a CANCEL would leave it drawn with nothing under
    // it to close it.
    closeSettingsPanelAndFocus();
    setBackmask();
    {
        PromptDialog prompt(
            tr("RESTORE TO FACTORY DEFAULT"),
            tr("YOU ARE ABOUT TO RESTORE YOUR ORBIK APP SOFTWARE\nTO ITS ORIGINAL FACTORY DEFAULT "
               "SETTINGS.\nTHIS WILL DELETE ALL YOUR USER SETTINGS & PREFERENCES,\nHARDWARE LISTS & "
               "STORED ROUTINGS. THIS CANNOT BE UNDONE.\nARE YOU SURE YOU WANT TO PROCEED?"),
            tr("PROCEED"), tr("CANCEL"), this);
        if (prompt.exec() != 1)
            return;
    }
    setFocus();
    settings->clear();
    syncSettings();
    IS_SHOW_RACK_NUMBERS = true;
    IS_MASTER_48V_ON = true;
    if (!deleteTarselDataDir())
        qWarning() << "The data folder could not be removed completely";
    factoryResetDone = true;
    {
        PromptDialog prompt(tr("RESTORE TO FACTORY DEFAULT"),
                            tr("ORBIK RESTORED TO ITS FACTORY DEFAULT SETTINGS.\nTARSEL ORBIK "
                               "APPLICATION WILL SHUTDOWN"),
                            tr("SHUTDOWN"), QString(), this);
        prompt.exec();
    }
    setFocus();
    close();
}

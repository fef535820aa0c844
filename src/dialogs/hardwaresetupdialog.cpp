/*
 * Runs the hardware setup overlay. The constructor builds the form, wires its buttons and
 * switches, and fills the list through initializeHardwareSetupList, which asks each device to add
 * an item and records that device per row in rowDevices. Row widgets are built lazily by
 * buildVisibleRows, which runs on scroll bar changes, viewport resize or show, the search filter
 * and each refill; rowDevices must stay aligned with the list's rows. Import reads a whole
 * hardware list into the devices and units and then refills the rows; export writes them whole
 * through writeSettingsFileWhole. SAVE and close end in accept or reject, which signal the main
 * window and fade out before close deletes the dialog.
 */
#include "dialogs/hardwaresetupdialog.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/hardwaresetupdialogform.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/keyboardkeeper.h"
#include "kit/lineedit.h"
#include "kit/promptdialog.h"
#include "kit/replacefileprompt.h"
#include "kit/scaledsize.h"
#include "kit/wholesettingsfile.h"
#include "link/unit.h"
#include "link/unitlist.h"
#include "model/devicelist.h"
#include "model/qdevice.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

HardwareSetupDialog::HardwareSetupDialog(DeviceList *devices, QWidget *parent)
    : QWidget(parent), ui(new Ui_HardwareSetupDialog), deviceList(devices)
{
    ui->setupUi(this);
    // Frameless, with a see-through background outside the styled header and body, so only the
    // form's own shapes are painted over the main window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The main window forgets the dialog when it ends; it goes with its close.
    setAttribute(Qt::WA_DeleteOnClose);
    // As the default button, SAVE is the one clickForDialogKey in keyPressEvent falls back to when
    // no push button has the focus.
    ui->saveBtnHardwarePopup->setDefault(true);

    // Set before the handlers are connected: building neither redraws nor asks.
    ui->rackNumbersCheckBox->setChecked(IS_SHOW_RACK_NUMBERS);
    // With the handlers not yet connected, setting these states prompts nothing and redraws no
    // device.
    ui->Master48vButton->setChecked(IS_MASTER_48V_ON);

    connect(ui->closeBtnHardwarePopup, &QPushButton::clicked, this, &HardwareSetupDialog::onCloseClicked);
    connect(ui->saveBtnHardwarePopup, &QPushButton::clicked, this, &HardwareSetupDialog::onSaveClicked);
    connect(ui->importBtnHardwarePopup, &QPushButton::clicked, this, &HardwareSetupDialog::importHardwareList);
    connect(ui->exportBtnHardwarePopup, &QPushButton::clicked, this, &HardwareSetupDialog::exportHardwareList);
    connect(ui->searchField, &QLineEdit::textChanged, this, &HardwareSetupDialog::filterHardwareList);
    connect(ui->userPreferencesButton, &QPushButton::clicked, this, &HardwareSetupDialog::openUserPreferences);
    connect(ui->rackNumbersCheckBox, &QCheckBox::stateChanged, this, &HardwareSetupDialog::onRackNumbersToggled);
    connect(ui->Master48vButton, &QCheckBox::stateChanged, this, &HardwareSetupDialog::onMaster48vToggled);

    // Rows get their widgets as they come into view.
    QListWidget *list = ui->_hardwareListSetup;
    // Scrolling changes the value. A refill or a filter changes the content height and so the
    // range. Either may bring rows without widgets into view.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &HardwareSetupDialog::buildVisibleRows);
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &HardwareSetupDialog::buildVisibleRows);
    // The viewport's Resize and Show events reach eventFilter, which builds the rows that are then
    // in view.
    list->viewport()->installEventFilter(this);

    // Runs last, so the scroll bar and viewport hooks already exist when the rows arrive.
    initializeHardwareSetupList();
}

HardwareSetupDialog::~HardwareSetupDialog()
{
    delete ui;
}

UnitList *HardwareSetupDialog::unitList() const
{
    // With no devices there is no unit to reach, and callers skip the unit part of import and
    // export.
    if (!deviceList || deviceList->isEmpty())
        return nullptr;
    // The list is reached through the first device's parent unit; the result is null when that
    // device has none.
    Unit *unit = deviceList->first()->parentUnit();
    return unit ? unit->unitList() : nullptr;
}

void HardwareSetupDialog::initializeHardwareSetupList()
{
    // Both are cleared together, so index i of rowDevices keeps naming the device whose item sits
    // at list row i.
    ui->_hardwareListSetup->clear();
    rowDevices.clear();
    if (!deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList)) {
        // A device that adds no item gets no entry, which keeps the two sequences aligned row for
        // row.
        if (device->addHardwareSetupItem(ui->_hardwareListSetup))
            rowDevices.append(device);
    }
    // Builds only the rows visible right after the refill; the rest wait until they scroll or
    // filter into view.
    buildVisibleRows();
}

QDevice *HardwareSetupDialog::rowDevice(int row) const
{
    // Negative or past-the-end rows give null instead of failing.
    return row >= 0 && row < rowDevices.size() ? rowDevices.at(row) : nullptr;
}

int HardwareSetupDialog::rowWidgetsBuilt() const
{
    const QListWidget *list = ui->_hardwareListSetup;
    int built = 0;
    // Scans every row, so each call costs one widget lookup per row, 960 for ten 96-I/O units.
    for (int row = 0; row < list->count(); ++row)
        built += list->itemWidget(list->item(row)) ? 1 : 0;
    return built;
}

void HardwareSetupDialog::buildVisibleRows()
{
    QListWidget *list = ui->_hardwareListSetup;
    // The list has no frame: its own rectangle is the area in view, also
    // before it is first shown and its viewport laid out.
    const QRect area(0, 0, list->width(), list->height());
    // Found first and built afterwards: every new item widget asks the list
    // for a new layout, which the next position query would run at once.
    QVector<int> toBuild;
    // Both bounds hold, so a list row without a recorded device is never built.
    for (int row = 0; row < list->count() && row < rowDevices.size(); ++row) {
        // Rows the search has hidden take no place in view and get no widgets.
        if (list->isRowHidden(row))
            continue;
        QListWidgetItem *item = list->item(row);
        const QRect rect = list->visualItemRect(item);
        // Rows wholly above the visible area are passed over.
        if (rect.bottom() < area.top())
            continue;
        // Rows lie top to bottom, so the first row below the area ends the scan. For example, with
        // rows 40 px high from y = 0 and an area of 0 to 418, row 10 starts at 400 and is built,
        // and row 11 starts at 440 and stops the loop.
        if (rect.top() > area.bottom())
            break;
        // Rows that already have widgets are left alone, so repeated calls only add what is
        // missing.
        if (!list->itemWidget(item))
            toBuild.append(row);
    }
    for (int row : qAsConst(toBuild))
        rowDevices.at(row)->buildHardwareSetupRow(list->item(row));
}

bool HardwareSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's resize and show matter here; every event still passes on to the base
    // filter.
    if (watched == ui->_hardwareListSetup->viewport()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        buildVisibleRows();
    return QWidget::eventFilter(watched, event);
}

void HardwareSetupDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs after the base show, when the list has its shown size.
    buildVisibleRows();
}

void HardwareSetupDialog::importHardwareList()
{
    // Opens in the hardwares folder, filtered to the hardware-list extension.
    const QString path = QFileDialog::getOpenFileName(this, tr("Import Hardware List"),
                                                      getStandardDirName(HARDWARES.dir),
                                                      tr("Hardware List (*.%1)").arg(HARDWARES.extension));
    // Cancelled: the rows keep what the user typed.
    if (!path.isEmpty())
        importHardwareListFrom(path);
}

bool HardwareSetupDialog::importHardwareListFrom(const QString &path)
{
    bool ok = false;
    // A path refused here goes straight to the error prompt below, without opening the file.
    if (userFileAcceptable(path)) {
        QSettings file(path, QSettings::IniFormat);
        // A file that is no hardware list, or only part of one, would reset
        // every device it lacks to the defaults: refuse it and keep the list
        // as it is.
        ok = file.status() == QSettings::NoError && DeviceList::holdsWholeHardwareList(file);
        if (ok) {
            // The front I/O flags are taken before the read, one per unit in list order, so
            // receivers of hardwareListImported can compare them with what the file set.
            QVector<bool> frontIOBefore;
            UnitList *units = unitList();
            if (units) {
                for (const Unit *unit : units->list())
                    frontIOBefore << unit->getFrontIOEnable();
            }
            // Devices are read first, then the units; the signal follows only after both reads.
            deviceList->readHardwareList(file);
            if (units)
                units->read(file, false);
            emit hardwareListImported(frontIOBefore);
        }
    }
    if (!ok) {
        // The rows stay as they are, with what was typed in them.
        qWarning() << "import of hardware list refused:" << path;
        tellFileError(tr("IMPORT HARDWARE LIST"),
                      tr("THIS FILE IS NOT A READABLE HARDWARE LIST:\n%1").arg(QFileInfo(path).fileName()));
        return false;
    }
    // Only a successful import rebuilds the rows, now from the imported devices.
    initializeHardwareSetupList();
    return true;
}

void HardwareSetupDialog::exportHardwareList()
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Export Hardware List"),
                                                      getStandardDirName(HARDWARES.dir),
                                                      tr("Hardware List (*.%1)").arg(HARDWARES.extension));
    // An empty name means the file dialog was cancelled.
    if (name.isEmpty())
        return;
    const bool replace =
        mayReplaceFileOfChosenName(name, getAbsoluteFilePath(name, HARDWARES), this);
    // Focus comes back to the dialog after the file dialog and any replace prompt, so key presses
    // keep coming here.
    setFocus(Qt::OtherFocusReason);
    if (replace)
        exportHardwareListTo(name);
}

bool HardwareSetupDialog::exportHardwareListTo(const QString &fileName)
{
    // A relative name is resolved into the hardwares folder with the hardware-list extension.
    const QString path = getAbsoluteFilePath(fileName, HARDWARES);
    // Written afresh and put in place whole: a file replaced keeps none of
    // its own keys, and one whose write fails keeps its bytes.
    const bool ok =
        writeSettingsFileWhole(path, QStringLiteral(".hardwarelist-"), [this](QSettings &file) {
            const bool devices = deviceList->writeHardwareList(file);
            if (UnitList *units = unitList())
                units->write(file);
            // The lambda's result, and with it the export's, is that of the device write.
            return devices;
        });
    if (!ok) {
        qWarning() << "export of hardware list failed:" << path;
        tellFileError(tr("EXPORT HARDWARE LIST"),
                      tr("THE HARDWARE LIST COULD NOT BE WRITTEN TO:\n%1").arg(QFileInfo(path).fileName()));
    }
    return ok;
}

void HardwareSetupDialog::tellFileError(const QString &title, const QString &text)
{
    // This modal prompt has an OK button and no second button. After it closes, focus returns to
    // the dialog.
    PromptDialog prompt(title, text, tr("OK"), QString(), this);
    prompt.exec();
    setFocus(Qt::OtherFocusReason);
}

void HardwareSetupDialog::filterHardwareList(const QString &text)
{
    QListWidget *list = ui->_hardwareListSetup;
    // A row stays visible when its input device's getNameDirty, or its output device's, contains
    // the text without regard to case. An empty text matches every row and shows them all.
    for (int row = 0; row < list->count() && row < rowDevices.size(); ++row) {
        const QDevice *input = rowDevices.at(row);
        const QDevice *output = input->outputDevice();
        const bool match = input->getNameDirty().contains(text, Qt::CaseInsensitive)
                           || (output && output->getNameDirty().contains(text, Qt::CaseInsensitive));
        list->setRowHidden(row, !match);
    }
    // Hiding rows pulls later rows up into view, and those may have no widgets yet.
    buildVisibleRows();
}

void HardwareSetupDialog::onRackNumbersToggled(int state)
{
    // Sets the global flag first, so every device redraws with the new setting.
    IS_SHOW_RACK_NUMBERS = state == Qt::Checked;
    if (deviceList) {
        for (QDevice *device : qAsConst(*deviceList))
            device->redraw(true);
    }
}

void HardwareSetupDialog::onMaster48vToggled(int state)
{
    const bool on = state == Qt::Checked;
    int result;
    {
        // The prompt lives in its own scope, so it is gone before focus returns to the dialog.
        PromptDialog prompt(on ? tr("48V MASTER BYPASS (ENABLE)") : tr("48V MASTER BYPASS (DISABLE)"),
                            on ? tr("YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER\nCAPABILITIES ON THE ENTIRE ORBIK SYSTEM.\nARE YOU SURE YOU WANT TO PROCEED?")
                               : tr("YOU ARE ABOUT TO DISABLE 48V PHANTOM POWER\nCAPABILITIES ON THE ENTIRE ORBIK SYSTEM.\nARE YOU SURE YOU WANT TO PROCEED?"),
                            tr("PROCEED"), tr("CANCEL"), this);
        result = prompt.exec();
    }
    setFocus(Qt::OtherFocusReason);
    // Only a result of 1, from PROCEED, commits the flag and tells the main window.
    if (result == 1) {
        IS_MASTER_48V_ON = on;
        emit master48vChanged(IS_MASTER_48V_ON);
    } else {
        // Otherwise the switch is put back with its signals blocked, so this slot neither runs
        // again nor asks a second time.
        const QSignalBlocker blocker(ui->Master48vButton);
        ui->Master48vButton->setChecked(!on);
    }
}

void HardwareSetupDialog::fadeOutAndClose()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    // close runs only when the fade has finished; with WA_DeleteOnClose, that also deletes the
    // dialog.
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::close);
}

void HardwareSetupDialog::reject()
{
    // Every device drops its pending row edits before rejected is emitted.
    if (deviceList) {
        for (QDevice *device : qAsConst(*deviceList))
            device->cancelChangesFromHardwareSetupMenu();
    }
    emit rejected();
    removeMainWindowBackmask();
    fadeOutAndClose();
}

void HardwareSetupDialog::accept()
{
    emit accepted();
    // Focus goes back to the main window before the fade starts.
    if (pMainWindow)
        pMainWindow->setFocus(Qt::OtherFocusReason);
    fadeOutAndClose();
}

void HardwareSetupDialog::onCloseClicked()
{
    removeMainWindowBackmask();
    reject();
}

void HardwareSetupDialog::onSaveClicked()
{
    removeMainWindowBackmask();
    accept();
}

void HardwareSetupDialog::openUserPreferences()
{
    // Pending row edits are dropped, as with close.
    reject();
    // The preferences run modally while this dialog fades out and deletes
    // itself: start them from the main window, not from inside this slot.
    if (pMainWindow)
        QTimer::singleShot(0, pMainWindow, &MainWindow::preferencesDialog);
}

// The dialog is a child of the main window: it takes every key press, and no
// window shortcut fires while it is open (kit/keyboardkeeper.h).
bool HardwareSetupDialog::event(QEvent *event)
{
    return takeShortcutOverride(event) || QWidget::event(event);
}

// Tab and Shift+Tab go round the dialog's own controls.
bool HardwareSetupDialog::focusNextPrevChild(bool next)
{
    return focusNextPrevWithin(this, next) || QWidget::focusNextPrevChild(next);
}

void HardwareSetupDialog::keyPressEvent(QKeyEvent *event)
{
    // A push button that has the focus takes the key first; otherwise clickForDialogKey chooses
    // between SAVE and close. Every press is accepted, so none reaches the window behind.
    if (!pressFocusedButton(this, event))
        clickForDialogKey(event, ui->saveBtnHardwarePopup, ui->closeBtnHardwarePopup);
    event->accept();
}

void HardwareSetupDialog::focusInEvent(QFocusEvent *event)
{
    // Each time the dialog gains focus, it sets the main window's backdrop again.
    setMainWindowBackmask();
    QWidget::focusInEvent(event);
}

void HardwareSetupDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // After a language change, every form text is set again, and the bottom line is laid out anew
    // to fit it.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    qDebug() << "HardwareSetupDialog change event" << event->type();
}

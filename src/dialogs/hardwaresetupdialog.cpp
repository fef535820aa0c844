#include "dialogs/hardwaresetupdialog.h"

#include "app/mainwindow.h"
#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"
#include "kit/lineedit.h"
#include "kit/promptdialog.h"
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
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

HardwareSetupDialog::HardwareSetupDialog(DeviceList *devices, QWidget *parent)
    : QWidget(parent), deviceList(devices), hardwareListSetup(new QListWidget(this)),
      titleLabel(new QLabel(this)), closeButton(makeCloseButton(this)), saveButton(new QPushButton(this)),
      importButton(new QPushButton(this)), exportButton(new QPushButton(this)),
      preferencesButton(new QPushButton(this)), searchField(new LineEdit(this)),
      rackNumbersCheckBox(new QCheckBox(this)), master48vButton(new QCheckBox(this))
{
    setObjectName(QStringLiteral("_popupHardwareSetup"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The main window forgets the dialog when it ends; it goes with its close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(scaledSize(366), scaledSize(491));

    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("hardwareSetupBackground"));
    background->setGeometry(rect());
    background->setStyleSheet(QStringLiteral(
        "QWidget#hardwareSetupBackground {background-color: rgba(49,52,54,204); border-radius: 5px;}"));
    background->lower();

    const QFont *fonts = FontContainer::Instance()->fonts;
    closeButton->setObjectName(QStringLiteral("closeBtnHardwarePopup"));
    closeButton->move(scaledSize(6), scaledSize(6));
    titleLabel->setObjectName(QStringLiteral("label_2"));
    titleLabel->setGeometry(0, 0, width(), scaledSize(30));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(fonts[17]);
    titleLabel->setStyleSheet(QStringLiteral("color: white;"));
    saveButton->setObjectName(QStringLiteral("saveBtnHardwarePopup"));
    saveButton->setGeometry(width() - scaledSize(60), scaledSize(5), scaledSize(54), scaledSize(20));
    saveButton->setFont(fonts[17]);
    saveButton->setDefault(true);

    hardwareListSetup->setObjectName(QStringLiteral("_hardwareListSetup"));
    hardwareListSetup->setGeometry(scaledSize(3), scaledSize(48), scaledSize(359), scaledSize(380));
    hardwareListSetup->setSpacing(qMax(0, scaledSize(13) - 8));
    hardwareListSetup->setFocusPolicy(Qt::NoFocus);
    hardwareListSetup->setStyleSheet(QStringLiteral("QListWidget {background: transparent; border: none;}"));

    searchField->setObjectName(QStringLiteral("hardwareSetupSearchField"));
    searchField->setGeometry(scaledSize(10), scaledSize(436), scaledSize(346), scaledSize(20));
    searchField->setAlignment(Qt::AlignCenter);
    searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    searchField->setFont(fonts[14]);
    searchField->addAction(QIcon(QStringLiteral(":/images/SearchIcon.png")), QLineEdit::LeadingPosition);

    importButton->setObjectName(QStringLiteral("importBtnHardwarePopup"));
    exportButton->setObjectName(QStringLiteral("exportBtnHardwarePopup"));
    preferencesButton->setObjectName(QStringLiteral("userPreferencesButton"));
    importButton->setFont(fonts[14]);
    exportButton->setFont(fonts[14]);
    preferencesButton->setFont(fonts[2]);
    importButton->setGeometry(scaledSize(10), scaledSize(462), scaledSize(70), scaledSize(20));
    exportButton->setGeometry(scaledSize(86), scaledSize(462), scaledSize(70), scaledSize(20));
    preferencesButton->setGeometry(width() - scaledSize(140), scaledSize(462), scaledSize(130), scaledSize(20));

    // Built and wired, never shown.
    rackNumbersCheckBox->setObjectName(QStringLiteral("rackNumbersCheckBox"));
    master48vButton->setObjectName(QStringLiteral("Master48vButton"));
    rackNumbersCheckBox->hide();
    master48vButton->hide();
    // Set before the handlers are connected: building neither redraws nor asks.
    rackNumbersCheckBox->setChecked(IS_SHOW_RACK_NUMBERS);
    master48vButton->setChecked(IS_MASTER_48V_ON);

    connect(closeButton, &QPushButton::clicked, this, &HardwareSetupDialog::onCloseClicked);
    connect(saveButton, &QPushButton::clicked, this, &HardwareSetupDialog::onSaveClicked);
    connect(importButton, &QPushButton::clicked, this, &HardwareSetupDialog::importHardwareList);
    connect(exportButton, &QPushButton::clicked, this, &HardwareSetupDialog::exportHardwareList);
    connect(searchField, &QLineEdit::textChanged, this, &HardwareSetupDialog::filterHardwareList);
    connect(preferencesButton, &QPushButton::clicked, this, &HardwareSetupDialog::openUserPreferences);
    connect(rackNumbersCheckBox, &QCheckBox::stateChanged, this, &HardwareSetupDialog::onRackNumbersToggled);
    connect(master48vButton, &QCheckBox::stateChanged, this, &HardwareSetupDialog::onMaster48vToggled);

    retranslate();
    initializeHardwareSetupList();
}

HardwareSetupDialog::~HardwareSetupDialog() = default;

UnitList *HardwareSetupDialog::unitList() const
{
    if (!deviceList || deviceList->isEmpty())
        return nullptr;
    Unit *unit = deviceList->first()->parentUnit();
    return unit ? unit->unitList() : nullptr;
}

void HardwareSetupDialog::initializeHardwareSetupList()
{
    hardwareListSetup->clear();
    rowDevices.clear();
    if (!deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList)) {
        const int before = hardwareListSetup->count();
        device->initHardwareListSetup(hardwareListSetup);
        for (int row = before; row < hardwareListSetup->count(); ++row)
            rowDevices.append(device);
    }
}

void HardwareSetupDialog::importHardwareList()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import Hardware List"),
                                                      getStandardDirName(HARDWARES.dir),
                                                      tr("Hardware List (*.%1)").arg(HARDWARES.extension));
    if (!path.isEmpty())
        importHardwareListFrom(path);
    else
        initializeHardwareSetupList();
}

bool HardwareSetupDialog::importHardwareListFrom(const QString &path)
{
    bool ok = false;
    {
        const QFileInfo info(path);
        QSettings file(path, QSettings::IniFormat);
        // Reading a file that is no hardware list would reset every device
        // to the defaults: refuse it and keep the list as it is.
        ok = info.isFile() && info.isReadable() && file.status() == QSettings::NoError
             && file.childGroups().contains(QStringLiteral("Devices"));
        if (ok) {
            deviceList->readHardwareList(file);
            if (UnitList *units = unitList())
                units->read(file);
        }
    }
    initializeHardwareSetupList();
    if (!ok) {
        qWarning() << "import of hardware list refused:" << path;
        tellFileError(tr("IMPORT HARDWARE LIST"),
                      tr("THIS FILE IS NOT A READABLE HARDWARE LIST:\n%1").arg(QFileInfo(path).fileName()));
    }
    return ok;
}

void HardwareSetupDialog::exportHardwareList()
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Export Hardware List"),
                                                      getStandardDirName(HARDWARES.dir),
                                                      tr("Hardware List (*.%1)").arg(HARDWARES.extension));
    if (!name.isEmpty())
        exportHardwareListTo(name);
}

bool HardwareSetupDialog::exportHardwareListTo(const QString &fileName)
{
    const QString path = getAbsoluteFilePath(fileName, HARDWARES);
    bool ok;
    {
        QSettings file(path, QSettings::IniFormat);
        ok = deviceList->writeHardwareList(file);
        if (UnitList *units = unitList())
            units->write(file);
        file.sync();
        ok = ok && file.status() == QSettings::NoError;
    }
    if (!ok) {
        qWarning() << "export of hardware list failed:" << path;
        tellFileError(tr("EXPORT HARDWARE LIST"),
                      tr("THE HARDWARE LIST COULD NOT BE WRITTEN TO:\n%1").arg(QFileInfo(path).fileName()));
    }
    return ok;
}

void HardwareSetupDialog::tellFileError(const QString &title, const QString &text)
{
    PromptDialog prompt(title, text, tr("OK"), QString(), this);
    prompt.exec();
    setFocus(Qt::OtherFocusReason);
}

void HardwareSetupDialog::filterHardwareList(const QString &text)
{
    for (int row = 0; row < hardwareListSetup->count() && row < rowDevices.size(); ++row) {
        const QDevice *input = rowDevices.at(row);
        const QDevice *output = input->outputDevice();
        const bool match = input->getNameDirty().contains(text, Qt::CaseInsensitive)
                           || (output && output->getNameDirty().contains(text, Qt::CaseInsensitive));
        hardwareListSetup->setRowHidden(row, !match);
    }
}

void HardwareSetupDialog::onRackNumbersToggled(int state)
{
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
        PromptDialog prompt(on ? tr("48V MASTER BYPASS (ENABLE)") : tr("48V MASTER BYPASS (DISABLE)"),
                            on ? tr("YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER\nCAPABILITIES ON THE ENTIRE ORBIK SYSTEM.\nARE YOU SURE YOU WANT TO PROCEED?")
                               : tr("YOU ARE ABOUT TO DISABLE 48V PHANTOM POWER\nCAPABILITIES ON THE ENTIRE ORBIK SYSTEM.\nARE YOU SURE YOU WANT TO PROCEED?"),
                            tr("PROCEED"), tr("CANCEL"), this);
        result = prompt.exec();
    }
    setFocus(Qt::OtherFocusReason);
    if (result == 1) {
        IS_MASTER_48V_ON = on;
        emit master48vChanged(IS_MASTER_48V_ON);
    } else {
        const QSignalBlocker blocker(master48vButton);
        master48vButton->setChecked(!on);
    }
}

void HardwareSetupDialog::fadeOutAndClose()
{
    QPropertyAnimation *fade = fadeOutWidget(this);
    connect(fade, &QAbstractAnimation::finished, this, &QWidget::close);
}

void HardwareSetupDialog::reject()
{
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
    reject();
    // The preferences run modally while this dialog fades out and deletes
    // itself: start them from the main window, not from inside this slot.
    if (pMainWindow)
        QTimer::singleShot(0, pMainWindow, &MainWindow::preferencesDialog);
}

void HardwareSetupDialog::keyPressEvent(QKeyEvent *event)
{
    if (!clickForDialogKey(event, saveButton, closeButton))
        QWidget::keyPressEvent(event);
}

void HardwareSetupDialog::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QWidget::focusInEvent(event);
}

void HardwareSetupDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    qDebug() << "HardwareSetupDialog change event" << event->type();
}

void HardwareSetupDialog::retranslate()
{
    setWindowTitle(tr("Dialog"));
    titleLabel->setText(tr("HARDWARE SETUP MENU"));
    saveButton->setText(tr("SAVE"));
    importButton->setText(tr("IMPORT"));
    exportButton->setText(tr("EXPORT"));
    preferencesButton->setText(tr("USER PREFERENCES"));
}

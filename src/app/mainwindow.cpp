#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/startupsettings.h"
#include "app/widgetwithenterhit.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/hardwaredetailsmenu.h"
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

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui_MainWindow),
      backgroundImage(QStringLiteral(":/images/background.png"))
{
    tableUndoStack = new QUndoStack(this);
    preferencesAction = new QAction(tr("Preferences"), this);
    resetWindowSizeAction = new QAction(tr("Reset Window Size"), this);

    qDebug() << "start";
    pMainWindow = this;

    setUpWindow();

    // These names locate the settings store and the data directory.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tarselaudio.com"));
    QCoreApplication::setApplicationName(QStringLiteral("TarselOrbik"));
    settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QCoreApplication::organizationName(),
                             QCoreApplication::applicationName(), this);
    readSettings();
    // Made before the translation is installed: these texts stay in the
    // source language.
    addWindowMenu(this, tr("File"), {preferencesAction, resetWindowSizeAction});
    connectFileMenu();

    for (int n = 1; n <= UNITS_NUMBER; ++n) {
        auto *unit = new Unit(this);
        unit->setNumber(n);
        unit->setUnitList(&unitList);
        unitList.list().append(unit);
    }

    readScaleFontAndLanguage();
    placeWindow();
    setUpForm();
    setUpDispatcher();

    for (QLabel *label : {ui->topLeftScrewLabel, ui->topRightScrewLabel, ui->bottomRightScrewLabel,
                          ui->bottomLeftScrewLabel, ui->widget_13})
        label->lower();
    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, &MainWindow::displayMenu);

    deviceList = new DeviceList;
    styleForm();

    connectButtons();
    connectFrontIOAndMute();
    connectSleep();
    connectRoutingsListAndUnits();

    setUpTable();
    setUpScrollingAndUndo();
    buildRoutingTable();
    setUpExpander();
    loadStoredState();
    restrictKeyboardFocus();
    setUpSleepTimers();

    debugWindow = new DebugDialog(this);
    dbgWnd.storeRelease(debugWindow);

    // Every connection to the dispatcher's signals is made by now: nothing
    // it reports from its first scan on can be lost.
    emit startDispatcher();
}

MainWindow::~MainWindow()
{
    closing = true;
    // The dispatcher stops its unit threads as it goes; the unit slots they
    // use are children of this window and still exist here.
    for (QThread *thread : {dispatcherThread, expanderThread}) {
        if (thread) {
            thread->quit();
            thread->wait();
        }
    }
    delete expanderThread;
    expanderThread = nullptr;
    dbgWnd.testAndSetOrdered(debugWindow, nullptr);
    HardwareDetailsMenu::setUnitSources(nullptr, nullptr);
    // Its commands go with it, after the routing engine; nothing may run
    // a route update or restyle a button on the way.
    tableUndoStack->disconnect();
    if (deviceList) {
        qDeleteAll(*deviceList);
        delete deviceList;
        deviceList = nullptr;
    }
    delete serialNumbersRegistry;
    serialNumbersRegistry = nullptr;
    delete ui;
    ui = nullptr;
    // Prompts and popups still alive call back through pMainWindow while the
    // widget tree is torn down; they must not reach a half-destroyed window.
    if (pMainWindow == this)
        pMainWindow = nullptr;
}

// --- Construction -------------------------------------------------------------

void MainWindow::setUpWindow()
{
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tarsel Audio ORBIK APP"));
    allowMinimizeForFramelessWindow(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

QSize MainWindow::availableScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void MainWindow::readScaleFontAndLanguage()
{
    setMinimumSize(905, 627);
    unitList.read(*settings);

    settings->beginGroup(QStringLiteral("Preferences"));
    const float storedScale = StartupSettings::scaleForIndex(settings->value(QStringLiteral("scale")));
    const QString family = StartupSettings::rackFontFamily(
        settings->value(QStringLiteral("rackFontFamily"), QStringLiteral("DIN Alternate")));
    FontContainer::Instance()->family = family;

    const StartupSettings::ScreenFit fit =
        StartupSettings::fitToScreen(storedScale, width(), availableScreenSize());
    scaleFactor = fit.scale;
    setMinimumSize(fit.minimumSize);
    qDebug() << "window size" << minimumSize() << scaleFactor;

    const QString language = settings->value(QStringLiteral("language")).toString();
    const QString translation = StartupSettings::translationResource(language);
    if (!translation.isEmpty())
        translator.load(translation);
    QCoreApplication::installTranslator(&translator);
    settings->endGroup();
}

void MainWindow::placeWindow()
{
    const QSize available = availableScreenSize();
    settings->beginGroup(QStringLiteral("Globals"));
    startSize = settings->value(QStringLiteral("windowSize"), minimumSize()).toSize();
    if (!startSize.isValid())
        startSize = minimumSize();
    const QPoint centred = StartupSettings::defaultPosition(startSize, available);
    QPoint position = settings->value(QStringLiteral("windowPosition"), centred).toPoint();
    settings->endGroup();

    // A position stored on a screen that is gone would open the window where
    // nobody can see or reach it.
    const QRect frame(position, startSize.expandedTo(minimumSize()));
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(frame);
    if (!onScreen && !QGuiApplication::screens().isEmpty())
        position = centred;
    move(position);
}

void MainWindow::setUpForm()
{
    ui->setupUi(this);
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->centralWidget),
                            ui->backgroundDarken, static_cast<QWidget *>(ui->tableWidget)})
        widget->setAttribute(Qt::WA_MouseTracking);
    resize(startSize);
    aboutBox = new AboutDialog(this);
    installEventFilter(this);
    ui->centralWidget->installEventFilter(this);
    aboutBox->setVersion(QString::fromLatin1(APP_VERSION), QStringLiteral("NO DEVICE"));
}

void MainWindow::setUpDispatcher()
{
    serialNumbersRegistry = new SerialNumbersRegistry(settings);
    HardwareDetailsMenu::setUnitSources(&unitList, serialNumbersRegistry);
    dispatcher = new Dispatcher(&unitList, serialNumbersRegistry);
    dispatcherThread = new QThread(this);
    dispatcher->moveToThread(dispatcherThread);
    connect(dispatcherThread, &QThread::finished, dispatcher, &QObject::deleteLater);
    connect(this, &MainWindow::startDispatcher, dispatcher, &Dispatcher::start);
    dispatcherThread->start(QThread::InheritPriority);
    // startDispatcher() follows once every dispatcher signal is connected.
}

void MainWindow::styleForm()
{
    ui->widget->setStyleSheet(QStringLiteral(
        "QWidget { background:rgba(3,3,3,0); border-top-right-radius: 3px; "
        "border-top-left-radius: 3px;}"));
    hardwareSearchField = ui->hardwareListSearchLineEdit;
    hardwareSearchField->setStyleSheet(
        QStringLiteral("QLineEdit {border-image: url(:/images/search_field.png) 0 0 0 0 stretch "
                       "stretch;\n\t\t\t\tbackground: none;\n\t\t\t\tpadding: "
                       "3px;padding-bottom:3;\n\t\t\t\tmargin-top: 0px; margin-bottom: "
                       "0px;\n\t\t\t\tpadding-left: %1px; padding-right: %2px;}")
            .arg(static_cast<int>(16 * scaleFactor))
            .arg(static_cast<int>(15 * scaleFactor)));
    FontContainer *fonts = FontContainer::Instance();
    hardwareSearchField->setFont(fonts->fonts[0]);
    hardwareSearchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(hardwareSearchField, &QLineEdit::textChanged, this,
            &MainWindow::onHardwareSearchTextChanged);

    ui->_hardwareList->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui->_hardwareList->setSpacing(static_cast<int>(scaleFactor));

    auto spaced = [](QFont font) {
        font.setLetterSpacing(QFont::PercentageSpacing, 110);
        return font;
    };
    ui->label->setFont(spaced(fonts->fonts[1]));
    for (QWidget *widget : {static_cast<QWidget *>(ui->frontInputsCheckBox),
                            static_cast<QWidget *>(ui->frontOutputsCheckBox),
                            static_cast<QWidget *>(ui->lBank), static_cast<QWidget *>(ui->clearPathsBtn),
                            static_cast<QWidget *>(ui->muteAllCheckBox),
                            static_cast<QWidget *>(ui->sleepCheckBox),
                            static_cast<QWidget *>(ui->settignsBtn)})
        widget->setFont(fonts->fonts[3]);
    for (QWidget *widget : {static_cast<QWidget *>(ui->newBtn), static_cast<QWidget *>(ui->saveBtn),
                            static_cast<QWidget *>(ui->deleteBtn), static_cast<QWidget *>(ui->editBtn),
                            static_cast<QWidget *>(ui->label_6),
                            static_cast<QWidget *>(ui->dropDownListBtn)})
        widget->setFont(fonts->fonts[4]);
    for (QPushButton *button : {ui->openFolder, ui->importButton, ui->exportButton})
        button->setFont(fonts->fonts[5]);
    ui->settignsBtn->setFont(spaced(fonts->fonts[6]));
    ui->hardwareSetupBtn->setFont(spaced(fonts->fonts[6]));
    ui->topMenuList->setFont(fonts->fonts[4]);

    ui->_popupSettings->setWindowFlags(Qt::FramelessWindowHint);
    ui->_popupSettings->setAttribute(Qt::WA_TranslucentBackground);
    ui->_popupSettings->setWindowModality(Qt::WindowModal);
    ui->_popupSettings->setAutoFillBackground(false);
    ui->_popupSettings->hide();

    ui->_topMenuPopup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    ui->_topMenuPopup->setAttribute(Qt::WA_TranslucentBackground);
    ui->_topMenuPopup->setAutoFillBackground(false);
    connectRoutingsPopup();

    for (QLabel *badge : {ui->orbikAppUpdateBadge, ui->firmwareUpdateBadge, ui->alwaysOnTopBadge})
        badge->show();

    menuBadge = new QLabel(ui->centralWidget);
    menuBadge->setFixedSize(static_cast<int>(12 * scaleFactor), static_cast<int>(12 * scaleFactor));
    menuBadge->setPixmap(QPixmap(QStringLiteral(":/images/menu_badge.png")));
    menuBadge->setScaledContents(true);
    menuBadge->hide();
}

void MainWindow::setUpTable()
{
    TableWidget *table = ui->tableWidget;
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
    table->setCursor(Qt::ArrowCursor);
    ui->hardwareWidget->setCursor(Qt::ArrowCursor);
    mutedColumns.clear();
    soloedColumns.clear();
    connectTableSignals();
}

void MainWindow::setUpScrollingAndUndo()
{
    scrollLeftTimer = new QTimer(this);
    scrollRightTimer = new QTimer(this);
    scrollUpTimer = new QTimer(this);
    scrollDownTimer = new QTimer(this);
    undoAction = tableUndoStack->createUndoAction(this, QStringLiteral("&Undo"));
    redoAction = tableUndoStack->createRedoAction(this, QStringLiteral("&Redo"));
    undoShortcut = new QShortcut(QKeySequence::Undo, this);
    redoShortcut = new QShortcut(QKeySequence::Redo, this);
    for (QPushButton *button : {ui->quickStripButton1, ui->quickStripButton2, ui->quickStripButton3})
        button->setContextMenuPolicy(Qt::CustomContextMenu);
    connectScrollingUndoAndQuickStrips();
}

void MainWindow::buildRoutingTable()
{
    muteButtons.fill(nullptr, UNITS_NUMBER * DEVICES_PER_UNIT * 2);
    soloButtons.fill(nullptr, UNITS_NUMBER * DEVICES_PER_UNIT * 2);
    initTableWidget(0);
    updateTableWidgetColumns();
    for (int position = 0; position < UNITS_NUMBER * DEVICES_PER_UNIT; ++position)
        addDevice(QStringLiteral("UNASSIGNED"));
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(true);
    routing.init(&unitList, deviceList, &diversions);
    on48MasterChanged(IS_MASTER_48V_ON);
}

void MainWindow::setUpExpander()
{
    vnSetupMenu = new VNSetupMenu(this);
    expanderThread = new QThread;
    comunicatorVN = new ComunicatorVN;
    comunicatorVN->moveToThread(expanderThread);
    connectExpander();
    expanderThread->start(QThread::InheritPriority);
}

void MainWindow::loadStoredState()
{
    updateRoutingsList(QString());
    settings->beginGroup(QStringLiteral("Globals"));
    const bool storedOnTop = settings->value(QStringLiteral("onTop"), false).toBool();
    const QString defaultRouting = settings->value(QStringLiteral("DefaultRouting"), QString()).toString();
    settings->endGroup();
    if (storedOnTop)
        changeOnTop();
    loadQuickStrip();
    loadRoutingFromName(defaultRouting);
    loadingRouting = false;
    loadHiddenItems();
    setSleepControlsVisible(isZOConnected());
}

void MainWindow::restrictKeyboardFocus()
{
    // Only the two search fields take typing; every other key goes to the
    // window's own handler (banks, modifiers).
    const QStringList typingFields = {QStringLiteral("topMenuSearchField"),
                                      QStringLiteral("hardwareListSearchLineEdit")};
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (!typingFields.contains(widget->objectName()))
            widget->setFocusPolicy(Qt::NoFocus);
    }
}

void MainWindow::setUpSleepTimers()
{
    preSleepTimer = new QTimer(this);
    preSleepTimer->setSingleShot(true);
    sleepCountdownTimer = new QTimer(this);
    sleepCountdownTimer->setSingleShot(true);
    const int seconds = StartupSettings::sleepTimeoutSeconds(
        settings->value(QStringLiteral("Preferences/sleep"), 1));
    preSleepTimer->setInterval(seconds * 1000 - 60000);
    sleepCountdownTimer->setInterval(60000);
    // "Never" leaves a negative interval: the timer does not run.
    if (preSleepTimer->interval() >= 0)
        preSleepTimer->start();
    connectSleepTimers();
}

void MainWindow::setSleepControlsVisible(bool visible)
{
    ui->sleepCheckBox->setVisible(visible);
    ui->sleepButton->setVisible(visible);
}

// --- Signal wiring --------------------------------------------------------------

void MainWindow::connectFileMenu()
{
    auto *whatsThis = new QShortcut(QKeySequence::WhatsThis, this);
    connect(whatsThis, &QShortcut::activated, this, &MainWindow::defaultWindowSize);
    connect(preferencesAction, &QAction::triggered, this, &MainWindow::preferencesDialog);
    connect(resetWindowSizeAction, &QAction::triggered, this, &MainWindow::defaultWindowSize);
}

void MainWindow::connectRoutingsPopup()
{
    connect(ui->topMenuCloseButton, &QPushButton::clicked, this, &MainWindow::closeRoutingsPopup);
    connect(ui->topMenuEditButton, &QPushButton::clicked, this, &MainWindow::toggleRoutingsEditMode);
    connect(ui->_topMenuPopup, &widgetWithEnterHit::enterHit, this,
            &MainWindow::onRoutingsPopupEnterHit);
}

void MainWindow::connectButtons()
{
    connect(ui->orbikAppUpdateButton, &QPushButton::clicked, this, &MainWindow::onOrbikAppUpdate);
    connect(ui->firmwareUpdateButton, &QPushButton::clicked, this, &MainWindow::onFirmwareUpdate);
    connect(ui->dropDownListBtn, &QPushButton::clicked, this, &MainWindow::showTopMenuPopup);
    connect(ui->hardwareSetupBtn, &QPushButton::clicked, this, &MainWindow::showPopupHardwareSetup);
    connect(ui->settignsBtn, &QPushButton::clicked, this, &MainWindow::showSettingsPopup);
    connect(ui->closeBtnSettingsPopup, &QPushButton::clicked, this, &MainWindow::closeSettingsPopup);
    connect(ui->nBank, &QPushButton::clicked, this, &MainWindow::nextBank);
    connect(ui->pBank, &QPushButton::clicked, this, &MainWindow::previousBank);
    connect(ui->clearPathsBtn, &QPushButton::clicked, this, &MainWindow::clearAllPathsSlot);
    connect(ui->quitButton, &QPushButton::clicked, this, &MainWindow::closeApp);
    connect(ui->alwaysOnTopButton, &QPushButton::clicked, this, &MainWindow::changeOnTop);
    connect(ui->factoryRestoreButton, &QPushButton::clicked, this,
            &MainWindow::restoreToFactoryDefault);
    connect(ui->multiUnitSetupButton, &QPushButton::clicked, this, &MainWindow::multipleUnitSetup);
    connect(ui->preferencesButton, &QPushButton::clicked, this, &MainWindow::preferencesDialog);
    connect(ui->VNSetupButton, &QPushButton::clicked, this, &MainWindow::vnDialog);
    connect(ui->multiUnitSetup, &QPushButton::clicked, this, &MainWindow::quickStripDialog);
    connect(ui->manualButton, &QPushButton::clicked, this, &MainWindow::openDigitalManual);
    connect(ui->contactSupportButton, &QPushButton::clicked, this, &MainWindow::openContactSupport);
    for (QPushButton *trial : {ui->trialIconButton, ui->trialCaptionButton, ui->trialFrame})
        connect(trial, &QPushButton::clicked, this, &MainWindow::openSubscriptionsPage);
    connect(ui->_closeWindowBtn, &QPushButton::clicked, this, &MainWindow::closeWindow);
    connect(ui->_hideWindowBtn, &QPushButton::clicked, this, &MainWindow::hideWindow);
    connect(ui->_maxWindowBtn, &QPushButton::clicked, this, &MainWindow::maximizedWindow);
    connect(ui->newBtn, &QPushButton::clicked, this, &MainWindow::newRoutingSlot);
    connect(ui->saveBtn, &QPushButton::clicked, this, &MainWindow::saveRoutingSlot);
    connect(ui->editBtn, &QPushButton::clicked, this, &MainWindow::editRoutingSlot);
    connect(ui->deleteBtn, &QPushButton::clicked, this, &MainWindow::deleteRoutingSlot);
}

void MainWindow::connectFrontIOAndMute()
{
    for (Unit *unit : qAsConst(unitList.list())) {
        connect(this, &MainWindow::triggerFrontInputs, unit, &Unit::frontInputsChangeHandler,
                Qt::DirectConnection);
        connect(this, &MainWindow::triggerFrontOutputs, unit, &Unit::frontOutputsChangeHandler,
                Qt::DirectConnection);
    }
    // The units take the new state first; the window's own handlers run
    // after them (connections run in the order they were made).
    connect(ui->frontInputsCheckBox, &QCheckBox::stateChanged, this, &MainWindow::triggerFrontInputs);
    connect(ui->frontOutputsCheckBox, &QCheckBox::stateChanged, this,
            &MainWindow::triggerFrontOutputs);
    connect(ui->frontInputsCheckBox, &QCheckBox::stateChanged, ui->frontInputsCheckBox,
            [this](int state) { onFrontInputsToggled(state); }, Qt::DirectConnection);
    connect(ui->frontOutputsCheckBox, &QCheckBox::stateChanged, ui->frontOutputsCheckBox,
            [this](int state) { onFrontOutputsToggled(state); }, Qt::DirectConnection);
    connect(ui->muteAllCheckBox, &QCheckBox::stateChanged, ui->muteAllCheckBox,
            [this](int state) { onMuteAllToggled(state); }, Qt::DirectConnection);
}

void MainWindow::connectSleep()
{
    ui->sleepButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->sleepButton, &QWidget::customContextMenuRequested, this,
            &MainWindow::showSleepButtonMenu);
    connect(ui->sleepButton, &QPushButton::clicked, this, &MainWindow::onSleepButtonClicked);
    sleepPulseActive = false;
    connect(dispatcher, &Dispatcher::deviceAwakeState, this, &MainWindow::onDeviceAwakeState);
}

void MainWindow::connectRoutingsListAndUnits()
{
    connect(ui->openFolder, &QPushButton::clicked, this, &MainWindow::openRoutingsFolder);
    connect(ui->importButton, &QPushButton::clicked, this, &MainWindow::importRoutings);
    connect(ui->exportButton, &QPushButton::clicked, this, &MainWindow::exportRoutings);
    connect(ui->topMenuList, &QListWidget::itemClicked, this, &MainWindow::onRoutingItemClicked);
    connect(ui->topMenuList, &QListWidget::itemActivated, this, &MainWindow::loadRouting);
    connect(ui->topMenuSearchField, &QLineEdit::textChanged, this, &MainWindow::filterRoutingsList);
    connect(ui->aboutOrbikButton, &QPushButton::clicked, this, &MainWindow::aboutDialog);
    connect(ui->hostSignalCheckBox, &QCheckBox::clicked, this, &MainWindow::showHardwareDetails);
    connect(dispatcher, &Dispatcher::deviceConnected, this, &MainWindow::onDeviceConnected);
    connect(dispatcher, &Dispatcher::gotFirmwareVersion, this,
            &MainWindow::onGotFirmwareVersionFromDevice);
}

void MainWindow::connectTableSignals()
{
    connect(ui->tableWidget, &TableWidget::toggleBypass, this, &MainWindow::toggleBypass);
}

void MainWindow::connectTableDragSignals()
{
    connect(ui->tableWidget, &TableWidget::dragMoveEvent, this, &MainWindow::onTableDragMove);
    connect(ui->tableWidget, &TableWidget::dragLeaveEvent, this, &MainWindow::onTableDragLeave);
}

void MainWindow::connectScrollingUndoAndQuickStrips()
{
    connect(scrollLeftTimer, &QTimer::timeout, this, &MainWindow::autoScrollLeft);
    connect(scrollRightTimer, &QTimer::timeout, this, &MainWindow::autoScrollRight);
    connect(scrollUpTimer, &QTimer::timeout, this, &MainWindow::autoScrollUp);
    connect(scrollDownTimer, &QTimer::timeout, this, &MainWindow::autoScrollDown);
    connectTableDragSignals();
    // Routes first, then the modified flag: an undo recomputes the routes
    // before anything reads the flag.
    connect(tableUndoStack, &QUndoStack::indexChanged, &routing, &Routing::updateRoutes);
    connect(undoShortcut, &QShortcut::activated, undoAction, &QAction::trigger);
    connect(redoShortcut, &QShortcut::activated, redoAction, &QAction::trigger);
    connect(ui->undoButton, &QPushButton::clicked, undoAction, &QAction::trigger);
    connect(ui->redoButton, &QPushButton::clicked, redoAction, &QAction::trigger);
    connect(tableUndoStack, &QUndoStack::canUndoChanged, this, &MainWindow::onCanUndoChanged);
    connect(tableUndoStack, &QUndoStack::canRedoChanged, this, &MainWindow::onCanRedoChanged);
    connect(tableUndoStack, &QUndoStack::indexChanged, this, &MainWindow::markRoutingModified);
    connect(ui->quickStripButton1, &QPushButton::clicked, this, &MainWindow::recallQuickStrip1);
    connect(ui->quickStripButton2, &QPushButton::clicked, this, &MainWindow::recallQuickStrip2);
    connect(ui->quickStripButton3, &QPushButton::clicked, this, &MainWindow::recallQuickStrip3);
    connect(ui->quickStripButton1, &QWidget::customContextMenuRequested, this,
            &MainWindow::showQuickStripMenu1);
    connect(ui->quickStripButton2, &QWidget::customContextMenuRequested, this,
            &MainWindow::showQuickStripMenu2);
    connect(ui->quickStripButton3, &QWidget::customContextMenuRequested, this,
            &MainWindow::showQuickStripMenu3);
}

void MainWindow::connectExpander()
{
    // Reads the settings store, which belongs to the GUI thread: the window
    // is the context, so the handler runs there.
    connect(expanderThread, &QThread::started, this, &MainWindow::applyVnBypassSetting);
    connect(expanderThread, &QThread::finished, comunicatorVN, &QObject::deleteLater);
    connect(vnSetupMenu, &VNSetupMenu::terminatorChanged, comunicatorVN,
            &ComunicatorVN::terminatorChanged);
    connect(vnSetupMenu, &VNSetupMenu::gainChanged, comunicatorVN, &ComunicatorVN::gainChanged);
    connect(vnSetupMenu, &VNSetupMenu::textChangedDevice, comunicatorVN,
            &ComunicatorVN::textChangedDevice);
    connect(this, &MainWindow::vnBypass, comunicatorVN, &ComunicatorVN::bypassVN);
    connect(comunicatorVN, &ComunicatorVN::newUnit, this, &MainWindow::onVnNewUnit);
    connect(comunicatorVN, &ComunicatorVN::removeUnit, this, &MainWindow::onVnRemoveUnit);
    connect(comunicatorVN, &ComunicatorVN::updatedUnitState, this,
            &MainWindow::onVnUnitStateUpdated);
    connect(vnSetupMenu, &VNSetupMenu::phantomPowerChanged, comunicatorVN,
            &ComunicatorVN::phantomPowerChanged);
}

void MainWindow::connectSleepTimers()
{
    connect(sleepCountdownTimer, &QTimer::timeout, this, &MainWindow::sleepAllUnits);
    connect(preSleepTimer, &QTimer::timeout, this, &MainWindow::showSleepCountdown);
    connect(dispatcher, &Dispatcher::resetSleepTime, this, &MainWindow::restartSleepTimer);
}

// --- Window settings and preferences ----------------------------------------

void MainWindow::readSettings()
{
    settings->beginGroup(QStringLiteral("Globals"));
    IS_SHOW_RACK_NUMBERS = settings->value(QStringLiteral("showRackNumbers"), true).toBool();
    IS_MASTER_48V_ON = settings->value(QStringLiteral("master48v"), IS_MASTER_48V_ON).toBool();
    lastMsgToAllId = settings->value(QStringLiteral("lastMsgToAllId"), 0).toInt();
    settings->endGroup();
}

void MainWindow::readUnits(QSettings &store)
{
    unitList.read(store);
}

void MainWindow::writeSetting()
{
    settings->beginGroup(QStringLiteral("Globals"));
    settings->setValue(QStringLiteral("showRackNumbers"), IS_SHOW_RACK_NUMBERS);
    settings->setValue(QStringLiteral("master48v"), IS_MASTER_48V_ON);
    settings->setValue(QStringLiteral("lastMsgToAllId"), lastMsgToAllId);
    settings->endGroup();
}

void MainWindow::preferencesDialog() {}

void MainWindow::vnDialog() {}

void MainWindow::loadHiddenItems()
{
    settings->beginGroup(QStringLiteral("prefrences"));
    auto flag = [this](const char *key, bool defaultValue) {
        return settings->value(QLatin1String(key), defaultValue).toBool();
    };
    const bool frontIO = flag("frontIObuttons", true);
    ui->frontInputsCheckBox->setVisible(frontIO);
    ui->frontOutputsCheckBox->setVisible(frontIO);
    ui->clearPathsBtn->setVisible(flag("clearAllPaths", true));
    ui->bank->setVisible(flag("blankPaths", true));
    const bool undoRedo = flag("undoRedoControlls", true);
    ui->redoButton->setVisible(undoRedo);
    ui->undoButton->setVisible(undoRedo);
    const bool quickStrips = flag("quickStripControlls", true);
    for (QPushButton *button : {ui->quickStripButton1, ui->quickStripButton2, ui->quickStripButton3})
        button->setVisible(quickStrips);
    const bool rackNumbersBefore = IS_SHOW_RACK_NUMBERS;
    const bool hideUnassignedBefore = hideUnassigned;
    const bool master48vBefore = IS_MASTER_48V_ON;
    const bool autoHide48vBefore = autoHide48v;
    IS_SHOW_RACK_NUMBERS = flag("showRackNumbers", true);
    IS_MASTER_48V_ON = flag("master48v", IS_MASTER_48V_ON);
    hideUnassigned = !flag("unasignedRackSpaces", true);
    // The hardware-list entries show these two flags, and the per-path 48 V
    // buttons the two below. Both are drawn already (at start-up, by the
    // table's construction); redrawing what would not change costs a
    // quarter of a second with ten units, so each is redrawn only when one
    // of its flags changed.
    if (IS_SHOW_RACK_NUMBERS != rackNumbersBefore || hideUnassigned != hideUnassignedBefore) {
        for (QDevice *device : qAsConst(*deviceList))
            device->redrawHardwareList(false);
    }
    autoHide48v = !flag("autoDisplay48v", true);
    recall48vOnRecall = flag("recall48v", false);
    SHOW_ANIMATIONS = !flag("disableAnimations", true);
    if (IS_MASTER_48V_ON != master48vBefore || autoHide48v != autoHide48vBefore)
        on48MasterChanged(IS_MASTER_48V_ON);
    emit vnBypass(!flag("dissableVN", false));
    // The sub-group is named by the character whose code is the version.
    settings->beginGroup(QString(QChar(APP_VERSION_INT)));
    const bool removeTrial = flag("removeYLDemo", false);
    settings->endGroup();
    ui->trialFrame->setVisible(!removeTrial);
    settings->endGroup();
}

void MainWindow::defaultWindowSize()
{
    resize(minimumSize());
    move(StartupSettings::defaultPosition(size(), availableScreenSize()));
    settings->beginGroup(QStringLiteral("Globals"));
    settings->remove(QStringLiteral("windowSize"));
    settings->remove(QStringLiteral("windowPosition"));
    settings->endGroup();
}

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

namespace {
// The undo and redo buttons' sheets. The two rules are joined by the two
// characters backslash and n, as the window has always written them.
QString historyButtonStyle(const char *picture)
{
    return QStringLiteral("QPushButton{border-image: url(%1) 0 0 0 0 stretch stretch;}\\n"
                          "QPushButton:hover{border-image: url(:/images/close.png) 0 0 0 0 "
                          "stretch stretch;}")
        .arg(QLatin1String(picture));
}
} // namespace

void MainWindow::onCanUndoChanged(bool canUndo)
{
    if (closing || !ui || !ui->undoButton)
        return;
    ui->undoButton->setStyleSheet(
        historyButtonStyle(canUndo ? ":/images/Undo.png" : ":/images/Undo_idle.png"));
}

void MainWindow::onCanRedoChanged(bool canRedo)
{
    if (closing || !ui || !ui->redoButton)
        return;
    ui->redoButton->setStyleSheet(
        historyButtonStyle(canRedo ? ":/images/Redo.png" : ":/images/Redo_idle.png"));
}

// Scrolls the table while a drag hovers near one of its edges.
void MainWindow::onTableDragMove(QDragMoveEvent *event)
{
    if (!event || !ui || !ui->tableWidget)
        return;
    const int margin = static_cast<int>(60 * scaleFactor);
    const QRect area = ui->tableWidget->viewport()->rect();
    const QPoint pos = event->pos();
    QTimer *edge = nullptr;
    if (pos.x() < area.left() + margin)
        edge = scrollLeftTimer;
    else if (pos.x() > area.right() - margin)
        edge = scrollRightTimer;
    else if (pos.y() < area.top() + margin)
        edge = scrollUpTimer;
    else if (pos.y() > area.bottom() - margin)
        edge = scrollDownTimer;
    for (QTimer *timer : {scrollLeftTimer, scrollRightTimer, scrollUpTimer, scrollDownTimer}) {
        if (timer && timer != edge)
            timer->stop();
    }
    if (edge && !edge->isActive())
        edge->start(10);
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

void MainWindow::scrollTableBy(int dx, int dy)
{
    if (!ui || !ui->tableWidget)
        return;
    QScrollBar *bar = dx ? ui->tableWidget->horizontalScrollBar()
                         : ui->tableWidget->verticalScrollBar();
    bar->setValue(bar->value() + (dx ? dx : dy));
}

void MainWindow::autoScrollLeft()
{
    scrollTableBy(-static_cast<int>(3 * scaleFactor), 0);
}

void MainWindow::autoScrollRight()
{
    scrollTableBy(static_cast<int>(3 * scaleFactor), 0);
}

void MainWindow::autoScrollUp()
{
    scrollTableBy(0, -static_cast<int>(3 * scaleFactor));
}

void MainWindow::autoScrollDown()
{
    scrollTableBy(0, static_cast<int>(3 * scaleFactor));
}

// --- Hardware list and keyboard state ---------------------------------------

void MainWindow::redrawDevices()
{
    if (!deviceList)
        return;
    rebuildHardwareListEntries();
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(false);
}

void MainWindow::onHardwareSearchTextChanged(const QString &text)
{
    Q_UNUSED(text) // the devices read the search field themselves
    if (!deviceList || !ui || !ui->_hardwareList)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    QListWidget *list = ui->_hardwareList;
    const int last = qMin(2 * DEVICES_PER_UNIT * numOfUnitsEnabled(), deviceList->size()) - 1;
    for (int id = last; id >= 0; --id) {
        QDevice *device = deviceList->at(id);
        if (id < list->count())
            list->setRowHidden(id, !device->isName(true) || device->needToHide());
        device->redraw(true);
    }
    qDebug() << "hardware search" << elapsed.elapsed() << "ms";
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

void MainWindow::savePopupHardwareSetup()
{
    if (deviceList && !deviceList->writeHardwareList(*settings))
        qWarning() << "The hardware list could not be written to the settings store";
}

void MainWindow::onHardwareSetupSaved()
{
    savePopupHardwareSetup();
    hardwareSetupDialog = nullptr;
}

void MainWindow::onHardwareSetupClosed()
{
    hardwareSetupDialog = nullptr;
}

// --- Units, sleep and device control ----------------------------------------

void MainWindow::onDeviceConnected(bool connected)
{
    // A connection and a departure are handled alike.
    Q_UNUSED(connected)
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(true);
    setSleepControlsVisible(isZOConnected());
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
    struct FanMode
    {
        const char *text;
        double values[4];
    };
    // The mode is the text the preferences show; it is not translated yet.
    static const FanMode modes[] = {{"CYCLING FAN(DEFAULT)", {60, 80, 30, 90}},
                                    {"LOW SPEED CONSTANT", {10, 11, 20, 21}},
                                    {"MEDIUM SPEED CONSTANT", {10, 11, 50, 51}},
                                    {"EMERGENCY FAN ONLY", {70, 71, 90, 100}}};
    double values[4] = {0, 0, 0, 0};
    for (const FanMode &candidate : modes) {
        if (mode == QLatin1String(candidate.text))
            std::copy(std::begin(candidate.values), std::end(candidate.values), values);
    }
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

// --- Window, popups and lifecycle ---------------------------------------------

void MainWindow::setBackmask()
{
    if (closing || !ui || !ui->backgroundDarken)
        return;
    ui->backgroundDarken->setGeometry(rect());
    ui->backgroundDarken->raise();
    fadeInWidget(ui->backgroundDarken);
    // The logos and the title-bar buttons stay bright and usable.
    for (QWidget *widget : {static_cast<QWidget *>(ui->corpoLogo), static_cast<QWidget *>(ui->widget_13),
                            static_cast<QWidget *>(ui->trialFrame),
                            static_cast<QWidget *>(ui->_closeWindowBtn),
                            static_cast<QWidget *>(ui->_hideWindowBtn),
                            static_cast<QWidget *>(ui->_maxWindowBtn)})
        widget->raise();
}

void MainWindow::removeBackmask()
{
    if (closing || !ui || !ui->backgroundDarken)
        return;
    QPropertyAnimation *fade = fadeOutWidget(ui->backgroundDarken);
    connect(fade, &QAbstractAnimation::finished, this, &MainWindow::hideBackmask);
}

void MainWindow::hideBackmask()
{
    if (ui && ui->backgroundDarken)
        ui->backgroundDarken->hide();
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

void MainWindow::closeApp()
{
    close();
}

void MainWindow::changeOnTop() {}

void MainWindow::closeWindow()
{
    close();
}

void MainWindow::hideWindow() {}

void MainWindow::maximizedWindow() {}

void MainWindow::quickStripDialog() {}

void MainWindow::aboutDialog() {}

void MainWindow::onOrbikAppUpdate() {}

void MainWindow::onFirmwareUpdate() {}

void MainWindow::onStartUp()
{
    QTimer::singleShot(500, this, &MainWindow::splashAboutDialog);
}

void MainWindow::splashAboutDialog()
{
    aboutBox->showCentered();
    QTimer::singleShot(1500, this, [this] {
        aboutBox->hide();
        removeBackmask();
    });
}

void MainWindow::loadQuickStrip()
{
    const QString unassigned = tr("UNASSIGNED");
    const QString radius = QString::number(static_cast<int>(5 * scaleFactor));
    const QString border = QString::number(static_cast<int>(scaleFactor));
    settings->beginGroup(QStringLiteral("quick strip"));
    const QList<QPushButton *> buttons = {ui->quickStripButton1, ui->quickStripButton2,
                                          ui->quickStripButton3};
    for (int n = 0; n < buttons.size(); ++n) {
        QPushButton *button = buttons.at(n);
        button->setText(settings->value(QString::number(n + 1), unassigned).toString());
        const QString colour = button->text() == unassigned ? QStringLiteral("#4a4a4a")
                                                             : QStringLiteral("#b4b4b4");
        button->setStyleSheet(QStringLiteral("background: rgba(114,114,114,0); border-radius: ")
                              + radius + QStringLiteral("px;color: ") + colour
                              + QStringLiteral(";border: ") + border
                              + QStringLiteral("px solid #4a4a4a;"));
    }
    settings->endGroup();
}

void MainWindow::recallQuickStrip1()
{
    loadRoutingFromName(ui->quickStripButton1->text());
}

void MainWindow::recallQuickStrip2()
{
    loadRoutingFromName(ui->quickStripButton2->text());
}

void MainWindow::recallQuickStrip3()
{
    loadRoutingFromName(ui->quickStripButton3->text());
}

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
    if (event->key() == Qt::Key_Shift && !event->isAutoRepeat() && shiftPressed) {
        shiftPressed = false;
        rebuildHardwareListEntries();
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::focusInEvent(QFocusEvent *event)
{
    QMainWindow::focusInEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The window is translucent and frameless: it draws its own dark body
    // with rounded corners.
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::transparent);
    painter.setBackgroundMode(Qt::TransparentMode);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0.0000001, QColor(0x13, 0x13, 0x13));
    gradient.setColorAt(0.999999, QColor(0x13, 0x13, 0x13));
    painter.setBrush(gradient);
    const qreal radius = 20 * scaleFactor;
    painter.drawRoundedRect(rect(), radius, radius);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (ui && ui->centralWidget)
        layoutForm(event->size());
}

// Moves and stretches the form's main blocks with the window; the form itself
// places them for the design size only.
void MainWindow::layoutForm(const QSize &size)
{
    const int W = size.width();
    const int H = size.height();
    const auto S = [](int n) { return static_cast<int>(static_cast<float>(n) * scaleFactor); };

    if (ui->headerWidget)
        ui->headerWidget->setGeometry(0, 0, W, S(31));
    if (!backgroundImage.isNull())
        scaledBackground = backgroundImage.scaled(size, Qt::KeepAspectRatioByExpanding,
                                                  Qt::SmoothTransformation);
    if (ui->_hardwareList) {
        const QRect r = ui->_hardwareList->geometry();
        ui->_hardwareList->setGeometry(r.x(), r.y(), r.width(), H - S(163));
    }
    if (ui->hardwareWidget) {
        const QRect r = ui->hardwareWidget->geometry();
        ui->hardwareWidget->setGeometry(r.x(), r.y(), r.width(), H - S(75));
    }
    if (ui->hardwareSetupBtn)
        ui->hardwareSetupBtn->move(ui->hardwareSetupBtn->x(), H - S(114));
    if (ui->widget_6) {
        ui->widget_6->move(W - S(358), ui->widget_6->y());
        if (ui->redoButton) {
            ui->redoButton->move(ui->widget_6->x() + S(35), ui->widget_6->y() + S(4));
            if (ui->undoButton)
                ui->undoButton->move(ui->redoButton->x() - S(28), ui->redoButton->y());
        }
    }
    if (ui->tableWidget) {
        const QRect r = ui->tableWidget->geometry();
        ui->tableWidget->setGeometry(r.x(), r.y(), qMax(0, W - S(12) - r.x()),
                                     qMax(0, H - S(99) - r.y()));
    }
    if (ui->widget_5) {
        const int width = ui->tableWidget ? ui->tableWidget->width() - S(12)
                                          : ui->widget_5->width();
        ui->widget_5->setGeometry(ui->widget_5->x(), H - S(87), qMax(0, width), S(50));
        if (ui->settignsBtn && ui->settignsBtn->parentWidget() == ui->widget_5)
            ui->settignsBtn->setGeometry(ui->widget_5->width() - S(55), S(14), S(55), S(18));
    }
    if (ui->backgroundDarken)
        ui->backgroundDarken->setGeometry(0, 0, W, H);
    if (ui->trialFrame)
        ui->trialFrame->move(W - S(95), S(15));

    const auto toCorner = [](QWidget *label, bool right, bool bottom) {
        if (!label || !label->parentWidget())
            return;
        const QSize parent = label->parentWidget()->size();
        label->move(right ? parent.width() - label->width() : 0,
                    bottom ? parent.height() - label->height() : 0);
    };
    toCorner(ui->topRightScrewLabel, true, false);
    toCorner(ui->bottomRightScrewLabel, true, true);
    toCorner(ui->bottomLeftScrewLabel, false, true);

    if (menuBadge && ui->widget_5) {
        const QPoint corner = ui->widget_5->geometry().topRight();
        menuBadge->setFixedSize(S(12), S(12));
        menuBadge->move(corner.x() - S(12) / 2, corner.y() - S(12) / 2);
    }
    if (ui->hostSignalCheckBox && menuBadge && ui->hostSignalCheckBox->parentWidget()) {
        QWidget *box = ui->hostSignalCheckBox;
        const int badgeCentre = menuBadge->x() + menuBadge->width() / 2;
        box->move(badgeCentre - box->width(), box->parentWidget()->height() - S(24));
    }
    if (ui->widget_13 && ui->corpoLogo) {
        ui->widget_13->setPixmap(QPixmap(QStringLiteral(":/images/Tarsel Logo.png")));
        ui->widget_13->setScaledContents(true);
        ui->corpoLogo->setPixmap(QPixmap(QStringLiteral(":/images/Tarsel Audio Logo.png")));
        ui->corpoLogo->setScaledContents(true);
        if (ui->widget_5 && ui->settignsBtn) {
            ui->corpoLogo->setGeometry(ui->widget_5->x() + ui->settignsBtn->x() - S(82),
                                       ui->widget_5->y(), S(72), S(37));
            ui->corpoLogo->raise();
        }
    }
    if (ui->leftResizeEdge)
        ui->leftResizeEdge->setGeometry(0, 0, S(5), H);
    if (ui->rightResizeEdge)
        ui->rightResizeEdge->setGeometry(W - S(5), 0, S(5), H);
    if (ui->bottomResizeEdge)
        ui->bottomResizeEdge->setGeometry(0, H - S(5), W, S(5));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    writeSetting();
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}

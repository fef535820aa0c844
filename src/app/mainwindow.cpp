#include "app/mainwindow.h"

#include "app/mainwindowform.h"
#include "app/mainwindowoperations.h"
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
#include "kit/promptdialog.h"
#include "kit/settingswrite.h"
#include "kit/subwindowbase.h"
#include "kit/topwidget.h"
#include "kit/windowmenu.h"
#include "link/debugdialog.h"
#include "link/dispatcher.h"
#include "link/phantomhandover.h"
#include "link/serialnumbersregistry.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tableeditcommand.h"
#include "model/tablewidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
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
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      backgroundImage(QStringLiteral(":/images/background.png"))
{
    tableUndoStack = new QUndoStack(this);
    preferencesAction = new QAction(tr("Preferences"), this);
    resetWindowSizeAction = new QAction(tr("Reset Window Size"), this);

    qDebug() << "start";
    pMainWindow = this;
    tableOperations = new MainWindowOperations(this);
    TableOperations::installWindowOperations(tableOperations);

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
    setUpWebClient();
    loadStoredState();
    // Before the focus sweep: its text box must not take the keys either.
    debugWindow = new DebugDialog(this);
    dbgWnd.storeRelease(debugWindow);
    restrictKeyboardFocus();
    setUpSleepTimers();

    // Every connection to the dispatcher's signals is made by now: nothing
    // it reports from its first scan on can be lost.
    emit startDispatcher();
}

MainWindow::~MainWindow()
{
    closing = true;
    // Nothing of the window may run from another object's events now.
    delete heldKeysWatcher;
    heldKeysWatcher = nullptr;
    // Ends an expander exchange or connect-time query at once.
    if (expanderThread)
        expanderThread->requestInterruption();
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
    delete tableOperations;
    tableOperations = nullptr;
}

// --- Construction -------------------------------------------------------------

void MainWindow::setUpWindow()
{
    setAutoFillBackground(true);
    setObjectName(QStringLiteral("MainWindow"));
    showProgramTitle();
    allowMinimizeForFramelessWindow(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void MainWindow::showProgramTitle()
{
    setWindowTitle(QStringLiteral("Tarsel Audio ORBIK APP"));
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
    const float storedScale =
        StartupSettings::scaleForIndex(settings->value(QStringLiteral("scale")));
    const QString family = StartupSettings::rackFontFamily(
        settings->value(QStringLiteral("rackFontFamily"), QStringLiteral("DIN Alternate")));
    FontContainer::Instance()->family = family;

    const StartupSettings::ScreenFit fit =
        StartupSettings::fitToScreen(storedScale, width(), availableScreenSize());
    scaleFactor = fit.scale;
    setMinimumSize(fit.minimumSize);
    qDebug() << "window size" << minimumSize() << scaleFactor;

    const QString language = settings->value(QStringLiteral("language")).toString();
    // Qt's own texts first, where they are installed: the program's own
    // translation, installed later, is searched before them.
    if (StartupSettings::loadQtTranslation(qtTranslator, language,
                                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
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
    startSize = StartupSettings::storedWindowSize(settings->value(QStringLiteral("windowSize")),
                                                  minimumSize());
    const QPoint centred = StartupSettings::defaultPosition(startSize, available);
    QPoint position = settings->value(QStringLiteral("windowPosition"), centred).toPoint();
    settings->endGroup();

    // A position stored on a screen that is gone would open the window where
    // nobody can see or reach it.
    const QSize frame = startSize.expandedTo(minimumSize());
    bool onScreen = false;
    for (const QScreen *screen : QGuiApplication::screens())
        onScreen = onScreen
                   || StartupSettings::overlapsScreen(position, frame, screen->availableGeometry());
    if (!onScreen && !QGuiApplication::screens().isEmpty())
        position = centred;
    move(position);
}

void MainWindow::setUpForm()
{
    ui->setupUi(this);
    showProgramTitle();
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->centralWidget),
                            ui->backgroundDarken, static_cast<QWidget *>(ui->tableWidget)})
        widget->setAttribute(Qt::WA_MouseTracking);
    resize(startSize);
    aboutBox = new AboutDialog(this);
    installEventFilter(this);
    ui->centralWidget->installEventFilter(this);
    watchHeldKeys();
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
    connect(dispatcher, &Dispatcher::scanned, this, &MainWindow::onPortsScanned);
    dispatcherThread->start(QThread::InheritPriority);
    // startDispatcher() follows once every dispatcher signal is connected.
}

void MainWindow::styleForm()
{
    ui->widget->setStyleSheet(
        QStringLiteral("QWidget { background:rgba(3,3,3,0); border-top-right-radius: 3px; "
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
    // The bar's check boxes have font 3 from the form, which fits their captions.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->lBank), static_cast<QWidget *>(ui->clearPathsBtn),
          static_cast<QWidget *>(ui->settignsBtn)})
        widget->setFont(fonts->fonts[3]);
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->newBtn), static_cast<QWidget *>(ui->saveBtn),
          static_cast<QWidget *>(ui->deleteBtn), static_cast<QWidget *>(ui->editBtn),
          static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->dropDownListBtn)})
        widget->setFont(fonts->fonts[4]);
    for (QPushButton *button : {ui->openFolder, ui->importButton, ui->exportButton})
        button->setFont(fonts->fonts[5]);
    ui->settignsBtn->setFont(spaced(fonts->fonts[6]));
    ui->hardwareSetupBtn->setFont(spaced(fonts->fonts[6]));
    ui->topMenuList->setFont(fonts->fonts[4]);
    ui->layoutRoutingBar();

    ui->_popupSettings->setWindowFlags(Qt::FramelessWindowHint);
    ui->_popupSettings->setAttribute(Qt::WA_TranslucentBackground);
    ui->_popupSettings->setWindowModality(Qt::WindowModal);
    ui->_popupSettings->setAutoFillBackground(false);
    ui->_popupSettings->hide();

    ui->_topMenuPopup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    ui->_topMenuPopup->setAttribute(Qt::WA_TranslucentBackground);
    ui->_topMenuPopup->setAutoFillBackground(false);
    connectRoutingsPopup();

    // The update badges wait for a newer version from the web service.
    ui->orbikAppUpdateBadge->hide();
    ui->firmwareUpdateBadge->hide();
    // Shown beside ALWAYS ON TOP while the window is kept on top.
    ui->alwaysOnTopBadge->hide();

    menuBadge = new QLabel(ui->centralWidget);
    menuBadge->setObjectName(QStringLiteral("menuBadge"));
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
    // Scrolling (arrow keys, drag auto-scroll) counts in pixels on every
    // platform, not in columns as some styles would have it; the steps of 3
    // hold through the view's layouts.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollSteps(3);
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
    // A step of several commands (a clear, a macro) is refused as a whole:
    // the actions ask first, then let the stack run it.
    disconnect(undoAction, &QAction::triggered, tableUndoStack, nullptr);
    disconnect(redoAction, &QAction::triggered, tableUndoStack, nullptr);
    connect(undoAction, &QAction::triggered, this, &MainWindow::undoTableEdit);
    connect(redoAction, &QAction::triggered, this, &MainWindow::redoTableEdit);
    undoShortcut = new QShortcut(QKeySequence::Undo, this);
    redoShortcut = new QShortcut(QKeySequence::Redo, this);
    for (QPushButton *button :
         {ui->quickStripButton1, ui->quickStripButton2, ui->quickStripButton3})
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
    deviceList->keepPairsWhole();
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(true);
    routing.init(&unitList, deviceList, &diversions);
    on48MasterChanged(IS_MASTER_48V_ON);
}

void MainWindow::setUpExpander()
{
    // A sibling of the title-bar buttons and the logos, so that raising
    // them keeps them above the menu.
    vnSetupMenu = new VNSetupMenu(ui->centralWidget);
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
    const QString defaultRouting =
        settings->value(QStringLiteral("DefaultRouting"), QString()).toString();
    settings->endGroup();
    if (storedOnTop)
        changeOnTop();
    applyRememberedUnits();
    loadQuickStrip();
    loadRoutingFromName(defaultRouting);
    loadingRouting = false;
    loadHiddenItems();
    zoOptions();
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
    // The expander menu is built before this sweep, but it keeps the keyboard
    // while open: its SAVE SETUP and close buttons must stay reachable with
    // Tab, as the other setups' buttons are, or a keyboard user cannot leave it.
    if (vnSetupMenu) {
        vnSetupMenu->saveSetupButton()->setFocusPolicy(Qt::StrongFocus);
        vnSetupMenu->frameWindow()->closeButton->setFocusPolicy(Qt::StrongFocus);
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
    connect(ui->topMenuEditButton, &QPushButton::clicked, this,
            &MainWindow::toggleRoutingsEditMode);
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
    connect(ui->closeBtnSettingsPopup, &QPushButton::clicked, this,
            &MainWindow::closeSettingsPopup);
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
    connect(ui->frontInputsCheckBox, &QCheckBox::stateChanged, this,
            &MainWindow::triggerFrontInputs);
    connect(ui->frontOutputsCheckBox, &QCheckBox::stateChanged, this,
            &MainWindow::triggerFrontOutputs);
    connect(
        ui->frontInputsCheckBox, &QCheckBox::stateChanged, ui->frontInputsCheckBox,
        [this](int state) { onFrontInputsToggled(state); }, Qt::DirectConnection);
    connect(
        ui->frontOutputsCheckBox, &QCheckBox::stateChanged, ui->frontOutputsCheckBox,
        [this](int state) { onFrontOutputsToggled(state); }, Qt::DirectConnection);
    connect(
        ui->muteAllCheckBox, &QCheckBox::stateChanged, ui->muteAllCheckBox,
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
    // Columns coming into view get their paths' controls.
    connect(ui->tableWidget, &TableWidget::resized, this, &MainWindow::ensurePathControlsInView);
    QScrollBar *bar = ui->tableWidget->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &MainWindow::ensurePathControlsInView);
    connect(bar, &QScrollBar::rangeChanged, this, &MainWindow::ensurePathControlsInView);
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
    // A unit and an expander channel never power one input together: the
    // side that lets go is heard first (PhantomHandOver).
    phantomHandOver = new PhantomHandOver(this);
    phantomHandOver->watchExpanders(vnSetupMenu);
    for (Unit *unit : qAsConst(unitList.list()))
        phantomHandOver->watchUnit(unit);
    connect(phantomHandOver, &PhantomHandOver::expanderMarkRequested, comunicatorVN,
            &ComunicatorVN::confirmMark);
    connect(comunicatorVN, &ComunicatorVN::markReached, phantomHandOver,
            &PhantomHandOver::expanderMarkReached);
    // A channel given another input in the setup: the 48 V of the inputs
    // goes at once where the screen now gives it.
    connect(vnSetupMenu, &VNSetupMenu::hardwareInputsChosen, this,
            &MainWindow::onExpanderInputsChosen);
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
    syncSettings();
}

void MainWindow::syncSettings()
{
    if (!syncSettingsStore(*settings))
        reportSettingsNotWritten();
}

void MainWindow::reportSettingsNotWritten()
{
    qWarning() << "Settings could not be written:" << settings->fileName();
    // A store that refuses once mostly refuses every later write too.
    if (!settingsFailureReported()) {
        setSettingsFailureReported(true);
        PromptDialog prompt(tr("SETTINGS NOT SAVED"),
                            tr("THE SETTINGS COULD NOT BE WRITTEN TO:\n%1")
                                .arg(QDir::toNativeSeparators(settings->fileName())),
                            tr("CLOSE"), QString(), this);
        prompt.exec();
        setFocus(Qt::OtherFocusReason);
    }
}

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
    for (QPushButton *button :
         {ui->quickStripButton1, ui->quickStripButton2, ui->quickStripButton3})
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
    // The units' own master switch follows the preference, as it follows
    // the hardware setup's.
    if (IS_MASTER_48V_ON != master48vBefore) {
        for (Unit *unit : qAsConst(unitList.list()))
            emit unit->master48vChanged(IS_MASTER_48V_ON);
    }
    if (IS_MASTER_48V_ON != master48vBefore || autoHide48v != autoHide48vBefore)
        on48MasterChanged(IS_MASTER_48V_ON);
    ignoreExpanders(flag("dissableVN", false));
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

// --- Hardware list and keyboard state ---------------------------------------

void MainWindow::redrawDevices()
{
    if (!deviceList)
        return;
    // The redraw moves each position's lock to where the unit setup puts
    // it; the entries, which show or hide a position's output by that lock,
    // are built after it.
    for (QDevice *device : qAsConst(*deviceList))
        device->redraw(false);
    rebuildHardwareListEntries();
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

bool MainWindow::savePopupHardwareSetup()
{
    if (!deviceList)
        return false;
    if (deviceList->writeHardwareList(*settings))
        return true;
    qWarning() << "The hardware list could not be written to the settings store";
    return false;
}

void MainWindow::onHardwareSetupSaved()
{
    const bool stored = savePopupHardwareSetup();
    hardwareSetupDialog.clear();
    // The commit moved locks, took the outputs of locked positions out of
    // the table and may have taken 48 V away: the units follow now, not at
    // the next edit.
    switchRefused48vOff();
    routing.updateRoutes();
    if (!stored)
        reportHardwareListNotSaved();
}

void MainWindow::reportHardwareListNotSaved()
{
    // The edits stay in use and wait in the store's memory: a later SAVE,
    // or any write the store takes, writes them too. The user knows now: the
    // window does not tell again about the store.
    setSettingsFailureReported(true);
    {
        PromptDialog prompt(tr("HARDWARE LIST NOT SAVED"),
                            tr("THE HARDWARE LIST COULD NOT BE WRITTEN TO THE SETTINGS FILE.\n"
                               "PLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN."),
                            tr("CLOSE"), QString(), this);
        prompt.exec();
    }
    setFocus(Qt::OtherFocusReason);
}

// The import replaced the description and the unit setup in memory: the
// table and the units follow them at once, as after the multi-unit setup
// and the preferences, whether the dialog then ends with SAVE or not.
void MainWindow::onHardwareListImported(const QVector<bool> &frontIOFlagsBefore)
{
    // Stored at once, the description with the unit setup: a unit
    // connecting re-reads the unit setup from the store and must find the
    // imported one there, and the next start must find the whole import,
    // not half of it, SAVE or not.
    unitList.write(*settings);
    const bool stored = savePopupHardwareSetup();
    redrawDevices();
    fitTableToUnits();
    applyFrontIOPreference(frontIOFlagsBefore);
    updateTableWidgetColumns();
    switchRefused48vOff();
    routing.updateRoutes();
    if (!stored)
        reportSettingsNotWritten();
}

void MainWindow::onHardwareSetupClosed()
{
    hardwareSetupDialog.clear();
}


void MainWindow::redrawEntriesForShift()
{
    if (!deviceList)
        return;
    // Shift only splits linked groups into their members' entries; every
    // other entry looks the same either way, and hidden ones stay hidden.
    for (QDevice *device : qAsConst(*deviceList)) {
        if (device->getPairedUp() || device->getPairedDown())
            device->redrawHardwareList(false);
    }
}

void MainWindow::rebuildHardwareListEntries()
{
    if (!deviceList)
        return;
    for (QDevice *device : qAsConst(*deviceList))
        device->redrawHardwareList(true);
}

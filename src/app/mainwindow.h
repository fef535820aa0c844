#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVector>

#include <functional>

#include "link/unitlist.h"
#include "model/routing.h"
#include "model/undocommandscope.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QColor;
class QCloseEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QMouseEvent;
class QMoveEvent;
class QPaintEvent;
class QPushButton;
class QResizeEvent;
class QSettings;
class QShortcut;
class QTableWidget;
class QThread;
class QTimer;
class QUndoStack;

class AboutDialog;
class APIManager;
class Button48v;
class ComunicatorVN;
class DebugDialog;
class DeviceList;
class Dispatcher;
class PhantomHandOver;
class EditMenu;
class FontContainer;
class HardwareSetupDialog;
class MainWindowOperations;
class MultiunitDialog;
class PromptDialog;
class QDevice;
class SerialNumbersRegistry;
struct UnitVN;
class Ui_MainWindow;
class VNSetupMenu;

// The single top-level window and the services the other subsystems call on
// it through pMainWindow. It owns the ten unit slots, the devices, the
// routing engine, the undo stack, the serial-number registry, the port
// dispatcher and the expander link (each in a thread of its own) and the
// dialogs; the constructor builds and wires all of them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    class LoadFileCommand;
    class clearPathNameCommand;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The application settings store (native format, organisation "Tarsel
    // Audio", application "TarselOrbik"); owned by the window.
    QSettings *getSettings() const { return settings; }
    // The form (its widgets exist once setupUi has run on this window) and
    // the ten unit slots.
    Ui_MainWindow *getUI() const { return ui; }
    UnitList *getUnitList() { return &unitList; }
    Routing *getRouting() { return &routing; }
    // The port dispatcher (in a thread of its own; reach it queued).
    Dispatcher *getDispatcher() const { return dispatcher; }

    // Window settings and preferences.
    void readSettings();
    void readUnits(QSettings &store);
    // Writes the "Globals" keys, then the whole store to disk.
    void writeSetting();
    void preferencesDialog();
    void vnDialog();
    void loadHiddenItems();
    bool shouldHideUnassigned() const { return hideUnassigned; }
    bool shouldAutoHide48v() const { return autoHide48v; }

    // Routing files and the routings list (mainwindowroutingfile.cpp and
    // mainwindowroutings.cpp). A routing name is a file name in the
    // routings folder; an absolute path names a file anywhere. The writer
    // returns false, tells the user and leaves the modified flag set when
    // the file could not be written; the reader returns false and changes
    // nothing when the file cannot be read.
    bool writeRoutingsToFile(const QString &name, bool isExport);
    bool readRoutingsFromFile(const QString &name, bool keepName);
    bool compareRoutingsFromFile(const QString &name);
    bool loading() const { return loadingRouting; }
    bool hasSomethingToWrite() const { return routingModified; }
    void clearRoutingsTable();
    void resetRoutingsTableAndUndoStack();
    // After any change of the unit setup: every placed device the table may
    // not hold now (QDevice::mayBeInTable) leaves it, each alone, and held
    // gear whose position now exists comes back (DeviceList::fitTableToUnits).
    void fitTableToUnits();
    // The file of the routing the routing-name button shows; owned by the
    // caller. Null when there is no such file or it is refused unread (see
    // userFileAcceptable).
    QSettings *loadedSettings();

    // Table rows, columns and paths.
    QUndoStack *undoStack();
    // All 1,920 devices in id order (null before they exist) and the routing
    // table (null before the form is built).
    DeviceList *getDeviceList() const { return deviceList; }
    QTableWidget *getTableWidget() const;
    // Held by table edit commands while they run (model/undocommandscope.h).
    using UndoCommandScope = ::UndoCommandScope;
    bool isUndoCommandRunning() const { return UndoCommandScope::isRunning(); }
    void initTableWidget(int fromColumn);
    void updateTableWidgetColumns();
    // The column count the enabled units give the table (2 x their I/O - 1,
    // at most 2 x MAX_PATH_COUNT - 1).
    int columnsForUnits() const;
    void addDevice(QString name);
    int numOfUnitsEnabled();
    void addRow();
    void removeRow();
    void goToCorrectNumberOfRows(int minimum);
    void goToCorrectNumberOfRows();
    void swapColumns(int a, int b);
    void setDiversionCheckBox(bool on, int rack, int gap);
    int findDeviceID(int row, int col);
    void removeDevice(QDevice *device);
    void clearAllPaths();
    void clearColumn(int column);
    void muteColumn(int column);
    void soloColumn(int column);
    bool isAllMuted();
    void initBanks();
    int getCurrentBank() const { return currentBank; }
    QStringList getBankNames() const { return bankNames; }
    // Shows name in the header of path column col ("PATH" and the number
    // for an empty name or "PATH").
    void setPathName(int col, const QString &name);
    // Sets a path's name (its editor's text), in its header too when the
    // header is made.
    void showPathName(int column, const QString &name);
    // Whether a header's EDIT menu was opened and name editing has not ended.
    bool isEditingPathName() const { return pathNameEditing; }

    // Hardware list and keyboard state.
    void redrawDevices();
    static bool isShiftPressed();
    static bool isCtrlPressed();
    static bool isOptionPressed();
    // The window's own view of Shift, Ctrl and Alt: held from a press in the
    // window until an input event anywhere in the program shows the key up.
    bool isShiftPressedStack() const { return shiftPressed; }
    bool isCtrlPressedStack() const { return ctrlPressed; }
    bool isOptionPressedStack() const { return optionPressed; }

    // Units, sleep and device control.
    bool isZOConnected();
    // Shows the sleep controls only while a unit that can sleep is present.
    void zoOptions();
    QStringList fwVersion() const { return firmwareVersions; }
    void updateHostSignal();

    // Expander.
    VNSetupMenu *getVnSetupMenu();

    // Window, popups and lifecycle.
    void setBackmask();
    void removeBackmask();
    void onStartUp();
    // The program is told to end (SIGTERM, SIGINT): open prompts close as
    // Escape would, then the window closes as its close button would and the
    // event loop quits. A save prompt of that close still waits for the user; a
    // close the user refuses ends nothing. Units plugged in are connected
    // first (the first port scan, briefly waited for), so they get their
    // close commands too.
    void closeForTerminate();

    QVector<int> mutedColumns;
    QVector<int> soloedColumns;
    // Unsaved changes; every QDevice holds a reference to it.
    bool routingModified = false;
    // Indexed by column; null until the path's controls are made.
    QVector<QPushButton *> muteButtons;
    QVector<QPushButton *> soloButtons;
    // A path's header, 48 V button, shift arrows and S/M/C buttons are made
    // when its column comes into view or when code asks for them here (they
    // show the name, 48 V chain, mute and solo kept in pathNames, chain48vOn,
    // mutedColumns and soloedColumns).
    void ensurePathControls(int column);
    void ensurePathControlsInView();
    // Set while a bank jump passes over columns it does not stop at.
    bool jumpingToBank = false;
    QVector<bool> chain48vOn;
    // Indexed by path; null until the path's cells are made.
    QVector<Button48v *> chain48vButtons;
    // Each path's name (its header editor's text), by path.
    QVector<QString> pathNames;
    QVector<QVector<bool>> diversions;
    QString currentRoutingName;
    QString currentRoutingPath;

signals:
    void startDispatcher();
    void triggerFrontInputs(int state);
    void triggerFrontOutputs(int state);
    void deviceConnected();
    void vnBypass(bool state);

public slots:
    // Window shell and top-level popups.
    void multipleUnitSetup();
    void showPopupHardwareSetup();
    void showTopMenuPopup();
    void showSettingsPopup();
    void restoreToFactoryDefault();
    void closeApp();
    void changeOnTop();
    void closeWindow();
    void hideWindow();
    void maximizedWindow();
    void quickStripDialog();
    void aboutDialog();
    void onGotFirmwareVersionFromDevice(const QStringList &list);
    void onOrbikAppUpdate();
    void onFirmwareUpdate();
    void defaultWindowSize();

    // Routing table grid.
    void toggleBypass(QDevice *device);
    void nextBank();
    void previousBank();
    void clearAllPathsSlot();
    void displayMenu(const QPoint &pos);
    void on48MasterChanged(bool isOn);

    // Routings list and routing-file commands. Save as and export ask
    // before they replace a file that only the added extension names; a
    // rename never replaces a file and says so when it is refused.
    bool newRoutingSlot();
    void saveRoutingSlot();
    void editRoutingSlot();
    void deleteRoutingSlot();
    void updateRoutingsList(const QString &fileName = QString());
    void loadRouting(QListWidgetItem *item);
    void filterRoutingsList(const QString &text);
    void openRoutingsFolder();
    void importRoutings();
    void exportRoutings();

    // The hardware list into the settings store, written at once: true when
    // the store took it.
    bool savePopupHardwareSetup();
    void hideSettingsPopup();
    void clearColumnBtn();
    void muteColumnBtn();
    void soloColumnBtn();
    void populateRoutingsTopMenuList();
    void loadRoutingFromName(QString name);
    void setPathNameModeHandler(bool editMode, QWidget *cellWidget, QPoint pos = QPoint());
    void frontIOstateChanged(int state, QString inputOutputName);
    void onAddRow();
    void onRemoveRow();
    void setDiversion(bool isOn, int row, int col);
    void splashAboutDialog();
    bool eventFilter(QObject *object, QEvent *ev) override;
    void loadQuickStrip();
    void FixOldRouting();
    void onNewSoftwareAvailable(QString version);
    void onNewFirmwareAvailable(QString version);
    void onNewMessageAvailable(int id, QString text);
    void processNotifications();
    void setFanControl(const QString &mode);

    // Routings popup.
    void onRoutingItemClicked(QListWidgetItem *item);
    void toggleRoutingsEditMode();
    void onDefaultRoutingToggled(bool checked);
    void onDefaultRoutingClicked();
    void onRoutingsPopupEnterHit();
    void closeRoutingsPopup();
    void markRoutingModified();

    // Table edits and scrolling.
    void onMuteAllToggled(int state);
    void shiftColumnLeft(int column);
    void shiftColumnRight(int column);
    void onDiversionCheckBoxClicked(bool checked, int rack, int column);
    void onPathNameEditFinished();
    void onPathNameFocusOut(QFocusEvent *event);
    void onCanUndoChanged(bool canUndo);
    void onCanRedoChanged(bool canRedo);
    // The undo and redo actions: the step is taken back or done again
    // whole, or, when part of it is refused, not at all (the stack stays)
    // and a prompt says so.
    void undoTableEdit();
    void redoTableEdit();
    void onTableDragMove(QDragMoveEvent *event);
    void onTableDragLeave(QDragLeaveEvent *event);
    void autoScrollLeft();
    void autoScrollRight();
    void autoScrollUp();
    void autoScrollDown();

    // Hardware list.
    void onHardwareSearchTextChanged(const QString &text);
    void onHardwareSetupSaved();
    void onHardwareSetupClosed();
    void onHardwareListImported(const QVector<bool> &frontIOFlagsBefore);

    // Units, sleep and device control.
    void onDeviceConnected(bool connected);
    void applyUnitOrderAfterConnect();
    void applyRememberedUnits();
    void onDeviceAwakeState(bool sleepState);
    void restartSleepTimer();
    void showSleepCountdown();
    void sleepAllUnits();
    void onSleepButtonClicked();
    void showSleepButtonMenu(const QPoint &pos);
    void showAudioDetection();
    void onFrontInputsToggled(int state);
    void onFrontOutputsToggled(int state);
    void showHardwareDetails();
    void applyMultiUnitSetup();
    void onMultiUnitSetupCancelled();
    void onMultiUnitSetupClosed(int result);
    void openSleepWakeSettings();
    void continueSleepPulse();
    void endSleepPulse();
    void updateSleepCountdownText();

    // Expander.
    void applyVnBypassSetting();
    void onVnNewUnit(UnitVN *unit);
    void onVnRemoveUnit(UnitVN *unit);
    void onVnUnitStateUpdated();
    void resendPhantomPower();
    void onExpanderInputsChosen();

    // Window, popups and lifecycle.
    void hideBackmask();
    // The logos, the trial icon and the title-bar buttons above the backmask
    // and the expander menu, visible and usable.
    void raiseTitleBar();
    void closeSettingsPopup();
    void hideSettingsPanel();
    void hideSettingsPanelAfterQuickStrip();
    void discardPopupWidget();
    void discardSettingsWidget();
    void discardClearAllWidget();
    void recallQuickStrip1();
    void recallQuickStrip2();
    void recallQuickStrip3();
    void showQuickStripMenu1(const QPoint &pos);
    void showQuickStripMenu2(const QPoint &pos);
    void showQuickStripMenu3(const QPoint &pos);
    void openDigitalManual();
    void openContactSupport();
    void openSubscriptionsPage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutForm(const QSize &size);
    // The devices redrawn for the units now in the slots, and the routes
    // following them (mainwindowunits.cpp).
    void redrawForUnitsInSlots();
    // Writes the settings store to disk (mainwindow.cpp); a store that
    // refuses is reported once per run.
    void syncSettings();
    void reportSettingsNotWritten();
    // The hardware setup's SAVE refused by the store: told at every SAVE.
    void reportHardwareListNotSaved();
    // Window shell (mainwindowshell.cpp, mainwindowpopups.cpp).
    Qt::WindowFlags shellWindowFlags() const;
    void fadeOutSettingsPanel(void (MainWindow::*onFaded)());
    void closeSettingsPanelAndFocus();
    // A prompt asked over the open settings panel lifted the backmask as it
    // closed: the panel stays open over it again.
    void keepSettingsPanelOver();
    void flashButton(QPushButton *button, void (MainWindow::*discard)());
    void discardFlashOfSender();
    QPoint centredChildPosition(const QWidget *popup) const;
    QPoint centredWindowPosition(const QWidget *popup) const;
    bool saveRoutingBeforeClose();
    bool askAndSaveBeforeClose();
    void putUnitsToSleepAtClose();
    // The program ends only once the expanders have had what the window
    // told them (the channels' offs of IGNORE VN CONNECTIONS switched on),
    // or PhantomHandOver::MarkWaitMs have passed.
    void holdQuitForExpanders();
    // Runs `then` once that hold is over (at once when no close waits).
    void afterExpandersCaughtUp(std::function<void()> then);
    void dragWindowEdges(const QPoint &globalPos, Qt::MouseButtons buttons);
    void scrollTableBy(int dx, int dy);
    // Says that the undo (or redo) step cannot be taken now, and why.
    void tellStepRefused(bool undo);
    void rebuildHardwareListEntries();
    // Shift pressed or released: redraws the visible entries whose look
    // depends on it.
    void redrawEntriesForShift();
    // Keys (mainwindowshell.cpp): every input event the user makes tells the
    // window which modifiers are held; Shift, Ctrl and Alt it holds and the
    // event does not are let go.
    void watchHeldKeys();
    void letGoOfKeysNotHeld(Qt::KeyboardModifiers held);
    // Grid building blocks (mainwindowgrid.cpp).
    QWidget *makePathHeader(int column, const FontContainer &fonts);
    QWidget *makeShiftArrows(int column, const FontContainer &fonts);
    QWidget *makePathButtons(int column, const FontContainer &fonts);
    QWidget *makeDiversionSwitch(int rack, int column);
    QWidget *makeArrowCell(int column, const FontContainer &fonts);
    // The number a path's header shows, which also keys its name in files.
    static QString pathNumberText(int column);
    void buildRackRow(int row, int fromColumn);
    void flashClearAllButton();
    void fadeGhostCheckBox(QCheckBox *box, bool wasChecked);
    void editPathName(QWidget *header);
    // Routing file groups (mainwindowroutingfile.cpp).
    QString routingFilePath(const QString &name) const;
    void showRecallError(const QString &path);
    void writeTableRows(QSettings &s);
    void readDTableRows(QSettings &s);
    void growForStoredDevices(QSettings &s);
    void writeDiversions(QSettings &s);
    void readDiversions(QSettings &s);
    void setRoutingsDiversions();
    void writePathNames(QSettings &s);
    void readPathNames(QSettings &s);
    void writeUnits(QSettings &s);
    void writeFrontIOState(QSettings &s);
    void readFrontIOState(QSettings &s);
    void write48Vstates(QSettings &s);
    void read48VStates(QSettings &s);
    void writeMuteSolo(QSettings &s);
    void readMuteSolo(QSettings &s);
    void showRoutingFileError(const QString &title, const QString &text, const QString &path);
    // Opens a page of the maker's site; tells the user when no browser starts
    // (the manual, support and subscriptions pages; not the downloads page).
    void openWebPage(const char *path);
    // The routings list's edit mode (mainwindowroutings.cpp).
    void switchTopMenuPopupToEditMode(bool edit);
    QWidget *pathHeader(int column) const;
    bool itemsInColumn(int col) const;
    void pushDeviceRemoval(QDevice *device);
    void scrollToBank(int bank);
    void glowBankButton(QPushButton *button);
    void pathStateButtonClicked(const QString &word, QVector<int> &list,
                                void (MainWindow::*toggle)(int));
    void togglePathState(QVector<int> &list, QPushButton *button, int column, const char *style,
                         const QColor &colour);
    void redrawSilencedPaths();
    void pushDiversionsOff(int column);

    DeviceList *deviceList = nullptr;
    QTranslator translator;
    // Qt's own texts (file dialogs, context menus) in the same language.
    QTranslator qtTranslator;
    QSettings *settings = nullptr;
    QTimer *scrollLeftTimer = nullptr;
    QTimer *scrollRightTimer = nullptr;
    QTimer *scrollUpTimer = nullptr;
    QTimer *scrollDownTimer = nullptr;
    QLineEdit *hardwareSearchField = nullptr;
    Ui_MainWindow *ui = nullptr;
    QStringList bankNames;
    int currentBank = 0;
    bool onTop = false;
    bool loadingRouting = false;
    // A recall is running: a prompt it shows cannot start another.
    bool recallRunning = false;
    // The default-routing radio buttons of the routings list's edit mode.
    QButtonGroup *routingsEditGroup = nullptr;
    bool closing = false;
    int windowStateToggle = Qt::WindowActive;
    QPixmap backgroundImage;
    QPixmap scaledBackground;
    Dispatcher *dispatcher = nullptr;
    QThread *dispatcherThread = nullptr;
    ComunicatorVN *comunicatorVN = nullptr;
    QThread *expanderThread = nullptr;
    PhantomHandOver *phantomHandOver = nullptr;
    SerialNumbersRegistry *serialNumbersRegistry = nullptr;
    // Null once it has closed (it deletes itself): nothing of the window
    // runs when it goes.
    QPointer<HardwareSetupDialog> hardwareSetupDialog;
    MultiunitDialog *multiunitDialog = nullptr;
    // A unit came or went while the multi-unit setup was being edited: the
    // unit order is applied, and the devices redrawn, once it ends.
    bool unitOrderWaiting = false;
    bool unitRedrawWaiting = false;
    AboutDialog *aboutBox = nullptr;
    VNSetupMenu *vnSetupMenu = nullptr;
    APIManager *apiManager = nullptr;
    QStringList firmwareVersions{QString()};
    int lastMsgToAllId = 0;
    QLabel *menuBadge = nullptr;
    QUndoStack *tableUndoStack = nullptr;
    // Installed for the table edit commands while the window lives.
    MainWindowOperations *tableOperations = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *preferencesAction = nullptr;
    QAction *resetWindowSizeAction = nullptr;
    QObject *heldKeysWatcher = nullptr;
    bool ctrlPressed = false;
    bool optionPressed = false;
    bool shiftPressed = false;
    bool mousePressed = false;
    QPoint mousePressPos;
    // The window edges a left-button drag resizes, fixed where it started.
    bool edgeDragStarted = false;
    bool dragLeftEdge = false;
    bool dragRightEdge = false;
    bool dragBottomEdge = false;
    QPoint edgeGrabOffset;
    // Set once a factory reset emptied the store: the close that follows
    // neither offers to save nor writes the settings back.
    bool factoryResetDone = false;
    // A close waits for the expanders (holdQuitForExpanders), and what is
    // to run once they have caught up.
    bool closeWaitsForExpanders = false;
    QList<std::function<void()>> afterExpanderCalls;
    // The close is asking to save a modified routing (its prompt, save-as
    // dialog or error prompts are up): a terminate request leaves it to the
    // user.
    bool closeSaveAsking = false;
    // Set by the dispatcher's first scan, or when waiting for it has taken
    // too long; a terminate request waits for it (closeForTerminate).
    bool firstScanOver = false;
    bool terminateRequested = false;
    void onPortsScanned();
    void endTerminateWait();
    QTimer *preSleepTimer = nullptr;
    QTimer *sleepCountdownTimer = nullptr;
    bool sleepPulseActive = false;
    // The countdown prompt while it is open, and its 100 ms text refresh.
    PromptDialog *sleepCountdownPrompt = nullptr;
    QTimer *sleepCountdownRefresh = nullptr;
    bool hideUnassigned = false;
    bool autoHide48v = false;
    bool pathNameEditing = false;
    // The EDIT menu of the path header last right-clicked.
    EditMenu *pathEditMenu = nullptr;
    // The EDIT menu of the quick-strip button last right-clicked.
    EditMenu *quickStripMenu = nullptr;
    void showQuickStripMenu(QPushButton *button, const QPoint &pos);
    Routing routing;
    UnitList unitList;

    // Construction, start-up settings and shut-down, in the constructor's
    // order; the connect* functions make the connections of one group each.
    void setUpWindow();
    // The program's name, what a task bar shows; the form's translation
    // would name the window "MainWindow".
    void showProgramTitle();
    static QSize availableScreenSize();
    void readScaleFontAndLanguage();
    void placeWindow();
    void setUpForm();
    void setUpDispatcher();
    void styleForm();
    void setUpTable();
    void setUpScrollingAndUndo();
    void buildRoutingTable();
    void setUpExpander();
    void setUpWebClient();
    void loadStoredState();
    void restrictKeyboardFocus();
    void setUpSleepTimers();
    void connectFileMenu();
    void connectRoutingsPopup();
    void connectButtons();
    void connectFrontIOAndMute();
    void connectSleep();
    void connectRoutingsListAndUnits();
    void connectTableSignals();
    void connectScrollingUndoAndQuickStrips();
    void connectTableDragSignals();
    void connectExpander();
    void connectSleepTimers();
    void setSleepControlsVisible(bool visible);
    // Units, sleep and front I/O helpers (mainwindowunits.cpp).
    void wakeAndResendAllUnits();
    void setSleepBoxStyle(const char *uncheckedColour);
    QString frontJackLabels() const;
    void switchFrontJacks48vOff(const QVector<bool> &inSlot);
    QVector<bool> frontIOFlags() const;
    void applyFrontIOPreference(const QVector<bool> &flagsBefore);
    // 48 V off on every path whose first rack space holds nothing that may
    // have it.
    void switchRefused48vOff();
    // IGNORE VN CONNECTIONS on (the expanders let go, their channels' 48 V
    // told off first) or off (the expanders looked for).
    void ignoreExpanders(bool ignore);
    // The stored window size, applied once the form is built.
    QSize startSize;
    QShortcut *undoShortcut = nullptr;
    QShortcut *redoShortcut = nullptr;
    // Applies the per-path 48 V states stored in a routing file on recall.
    bool recall48vOnRecall = false;
    // The window that dbgWnd points to while this window lives.
    DebugDialog *debugWindow = nullptr;
};

#pragma once

#include <QVector>

class ElidedLabel;
class QCheckBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QWidget;

class LineEdit;
class MyListWidget;
class QMyListWidget;
class TableWidget;
class TopWidget;
class widgetWithEnterHit;

// The form of the main window. Hand-written rather than generated: every
// size follows scaleFactor and several follow the font metrics of the font
// table, so the table, the fonts and the scale factor must be set before
// setupUi runs. There are no layouts; the window's resize handler moves the
// main blocks afterwards. (The file is not named ui_*.h, which the build's
// automatic form compiler would claim.)
class Ui_MainWindow
{
public:
    QPushButton *centralWidget = nullptr;

    // Hardware panel on the left.
    QWidget *hardwareWidget = nullptr;
    QLabel *label = nullptr;
    QMyListWidget *_hardwareList = nullptr;
    QPushButton *hardwareSetupBtn = nullptr;
    QWidget *widget = nullptr;
    LineEdit *hardwareListSearchLineEdit = nullptr;

    TableWidget *tableWidget = nullptr;

    // Bottom bar.
    QWidget *widget_5 = nullptr;
    QPushButton *clearPathsBtn = nullptr;
    QWidget *bank = nullptr;
    QPushButton *pBank = nullptr;
    QPushButton *nBank = nullptr;
    QLabel *lBank = nullptr;
    QCheckBox *frontInputsCheckBox = nullptr;
    QCheckBox *frontOutputsCheckBox = nullptr;
    QCheckBox *muteAllCheckBox = nullptr;
    QCheckBox *sleepCheckBox = nullptr;
    // Transparent, over sleepCheckBox: clicks on the "SLEEPING" box land here.
    QPushButton *sleepButton = nullptr;
    QPushButton *settignsBtn = nullptr;

    QPushButton *quickStripButton1 = nullptr;
    QPushButton *quickStripButton2 = nullptr;
    QPushButton *quickStripButton3 = nullptr;

    // Routing bar.
    QWidget *widget_6 = nullptr;
    QPushButton *deleteBtn = nullptr;
    QPushButton *editBtn = nullptr;
    QPushButton *newBtn = nullptr;
    QPushButton *saveBtn = nullptr;
    // The trial offer: a frame with an icon and a caption, all three buttons.
    QPushButton *trialFrame = nullptr;
    QPushButton *trialIconButton = nullptr;
    QPushButton *trialCaptionButton = nullptr;
    QLabel *label_6 = nullptr;
    QPushButton *dropDownListBtn = nullptr;

    // Routings popup.
    widgetWithEnterHit *_topMenuPopup = nullptr;
    QWidget *topMenuCaptionBar = nullptr;
    QPushButton *topMenuCloseButton = nullptr;
    QLabel *topMenuTitleLabel = nullptr;
    QPushButton *topMenuEditButton = nullptr;
    QWidget *widget_7 = nullptr;
    LineEdit *topMenuSearchField = nullptr;
    QWidget *widget_8 = nullptr;
    QPushButton *openFolder = nullptr;
    MyListWidget *topMenuList = nullptr;
    QPushButton *importButton = nullptr;
    QPushButton *exportButton = nullptr;

    QWidget *backgroundDarken = nullptr;

    // Settings panel.
    QWidget *_popupSettings = nullptr;
    QWidget *widget_9 = nullptr;
    QWidget *widget_10 = nullptr;
    QPushButton *closeBtnSettingsPopup = nullptr;
    QLabel *label_7 = nullptr;
    QPushButton *aboutOrbikButton = nullptr;
    QPushButton *orbikAppUpdateButton = nullptr;
    QPushButton *firmwareUpdateButton = nullptr;
    QWidget *widget_11 = nullptr;
    QPushButton *manualButton = nullptr;
    QPushButton *factoryRestoreButton = nullptr;
    QWidget *widget_12 = nullptr;
    QPushButton *contactSupportButton = nullptr;
    QPushButton *multiUnitSetupButton = nullptr;
    QPushButton *VNSetupButton = nullptr;
    QPushButton *preferencesButton = nullptr;
    // Opens the quick-strip setup (the name is historical).
    QPushButton *multiUnitSetup = nullptr;
    QPushButton *alwaysOnTopButton = nullptr;
    QPushButton *quitButton = nullptr;
    QLabel *orbikAppUpdateBadge = nullptr;
    QLabel *firmwareUpdateBadge = nullptr;
    QLabel *alwaysOnTopBadge = nullptr;

    // Title strip and window decoration.
    TopWidget *headerWidget = nullptr;
    QPushButton *_closeWindowBtn = nullptr;
    QPushButton *_hideWindowBtn = nullptr;
    QPushButton *_maxWindowBtn = nullptr;
    QLabel *topLeftScrewLabel = nullptr;
    QLabel *topRightScrewLabel = nullptr;
    QLabel *bottomRightScrewLabel = nullptr;
    QLabel *bottomLeftScrewLabel = nullptr;
    QCheckBox *hostSignalCheckBox = nullptr;
    QPushButton *redoButton = nullptr;
    QPushButton *undoButton = nullptr;
    QLabel *widget_13 = nullptr;
    QLabel *corpoLogo = nullptr;

    // Filled and cut by the routing table grid, one entry per path (null
    // until the path's header or controls are made); empty after setupUi.
    QVector<ElidedLabel *> pathLabels;
    QVector<QPushButton *> clearButtons;

    // The frameless window's resize handles; the window's resize handler
    // places them along its left, right and bottom edges.
    QWidget *leftResizeEdge = nullptr;
    QWidget *rightResizeEdge = nullptr;
    QWidget *bottomResizeEdge = nullptr;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
    // Gives the routing bar's buttons the room their captions need in the
    // fonts they have now, where a family draws them wider than the DIN
    // face: up to the window's margin, then from the routing name before
    // them. Call after the bar's fonts are set; the DIN face keeps the
    // form's places.
    void layoutRoutingBar();
};

// The bottom bar's check boxes show no indicator: the spacing before the
// caption centres it in the box. Gives `box` font 3 of the table, drawn
// smaller or narrower where `caption` is too wide for the box inside its
// border less `offset` pixels (fittedfont.h), and returns the spacing that
// centres it `offset` pixels left of the middle. The box keeps that font:
// the application's fit leaves it alone.
int fitBarCaption(QCheckBox *box, const QString &caption, int offset = 0);

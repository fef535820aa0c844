#pragma once

class FlipSwitchLabel;
class LineEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TopWidget;

// The form of HardwareSetupDialog (366 × 491 design units): the header strip
// with close, title and SAVE; the column captions; the rows' list; IMPORT,
// EXPORT, the search field and USER PREFERENCES below it. The DIGITAL RACK
// NUMBERS and 48V MASTER switches with their captions are built hidden: the
// dialog keeps their wiring but never shows them. Hand-written (not ui_*.h,
// which the automatic form compiler would claim); sizes follow scaleFactor.
class Ui_HardwareSetupDialog
{
public:
    QWidget *_popupHardwareSetup = nullptr;
    TopWidget *headerWidget = nullptr;
    QPushButton *closeBtnHardwarePopup = nullptr;
    QLabel *label_2 = nullptr;
    QPushButton *saveBtnHardwarePopup = nullptr;
    QWidget *widget_3 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QWidget *widget_4 = nullptr;
    QListWidget *_hardwareListSetup = nullptr;
    QPushButton *exportBtnHardwarePopup = nullptr;
    QPushButton *importBtnHardwarePopup = nullptr;
    FlipSwitchLabel *offLabel = nullptr;
    FlipSwitchLabel *onLabel = nullptr;
    QCheckBox *rackNumbersCheckBox = nullptr;
    QLabel *digitalRackNumbersLabel = nullptr;
    QFrame *line = nullptr;
    FlipSwitchLabel *offM48vLabel = nullptr;
    FlipSwitchLabel *onM48vLabel = nullptr;
    QCheckBox *Master48vButton = nullptr;
    QLabel *Master48vLabel = nullptr;
    QPushButton *userPreferencesButton = nullptr;
    LineEdit *searchField = nullptr;

    void setupUi(QWidget *dialog);
    // Every form text again, in the context "HardwareSetupDialog"; IMPORT and
    // EXPORT keep one width, that of the wider text.
    void retranslateUi(QWidget *dialog);
};

#pragma once

#include <QVector>

class QCheckBox;
class QDialog;
class QFont;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QString;
class QVBoxLayout;
class QWidget;
class TopWidget;

// The form of the USER PREFERENCES popup, written by hand (sizes follow
// scaleFactor): a caption strip with close and SAVE, two tabs (PREFERENCES:
// six drop-down rows; CUSTOMIZE: the switches), and a dimming overlay the
// dialog shows while one of its prompts is open. Every drop-down button is
// buttonWidth pixels wide and carries a child arrow button whose click counts
// as a click on the drop-down button.
class Ui_PreferencesDialog
{
public:
    // One switch of the CUSTOMIZE page; objectName is the key it stores in
    // "prefrences" ("restorePrompts" for the RESTORE action).
    struct SwitchRow
    {
        const char *key;
        const char *text;
    };
    static const QVector<SwitchRow> &switchRows();

    QVBoxLayout *verticalLayout;
    QWidget *backgroundWidget;
    TopWidget *captionWidget;
    QLabel *captionLabel_2;
    QPushButton *CloseButton;
    QPushButton *saveBtn_2;
    QWidget *windowBody;
    QRadioButton *preferencesTab;
    QRadioButton *customizeTab;

    QWidget *widget; // the drop-down page
    QVBoxLayout *verticalLayoutSetAble;
    QHBoxLayout *fanLayout;
    QHBoxLayout *langLayout;
    QHBoxLayout *rackLayout;
    QHBoxLayout *scaleLayout;
    QHBoxLayout *frontIOLayout;
    QHBoxLayout *sleepLayout;
    QLabel *iconFan;
    QLabel *iconLang;
    QLabel *iconRack;
    QLabel *iconScale;
    QLabel *iconFrontIO;
    QLabel *iconYLSleep;
    QLabel *labelFanCtrl;
    QLabel *labelLang;
    QLabel *labelRackFont;
    QLabel *labelScale;
    QLabel *labelFrontIO;
    QLabel *labelYLSleep;
    QPushButton *fanCtrlButton;
    QPushButton *languageButton;
    QPushButton *rackFontFamilyButton;
    QPushButton *scaleButton;
    QPushButton *frontIOButton;
    QPushButton *YLSleepButton;

    QWidget *switchPage;
    // In switchRows() order; the last one is RESTORE.
    QVector<QCheckBox *> switches;
    QCheckBox *restoreSwitch;
    // Never shown: the key is only carried through the dialog.
    QCheckBox *removeYLDemoSwitch;

    QWidget *overlay;

    void setupUi(QDialog *dialog, int buttonWidth);
    void retranslateUi(QDialog *dialog);

    void setupIconLabel(const QString &name, QLabel *label, const QString &image);
    void setupCaptionLabel(const QString &name, QLabel *label, QWidget *icon, const QFont &font);
    void setupDropDownButton(const QString &name, QPushButton *button, const QString &styleSheet,
                             const QFont &font, int width);

private:
    QHBoxLayout *addRow(QLabel *&icon, QLabel *&caption, QPushButton *&button, const QString &iconName,
                        const QString &image, const QString &captionName, const QString &buttonName,
                        int buttonWidth);
};

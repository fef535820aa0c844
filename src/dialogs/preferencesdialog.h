#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class MainWindow;
class QFont;
class QFontMetrics;
class QListWidgetItem;
class QPushButton;
class QSettings;
class Ui_PreferencesDialog;
class UnitList;

// The USER PREFERENCES popup: fan mode, language, rack font, scale, front I/O
// scope and sleep time-out on six drop-downs (PREFERENCES tab), the switches
// of the group "prefrences" (CUSTOMIZE tab), and the reset of every silenced
// prompt. The main window builds one per opening, loads it with
// setInformation(), runs it modally and reads the four "Preferences" values
// back with getInformation() after an Accepted result; restartNeeded() then
// says whether a confirmed language, font or scale change asks for a
// relaunch (see kit/relaunch.h).
//
// accept() writes the switches, "Preferences"/"sleep", the chosen front I/O
// flags into the unit slots and the whole "Units" group. When the store
// refuses the write the user is told, every key written and the unit flags
// are put back as they were, and the dialog stays open.
//
// Fan modes are shown translated and handed back as shown; fanModeIndex()
// recognises both the English and the translated texts, so a stored mode
// keeps working whatever the language.
//
// The front I/O choices come from the unit slots given to the constructor
// (the main window's when none are given): all units, every unit of one
// model, or one unit; see setupFrontIOLists().
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget *parent = nullptr, UnitList *units = nullptr);
    ~PreferencesDialog() override;

    // info: fan mode text, translation file name, rack font family, scale
    // index ("0" to "3"), each empty when not stored. Reads the sleep row and
    // the switches from settings, which accept() later writes through. A
    // list of another length loads nothing and keeps no store.
    void setInformation(const QStringList &info, QSettings *settings, MainWindow *window = nullptr);
    // The four values in the order setInformation() takes them.
    QStringList getInformation() const;
    // True when the user confirmed a relaunch for a language, font or scale
    // change (the dialog was then accepted at once).
    bool restartNeeded() const { return relaunchRequested; }

    int fanCtrlIndex() const { return fanCtrlRow; }
    int languageIndex() const { return languageRow; }
    int rackFontFamilyIndex() const { return rackFontFamilyRow; }

    // Row 0 to 3 of the fan mode whose English or current translated text is
    // `text`; -1 for any other text.
    static int fanModeIndex(const QString &text);
    // The four numbers of the fan command "SC" for each row of fanModeIndex().
    static const double FAN_VALUES[4][4];

public slots:
    // Stores everything and closes with the Accepted result; stays open when
    // the store refuses the write.
    void accept() override;
    // Closing by Escape lifts the main window's dimming like the close button.
    void reject() override;
    // Asks, and on PROCEED makes every silenced prompt show again.
    void onRestorePromptsClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void onCloseClicked();
    void onSaveClicked();
    void onFadeOutFinished();
    void finishRestorePrompts();
    void onTabToggled(bool checked);
    void reapplyBackmask();

private:
    struct DropDown
    {
        QPushButton *button;
        QDialog *popup;
        int *row;
        bool needsRelaunch;
        QString title;
        QString text;
    };

    void initDropDown(const QFont &font, const QFontMetrics &metrics, QDialog *popup, const QStringList &items,
                      QPushButton *button, int &row, bool needsRelaunch, const QString &title,
                      const QString &text);
    void showDropDown(int index);
    void onDropDownItemActivated(int index, QListWidgetItem *item);
    void loadInformation(const QStringList &info, int position, const QStringList &values,
                         const QStringList &displayTexts, int &row, QPushButton *button);
    void setupFrontIOLists();
    int loadFrontIOSelection() const;
    void writeFrontIOSelection();
    bool storePreferences();
    void reportStoreFailure();
    void showOverlay();
    bool sleepCapableUnitPresent() const;
    void setSleepRowVisible(bool visible);

    Ui_PreferencesDialog *ui;
    int fanCtrlRow = 0;
    int languageRow = 0;
    int rackFontFamilyRow = 0;
    int scaleRow = 0;
    int frontIORow = 0;
    int sleepRow = 0;
    bool relaunchRequested = false;
    bool restorePromptOpen = false;

    QStringList languageNames;
    QStringList languageFiles;
    QStringList fanModes;
    QStringList rackFontNames;
    QStringList rackFontFamilies;
    QStringList scaleNames;
    QStringList scaleValues;
    QStringList frontIOOptions;
    QStringList sleepOptions;
    QVector<QVector<bool>> frontIOMasks;
    QSettings *settings = nullptr;

    UnitList *units = nullptr;
    QVector<DropDown> dropDowns;
};

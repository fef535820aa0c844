#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSettings;
class QWidget;

// The USER PREFERENCES popup: fan mode, language, rack font, scale and sleep
// time-out, the switches of the group "prefrences", and the reset of every
// silenced prompt. The main window builds one per opening, loads it with
// setInformation(), runs it modally and reads the four "Preferences" values
// back with getInformation() after an Accepted result.
//
// First version: plain drop-down boxes and check boxes; the front I/O choice
// and the styled form come later.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget *parent = nullptr);
    ~PreferencesDialog() override;

    // list: fan mode text, translation file name, rack font family, scale
    // index ("0" to "3"), each empty when not stored. Reads the sleep row and
    // the switches from settings, which accept() later writes through. A
    // list of another length loads nothing and keeps no store.
    void setInformation(const QStringList &list, QSettings *settings, MainWindow *window = nullptr);
    // The four values in the order setInformation() takes them.
    QStringList getInformation() const;
    // True when the user confirmed a relaunch for a language, font or scale
    // change (the dialog was then accepted at once).
    bool restartNeeded() const { return relaunchRequested; }

    int fanCtrlIndex() const { return fanCtrlRow; }
    int languageIndex() const { return languageRow; }
    int rackFontFamilyIndex() const { return rackFontFamilyRow; }

public slots:
    // Writes "Preferences"/"sleep" and the "prefrences" switches, then closes
    // the dialog with the Accepted result.
    void accept() override;
    // Asks, and on PROCEED makes every silenced prompt show again.
    void onRestorePromptsClicked();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void onCloseClicked();
    void onSaveClicked();
    void finishRestorePrompts();

private:
    struct Switch
    {
        const char *key;
        bool defaultValue;
        QCheckBox *box;
    };

    QComboBox *addChoice(const QString &caption, const QStringList &items, int &row,
                         bool needsRelaunch, const QString &title, const QString &text);
    void askRelaunch(QComboBox *box, int index, int &row, const QString &title, const QString &text);
    static int loadInformation(const QString &value, const QStringList &values, int row);
    void retranslate();

    int fanCtrlRow = 0;
    int languageRow = 0;
    int rackFontFamilyRow = 0;
    int scaleRow = 0;
    int sleepRow = 1;
    bool relaunchRequested = false;
    bool restorePromptOpen = false;
    bool removeYLDemo = false;

    QStringList languageNames;
    QStringList languageFiles;
    QStringList fanModes;
    QStringList rackFontNames;
    QStringList rackFontFamilies;
    QStringList scaleNames;
    QStringList scaleValues;
    QStringList sleepOptions;

    QSettings *settings = nullptr;
    QComboBox *fanBox = nullptr;
    QComboBox *languageBox = nullptr;
    QComboBox *rackFontBox = nullptr;
    QComboBox *scaleBox = nullptr;
    QComboBox *sleepBox = nullptr;
    QWidget *sleepRowWidget = nullptr;
    QVector<Switch> switches;
    QCheckBox *restoreSwitch = nullptr;
    QLabel *captionLabel = nullptr;
    QPushButton *saveButton = nullptr;
    QWidget *overlay = nullptr;
};

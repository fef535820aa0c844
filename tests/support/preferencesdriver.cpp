/*
 * Answers the preferences dialog from inside its own modal loop. answerPreferences posts a
 * zero-delay callback that works the dialog once its loop runs. switchIgnoreVn uses it, then
 * checks the stored setting.
 */
#include "preferencesdriver.h"

#include "app/mainwindow.h"
#include "dialogs/preferencesdialog.h"
#include "promptanswerer.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

void answerPreferences(MainWindow &window, bool ignore, bool relaunch)
{
    // Call before the code that opens the dialog: the callback fires only when an event loop runs,
    // here the dialog's exec().
    QTimer::singleShot(0, &window, [&window, ignore, relaunch] {
        auto *dialog = window.findChild<PreferencesDialog *>();
        if (!dialog)
            return;
        // The font's drop-down is on the first tab, the switch on CUSTOMIZE.
        if (!relaunch)
            dialog->findChild<QRadioButton *>("customizeTab")->click();
        auto *box = dialog->findChild<QCheckBox *>("dissableVN");
        if (box->isChecked() != ignore)
            box->click();
        if (!relaunch) {
            dialog->findChild<QPushButton *>("saveBtn_2")->click();
            return;
        }
        auto *drop = dialog->findChild<QPushButton *>("rackFontFamilyButton");
        auto *list = dialog->findChild<QListWidget *>("rackFontFamilyButtonList");
        if (!drop || !list) {
            dialog->reject();
            return;
        }
        // The drop-down's inner push button opens the font list, then its second item is clicked.
        drop->findChild<QPushButton *>()->click();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
    });
}

bool switchIgnoreVn(MainWindow &window, bool on)
{
    answerPreferences(window, on, false);
    // With an empty answer list any prompt is escaped and counted as unexpected.
    PromptAnswerer answerer({});
    window.preferencesDialog();
    return answerer.unexpected() == 0
           && window.getSettings()->value("prefrences/dissableVN").toBool() == on;
}

#include <QtTest>

#include "dialogs/preferencesdialog.h"
#include "kit/globals.h"
#include "promptanswerer.h"

#include <QCheckBox>
#include <QSettings>

namespace {
const QStringList PROMPT_KEYS{"ClearColumnNoShow", "FrontNoShow", "ClearAllNoShow", "storedWarning"};
} // namespace

class TestPreferencesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        QSettings store;
        store.clear();
        for (const QString &key : PROMPT_KEYS)
            store.setValue("Globals/" + key, 2); // silenced
    }

    void restorePrompts_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("proceed") << int(PromptAnswerer::ClickYes) << 0;
        QTest::newRow("cancel") << int(PromptAnswerer::ClickNo) << 2;
        QTest::newRow("escape") << int(PromptAnswerer::PressEscape) << 2;
    }

    void restorePrompts()
    {
        QFETCH(int, answer);
        QFETCH(int, stored);
        PreferencesDialog dialog;
        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        dialog.onRestorePromptsClicked();

        QCOMPARE(answerer.titles(), QStringList{"RESTORE ALL WARNING NOTIFICATION PROMPTS"});
        for (const QString &key : PROMPT_KEYS)
            QCOMPARE(QSettings().value("Globals/" + key).toInt(), stored);
    }

    void restoreIgnoresClicksUntilItHasSettled()
    {
        PreferencesDialog dialog;
        auto *restore = dialog.findChild<QCheckBox *>("restorePrompts");
        PromptAnswerer answerer({PromptAnswerer::ClickNo, PromptAnswerer::ClickNo});
        restore->setChecked(true);
        dialog.onRestorePromptsClicked();
        dialog.onRestorePromptsClicked(); // within 50 ms of the close
        QCOMPARE(answerer.answered(), 1);
        QTRY_VERIFY(!restore->isChecked());
        dialog.onRestorePromptsClicked();
        QCOMPARE(answerer.answered(), 2);
        QCOMPARE(answerer.unexpected(), 0);
    }

    void acceptWritesSleepAndSwitches()
    {
        QSettings store;
        store.setValue("Preferences/sleep", 3);
        store.setValue("prefrences/recall48v", true);
        PreferencesDialog dialog;
        dialog.setInformation({"", "orbik_fr.qm", "ARIAL", "2"}, &store);
        QCOMPARE(dialog.getInformation(),
                 (QStringList{"CYCLING FAN(DEFAULT)", "orbik_fr.qm", "ARIAL", "2"}));
        dialog.findChild<QCheckBox *>("unasignedRackSpaces")->setChecked(false);

        dialog.accept();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(store.value("Preferences/sleep").toInt(), 3);
        store.beginGroup("prefrences");
        QCOMPARE(store.value("unasignedRackSpaces").toBool(), false);
        QCOMPARE(store.value("recall48v").toBool(), true);
        QCOMPARE(store.value("disableAnimations").toBool(), true);
        // Shown off while absent, so the first save stores it off.
        QCOMPARE(store.value("wakeOnConnect", true).toBool(), false);
        QVERIFY(store.contains(QString(QChar(APP_VERSION_INT)) + "/removeYLDemo"));
        store.endGroup();
    }

    void refusedInformationWritesNothing()
    {
        QSettings store;
        PreferencesDialog dialog;
        QTest::ignoreMessage(QtDebugMsg, "Invalid parameter from preserved settings!");
        dialog.setInformation({"", "", ""}, &store);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!store.contains("Preferences/sleep"));
        QVERIFY(!store.childGroups().contains("prefrences"));
        QVERIFY(!dialog.restartNeeded());
    }
};

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"

/*
 * Tests the preferences dialog with Qt Test: each slot builds a fresh PreferencesDialog, gives it
 * stored strings and a QSettings store through setInformation, drives its drop-downs, switches and
 * prompts, and checks what the dialog shows and what accept() writes back. The helpers in the
 * anonymous namespace find children by object name, and find each drop-down's list as the button
 * name plus "List". setUpUnits and flagText turn unit slots and front-I/O flags into short
 * strings, so data rows can state a whole unit layout in one cell. PromptAnswerer answers the
 * prompts the dialog raises and records their titles.
 */
#include <QtTest>

#include "dialogs/preferencesdialog.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "link/unit.h"
#include "promptanswerer.h"
#include "testwait.h"
#include "unitsfixture.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTranslator>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {
// The prompt keys under "Globals/". init stores 2 for each, and restorePrompts expects 0 after
// PROCEED and 2 after any other answer.
const QStringList PROMPT_KEYS{"ClearColumnNoShow", "FrontNoShow", "ClearAllNoShow", "storedWarning"};
// Four empty entries, one per drop-down in the order fan, language, font, scale. Each empty entry
// makes its drop-down fall back to its default, as emptyStoreShowsTheDefaults checks, while a
// three-entry list is refused, as refusedInformationWritesNothing shows.
const QStringList NOTHING_STORED{"", "", "", ""};

// findChild returns null when no child has that name, so callers that dereference the result at
// once rely on the name existing in the form.
QPushButton *button(QDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// Each switch box is named after the last part of its settings key, which is how switchesRoundTrip
// finds a box from key.section('/', -1).
QCheckBox *box(QDialog &dialog, const QString &key)
{
    return dialog.findChild<QCheckBox *>(key);
}

// Opens a drop-down through its arrow and clicks the item at `row`.
void choose(QDialog &dialog, const char *buttonName, int row)
{
    // The drop-down is found first so that a wrong name fails here rather than as a null
    // dereference on the next line.
    QPushButton *drop = button(dialog, buttonName);
    QVERIFY(drop);
    // Clicks the arrow, the push button inside the drop-down. dropDownsWithoutRelaunch shows that
    // clicking the drop-down itself opens the same list.
    drop->findChild<QPushButton *>()->click();
    // The list is named after its button, for example "fanCtrlButtonList".
    auto *list = dialog.findChild<QListWidget *>(QLatin1String(buttonName) + "List");
    QVERIFY(list);
    // Visibility is checked on the list's top-level window, the popup, which the arrow click must
    // show and the item click must hide again.
    QVERIFY(list->window()->isVisible());
    // Clicks the centre of the row's visual rectangle, as a user would, so that the dialog's own
    // click handling runs rather than a direct setCurrentRow.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QVERIFY(!list->window()->isVisible());
}

// Reads the list items directly, without opening the popup, so it also works before the dialog is
// shown, as frontIOOptions uses it.
QStringList listTexts(QDialog &dialog, const char *buttonName)
{
    QStringList texts;
    auto *list = dialog.findChild<QListWidget *>(QLatin1String(buttonName) + "List");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// How opaque a window is drawn: a fade's opacity while one runs, else whole.
qreal shownOpacity(QWidget *window)
{
    // No prompt active counts as 0, so a wait on a full opacity of 1.0 keeps polling until a
    // prompt exists.
    if (!window)
        return 0;
    // Only a QGraphicsOpacityEffect counts as a fade; with no effect, or with an effect of another
    // type, the window is taken as fully opaque.
    const auto *fade = qobject_cast<QGraphicsOpacityEffect *>(window->graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

QString flagText(const UnitList &units)
{
    QString text;
    // One character per slot in list order: with ten slots and front I/O enabled only on slot 2,
    // the text is "0100000000".
    for (const Unit *unit : units.list())
        text += unit->getFrontIOEnable() ? '1' : '0';
    return text;
}

// "32:A,16:B": slot 1 a registered 32-I/O unit with serial A, slot 2 a 16-I/O
// unit B; "64:" an I/O count without a serial number; "" an empty slot.
void setUpUnits(UnitsFixture &fixture, const QString &units, const QString &flags)
{
    // Splits "64:,96:Z" into "64:" and "96:Z". The first gives slot 1 a 64-I/O count with no
    // serial number, and the second connects unit Z with 96 I/O in slot 2.
    const QStringList entries = units.split(',');
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList parts = entries.at(i).split(':');
        // An empty entry splits into a single part and is skipped. So ",,,,,,,,,16:K" sets only
        // slot 10, and an empty units string sets no slot at all, which lets frontIOOptions reset
        // only the flags.
        if (parts.size() != 2)
            continue;
        if (parts.at(1).isEmpty())
            fixture.unit(i + 1)->setNumIO(parts.at(0).toInt());
        else
            fixture.unit(i + 1)->setConnectedUnit(parts.at(1), parts.at(0).toInt());
    }
    // Only as many slots as the flags string has characters are set, starting at slot 1; the slots
    // beyond keep their flags.
    for (int i = 0; i < flags.size(); ++i)
        fixture.unit(i + 1)->setFrontIOEnable(flags.at(i) == '1');
}
} // namespace

class TestPreferencesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A QSettings built with no arguments uses these names, so the tests and the dialog share
        // one store, which init clears.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        // Cleared before every test so that no value stored by one slot changes what the next one
        // sees.
        QSettings store;
        store.clear();
        for (const QString &key : PROMPT_KEYS)
            store.setValue("Globals/" + key, 2); // silenced
    }

    // The dialog is made without a unit list, so no sleep-capable unit exists and the sleep row
    // and two of the switches stay hidden.
    void emptyStoreShowsTheDefaults()
    {
        QSettings store;
        PreferencesDialog dialog;
        dialog.setInformation(NOTHING_STORED, &store);
        QCOMPARE(button(dialog, "fanCtrlButton")->text(), QString("CYCLING FAN(DEFAULT)"));
        QCOMPARE(button(dialog, "languageButton")->text(), QString("ENGLISH"));
        QCOMPARE(button(dialog, "rackFontFamilyButton")->text(), QString("DIN(DEFAULT)"));
        QCOMPARE(button(dialog, "scaleButton")->text(), QString("DEFAULT"));
        QCOMPARE(button(dialog, "frontIOButton")->text(), QString("ALL ORBIK MODELS ON"));
        QCOMPARE(button(dialog, "YLSleepButton")->text(), QString("8 HOURS (DEFAULT)"));
        // getInformation returns stored forms rather than the texts shown: "ENGLISH" gives
        // "orbik_us.qm", "DIN(DEFAULT)" gives "DIN Alternate", and the scale "DEFAULT" gives "0".
        QCOMPARE(dialog.getInformation(), (QStringList{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "DIN Alternate", "0"}));
        // No 64- or 96-I/O unit: no sleep row.
        QVERIFY(button(dialog, "YLSleepButton")->isHidden());
        QVERIFY(box(dialog, "disable48vLED")->isHidden());
        QVERIFY(box(dialog, "removeYLDemo")->isHidden());
        QVERIFY(!box(dialog, "restorePrompts")->isChecked());
    }

    // Every switch: the dialog shows the stored value (or its default), and
    // accept() writes back what the switch shows.
    void switchesRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("defaultValue");
        // These switches default to checked; the next rows default to unchecked.
        for (const char *key :
             {"unasignedRackSpaces", "frontIObuttons", "clearAllPaths", "blankPaths",
              "undoRedoControlls", "quickStripControlls", "showRackNumbers", "master48v",
              "autoDisplay48v", "disableAnimations", "wakeOnConnect"})
            QTest::newRow(key) << QString(key) << true;
        for (const char *key : {"disable48vLED", "recall48v", "dissableVN"})
            QTest::newRow(key) << QString(key) << false;
        // This switch's key lies in a group named after QChar(APP_VERSION_INT). Its box is still
        // named "removeYLDemo", because the box name is the part after the last '/'.
        QTest::newRow("removeYLDemo") << QString(QChar(APP_VERSION_INT)) + "/removeYLDemo" << false;
    }

    void switchesRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(bool, defaultValue);
        // The switch values are stored under the "prefrences/" group, with the key spelt exactly
        // as written here.
        const QString path = "prefrences/" + key;
        const QString boxName = key.section('/', -1);
        {
            // First pass: with nothing stored the box shows its default, and accept() writes that
            // default out explicitly.
            QSettings store;
            PreferencesDialog dialog;
            dialog.setInformation(NOTHING_STORED, &store);
            QCOMPARE(box(dialog, boxName)->isChecked(), defaultValue);
            dialog.accept();
            QCOMPARE(store.value(path).toBool(), defaultValue);
        }
        // Second pass: the opposite value is stored, the box must show it, and switching it back
        // then accepting overwrites the stored value with the default.
        QSettings store;
        store.setValue(path, !defaultValue);
        PreferencesDialog dialog;
        dialog.setInformation(NOTHING_STORED, &store);
        QCOMPARE(box(dialog, boxName)->isChecked(), !defaultValue);
        box(dialog, boxName)->setChecked(defaultValue);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(store.value(path).toBool(), defaultValue);
    }

    void storedValuesSelectRows_data()
    {
        QTest::addColumn<QStringList>("info");
        QTest::addColumn<QVariant>("sleep");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("returned");
        QTest::addColumn<QString>("sleepShown");
        QTest::addColumn<int>("sleepStored");
        // The columns are: the information given, the stored sleep value, the four texts shown,
        // what getInformation returns, the sleep text, and the sleep value after accept(). Here
        // sleep 0 shows as "2 HOURS" and is stored again as 0.
        QTest::newRow("all stored") << QStringList{"EMERGENCY FAN ONLY", "orbik_fr.qm", "TIMES", "3"} << QVariant(0)
                                    << QStringList{"EMERGENCY FAN ONLY", "FRANÇAIS", "TIMES", "LARGE"}
                                    << QStringList{"EMERGENCY FAN ONLY", "orbik_fr.qm", "TIMES", "3"} << "2 HOURS" << 0;
        // Values not in any list fall back to the defaults, and scale "9" returns "0". Sleep 4 is
        // in range: it shows "NEVER AUTO SLEEP" and stays 4.
        QTest::newRow("unknown values") << QStringList{"VENTILATION CYCLIQUE", "orbik_de.qm", "DIN", "9"} << QVariant(4)
                                        << QStringList{"CYCLING FAN(DEFAULT)", "ENGLISH", "DIN(DEFAULT)", "DEFAULT"}
                                        << QStringList{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "DIN Alternate", "0"}
                                        << "NEVER AUTO SLEEP" << 4;
        // Only exact, case-sensitive matches count.
        QTest::newRow("case differs") << QStringList{"low speed constant", "ORBIK_FR.QM", "arial", "1"} << QVariant(7)
                                      << QStringList{"CYCLING FAN(DEFAULT)", "ENGLISH", "DIN(DEFAULT)", "SMALL"}
                                      << QStringList{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "DIN Alternate", "1"}
                                      << "8 HOURS (DEFAULT)" << 1;
        // Sleep values -1 and 7 both fall back to "8 HOURS (DEFAULT)", which accept() then stores
        // as 1.
        QTest::newRow("sleep below range") << NOTHING_STORED << QVariant(-1)
                                           << QStringList{"CYCLING FAN(DEFAULT)", "ENGLISH", "DIN(DEFAULT)", "DEFAULT"}
                                           << QStringList{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "DIN Alternate", "0"}
                                           << "8 HOURS (DEFAULT)" << 1;
    }

    void storedValuesSelectRows()
    {
        QFETCH(QStringList, info);
        QFETCH(QVariant, sleep);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, returned);
        QFETCH(QString, sleepShown);
        QFETCH(int, sleepStored);
        QSettings store;
        store.setValue("Preferences/sleep", sleep);
        PreferencesDialog dialog;
        dialog.setInformation(info, &store);
        // The four drop-downs in the order the information list uses.
        const char *buttons[] = {"fanCtrlButton", "languageButton", "rackFontFamilyButton", "scaleButton"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(button(dialog, buttons[i])->text(), shown.at(i));
        QCOMPARE(dialog.getInformation(), returned);
        QCOMPARE(button(dialog, "YLSleepButton")->text(), sleepShown);
        dialog.accept();
        QCOMPARE(store.value("Preferences/sleep").toInt(), sleepStored);
    }

    void dropDownsWithoutRelaunch()
    {
        QSettings store;
        PreferencesDialog dialog;
        dialog.setInformation(NOTHING_STORED, &store);
        dialog.show();
        // The list is already filled before it is first opened.
        QCOMPARE(listTexts(dialog, "fanCtrlButton"), (QStringList{"CYCLING FAN(DEFAULT)", "LOW SPEED CONSTANT",
                                                                  "MEDIUM SPEED CONSTANT", "EMERGENCY FAN ONLY"}));
        QPushButton *fan = button(dialog, "fanCtrlButton");
        fan->click();
        auto *popup = dialog.findChild<QListWidget *>("fanCtrlButtonList")->window();
        QVERIFY(popup->isVisible());
        // Qt::Popup makes the list window close on a click outside it, with no code in the dialog
        // needed for that.
        QCOMPARE(popup->windowFlags() & Qt::Popup, Qt::Popup);
        // Just below the button, as wide as it.
        QCOMPARE(popup->pos(), fan->mapToGlobal(QPoint(0, fan->height() + 2)));
        QCOMPARE(popup->width(), fan->width());
        // The window takes the list's rounded shape: without a compositor
        // its transparent corners showed black.
        QVERIFY(popup->mask().contains(popup->rect().center()));
        QVERIFY(!popup->mask().contains(QPoint(0, 0)));
        QVERIFY(!popup->mask().contains(popup->rect().bottomRight()));
        // The popup is hidden so that choose() can open it again through the arrow.
        popup->hide();

        // Neither the fan nor the sleep drop-down asks for a relaunch, so the dialog stays open
        // and fanCtrlIndex follows the chosen row.
        choose(dialog, "fanCtrlButton", 2);
        choose(dialog, "YLSleepButton", 3);
        QCOMPARE(fan->text(), QString("MEDIUM SPEED CONSTANT"));
        QCOMPARE(dialog.fanCtrlIndex(), 2);
        QVERIFY(dialog.isVisible());
        // A choice is only held in the dialog until accept(), which writes row 3 of the sleep list
        // as the value 3.
        QVERIFY(!store.contains("Preferences/sleep")); // nothing stored before SAVE
        dialog.accept();
        QCOMPARE(dialog.getInformation().at(0), QString("MEDIUM SPEED CONSTANT"));
        QCOMPARE(store.value("Preferences/sleep").toInt(), 3);
        // No language, font or scale was chosen, so no relaunch is asked for.
        QVERIFY(!dialog.restartNeeded());
    }

    void buttonsAreWideEnoughForEveryText()
    {
        PreferencesDialog dialog;
        // Every drop-down must fit the longest fan text in the font the dialog draws with, which
        // is taken from FontContainer.
        const QFontMetrics metrics(FontContainer::Instance()->fonts[15]);
        for (const char *name : {"fanCtrlButton", "languageButton", "rackFontFamilyButton", "scaleButton",
                                 "frontIOButton", "YLSleepButton"}) {
            QPushButton *drop = button(dialog, name);
            QVERIFY(drop->width() >= 140);
            QVERIFY(drop->width() >= metrics.boundingRect("MEDIUM SPEED CONSTANT").width() + 27);
        }
        QVERIFY(dialog.width() >= 350);
    }

    // Language, font and scale ask for a relaunch, even for the entry in use;
    // PROCEED saves everything at once, anything else changes nothing.
    void relaunchPrompts_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("returned");
        // The state before any choice: the "ARIAL" font given below, with defaults for the rest.
        const QStringList unchanged{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "ARIAL", "0"};
        QTest::newRow("language proceed") << "languageButton" << 1 << int(PromptAnswerer::ClickYes)
                                          << "ORBIK APP LANGUAGE SELECTION"
                                          << QStringList{"CYCLING FAN(DEFAULT)", "orbik_fr.qm", "ARIAL", "0"};
        // Row 0 is the language in use, yet the prompt still appears, and PROCEED leaves the
        // information unchanged.
        QTest::newRow("same language proceed") << "languageButton" << 0 << int(PromptAnswerer::ClickYes)
                                               << "ORBIK APP LANGUAGE SELECTION" << unchanged;
        QTest::newRow("font cancel") << "rackFontFamilyButton" << 2 << int(PromptAnswerer::ClickNo)
                                     << "ORBIK APP FONT TYPE SELECTION" << unchanged;
        QTest::newRow("scale escape") << "scaleButton" << 3 << int(PromptAnswerer::PressEscape)
                                      << "ORBIK APP SCALE SIZE" << unchanged;
        QTest::newRow("scale proceed") << "scaleButton" << 3 << int(PromptAnswerer::ClickYes)
                                       << "ORBIK APP SCALE SIZE"
                                       << QStringList{"CYCLING FAN(DEFAULT)", "orbik_us.qm", "ARIAL", "3"};
    }

    void relaunchPrompts()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, returned);
        // Only ClickYes proceeds; ClickNo and PressEscape both count as cancelling.
        const bool proceed = answer == PromptAnswerer::ClickYes;
        QSettings store;
        PreferencesDialog dialog;
        dialog.setInformation({"", "", "ARIAL", ""}, &store);
        dialog.show();
        // This switch is changed before the prompt; whether it is stored shows whether PROCEED
        // saved every setting at once.
        box(dialog, "recall48v")->setChecked(true);
        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        const QString before = button(dialog, qPrintable(buttonName))->text();

        choose(dialog, qPrintable(buttonName), row);

        QCOMPARE(answerer.titles(), QStringList{title});
        QCOMPARE(dialog.restartNeeded(), proceed);
        // On PROCEED the dialog ends Accepted; on cancel its result stays 0, so it has neither
        // accepted nor rejected.
        QCOMPARE(dialog.result(), proceed ? int(QDialog::Accepted) : 0);
        QCOMPARE(dialog.getInformation(), returned);
        // The other switches and drop-downs are stored as they stand.
        QCOMPARE(store.value("prefrences/recall48v").toBool(), proceed);
        QCOMPARE(store.contains("Preferences/sleep"), proceed);
        auto *list = dialog.findChild<QListWidget *>(buttonName + "List");
        if (!proceed) {
            QCOMPARE(button(dialog, qPrintable(buttonName))->text(), before);
            // On cancel the list returns to the entry in use: row 1 in the font list for "ARIAL",
            // and row 0 for English and the default scale.
            QCOMPARE(list->currentRow(), buttonName == "rackFontFamilyButton" ? 1 : 0);
            QVERIFY(dialog.isVisible());
        }
        // The overlay shown behind the prompt is hidden again, whichever answer was given.
        QVERIFY(dialog.findChild<QWidget *>("overlay")->isHidden());
    }

    void tabsShowOnePage()
    {
        PreferencesDialog dialog;
        dialog.show();
        // The drop-down page has the object name "widget".
        auto *dropDowns = dialog.findChild<QWidget *>("widget");
        auto *switchPage = dialog.findChild<QWidget *>("switchPage");
        QVERIFY(dropDowns->isVisible());
        QVERIFY(!switchPage->isVisible());
        const QSize size = dialog.size();
        dialog.findChild<QRadioButton *>("customizeTab")->click();
        QVERIFY(!dialog.findChild<QRadioButton *>("preferencesTab")->isChecked());
        QVERIFY(!dropDowns->isVisible());
        QVERIFY(switchPage->isVisible());
        QCOMPARE(dialog.size(), size);
        // Back again: the dialog keeps its size, with no empty slab below.
        dialog.findChild<QRadioButton *>("preferencesTab")->click();
        QVERIFY(dropDowns->isVisible());
        QVERIFY(!switchPage->isVisible());
        QCOMPARE(dialog.size(), size);
    }

    void saveFadesOutThenAccepts()
    {
        QSettings store;
        PreferencesDialog dialog;
        dialog.setInformation(NOTHING_STORED, &store);
        // A zero-time single shot runs only once exec() has entered its own event loop, so the
        // click happens inside the modal loop, and exec() returns after the fade once accept() has
        // run.
        QTimer::singleShot(0, &dialog, [&] { button(dialog, "saveBtn_2")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(store.contains("Preferences/sleep"));
    }

    void closeStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }

    void closeStoresNothing()
    {
        QFETCH(bool, escape);
        QSettings store;
        PreferencesDialog dialog;
        dialog.setInformation(NOTHING_STORED, &store);
        box(dialog, "recall48v")->setChecked(true);
        // The same pattern as above, with either Escape or the close button ending the modal loop.
        QTimer::singleShot(0, &dialog, [&] {
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                button(dialog, "CloseButton")->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // No "prefrences" group at all means not one switch was written, including the recall48v
        // box checked above.
        QVERIFY(!store.childGroups().contains("prefrences"));
        QVERIFY(!store.contains("Preferences/sleep"));
    }

    // A store that cannot be written: the user is told, nothing changes in
    // the unit slots and the dialog stays open for another try.
    void refusedWriteKeepsTheDialogOpen_data()
    {
        QTest::addColumn<bool>("viaSave");
        QTest::newRow("accept") << false;
        QTest::newRow("save button") << true;
    }

    void refusedWriteKeepsTheDialogOpen()
    {
        QFETCH(bool, viaSave);
        // /dev/null is a device file and not a directory, so QSettings cannot create a file below
        // it.
        QSettings store("/dev/null/orbik/prefs.ini", QSettings::IniFormat);
        UnitsFixture units;
        // A 32-I/O unit A and a 16-I/O unit B, with front I/O enabled only on slot 2.
        setUpUnits(units, "32:A,16:B", "0100000000");
        PreferencesDialog dialog(nullptr, &units.list);
        dialog.setInformation(NOTHING_STORED, &store);
        dialog.show();
        // Row 0 would write "1000000000". flagText staying "0100000000" afterwards shows the
        // refused write left the slots alone.
        choose(dialog, "frontIOButton", 0); // ORBIK - A - ONLY
        PromptAnswerer answerer({PromptAnswerer::ClickYes});
        // The prompt fades in whole, whichever way SAVE came: opened at the
        // end of SAVE's fade, it stayed transparent (a black box without a
        // compositor).
        bool drawn = false;
        // The hook runs before the answer is given and waits up to 3 seconds for the active prompt
        // to reach full opacity.
        answerer.setBeforeAnswer([&drawn] {
            drawn = QTest::qWaitFor(
                [] { return shownOpacity(PromptAnswerer::activePrompt()) == 1.0; }, waitMs(3000));
        });
        if (viaSave)
            button(dialog, "saveBtn_2")->click();
        else
            dialog.accept();
        // QTRY is needed because the SAVE button path reaches the prompt only after the dialog's
        // fade.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.titles(), QStringList{"PREFERENCES NOT SAVED"},
                                  waitMs(5000));
        QVERIFY(drawn);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(flagText(units.list), QString("0100000000"));
        // Exactly the one expected prompt appeared, and no other.
        QCOMPARE(answerer.unexpected(), 0);
    }

    void frontIOOptions_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("masks");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<QString>("flagsAfterAccept");
        // The rows appear with one row per unit first, then the model groups, then the all-on row.
        const QStringList orbikAndKE{"ORBIK - A - ONLY", "ORBIK KE - B - ONLY", "ALL ORBIK SYSTEMS - ONLY",
                                     "ALL ORBIK KE SYSTEMS - ONLY", "ALL ORBIK MODELS ON"};
        // The mask each row writes, in the same order as the options: rows 1 and 3 share
        // "0100000000".
        const QStringList orbikAndKEMasks{"1000000000", "0100000000", "1000000000", "0100000000", "1111111111"};
        // With no unit there is only the all-on row, and accepting it writes ten ones.
        QTest::newRow("no unit") << "" << "0000000000" << QStringList{"ALL ORBIK MODELS ON"}
                                 << QStringList{"1111111111"} << 0 << "1111111111";
        // The stored flags equal both row 1 and row 3, and row 1 is shown, so the first matching
        // row in list order wins.
        QTest::newRow("unit before its model") << "32:A,16:B" << "0100000000" << orbikAndKE << orbikAndKEMasks << 1
                                               << "0100000000";
        // The flags "1100000000" match no row, so the last row, "ALL ORBIK MODELS ON", is shown,
        // and accepting it sets every flag.
        QTest::newRow("no match shows all") << "32:A,16:B" << "1100000000" << orbikAndKE << orbikAndKEMasks << 4
                                            << "1111111111";
        // A 16-I/O unit in slot 10 gives a KE row whose mask sets only the last character.
        QTest::newRow("KE as unit 10") << ",,,,,,,,,16:K" << "0000000001"
                                       << QStringList{"ORBIK KE - K - ONLY", "ALL ORBIK KE SYSTEMS - ONLY",
                                                      "ALL ORBIK MODELS ON"}
                                       << QStringList{"0000000001", "0000000001", "1111111111"} << 0 << "0000000001";
        // Slot 1 has 64 I/O but no serial number, so it gets no row and no RA group. Only the ZO
        // rows for slot 2 remain, and the unmatched flags show row 2.
        QTest::newRow("unregistered slot left out") << "64:,96:Z" << "1100000000"
                                                    << QStringList{"ORBIK ZO - Z - ONLY", "ALL ORBIK ZO SYSTEMS - ONLY",
                                                                   "ALL ORBIK MODELS ON"}
                                                    << QStringList{"0100000000", "0100000000", "1111111111"} << 2
                                                    << "1111111111";
        // Slots 1 and 5 both hold 96-I/O units, so "ALL ORBIK ZO SYSTEMS - ONLY" writes
        // "1000100000". The all-zero flags match no row, so row 9, the all-on row, is shown.
        QTest::newRow("every model") << "96:Z1,64:R1,32:O1,16:K1,96:Z2" << "0000000000"
                                     << QStringList{"ORBIK ZO - Z2 - ONLY", "ORBIK ZO - Z1 - ONLY",
                                                    "ORBIK RA - R1 - ONLY", "ORBIK - O1 - ONLY",
                                                    "ORBIK KE - K1 - ONLY", "ALL ORBIK SYSTEMS - ONLY",
                                                    "ALL ORBIK ZO SYSTEMS - ONLY", "ALL ORBIK RA SYSTEMS - ONLY",
                                                    "ALL ORBIK KE SYSTEMS - ONLY", "ALL ORBIK MODELS ON"}
                                     << QStringList{"0000100000", "1000000000", "0100000000", "0010000000",
                                                    "0001000000", "0010000000", "1000100000", "0100000000",
                                                    "0001000000", "1111111111"}
                                     << 9 << "1111111111";
    }

    void frontIOOptions()
    {
        QFETCH(QString, units);
        QFETCH(QString, flags);
        QFETCH(QStringList, options);
        QFETCH(QStringList, masks);
        QFETCH(int, shownRow);
        QFETCH(QString, flagsAfterAccept);
        UnitsFixture fixture;
        setUpUnits(fixture, units, flags);
        QSettings store;
        PreferencesDialog dialog(nullptr, &fixture.list);
        dialog.setInformation(NOTHING_STORED, &store);
        // The list and the shown text are checked before show(), straight after setInformation.
        QCOMPARE(listTexts(dialog, "frontIOButton"), options);
        QCOMPARE(button(dialog, "frontIOButton")->text(), options.at(shownRow));
        dialog.show();

        // Each row's mask, seen through what accepting it writes.
        for (int row = 0; row < masks.size(); ++row) {
            // A fresh probe dialog for each row over the same units. Accepting the probe writes
            // that row's mask into the unit slots, where flagText reads it.
            PreferencesDialog probe(nullptr, &fixture.list);
            probe.setInformation(NOTHING_STORED, &store);
            probe.show();
            choose(probe, "frontIOButton", row);
            probe.accept();
            QCOMPARE(flagText(fixture.list), masks.at(row));
            // Resets only the flags, since an empty units string sets no slot, so that the next
            // probe starts from the same state.
            setUpUnits(fixture, QString(), flags);
        }

        // The main dialog was built before the probes and still shows its original row, so
        // accepting it writes that row's mask.
        dialog.accept();
        QCOMPARE(flagText(fixture.list), flagsAfterAccept);
        // The whole "Units" group is written with the new flags.
        for (int n = 1; n <= UNITS_NUMBER; ++n)
            QCOMPARE(store.value(QString("Units/%1/frontIOEnable").arg(n)).toBool(), flagsAfterAccept.at(n - 1) == '1');
    }

    void sleepRowFollowsSleepCapableUnits_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<bool>("shown");
        // Only 32- and 16-I/O units: the sleep row stays hidden.
        QTest::newRow("orbik only") << "32:A,16:B" << false;
        // A 64-I/O count alone, with no serial number, is enough to show the sleep row.
        QTest::newRow("ra stored, not connected") << "64:" << true;
        QTest::newRow("zo") << "32:A,96:Z" << true;
    }

    void sleepRowFollowsSleepCapableUnits()
    {
        QFETCH(QString, units);
        QFETCH(bool, shown);
        UnitsFixture fixture;
        setUpUnits(fixture, units, QString());
        QSettings store;
        // The value 2 must survive accept() even when the sleep row is hidden.
        store.setValue("Preferences/sleep", 2);
        PreferencesDialog dialog(nullptr, &fixture.list);
        dialog.setInformation(NOTHING_STORED, &store);
        dialog.show();
        QCOMPARE(button(dialog, "YLSleepButton")->isVisible(), shown);
        QCOMPARE(dialog.findChild<QWidget *>("labelYLSleep")->isVisible(), shown);
        dialog.accept();
        QCOMPARE(store.value("Preferences/sleep").toInt(), 2); // kept while hidden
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
        // The slot is called directly, without showing the dialog; the answer alone decides
        // whether the prompt keys are reset.
        dialog.onRestorePromptsClicked();

        QCOMPARE(answerer.titles(), QStringList{"RESTORE ALL WARNING NOTIFICATION PROMPTS"});
        for (const QString &key : PROMPT_KEYS)
            QCOMPARE(QSettings().value("Globals/" + key).toInt(), stored);
    }

    void restoreIgnoresClicksUntilItHasSettled()
    {
        PreferencesDialog dialog;
        auto *restore = box(dialog, "restorePrompts");
        PromptAnswerer answerer({PromptAnswerer::ClickNo, PromptAnswerer::ClickNo});
        restore->setChecked(true);
        // The first call answers its prompt and closes it.
        dialog.onRestorePromptsClicked();
        // The second call comes at once and must open no prompt, so the answered count stays 1.
        dialog.onRestorePromptsClicked(); // within 50 ms of the close
        QCOMPARE(answerer.answered(), 1);
        // The box unchecking itself marks the end of the settling time, after which a third call
        // opens a prompt again.
        QTRY_VERIFY_WITH_TIMEOUT(!restore->isChecked(), waitMs(5000));
        dialog.onRestorePromptsClicked();
        QCOMPARE(answerer.answered(), 2);
        QCOMPARE(answerer.unexpected(), 0);
    }

    void languageChangeRetranslatesTheForm()
    {
        // Lower-cases every source text in the PreferencesDialog context and returns an empty
        // string for any other context, so texts outside the dialog stay as they are.
        struct Upside : QTranslator
        {
            QString translate(const char *context, const char *source, const char *, int) const override
            {
                return qstrcmp(context, "PreferencesDialog") == 0 ? QString(source).toLower() : QString();
            }
            bool isEmpty() const override { return false; }
        } translator;
        PreferencesDialog dialog;
        QCoreApplication::installTranslator(&translator);
        // The language change reaches the dialog as an event, so the new caption is awaited rather
        // than read at once.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel *>("captionLabel_2")->text(),
                                  QString("user preferences"), waitMs(5000));
        // The switch text comes through translation whole, with its leading spaces and dash.
        QCOMPARE(box(dialog, "recall48v")->text(), QString("   -    allow 48v recall in stored routings"));
        // The lists keep the texts they were built with.
        QCOMPARE(listTexts(dialog, "YLSleepButton").at(0), QString("2 HOURS"));
        // Removing the translator sends another change, and the caption returns to upper case.
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel *>("captionLabel_2")->text(),
                                  QString("USER PREFERENCES"), waitMs(5000));
    }

    void refusedInformationWritesNothing()
    {
        QSettings store;
        PreferencesDialog dialog;
        // The test fails unless this exact debug message is printed when the three-entry list is
        // refused.
        QTest::ignoreMessage(QtDebugMsg, "Invalid parameter from preserved settings!");
        dialog.setInformation({"", "", ""}, &store);
        dialog.accept();
        // The refused information does not stop accept(): the dialog still ends Accepted, but it
        // writes no sleep value and no switch.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!store.contains("Preferences/sleep"));
        QVERIFY(!store.childGroups().contains("prefrences"));
        QVERIFY(!dialog.restartNeeded());
    }
};

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"

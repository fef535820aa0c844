#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/preferencesdialog.h"
#include "frontjackunits.h"
#include "kit/button48v.h"
#include "kit/globals.h"
#include "kit/relaunch.h"
#include "kit/settingswrite.h"
#include "link/unit.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "promptanswerer.h"
#include "simunit.h"
#include "testwait.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QListWidget>
#include <QSignalSpy>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QUndoStack>

#include <functional>

namespace {
// French fan-mode texts, without depending on the compiled translations.
class FrenchFanModes : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const QHash<QString, QString> texts = {
            {"CYCLING FAN(DEFAULT)", "VENTILATION CYCLIQUE (PAR DÉFAUT)"},
            {"LOW SPEED CONSTANT", "VITESSE LENTE CONSTANTE"},
            {"MEDIUM SPEED CONSTANT", "VITESSE MOYENNE CONSTANTE"},
            {"EMERGENCY FAN ONLY", "VENTILATION D'URGENCE SEULEMENT"},
        };
        if (qstrcmp(context, "PreferencesDialog") != 0)
            return QString();
        return texts.value(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

void choose(PreferencesDialog &dialog, const QString &buttonName, int row)
{
    dialog.findChild<QPushButton *>(buttonName)->click();
    auto *list = dialog.findChild<QListWidget *>(buttonName + "List");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Opens the window's preferences and plays the user's part on the dialog
// once it is up; a dialog the steps leave open is closed, so no test waits
// on it.
void withPreferences(MainWindow &window, const std::function<void(PreferencesDialog &)> &user)
{
    QTimer::singleShot(0, &window, [&window, &user] {
        auto *dialog = window.findChild<PreferencesDialog *>();
        QVERIFY(dialog);
        auto close = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->findChild<QPushButton *>("CloseButton")->click();
        });
        user(*dialog);
    });
    window.preferencesDialog();
}

// What the dialog shows on one control: a switch's state or a drop-down's text.
QString shown(PreferencesDialog &dialog, const QString &control)
{
    if (auto *box = dialog.findChild<QCheckBox *>(control))
        return box->isChecked() ? "on" : "off";
    return dialog.findChild<QPushButton *>(control)->text();
}

// Every key of the store with its value as text, but the window geometry,
// which the window stores whenever it moves.
QMap<QString, QString> storeContents(QSettings &store)
{
    QMap<QString, QString> contents;
    for (const QString &key : store.allKeys()) {
        if (!key.startsWith("Globals/window"))
            contents.insert(key, store.value(key).toString());
    }
    return contents;
}
} // namespace

// What the preferences dialog stores is what the main window applies: the
// switches reach its controls and flags, and the fan mode reaches every
// connected unit as "SC" with the mode's four numbers, in English and in
// French.
class TestPreferencesRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true;
        QSettings().clear();
    }

    // Saving the preferences retranslates the window; its title stays the
    // program's name, which a task bar shows.
    void savingKeepsTheWindowTitle()
    {
        QSettings().clear();
        MainWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Tarsel Audio ORBIK APP"));
        Ui_MainWindow *ui = window.getUI();
        ui->settignsBtn->setText("X");
        QTimer::singleShot(0, &window, [&] {
            auto *dialog = window.findChild<PreferencesDialog *>();
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>("saveBtn_2")->click();
        });
        window.preferencesDialog();
        QTRY_COMPARE_WITH_TIMEOUT(ui->settignsBtn->text(), QString("SETTINGS"), waitMs(5000));
        QCOMPARE(window.windowTitle(), QString("Tarsel Audio ORBIK APP"));
    }

    // Every switch turned from its default in the dialog changes the window
    // once it re-applies the preferences; with nothing stored all optional
    // controls show and the expander is scanned.
    void switchesReachTheWindow()
    {
        QSettings().clear();
        IS_MASTER_48V_ON = true;
        MainWindow window;
        Ui_MainWindow *ui = window.getUI();
        QSignalSpy bypass(&window, &MainWindow::vnBypass);
        window.loadHiddenItems();
        QCOMPARE(bypass.takeFirst().at(0).toBool(), true);
        for (QWidget *control : {static_cast<QWidget *>(ui->frontInputsCheckBox), static_cast<QWidget *>(ui->clearPathsBtn),
                                 static_cast<QWidget *>(ui->bank), static_cast<QWidget *>(ui->undoButton),
                                 static_cast<QWidget *>(ui->quickStripButton1), static_cast<QWidget *>(ui->trialFrame)})
            QVERIFY(!control->isHidden());
        QVERIFY(IS_SHOW_RACK_NUMBERS);
        QVERIFY(!window.shouldHideUnassigned());
        QVERIFY(!window.shouldAutoHide48v());
        QVERIFY(!SHOW_ANIMATIONS);

        {
            PreferencesDialog dialog(&window);
            dialog.setInformation({"", "", "", ""}, window.getSettings());
            for (const char *key : {"unasignedRackSpaces", "frontIObuttons", "clearAllPaths", "blankPaths",
                                    "undoRedoControlls", "quickStripControlls", "showRackNumbers", "master48v",
                                    "autoDisplay48v", "disableAnimations", "recall48v", "dissableVN"}) {
                auto *box = dialog.findChild<QCheckBox *>(key);
                box->setChecked(!box->isChecked());
            }
            dialog.accept();
        }
        window.loadHiddenItems();
        QCOMPARE(bypass.takeFirst().at(0).toBool(), false);
        for (QWidget *control : {static_cast<QWidget *>(ui->frontInputsCheckBox), static_cast<QWidget *>(ui->frontOutputsCheckBox),
                                 static_cast<QWidget *>(ui->clearPathsBtn), static_cast<QWidget *>(ui->bank),
                                 static_cast<QWidget *>(ui->undoButton), static_cast<QWidget *>(ui->redoButton),
                                 static_cast<QWidget *>(ui->quickStripButton1), static_cast<QWidget *>(ui->quickStripButton2),
                                 static_cast<QWidget *>(ui->quickStripButton3)})
            QVERIFY2(control->isHidden(), qPrintable(control->objectName()));
        QVERIFY(!ui->trialFrame->isHidden()); // "removeYLDemo" stays false
        QVERIFY(!IS_SHOW_RACK_NUMBERS);
        QVERIFY(!IS_MASTER_48V_ON);
        QVERIFY(window.shouldHideUnassigned());
        QVERIFY(window.shouldAutoHide48v());
        QVERIFY(SHOW_ANIMATIONS);
        SHOW_ANIMATIONS = true;
        IS_MASTER_48V_ON = true;
        IS_SHOW_RACK_NUMBERS = true;
        QSettings().clear();
    }

    // AUTO SLEEP/WAKE shows what the window does: a unit that connects is
    // woken and the close puts the units to sleep exactly when the switch
    // shows on, before and after a SAVE that leaves it untouched; with
    // nothing stored the window does both.
    void wakeSwitchShowsWhatTheWindowDoes_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("nothing stored") << QVariant() << true;
        QTest::newRow("stored off") << QVariant(false) << false;
        QTest::newRow("stored on") << QVariant(true) << true;
    }
    void wakeSwitchShowsWhatTheWindowDoes()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        QSettings().clear();
        if (stored.isValid())
            QSettings().setValue("prefrences/wakeOnConnect", stored);
        MainWindow window;
        Unit *slot = window.getUnitList()->list().at(0);
        const auto wakesOnConnection = [&] {
            QSignalSpy wakes(slot, &Unit::wakeDevice);
            window.onDeviceConnected(true);
            return !wakes.isEmpty();
        };
        QCOMPARE(wakesOnConnection(), on);

        QString shownFirst;
        withPreferences(window, [&](PreferencesDialog &dialog) {
            shownFirst = shown(dialog, "wakeOnConnect");
            dialog.findChild<QPushButton *>("saveBtn_2")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
        });
        QCOMPARE(shownFirst, QString(on ? "on" : "off"));
        QCOMPARE(wakesOnConnection(), on);
        QString shownAfterSave;
        withPreferences(window, [&](PreferencesDialog &dialog) {
            shownAfterSave = shown(dialog, "wakeOnConnect");
        });
        QCOMPARE(shownAfterSave, shownFirst);

        QSignalSpy sleeps(slot, &Unit::sleepDevice);
        QVERIFY(window.close());
        QCOMPARE(!sleeps.isEmpty(), on);
        QSettings().clear();
    }

    void chosenModeReachesTheUnits()
    {
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,28800"), waitMs(10000));

        const QStringList expected = {"SC,60,80,30,90", "SC,10,11,20,21", "SC,10,11,50,51", "SC,70,71,90,100"};
        const QStringList englishTexts = {"CYCLING FAN(DEFAULT)", "LOW SPEED CONSTANT", "MEDIUM SPEED CONSTANT",
                                          "EMERGENCY FAN ONLY"};
        const QStringList frenchTexts = {"VENTILATION CYCLIQUE (PAR DÉFAUT)", "VITESSE LENTE CONSTANTE",
                                         "VITESSE MOYENNE CONSTANTE", "VENTILATION D'URGENCE SEULEMENT"};
        FrenchFanModes french;
        for (bool inFrench : {false, true}) {
            if (inFrench)
                QVERIFY(QCoreApplication::installTranslator(&french));
            // From the last mode down, so each one is a change the unit sees.
            for (int row = 3; row >= 0; --row) {
                PreferencesDialog dialog(&window);
                dialog.setInformation({"", "", "", ""}, window.getSettings());
                dialog.show();
                choose(dialog, "fanCtrlButton", row);
                const QString mode = dialog.getInformation().at(0);
                QCOMPARE(mode, (inFrench ? frenchTexts : englishTexts).at(row));
                unit.clearFrames();
                window.setFanControl(mode);
                QTRY_COMPARE_WITH_TIMEOUT(unit.frameTexts().filter("SC,"),
                                          QStringList{expected.at(row)}, waitMs(5000));
            }
        }

        // A mode stored in English under French: the right row and numbers.
        PreferencesDialog dialog(&window);
        dialog.setInformation({"LOW SPEED CONSTANT", "", "", ""}, window.getSettings());
        QCOMPARE(dialog.fanCtrlIndex(), 1);
        QCOMPARE(dialog.getInformation().at(0), QString("VITESSE LENTE CONSTANTE"));
        unit.clearFrames();
        window.setFanControl("MEDIUM SPEED CONSTANT");
        QTRY_COMPARE_WITH_TIMEOUT(unit.frameTexts().filter("SC,"), QStringList{"SC,10,11,50,51"},
                                  waitMs(5000));
        QVERIFY(QCoreApplication::removeTranslator(&french));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    // The fan mode the user picks in the window's preferences and SAVEs
    // reaches the unit as that mode's own "SC" numbers, once, and is stored
    // as the text the dialog showed. The store holds the next mode before,
    // so a choice lost on the way sends other numbers.
    void fanModeSavedInTheDialogReachesTheUnit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("inFrench");
        QTest::addColumn<QString>("frame");
        QTest::newRow("cycling") << 0 << false << "SC,60,80,30,90";
        QTest::newRow("low speed") << 1 << false << "SC,10,11,20,21";
        QTest::newRow("medium speed") << 2 << false << "SC,10,11,50,51";
        QTest::newRow("emergency") << 3 << false << "SC,70,71,90,100";
        QTest::newRow("medium speed, in French") << 2 << true << "SC,10,11,50,51";
    }
    void fanModeSavedInTheDialogReachesTheUnit()
    {
        QFETCH(int, row);
        QFETCH(bool, inFrench);
        QFETCH(QString, frame);
        const QStringList modes = {"CYCLING FAN(DEFAULT)", "LOW SPEED CONSTANT",
                                   "MEDIUM SPEED CONSTANT", "EMERGENCY FAN ONLY"};
        QSettings().clear();
        QSettings().setValue("Preferences/fanControlParam", modes.at((row + 1) % 4));
        FrenchFanModes french;
        if (inFrench)
            QVERIFY(QCoreApplication::installTranslator(&french));
        auto translatorBack =
            qScopeGuard([&french] { QCoreApplication::removeTranslator(&french); });
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        auto portsBack = qScopeGuard([] { qunsetenv("ORBIK_EXTRA_PORTS"); });
        MainWindow window;
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,28800"), waitMs(10000));
        unit.clearFrames();

        QString chosen;
        withPreferences(window, [&](PreferencesDialog &dialog) {
            choose(dialog, "fanCtrlButton", row);
            chosen = dialog.findChild<QPushButton *>("fanCtrlButton")->text();
            dialog.findChild<QPushButton *>("saveBtn_2")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
        });
        QCOMPARE(chosen, inFrench ? QCoreApplication::translate("PreferencesDialog",
                                                                qPrintable(modes.at(row)))
                                  : modes.at(row));
        QCOMPARE(QSettings().value("Preferences/fanControlParam").toString(), chosen);
        QTRY_COMPARE_WITH_TIMEOUT(unit.frameTexts().filter("SC,"), QStringList{frame},
                                  waitMs(5000));
        // Nothing more follows: a command sent now arrives after any other.
        emit window.getUnitList()->list().at(0)->setTimeout(600);
        QTRY_COMPARE_WITH_TIMEOUT(unit.sleepTimeout(), 600, waitMs(5000));
        QCOMPARE(unit.frameTexts().filter("SC,"), QStringList{frame});
    }

    // A new FRONT I/O PREFERENCE reaches the units at once: with 48 V on the
    // first front jack of both units (unit 1 rack 1, unit 2 rack 31) and
    // the FRONT switches as given, a unit whose jacks become engaged has
    // their 48 V taken off (rear and front channel) before it switches
    // them in, and a unit left out is told "off". A refused SAVE sends
    // nothing.
    void frontIOPreferenceReachesTheUnits_data()
    {
        QTest::addColumn<int>("engagedBefore");
        QTest::addColumn<bool>("inputs");
        QTest::addColumn<bool>("outputs");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("unit1");
        QTest::addColumn<QStringList>("unit2");
        const QStringList unit2Engaged{"SP,31,0", "SP,33,0", "SI,1"};
        QTest::newRow("unit 2 only") << 1 << true << false << "ORBIK - OR0002 - ONLY" << false
                                     << QStringList{"SI,0"} << unit2Engaged;
        QTest::newRow("unit 1 only")
            << 2 << true << false << "ORBIK ZO - ZO0001 - ONLY" << false
            << QStringList{"SP,2,0", "SP,97,0", "SI,1"} << QStringList{"SI,0"};
        QTest::newRow("all models on") << 1 << true << false << "ALL ORBIK MODELS ON" << false
                                       << QStringList{} << unit2Engaged;
        QTest::newRow("inputs and outputs")
            << 1 << true << true << "ALL ORBIK SYSTEMS - ONLY" << false
            << QStringList{"SI,0", "SO,0"} << QStringList{"SP,31,0", "SP,33,0", "SI,1", "SO,1"};
        QTest::newRow("outputs only, 48 V stays")
            << 1 << false << true << "ORBIK - OR0002 - ONLY" << false << QStringList{"SO,0"}
            << QStringList{"SO,1"};
        QTest::newRow("switches off") << 1 << false << false << "ORBIK - OR0002 - ONLY" << false
                                      << QStringList{} << QStringList{};
        QTest::newRow("same units") << 1 << true << false << "ALL ORBIK ZO SYSTEMS - ONLY" << false
                                    << QStringList{} << QStringList{};
        QTest::newRow("refused write") << 1 << true << false << "ORBIK - OR0002 - ONLY" << true
                                       << QStringList{} << QStringList{};
    }

    void frontIOPreferenceReachesTheUnits()
    {
        QFETCH(int, engagedBefore);
        QFETCH(bool, inputs);
        QFETCH(bool, outputs);
        QFETCH(QString, option);
        QFETCH(bool, refused);
        QFETCH(QStringList, unit1);
        QFETCH(QStringList, unit2);
        FrontJackUnits units;
        QVERIFY(units.start(engagedBefore == 1, engagedBefore == 2));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        units.place48v(252, 2);
        window.getUI()->frontInputsCheckBox->setChecked(inputs);
        window.getUI()->frontOutputsCheckBox->setChecked(outputs);
        units.takeCommands(1);
        units.takeCommands(2);
        const QVector<bool> flags{window.getUnitList()->list().at(0)->getFrontIOEnable(),
                                  window.getUnitList()->list().at(1)->getFrontIOEnable()};

        QSettings *store = window.getSettings();
        const QString path = store->fileName();
        auto cleanup = qScopeGuard([&] {
            if (refused)
                QDir(path).removeRecursively();
        });
        if (refused) {
            // As refusedWriteChangesNothing: a folder where the file was.
            setSettingsFailureReported(false);
            store->sync();
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + "/x"));
            store->setValue("test/waiting", 1);
        }
        PromptAnswerer answerer(refused ? QList<PromptAnswerer::Answer>{PromptAnswerer::ClickYes}
                                        : QList<PromptAnswerer::Answer>{});
        withPreferences(window, [&](PreferencesDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>("frontIOButtonList");
            const QList<QListWidgetItem *> items = list->findItems(option, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            choose(dialog, "frontIOButton", list->row(items.first()));
            dialog.findChild<QPushButton *>("saveBtn_2")->click();
            if (refused)
                QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, waitMs(5000));
            else
                QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
        });
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(answerer.titles(), refused ? QStringList{"PREFERENCES NOT SAVED"} : QStringList{});

        QCOMPARE(units.takeCommands(1), unit1);
        QCOMPARE(units.takeCommands(2), unit2);
        if (refused) {
            QCOMPARE(window.getUnitList()->list().at(0)->getFrontIOEnable(), flags.at(0));
            QCOMPARE(window.getUnitList()->list().at(1)->getFrontIOEnable(), flags.at(1));
        }
    }

    // The MASTER 48V PHANTOM POWER switch reaches the units' own master
    // switch, as the hardware setup's does: off switches every path's 48 V
    // off too; on again brings the master back and no path's 48 V.
    void master48vPreferenceReachesTheUnits()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, false));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        QCOMPARE(units.takeCommands(1), QStringList{"SP,2,1"});
        QVERIFY(units.sim(1).master48v() && units.sim(2).master48v());
        for (const bool on : {false, true}) {
            PromptAnswerer answerer({});
            withPreferences(window, [&](PreferencesDialog &dialog) {
                dialog.findChild<QRadioButton *>("customizeTab")->click();
                auto *master = dialog.findChild<QCheckBox *>("master48v");
                QCOMPARE(master->isChecked(), !on);
                master->click();
                dialog.findChild<QPushButton *>("saveBtn_2")->click();
                QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
            });
            QCOMPARE(answerer.unexpected(), 0);
            // Off on the rear channel (and the front one, for a jack the
            // saved FRONT I/O PREFERENCE may have brought to the front).
            const QStringList got = units.takeCommands(1);
            QVERIFY2(on ? got.filter(",1").isEmpty() : got.contains("SP,2,0"), qPrintable(got.join(" ")));
            units.takeCommands(2);
            QCOMPARE(units.sim(1).master48v(), on);
            QCOMPARE(units.sim(2).master48v(), on);
            QVERIFY(units.sim(1).phantomChannels().isEmpty());
            QVERIFY(!window.chain48vButtons.at(0)->isOn());
        }
    }

    // A jack the preference takes out of the front (FRONT INPUTS on) loses
    // its 48 V as one it brings to the front does, front channel included:
    // the unit must not keep powering it, nor get it back at a replug
    // (the unit slot would still count the front channel as on).
    void frontIOPreferenceTakesAFrontJacks48vOff()
    {
        FrontJackUnits units;
        QVERIFY(units.start(true, false));
        MainWindow &window = *units.window;
        units.place48v(0, 1);
        window.getUI()->frontInputsCheckBox->setChecked(true);
        window.chain48vButtons.at(0)->setOn(true);
        QCOMPARE(units.takeCommands(1).last(), QString("SP,97,1"));
        units.takeCommands(2);

        withPreferences(window, [&](PreferencesDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>("frontIOButtonList");
            const QList<QListWidgetItem *> items =
                list->findItems("ORBIK - OR0002 - ONLY", Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            choose(dialog, "frontIOButton", list->row(items.first()));
            dialog.findChild<QPushButton *>("saveBtn_2")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
        });
        QCOMPARE(units.takeCommands(1), (QStringList{"SP,2,0", "SP,97,0", "SI,0"}));
        QVERIFY(units.sim(1).phantomChannels().isEmpty());
        QVERIFY(!window.chain48vButtons.at(0)->isOn());
    }

    // FRONT INPUTS on engages the 32-I/O unit's front jack 31: its output
    // holds the position's lock, so input 31 under input 1 takes no signal.
    // A FRONT I/O PREFERENCE without that unit gives the input the lock
    // back on SAVE, and the unit routes output 31 from input 1 at once.
    void frontIOPreferenceMovesALocksRoute()
    {
        FrontJackUnits units;
        QVERIFY(units.start(false, true));
        MainWindow &window = *units.window;
        window.getUI()->frontInputsCheckBox->setChecked(true);
        DeviceList &devices = *window.getDeviceList();
        window.undoStack()->push(new MoveDeviceCommand(devices.at(192), 1, 0)); // input 1
        window.undoStack()->push(new MoveDeviceCommand(devices.at(252), 3, 0)); // input 31
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QVERIFY(units.sim(2).routes().isEmpty());

        withPreferences(window, [&](PreferencesDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>("frontIOButtonList");
            const QList<QListWidgetItem *> items =
                list->findItems("ORBIK ZO - ZO0001 - ONLY", Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            choose(dialog, "frontIOButton", list->row(items.first()));
            dialog.findChild<QPushButton *>("saveBtn_2")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), waitMs(5000));
        });
        QVERIFY2(units.differs(2).isEmpty(), qPrintable(units.differs(2)));
        QCOMPARE(units.sim(2).routes(), (QMap<int, int>{{31, 1}}));
    }

    // A store that refuses the write: the window's store reads every value
    // as before the dialog, the window applies nothing, the next opening
    // shows the old values, and closing the window tells nothing more. Each
    // case changes one control: a switch (row -1) or a drop-down (the row
    // chosen).
    void refusedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("prompts");
        const QStringList refused{"PREFERENCES NOT SAVED"};
        QTest::newRow("switch stored off")
            << "clearAllPaths" << -1 << "prefrences/clearAllPaths" << refused;
        QTest::newRow("switch not stored")
            << "recall48v" << -1 << "prefrences/recall48v" << refused;
        QTest::newRow("wake on connect")
            << "wakeOnConnect" << -1 << "prefrences/wakeOnConnect" << refused;
        QTest::newRow("sleep row") << "YLSleepButton" << 0 << "Preferences/sleep" << refused;
        QTest::newRow("front I/O") << "frontIOButton" << 0 << "Units/1/frontIOEnable" << refused;
        QTest::newRow("fan mode") << "fanCtrlButton" << 3 << "Preferences/fanControlParam"
                                  << refused;
        QTest::newRow("language, relaunch confirmed")
            << "languageButton" << 1 << "Preferences/language"
            << QStringList{"ORBIK APP LANGUAGE SELECTION", "PREFERENCES NOT SAVED"};
    }

    void refusedWriteChangesNothing()
    {
        QFETCH(QString, control);
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QStringList, prompts);
        {
            QSettings old;
            old.clear();
            old.setValue("prefrences/clearAllPaths", false);
            old.setValue("prefrences/wakeOnConnect", true);
            old.setValue("Preferences/sleep", 3);
            old.setValue("Preferences/fanControlParam", "LOW SPEED CONSTANT");
            old.setValue("Preferences/language", "orbik_us.qm");
            old.setValue("Units/1/frontIOEnable", false);
        }
        setSettingsFailureReported(false);
        int launches = 0;
        setApplicationLauncher([&](const QString &, const QStringList &) {
            ++launches;
            return qint64(4242);
        });
        auto launcherBack = qScopeGuard([] { setApplicationLauncher(nullptr); });
        MainWindow window;
        window.show();
        QSettings *store = window.getSettings();
        const QString path = store->fileName();
        // A folder where the file was: refused even to root. A change left
        // waiting keeps QSettings from re-reading the file, and so from
        // forgetting what it read, as a sync with nothing to write would.
        store->sync();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path + "/x"));
        auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });
        store->setValue("test/waiting", 1);
        const QMap<QString, QString> before = storeContents(*store);
        QCOMPARE(before.value("Preferences/sleep"), QString("3"));
        QSignalSpy timeouts(window.getUnitList()->list().at(0), &Unit::setTimeout);

        QString shownBefore;
        PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
        QTimer::singleShot(0, &window, [&] {
            auto *dialog = window.findChild<PreferencesDialog *>();
            QVERIFY(dialog);
            // Closed whatever happens here, so the test never waits on it.
            auto close =
                qScopeGuard([dialog] { dialog->findChild<QPushButton *>("CloseButton")->click(); });
            shownBefore = shown(*dialog, control);
            if (row < 0) {
                dialog->findChild<QCheckBox *>(control)->click();
            } else {
                choose(*dialog, control, row);
                QVERIFY(shown(*dialog, control) != shownBefore || control == "frontIOButton");
            }
            if (prompts.size() == 1)
                dialog->findChild<QPushButton *>("saveBtn_2")->click();
            QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), prompts.size(), waitMs(5000));
            QVERIFY(dialog->isVisible());
        });
        window.preferencesDialog();
        QCOMPARE(answerer.titles(), prompts);
        QCOMPARE(answerer.unexpected(), 0);

        const QMap<QString, QString> after = storeContents(*store);
        QCOMPARE(after.value(key, "absent"), before.value(key, "absent"));
        for (const QString &any : before.keys() + after.keys())
            QCOMPARE(any + "=" + after.value(any, "absent"),
                     any + "=" + before.value(any, "absent"));
        QVERIFY(!window.getUnitList()->list().at(0)->getFrontIOEnable());
        QCOMPARE(timeouts.count(), 0);
        QCOMPARE(launches, 0);
        QCOMPARE(QCoreApplication::translate("MainWindow", "UNASSIGNED"), QString("UNASSIGNED"));

        QString shownAgain;
        QTimer::singleShot(0, &window, [&] {
            auto *dialog = window.findChild<PreferencesDialog *>();
            QVERIFY(dialog);
            shownAgain = shown(*dialog, control);
            dialog->reject();
        });
        window.preferencesDialog();
        QCOMPARE(shownAgain, shownBefore);

        // The user already knows: closing the window tells nothing more.
        QVERIFY(window.close());
        QCOMPARE(answerer.titles(), prompts);
        QCOMPARE(answerer.unexpected(), 0);
    }
};

QTEST_MAIN(TestPreferencesRoundTrip)
#include "tst_preferencesroundtrip.moc"

#include <QtTest>

#include "app/mainwindow.h"
#include "app/mainwindowform.h"
#include "dialogs/preferencesdialog.h"
#include "kit/globals.h"
#include "simunit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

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

void chooseFanMode(PreferencesDialog &dialog, int row)
{
    dialog.findChild<QPushButton *>("fanCtrlButton")->click();
    auto *list = dialog.findChild<QListWidget *>("fanCtrlButtonList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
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

    void chosenModeReachesTheUnits()
    {
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,28800"), 10000);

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
                chooseFanMode(dialog, row);
                const QString mode = dialog.getInformation().at(0);
                QCOMPARE(mode, (inFrench ? frenchTexts : englishTexts).at(row));
                unit.clearFrames();
                window.setFanControl(mode);
                QTRY_COMPARE(unit.frameTexts().filter("SC,"), QStringList{expected.at(row)});
            }
        }

        // A mode stored in English under French: the right row and numbers.
        PreferencesDialog dialog(&window);
        dialog.setInformation({"LOW SPEED CONSTANT", "", "", ""}, window.getSettings());
        QCOMPARE(dialog.fanCtrlIndex(), 1);
        QCOMPARE(dialog.getInformation().at(0), QString("VITESSE LENTE CONSTANTE"));
        unit.clearFrames();
        window.setFanControl("MEDIUM SPEED CONSTANT");
        QTRY_COMPARE(unit.frameTexts().filter("SC,"), QStringList{"SC,10,11,50,51"});
        QVERIFY(QCoreApplication::removeTranslator(&french));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestPreferencesRoundTrip)
#include "tst_preferencesroundtrip.moc"

/*
 * Checks that a fan mode picked in the preferences dialog reaches a simulated unit as one "SC"
 * frame, in English and then under French. A window is built against the plugged unit, and the
 * test waits for the connection's sleep time-out before driving anything. For each row, a new
 * dialog is opened and the row clicked; the dialog's text is handed to setFanControl, and the
 * unit's frames are compared. The translator installed for the French pass stays installed through
 * the last check.
 */
#include <QtTest>

#include "app/mainwindow.h"
#include "dialogs/preferencesdialog.h"
#include "kit/globals.h"
#include "simunit.h"

#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace {
// French fan-mode texts, without depending on the compiled translations.
class FrenchFanModes : public QTranslator
{
public:
    // Only the four fan-mode texts of PreferencesDialog are translated; an empty result lets Qt
    // fall back to the source text.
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
    // A QTranslator with no file loaded reports itself empty, and installing an empty translator
    // reports failure, so the QVERIFY on installTranslator would fail without this.
    bool isEmpty() const override { return false; }
};

// Opens the mode list with its button, then clicks the centre of item `row` (0 to 3, in the order
// of the expected frames).
void chooseFanMode(PreferencesDialog &dialog, int row)
{
    dialog.findChild<QPushButton *>("fanCtrlButton")->click();
    auto *list = dialog.findChild<QListWidget *>("fanCtrlButtonList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
} // namespace

// The fan mode chosen in the preferences reaches every connected unit as
// "SC" with the mode's four numbers, in English and in French, and a mode
// stored in English keeps working under French.
class TestFanMode : public QObject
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

    void chosenModeReachesTheUnits()
    {
        SimUnit unit(96, "ZO0001");
        QVERIFY(unit.plug());
        qputenv("ORBIK_EXTRA_PORTS", unit.portsEntry().toLocal8Bit());
        MainWindow window;
        // The 8-hour time-out is sent when the connection is handled, so the unit is listening
        // before any mode is set.
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("ST,28800"), 10000);

        // Index i is the frame for list row i; row 0 is the default cycling mode.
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
                // Frames are cleared first, so the comparison finds only this change's SC frame,
                // and exactly one.
                unit.clearFrames();
                window.setFanControl(mode);
                QTRY_COMPARE(unit.frameTexts().filter("SC,"), QStringList{expected.at(row)});
            }
        }

        // A mode stored in English under French: the right row and numbers.
        PreferencesDialog dialog(&window);
        dialog.setInformation({"LOW SPEED CONSTANT", "", "", ""}, window.getSettings());
        // English text stored from an earlier run still finds row 1 while French is installed, and
        // the dialog shows it in French.
        QCOMPARE(dialog.fanCtrlIndex(), 1);
        QCOMPARE(dialog.getInformation().at(0), QString("VITESSE LENTE CONSTANTE"));
        unit.clearFrames();
        window.setFanControl("MEDIUM SPEED CONSTANT");
        QTRY_COMPARE(unit.frameTexts().filter("SC,"), QStringList{"SC,10,11,50,51"});
        QVERIFY(QCoreApplication::removeTranslator(&french));
        qunsetenv("ORBIK_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestFanMode)
#include "tst_fanmode.moc"

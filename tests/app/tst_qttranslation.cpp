/*
 * Checks that Qt's own texts follow the language stored under Preferences/language. The first test
 * builds a real MainWindow, opens its SAVE AS file dialog and reads the dialog's labels, buttons
 * and first column header. The second test calls StartupSettings::loadQtTranslation directly with
 * a language name and a folder. It compares the result with whether the translator ended up
 * holding anything. init clears the store before every row, so one row's language never reaches
 * the next.
 */
#include <QtTest>

#include "app/mainwindow.h"
#include "app/startupsettings.h"
#include "filedialoganswerer.h"
#include "kit/globals.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

namespace {
// Qt's installed translations folder. It is handed to loadQtTranslation for the rows that expect
// Qt's files to be found.
QString qtFolder()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}

// Qt's French texts come from the system (Debian's qttranslations5-l10n,
// which tools/setup.sh installs); without them these tests cannot tell.
bool qtFrenchInstalled()
{
    // Whether this one file is present decides if the French rows can run; it is the catalogue
    // that carries the file dialog's texts compared below.
    return QFile::exists(qtFolder() + "/qtbase_fr.qm");
}
// Shared by both tests and raised with QFAIL, so a machine without the French files shows a
// failure for those rows instead of passing them quietly.
const char kMissing[] = "Qt's French texts are not installed (qtbase_fr.qm in Qt's translations "
                        "folder): run tools/setup.sh, which installs qttranslations5-l10n";
} // namespace

// Qt's own texts (file dialogs, context menus) follow the language chosen in
// the preferences, next to the program's own.
class TestQtTranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These two names select the QSettings store that init clears and that the language is
        // written to before the window is built.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true;
    }

    // Each row starts from an empty store, so the language set by one row is never seen by the
    // next.
    void init() { QSettings().clear(); }

    // SAVE AS shows Qt's file dialog: its labels, buttons and column headers
    // in the chosen language.
    void fileDialogInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // The six texts are in the order the hook below collects them: three labels, then Save,
        // then Cancel, then the header of the first column.
        QTest::newRow("French") << "orbik_fr.qm"
                                << QStringList{
                                       "Voir dans :", "Nom de fichier :", "Fichiers de type :",
                                       "Enregistrer", "Annuler",          "Nom"};
        // The English row needs no system files and runs even where the French ones are missing.
        QTest::newRow("English") << "orbik_us.qm"
                                 << QStringList{"Look in:", "File name:", "Files of type:",
                                                "Save",     "Cancel",     "Name"};
    }
    void fileDialogInTheChosenLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // Only the French row depends on Qt's installed files.
        if (language == "orbik_fr.qm" && !qtFrenchInstalled())
            QFAIL(kMissing);
        // Stored before the window is constructed, because the test expects the window to apply
        // the language as it is built.
        QSettings().setValue("Preferences/language", language);
        MainWindow window;
        QStringList shown;
        // A single empty answer cancels the Save as dialog after the hook has read it, so nothing
        // is written.
        FileDialogAnswerer files({QString()});
        // The hook runs while the dialog is the active modal widget and before it is answered, so
        // the texts come from the live dialog.
        files.setBeforeAnswer([&shown] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            const auto text = [dialog](const char *name) {
                // These object names are the ones Qt gives the widgets inside its own file dialog.
                // Removing '&' drops the mnemonic marker, so "&Save" compares as "Save".
                return dialog->findChild<QLabel *>(name)->text().remove('&');
            };
            shown << text("lookInLabel") << text("fileNameLabel") << text("fileTypeLabel");
            QDialogButtonBox *buttons = dialog->findChild<QDialogButtonBox *>();
            shown << buttons->button(QDialogButtonBox::Save)->text().remove('&')
                  << buttons->button(QDialogButtonBox::Cancel)->text().remove('&');
            QTreeView *details = dialog->findChild<QTreeView *>("treeView");
            // Column 0 of the details view's model is the Name column.
            shown << details->model()->headerData(0, Qt::Horizontal).toString();
        });
        // newRoutingSlot is SAVE AS. With the dialog cancelled it reports that nothing was saved.
        QVERIFY(!window.newRoutingSlot());
        // Exactly one file dialog appeared, so shown holds exactly one set of six texts.
        QCOMPARE(files.titles().size(), 1);
        QCOMPARE(shown, texts);
    }

    // French loads Qt's texts from Qt's folder; English needs none; a folder
    // without them loads nothing (the program carries on in English there).
    void loadQtTranslation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("inQtFolder");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("French") << "orbik_fr.qm" << true << true;
        // A language name given without ".qm" still finds Qt's French file.
        QTest::newRow("French without extension") << "orbik_fr" << true << true;
        // The empty temporary folder from below has no Qt files, so even French loads nothing.
        QTest::newRow("French, files missing") << "orbik_fr.qm" << false << false;
        QTest::newRow("English") << "orbik_us.qm" << true << false;
        QTest::newRow("absent") << QString() << true << false;
        // A value that is not one of the program's language names loads nothing, even though it is
        // written as a relative path.
        QTest::newRow("other text") << "../qtbase_fr" << true << false;
    }
    void loadQtTranslation()
    {
        QFETCH(QString, language);
        QFETCH(bool, inQtFolder);
        QFETCH(bool, loaded);
        // Only rows that expect a load need the French files; the others run anywhere.
        if (loaded && !qtFrenchInstalled())
            QFAIL(kMissing);
        QTemporaryDir empty;
        QTranslator translator;
        QCOMPARE(StartupSettings::loadQtTranslation(translator, language,
                                                    inQtFolder ? qtFolder() : empty.path()),
                 loaded);
        // The translator's state must agree with the return value: a false result leaves it empty.
        QCOMPARE(translator.isEmpty(), !loaded);
    }
};

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"

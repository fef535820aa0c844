#include <QtTest>

#include "app/mainwindow.h"
#include "dialogs/hardwaresetupdialog.h"
#include "dialogs/preferencesdialog.h"
#include "gridwindow.h"
#include "hardwaresetupdriver.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/settingswrite.h"
#include "promptanswerer.h"
#include "testwait.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {
QtMessageHandler previousHandler = nullptr;
QStringList refusalLines;

void logRefusals(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("could not be written")))
        refusalLines << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

// The warnings of refused settings writes logged while it lives: what the
// program reports besides its prompts.
class RefusalLog
{
public:
    RefusalLog()
    {
        refusalLines.clear();
        previousHandler = qInstallMessageHandler(logRefusals);
    }
    ~RefusalLog() { qInstallMessageHandler(previousHandler); }
    QStringList lines() const { return refusalLines; }
    void clear() { refusalLines.clear(); }
};

// A key as the file on disk holds it, not as a settings object of this
// process holds it (they share what is still unwritten).
QString onDisk(const QString &path, const QString &key)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath("copy.conf");
    if (!QFile::copy(path, copy))
        return QStringLiteral("<no file>");
    return QSettings(copy, QSettings::IniFormat).value(key, QStringLiteral("<absent>")).toString();
}

// Gives the hardware setup's first row a new input name, then SAVE.
bool renameFirstInput(HardwareSetupDriver &setup, const QString &name)
{
    if (!setup.open())
        return false;
    QWidget *row = setup.row(0);
    QLineEdit *input =
        row ? row->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).value(0)
            : nullptr;
    if (!input)
        return false;
    input->setText(name);
    return setup.save();
}
} // namespace

// The settings store refuses a write (a folder where its file goes, refused
// even to root) and is made writable again, as the refusal asks: the next
// write through the same door is stored and counts as stored. Nothing
// reports it refused, and the window's close does not either. The user is
// told of each refused SAVE of the preferences and the hardware setup, and
// once a run of the window's other writes.
class TestSettingsRetry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void writableAgainIsWritten_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("preferences SAVE") << "preferences"
                                          << "prefrences/clearAllPaths"
                                          << "false" << QStringList{"PREFERENCES NOT SAVED"};
        // Renamed gear leaves the routing modified: closing asks about it
        // (a close while the store refuses, and the last one).
        QTest::newRow("hardware setup SAVE")
            << "hardware setup"
            << "Devices/1/name"
            << "FIRST"
            << QStringList{"HARDWARE LIST NOT SAVED", "SAVE ACTIVATE ROUTING",
                           "HARDWARE LIST NOT SAVED", "SAVE ACTIVATE ROUTING"};
        QTest::newRow("hardware list IMPORT") << "import"
                                              << "Devices/1/name"
                                              << "IMPORTED" << QStringList{"SETTINGS NOT SAVED"};
        QTest::newRow("recall") << "recall"
                                << "Devices/1/name"
                                << "RECALLED" << QStringList{"SETTINGS NOT SAVED"};
        // Written once the store was refused: only a later write stores it.
        QTest::newRow("window settings") << "window"
                                         << "test/waiting"
                                         << "1" << QStringList{"SETTINGS NOT SAVED"};
    }

    void writableAgainIsWritten()
    {
        QFETCH(QString, door);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, prompts);
        QSettings().clear();
        setSettingsFailureReported(false);
        GridWindow grid({32});
        MainWindow &window = grid.window;
        window.show();
        QSettings *store = window.getSettings();
        const QString path = store->fileName();
        const QString routingFile = getAbsoluteFilePath("Gig", ROUTINGS);
        if (door == "recall") {
            QVERIFY(window.writeRoutingsToFile("Gig", false));
            // A routing file names only the gear placed in its table.
            QSettings file(routingFile, QSettings::IniFormat);
            file.setValue("Devices/1/row", 1);
            file.setValue("Devices/1/col", 0);
            file.setValue("Devices/1/name", value);
        }
        store->sync();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path + "/x"));
        auto cleanup = qScopeGuard([&] {
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
        });
        // A change left waiting keeps the store from re-reading the file it
        // cannot read, and so from forgetting what it holds.
        store->setValue("test/waiting", 1);
        RefusalLog refusals;
        // CLOSE on a refusal, DON'T SAVE on the routing.
        QList<PromptAnswerer::Answer> answers;
        for (const QString &title : prompts)
            answers << (title == "SAVE ACTIVATE ROUTING" ? PromptAnswerer::ClickNo
                                                         : PromptAnswerer::ClickYes);
        PromptAnswerer answerer(answers);
        const auto writableAgain = [&] {
            QVERIFY(QDir(path).removeRecursively());
            refusals.clear();
        };

        if (door == "preferences") {
            QTimer::singleShot(0, &window, [&] {
                QPointer<PreferencesDialog> dialog = window.findChild<PreferencesDialog *>();
                QVERIFY(dialog);
                auto close = qScopeGuard([dialog] {
                    if (dialog && dialog->isVisible())
                        dialog->findChild<QPushButton *>("CloseButton")->click();
                });
                dialog->findChild<QCheckBox *>("clearAllPaths")->click();
                QPushButton *save = dialog->findChild<QPushButton *>("saveBtn_2");
                save->click();
                QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, waitMs(5000));
                QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), waitMs(5000));
                writableAgain();
                save->click();
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return dialog->result() == QDialog::Accepted || answerer.unexpected() > 0;
                    },
                    waitMs(5000)));
            });
            window.preferencesDialog();
        } else if (door == "hardware setup") {
            HardwareSetupDriver setup(window);
            QVERIFY(renameFirstInput(setup, value));
            QCOMPARE(answerer.titles(), prompts.mid(0, 1));
            QVERIFY2(answerer.texts().at(0).contains("HARDWARE LIST"),
                     qPrintable(answerer.texts().at(0)));
            QVERIFY(!refusals.lines().isEmpty());
            // The refused SAVE told the user: closing the program while the
            // store still refuses tells nothing more.
            QVERIFY(window.close());
            QCOMPARE(answerer.titles(), prompts.mid(0, 2));
            window.show();
            // Told again: the window's once-a-run report does not hold here.
            QVERIFY(setup.open());
            QVERIFY(setup.save());
            QCOMPARE(answerer.titles(), prompts.mid(0, 3));
            writableAgain();
            // The edit refused is still in use: SAVE stores it as it is.
            QVERIFY(setup.open());
            QVERIFY(setup.save());
            QCOMPARE(answerer.answered(), 3);
        } else if (door == "import") {
            HardwareSetupDriver setup(window);
            QVERIFY(setup.open());
            QVERIFY(setup.importEdited({{key, value}}));
            QCOMPARE(answerer.titles(), prompts);
            writableAgain();
            QVERIFY(setup.save());
        } else if (door == "recall") {
            QVERIFY(window.readRoutingsFromFile(routingFile, false));
            QTRY_COMPARE_WITH_TIMEOUT(answerer.titles(), prompts, waitMs(5000));
            writableAgain();
            QVERIFY(window.close());
        } else {
            QVERIFY(window.close());
            QCOMPARE(answerer.titles(), prompts);
            writableAgain();
            window.show();
            QVERIFY(window.close());
        }
        QCOMPARE(refusals.lines(), QStringList());
        QCOMPARE(onDisk(path, key), value);
        QCOMPARE(onDisk(path, "test/waiting"), QString("1"));

        window.show();
        QVERIFY(window.close());
        QCOMPARE(refusals.lines(), QStringList());
        QCOMPARE(answerer.titles(), prompts);
        QCOMPARE(answerer.unexpected(), 0);
    }
};

QTEST_MAIN(TestSettingsRetry)
#include "tst_settingsretry.moc"

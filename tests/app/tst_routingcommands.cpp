/*
 * Drives MainWindow's routing commands on a window built by GridWindow. Each test places devices
 * with place, calls slots or clicks buttons. It then checks the routing files in folder(), the
 * routings list, the name button, the undo stack and the routingModified flag. PromptAnswerer and
 * FileDialogAnswerer answer message boxes and file dialogs in the order given and record their
 * titles, so each test also pins exactly which questions were asked. init empties the routings
 * folder and the store before every function.
 */
#include <QtTest>

#include "filedialoganswerer.h"
#include "gridwindow.h"
#include "promptanswerer.h"
#include "routingfixture.h"

#include "app/mainwindowform.h"
#include "app/routingsavesteps.h"
#include "app/widgetwithenterhit.h"
#include "kit/button48v.h"
#include "kit/editmenu.h"
#include "kit/elidedlabel.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/lineedit.h"
#include "kit/mylistwidget.h"
#include "link/unit.h"
#include "model/devicedragdata.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "model/qdevice.h"
#include "model/qmylistwidget.h"
#include "model/tablewidget.h"
#include "testwait.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUndoStack>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// The routings list and the routing commands inside one window: save,
// save as, rename, delete, import and export, recall while modified, the
// stored order and the default routing, the quick strips, and what a
// clear-all leaves current.
namespace {
// "EMPTY" in another language, without depending on the compiled translations.
class EmptyInFrench : public QTranslator
{
public:
    // Only MainWindow's EMPTY is translated. Every other text gets an empty string, which Qt takes
    // as untranslated, so the rest of the window stays in English.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "MainWindow") == 0 && qstrcmp(source, "EMPTY") == 0
                   ? QStringLiteral("VIDE")
                   : QString();
    }
    // QTranslator reports itself empty when no file is loaded. This one loads none, yet it still
    // has a translation to give.
    bool isEmpty() const override { return false; }
};


// Ends the run when the guarded scope does not finish in time: a read that
// walks two billion stored entries fails the test within the guard's time,
// not at the CTest limit minutes later.
class HangGuard
{
public:
    // The watcher thread starts as the last member is built and waits for done. If the time runs
    // out first it calls qFatal, which aborts the whole process rather than failing a single test.
    HangGuard(const char *what, int seconds)
        : watcher([this, what, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              // The predicate makes the wait return at once if done was set before waiting began,
              // and it ignores spurious wakeups.
              if (!finished.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; }))
                  qFatal("%s did not finish within %d s", what, seconds);
          })
    {}
    // done is set under the lock before notifying, so the watcher cannot miss it between its check
    // and its wait.
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_one();
        // Joining keeps the thread from outliving the mutex, condition variable and flag it uses.
        watcher.join();
    }
    // Not copyable, because the thread captures this.
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by mutex and read only through the wait predicate.
    bool done = false;
    std::thread watcher; // last: starts once the rest exists
};

} // namespace

class TestRoutingCommands : public QObject
{
    Q_OBJECT
private slots:
    // Every function starts with an empty routings folder and store.
    void init() { clearRoutingsAndStore(); }
    void initTestCase() { nameTheProgram(); }

    // Clearing every path at once is one undo step that puts every device
    // back, with the same routes.
    void clearAllPathsUndoes()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // sent keeps the route maps the window sends, one per unit. It is compared with the
        // snapshot's routes after the undo.
        UnitRoutes sent(w);
        // Sixteen pairs: device 4p goes to row 1 and device 4p+2 to row 3, both in column 2p. For
        // example, p = 5 puts devices 20 and 22 in column 10. Each pair makes one route, 16 in
        // all, as the next check confirms.
        for (int p = 0; p < 16; ++p) {
            place(grid, 4 * p, 1, 2 * p);
            place(grid, 4 * p + 2, 3, 2 * p);
        }
        const Snapshot before = snapshot(grid);
        QCOMPARE(before.routes.at(0).size(), 16);
        // The clear must add exactly one undo step, not one per device.
        const int steps = w.undoStack()->count();
        w.clearAllPaths();
        QCOMPARE(w.undoStack()->count(), steps + 1);
        QVERIFY(snapshot(grid).cells.isEmpty());
        // The clear reaches the unit too, not only the table.
        QVERIFY(sent.maps.at(0).isEmpty());
        // Undo brings back both cells and routes; redo empties the table again.
        w.undoStack()->undo();
        QCOMPARE(snapshot(grid).cells, before.cells);
        QCOMPARE(sent.maps, before.routes);
        w.undoStack()->redo();
        QVERIFY(snapshot(grid).cells.isEmpty());
    }

    // A file whose base name ends in the extension is recalled, saved and
    // deleted as itself, not as the file its name would resolve to.
    void commandsActOnTheFileLoaded()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // The list shows the base name Mix.tarsel. Recall, save and delete by that name must all
        // reach Mix.tarsel.tarsel.
        const QString odd = folder() + "/Mix.tarsel.tarsel";
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile(odd, false));
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{"Mix.tarsel"});
        // Clearing the table first makes the recall visible in device 0's row.
        w.resetRoutingsTableAndUndoStack();
        w.loadRoutingFromName("Mix.tarsel");
        QCOMPARE(grid.device(0)->row(), 1);
        place(grid, 2, 3, 0);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        // Only the original file exists, so the save went into it and created no Mix.tarsel beside
        // it.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"Mix.tarsel.tarsel"});
        // Device keys in the file count from 1, so Devices/3 is device index 2, which was placed
        // in row 3 just before the save.
        QCOMPARE(QSettings(odd, QSettings::IniFormat).value("Devices/3/row").toInt(), 3);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.deleteRoutingSlot();
        }
        QVERIFY(!QFileInfo::exists(odd));
        // With its only routing deleted, the list falls back to the EMPTY placeholder and the name
        // button to DEFAULT. The table, undo stack and modified flag are all reset.
        QCOMPARE(listTexts(grid.ui->topMenuList), QStringList{"EMPTY"});
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(grid.device(0)->row(), -1);
        QVERIFY(!w.undoStack()->canUndo());
        QVERIFY(!w.routingModified);
    }

    // A routing file that cannot be removed (a folder with something in it
    // stands where the file was, which root cannot remove either): DELETE
    // says so and changes nothing.
    void refusedDeleteSaysSo()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Kept", false));
        const QString file = folder() + "/Kept.tarsel";
        // The file is replaced by a non-empty folder of the same name, which removing a file
        // cannot delete.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file + "/inside"));
        const QStringList listed = listTexts(grid.ui->topMenuList);
        const Snapshot table = snapshot(grid);
        {
            // The first YES confirms the delete and the second dismisses the error.
            PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
            w.deleteRoutingSlot();
            QCOMPARE(answerer.titles(),
                     (QStringList{"DELETE EXISTING SAVED ROUTINGS", "DELETE ROUTING ERROR"}));
            // The error names the path in the platform's native separators.
            QVERIFY2(answerer.texts().at(1).contains(QDir::toNativeSeparators(file)),
                     qPrintable(answerer.texts().at(1)));
            QCOMPARE(answerer.unexpected(), 0);
        }
        QVERIFY(QFileInfo(file).isDir());
        QCOMPARE(listTexts(grid.ui->topMenuList), listed);
        // The whole snapshot is compared: a refused delete changes neither cells nor routes.
        QVERIFY(snapshot(grid) == table);
        QCOMPARE(w.currentRoutingName, QString("Kept"));
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Kept"));
        // The undo history survives, unlike after a delete that succeeds.
        QVERIFY(w.undoStack()->canUndo());
    }

    // DELETE turned down, by CANCEL or Escape: the file keeps its bytes and
    // the window its routing, table, list and undo steps.
    void deleteTurnedDown_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("CANCEL") << int(PromptAnswerer::ClickNo);
        QTest::newRow("Escape") << int(PromptAnswerer::PressEscape);
    }
    void deleteTurnedDown()
    {
        QFETCH(int, answer);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Kept", false));
        // This is placed after the save, so the table is modified and has undo steps that a
        // turned-down delete must keep.
        place(grid, 2, 3, 0);
        const QString file = folder() + "/Kept.tarsel";
        const QByteArray bytes = fileBytes(file);
        const QStringList listed = listTexts(grid.ui->topMenuList);
        const Snapshot table = snapshot(grid);
        const int steps = w.undoStack()->count();
        {
            // The int column is cast back to an answer; Escape must behave exactly like CANCEL.
            PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
            w.deleteRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"DELETE EXISTING SAVED ROUTINGS"});
            QCOMPARE(answerer.unexpected(), 0);
        }
        QCOMPARE(fileBytes(file), bytes);
        QCOMPARE(listTexts(grid.ui->topMenuList), listed);
        QVERIFY(snapshot(grid) == table);
        QCOMPARE(w.undoStack()->count(), steps);
        QCOMPARE(w.currentRoutingName, QString("Kept"));
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Kept"));
        QVERIFY(w.routingModified);
    }

    // Renaming a routing onto the name of another never replaces that one,
    // and a rename that cannot be made says so: both files keep their bytes
    // and the renamed one stays current.
    void renameOntoAnExistingName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("with the extension") << "Other.tarsel";
        QTest::newRow("without it") << "Other";
        QTest::newRow("into a missing folder") << "missing/Other";
    }
    void renameOntoAnExistingName()
    {
        QFETCH(QString, typed);
        // target is the path getAbsoluteFilePath forms from the typed text, and the error message
        // must contain it in native separators.
        const QString target = getAbsoluteFilePath(folder() + "/" + typed, ROUTINGS);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 2, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Other", false));
        place(grid, 0, 3, 0);
        QVERIFY(w.writeRoutingsToFile("Mine", false));
        const QByteArray mine = fileBytes(folder() + "/Mine.tarsel");
        const QByteArray other = fileBytes(folder() + "/Other.tarsel");
        // The two files differ, so any overwrite or swap between them would show.
        QVERIFY(mine != other);
        const QStringList listed = listTexts(grid.ui->topMenuList);
        {
            // The single YES only dismisses the error. No replace question is expected, because a
            // rename onto an existing routing is refused outright.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({folder() + "/" + typed});
            w.editRoutingSlot();
            QCOMPARE(files.titles(), QStringList{"Rename"});
            QCOMPARE(answerer.titles(), QStringList{"RENAME ROUTING ERROR"});
            QVERIFY2(answerer.texts().at(0).contains(QDir::toNativeSeparators(target)),
                     qPrintable(answerer.texts().at(0)));
        }
        QCOMPARE(fileBytes(folder() + "/Mine.tarsel"), mine);
        QCOMPARE(fileBytes(folder() + "/Other.tarsel"), other);
        QCOMPARE(listTexts(grid.ui->topMenuList), listed);
        QCOMPARE(w.currentRoutingName, QString("Mine"));
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Mine"));
    }

    // SAVE AS and EXPORT onto an existing routing. The file dialog asks
    // about the name as typed; one typed without the extension names the
    // file only once the extension is added, and is asked about then. A
    // routing replaced is replaced whole, by what the table writes.
    void typedNameOntoAnExistingRouting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<bool>("replaced");
        // Each command gets four rows. Three are typed without the extension and answered CANCEL,
        // Escape or REPLACE. In the fourth the name is typed whole, and the program itself asks
        // nothing.
        for (const char *command : {"SAVE AS", "EXPORT"}) {
            QTest::addRow("%s, typed without the extension, CANCEL", command)
                << command << "Essai" << int(PromptAnswerer::ClickNo) << false;
            QTest::addRow("%s, typed without the extension, Escape", command)
                << command << "Essai" << int(PromptAnswerer::PressEscape) << false;
            QTest::addRow("%s, typed without the extension, REPLACE", command)
                << command << "Essai" << int(PromptAnswerer::ClickYes) << true;
            QTest::addRow("%s, typed whole (the file dialog asked)", command)
                << command << "Essai.tarsel" << -1 << true;
        }
    }
    void typedNameOntoAnExistingRouting()
    {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 2, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Essai", false));
        const QString essai = folder() + "/Essai.tarsel";
        // An extra section is appended to Essai. A replace must drop it, leaving the table's bytes
        // exactly, not a merge of the two.
        writeFile(essai, fileBytes(essai) + "[Mine]\nkeep=yes\n");
        const QByteArray old = fileBytes(essai);
        place(grid, 0, 3, 0);
        QVERIFY(w.writeRoutingsToFile("Other", false));
        place(grid, 4, 5, 0);
        // What this table writes, exported elsewhere.
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        // Exporting to a temporary folder gives the exact bytes a replace must leave in Essai,
        // while folder() keeps only the two routings.
        QVERIFY(w.writeRoutingsToFile(outside.filePath("table"), true));
        const QByteArray table = fileBytes(outside.filePath("table.tarsel"));
        QVERIFY(w.routingModified);

        {
            QList<PromptAnswerer::Answer> answers;
            // No answer is queued for the typed-whole row, so any prompt there would count as
            // unexpected.
            if (answer >= 0)
                answers << PromptAnswerer::Answer(answer);
            PromptAnswerer answerer(answers);
            FileDialogAnswerer files({folder() + "/" + typed});
            if (command == "SAVE AS")
                QCOMPARE(w.newRoutingSlot(), replaced);
            else
                w.exportRoutings();
            QCOMPARE(files.titles(),
                     QStringList{command == "SAVE AS" ? "Save as" : "Export routing as"});
            QCOMPARE(answerer.titles(),
                     answer < 0 ? QStringList() : QStringList{"OVERWRITE EXISTING FILE"});
            QCOMPARE(answerer.unexpected(), 0);
            if (answer >= 0)
                QVERIFY2(answerer.texts().at(0).contains("Essai.tarsel"),
                         qPrintable(answerer.texts().at(0)));
        }
        QCOMPARE(fileBytes(essai), replaced ? table : old);
        // Only a SAVE AS that replaced the file makes Essai current and clears the modified flag.
        // EXPORT, or a refused replace, leaves Other current and modified.
        const bool savedAs = replaced && command == "SAVE AS";
        QCOMPARE(w.currentRoutingName, QString(savedAs ? "Essai" : "Other"));
        QCOMPARE(w.routingModified, !savedAs);
        // Hidden files are listed too, so a leftover scratch file would show.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Essai.tarsel", "Other.tarsel"}));
    }

    void saveCommands()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        {
            // No routing yet: Save is Save as.
            FileDialogAnswerer files({folder() + "/First"});
            w.saveRoutingSlot();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        // The answer was typed without the extension, and the file appears with .tarsel added.
        QVERIFY(QFileInfo::exists(folder() + "/First.tarsel"));
        QVERIFY(!w.routingModified);
        place(grid, 2, 3, 0);
        const QByteArray stored = fileBytes(folder() + "/First.tarsel");
        {
            // NO at the overwrite question keeps the file's bytes and leaves the table modified.
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.saveRoutingSlot();
        }
        QCOMPARE(fileBytes(folder() + "/First.tarsel"), stored);
        QVERIFY(w.routingModified);

        // A save that fails says so, keeps the flag and the file.
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            // A folder that does not exist makes the write fail. The error prompt appears and the
            // current routing stays First.
            QVERIFY(!w.writeRoutingsToFile("/nonexistent-folder/x/Mix", false));
            QCOMPARE(answerer.titles(), QStringList{"SAVE ROUTING ERROR"});
        }
        QVERIFY(w.routingModified);
        QCOMPARE(w.currentRoutingName, QString("First"));
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            // An empty answer cancels Save as, so newRoutingSlot returns false.
            FileDialogAnswerer files({QString()});
            QVERIFY(!w.newRoutingSlot());
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }

        // Export writes the table as it stands and changes nothing else.
        // A folder of its own: suites of other checkouts may run at once.
        QTemporaryDir outsideDir;
        QVERIFY(outsideDir.isValid());
        const QString exported = outsideDir.filePath("orbik-export-test");
        {
            FileDialogAnswerer files({exported});
            w.exportRoutings();
            QCOMPARE(files.titles(), QStringList{"Export routing as"});
        }
        QCOMPARE(
            QSettings(exported + ".tarsel", QSettings::IniFormat).value("Devices/3/row").toInt(),
            3);
        // The exported file is removed by hand, because it lies outside the routings folder that
        // init empties.
        QFile::remove(exported + ".tarsel");
        QVERIFY(w.routingModified);
        QCOMPARE(w.currentRoutingName, QString("First"));

        // Rename keeps the file's content under the new name.
        {
            FileDialogAnswerer files({folder() + "/Second"});
            w.editRoutingSlot();
        }
        // The rename moves the file and does not save. Second.tarsel holds the bytes stored before
        // the later change.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"Second.tarsel"});
        QCOMPARE(fileBytes(folder() + "/Second.tarsel"), stored);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Second"));
    }

    // A save that fails at any step, from the SAVE command or from the
    // recall's save prompt: the routing keeps its bytes, no scratch file is
    // left, the user is told, nothing is recalled and the table stays
    // modified; the same save goes through once the step works again.
    void saveFailsAtEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("fromRecall");
        // One row for each step a save can fail at, each tried from SAVE and from the save offered
        // when a modified table is recalled over.
        const QVector<QPair<const char *, RoutingSaveStep>> steps{
            {"scratch", RoutingSaveStep::Scratch},
            {"settings write", RoutingSaveStep::Settings},
            {"short write", RoutingSaveStep::Write},
            {"replace", RoutingSaveStep::Replace}};
        for (const auto &step : steps) {
            QTest::addRow("%s, SAVE", step.first) << int(step.second) << false;
            QTest::addRow("%s, recall's SAVE", step.first) << int(step.second) << true;
        }
    }

    void saveFailsAtEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, fromRecall);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // Other is written while the table is still empty, so it exists for the recall rows.
        QVERIFY(w.writeRoutingsToFile("Other", false));
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Kept", false));
        const QString kept = folder() + "/Kept.tarsel";
        const QByteArray bytes = fileBytes(kept);
        place(grid, 2, 3, 0);
        QVERIFY(w.routingModified);
        const Snapshot table = snapshot(grid);

        // Fault installs a hook that fails the chosen step and removes the hook in its destructor.
        // The retry below, and later tests, then save normally even when a check returns early.
        struct Fault
        {
            explicit Fault(RoutingSaveStep failing)
            {
                setRoutingSaveFault([failing](RoutingSaveStep s) { return s == failing; });
            }
            ~Fault() { setRoutingSaveFault({}); }
        };
        {
            const Fault fault{RoutingSaveStep(step)};
            // The first YES agrees to save, at either the overwrite or the routing-changed prompt;
            // the second dismisses the error.
            PromptAnswerer answerer({PromptAnswerer::ClickYes, PromptAnswerer::ClickYes});
            if (fromRecall)
                w.loadRoutingFromName("Other");
            else
                w.saveRoutingSlot();
            QCOMPARE(answerer.titles(), (QStringList{fromRecall ? "ROUTING CHANGED WARNING"
                                                                : "OVERWRITE EXISTING ROUTINGS",
                                                     "SAVE ROUTING ERROR"}));
            QVERIFY2(answerer.texts().at(1).contains(QDir::toNativeSeparators(kept)),
                     qPrintable(answerer.texts().at(1)));
            QCOMPARE(answerer.unexpected(), 0);
        }
        QCOMPARE(fileBytes(kept), bytes);
        // No scratch file, hidden or not, is left beside the routings.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Kept.tarsel", "Other.tarsel"}));
        QVERIFY(w.routingModified);
        // The undo stack is not marked clean, because the failed save stored nothing.
        QVERIFY(!w.undoStack()->isClean());
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Kept"));
        QVERIFY(snapshot(grid) == table);

        {
            // With the fault removed the same save succeeds: Devices/3 is device index 2, now in
            // row 3.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.saveRoutingSlot();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
        }
        QCOMPARE(QSettings(kept, QSettings::IniFormat).value("Devices/3/row").toInt(), 3);
        QVERIFY(!w.routingModified);
    }

    void recallWhileModified()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // Written while the table is empty, so recalling it later sets device 0's row back to -1.
        QVERIFY(w.writeRoutingsToFile("Empty one", false));
        place(grid, 0, 1, 0);
        // With no current name or path there is no routing to save into, so YES at the warning
        // leads to Save as.
        w.currentRoutingName.clear();
        w.currentRoutingPath.clear();
        {
            // SAVE without a routing, Save as cancelled: nothing is loaded.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({QString()});
            w.loadRoutingFromName("Empty one");
            QCOMPARE(answerer.titles(), QStringList{"ROUTING CHANGED WARNING"});
        }
        QCOMPARE(grid.device(0)->row(), 1);
        QVERIFY(w.routingModified);
        {
            // Escape at the warning cancels the recall.
            PromptAnswerer answerer({PromptAnswerer::PressEscape});
            w.loadRoutingFromName("Empty one");
        }
        QCOMPARE(grid.device(0)->row(), 1);
        {
            // NO discards the changes and the recall goes ahead.
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.loadRoutingFromName("Empty one");
        }
        QCOMPARE(grid.device(0)->row(), -1);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Empty one"));
    }

    // Other hardware labelling warns; silenced, it loads at once.
    void storedRoutingWarning()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Labels", false));
        // Renaming a device in the file makes it differ from the window's labels, and
        // compareRoutingsFromFile reports that as false.
        QSettings(folder() + "/Labels.tarsel", QSettings::IniFormat)
            .setValue("Devices/1/name", "Old Comp");
        QVERIFY(!w.compareRoutingsFromFile("Labels"));
        w.resetRoutingsTableAndUndoStack();
        {
            // NO at the warning leaves the table empty.
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            w.loadRoutingFromName("Labels");
            QCOMPARE(answerer.titles(), QStringList{"STORED ROUTING WARNING"});
        }
        QCOMPARE(grid.device(0)->row(), -1);
        // Storing Qt::Checked under Globals/storedWarning silences the warning. The next check
        // sums titles and unexpected prompts to zero, proving that nothing at all was shown.
        w.getSettings()->setValue("Globals/storedWarning", int(Qt::Checked));
        {
            PromptAnswerer answerer({});
            w.loadRoutingFromName("Labels");
            QCOMPARE(answerer.titles().size() + answerer.unexpected(), 0);
        }
        QCOMPARE(grid.device(0)->row(), 1);
    }

    // The placeholder row follows a change of language; a routing that
    // happens to be named like it keeps its name.
    void emptyRowIsRetranslated()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        MyListWidget *list = grid.ui->topMenuList;
        // With no routing files the list holds only the placeholder row.
        w.updateRoutingsList();
        EmptyInFrench french;
        // Installing a translator posts a language change, and the list must update on its own;
        // hence the waited compare.
        QCoreApplication::installTranslator(&french);
        auto english = qScopeGuard([&french] { QCoreApplication::removeTranslator(&french); });
        QTRY_COMPARE_WITH_TIMEOUT(listTexts(list), QStringList{"VIDE"}, waitMs(5000));
        // Rebuilding the list afterwards keeps the translated placeholder.
        w.populateRoutingsTopMenuList();
        QCOMPARE(listTexts(list), QStringList{"VIDE"});

        // A routing literally named EMPTY must keep its name through a language change.
        writeFile(folder() + "/EMPTY.tarsel", "numRows=10\n");
        w.updateRoutingsList();
        // The settings button's text is overwritten. Its return to SETTINGS shows that the next
        // language change has been handled.
        grid.ui->settignsBtn->setText("X");
        // Removing and reinstalling the translator triggers another language change.
        QCoreApplication::removeTranslator(&french);
        QCoreApplication::installTranslator(&french);
        QTRY_COMPARE_WITH_TIMEOUT(grid.ui->settignsBtn->text(), QString("SETTINGS"), waitMs(5000));
        QCOMPARE(listTexts(list), QStringList{"EMPTY"});
        QVERIFY(QFile::remove(folder() + "/EMPTY.tarsel"));
        // The guard is dismissed because the translator is removed by hand on the next line.
        english.dismiss();
        QCoreApplication::removeTranslator(&french);
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), QStringList{"EMPTY"});
    }

    void routingsList()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        MyListWidget *list = grid.ui->topMenuList;
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), QStringList{"EMPTY"});
        // Loading the placeholder row recalls nothing, and the name button stays DEFAULT.
        w.loadRouting(list->item(0)); // nothing to recall
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("DEFAULT"));

        for (const char *name : {"Abba", "Cab", "Zed"})
            writeFile(folder() + "/" + name + ".tarsel", "numRows=10\n");
        // An upper-case extension is not listed, as the expected list shows.
        writeFile(folder() + "/upper.TARSEL", "numRows=10\n");
        QSettings *store = w.getSettings();
        // The stored order lists Zed, a missing Gone, then Abba. The list keeps the names that
        // exist in that order, drops Gone, then adds Cab.
        store->beginWriteArray("SaveFiles");
        const QStringList stored{"Zed", "Gone", "Abba"};
        for (int i = 0; i < stored.size(); ++i) {
            store->setArrayIndex(i);
            store->setValue("FileName", stored.at(i));
        }
        store->endArray();
        store->setValue("Globals/DefaultRouting", "Zed");
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), (QStringList{"Zed", "Abba", "Cab"}));
        // Only the default routing, Zed in row 0, carries an icon.
        QVERIFY(!list->item(0)->icon().isNull());
        QVERIFY(list->item(1)->icon().isNull());

        // The search hides rows that do not contain the text, regardless of case. Zed is hidden,
        // while Abba and Cab both contain "ab".
        grid.ui->topMenuSearchField->setText("ab");
        QCOMPARE(list->item(0)->isHidden(), true);
        QCOMPARE(list->item(1)->isHidden(), false);
        QCOMPARE(list->item(2)->isHidden(), false);
        // A rebuild clears the search field and shows every row again.
        w.updateRoutingsList();
        QVERIFY(grid.ui->topMenuSearchField->text().isEmpty());
        QCOMPARE(list->item(0)->isHidden(), false);

        // Edit mode: a click on the default's radio clears it, one on
        // another routing makes that the default; nothing piles up.
        for (int pass = 0; pass < 3; ++pass) {
            w.toggleRoutingsEditMode();
            QCOMPARE(grid.ui->topMenuEditButton->text(), QString("DONE"));
            QVERIFY(list->itemWidget(list->item(0)));
            w.onRoutingsPopupEnterHit(); // popup hidden: stays
            w.toggleRoutingsEditMode();
            QCOMPARE(grid.ui->topMenuEditButton->text(), QString("EDIT"));
        }
        QCOMPARE(w.findChildren<QButtonGroup *>().size(), 0);
        w.toggleRoutingsEditMode();
        auto radio = [&](int row) {
            return list->itemWidget(list->item(row))->findChild<QRadioButton *>();
        };
        QVERIFY(radio(0)->isChecked());
        // Clicking the already checked radio of the default clears the default altogether.
        QTest::mouseClick(radio(0), Qt::LeftButton);
        QVERIFY(!radio(0)->isChecked());
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString());
        QTest::mouseClick(radio(2), Qt::LeftButton);
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString("Cab"));
        QTest::qWait(20);
        QTest::mouseClick(radio(1), Qt::LeftButton);
        QCOMPARE(store->value("Globals/DefaultRouting").toString(), QString("Abba"));
        QVERIFY(!radio(2)->isChecked());
        // Reordered, then stored by DONE.
        list->insertItem(0, list->takeItem(2));
        w.toggleRoutingsEditMode();
        // Leaving edit mode keeps the dragged order, and the icon stays with Abba, now in row 2.
        QCOMPARE(listTexts(list), (QStringList{"Cab", "Zed", "Abba"}));
        QVERIFY(!list->item(2)->icon().isNull());
        QVERIFY(list->item(1)->icon().isNull());
        w.updateRoutingsList();
        // The rebuild reads back the order DONE stored.
        QCOMPARE(listTexts(list), (QStringList{"Cab", "Zed", "Abba"}));
        w.populateRoutingsTopMenuList();
        // populateRoutingsTopMenuList lists by name, here without regard to the stored order.
        QCOMPARE(listTexts(list), (QStringList{"Abba", "Cab", "Zed"}));
    }

    // Return in the routings popup, open in the edit mode, leaves the mode:
    // the list keeps the order the user dragged, but the store keeps the
    // order stored before, which the next rebuild shows again.
    void returnInThePopupLeavesTheEditMode()
    {
        for (const char *name : {"Abba", "Cab", "Zed"})
            writeFile(folder() + "/" + name + ".tarsel", "numRows=10\n");
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // The window is shown so its popup can become visible.
        w.show();
        MyListWidget *list = grid.ui->topMenuList;
        QSettings *store = w.getSettings();
        store->beginWriteArray("SaveFiles");
        const QStringList stored{"Zed", "Abba", "Cab"};
        for (int i = 0; i < stored.size(); ++i) {
            store->setArrayIndex(i);
            store->setValue("FileName", stored.at(i));
        }
        store->endArray();
        grid.ui->dropDownListBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(grid.ui->_topMenuPopup->isVisible(), waitMs(5000));
        QCOMPARE(listTexts(list), stored);

        grid.ui->topMenuEditButton->click();
        QCOMPARE(grid.ui->topMenuEditButton->text(), QString("DONE"));
        // Row 2 is moved to the top, as a drag would move it.
        list->insertItem(0, list->takeItem(2));
        // Return goes to the popup, which stays open afterwards.
        QTest::keyClick(grid.ui->_topMenuPopup, Qt::Key_Return);
        QCOMPARE(grid.ui->topMenuEditButton->text(), QString("EDIT"));
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(!list->itemWidget(list->item(row)));
        QCOMPARE(listTexts(list), (QStringList{"Cab", "Zed", "Abba"}));
        QVERIFY(grid.ui->_topMenuPopup->isVisible());
        // QSettings arrays keep their entries from index 1, with the count under size.
        QCOMPARE(store->value("SaveFiles/size").toInt(), 3);
        for (int i = 0; i < stored.size(); ++i)
            QCOMPARE(store->value(QString("SaveFiles/%1/FileName").arg(i + 1)).toString(),
                     stored.at(i));
        w.updateRoutingsList();
        QCOMPARE(listTexts(list), stored);
    }

    // The stored order as the window reads it at start and after every
    // save: the size claimed costs no more than the routings a folder can
    // hold, and the entries present keep their places.
    void storedOrderSize_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("entries"); // "index:name", indexes from 1
        QTest::addColumn<QStringList>("shown");
        // A size matching its two entries gives the stored order first, then the rest by name.
        QTest::newRow("as saved") << "2" << QStringList{"1:Zed", "2:Cab"}
                                  << QStringList{"Zed", "Cab", "Abba", "Dub"};
        // A negative size counts as no stored order, so everything is listed by name.
        QTest::newRow("negative") << "-1" << QStringList{"1:Zed"}
                                  << QStringList{"Abba", "Cab", "Dub", "Zed"};
        // Even the largest int, with only two entries present, keeps them in order; the guard
        // shows the read does not walk every index.
        QTest::newRow("largest int, two entries") << "2147483647" << QStringList{"1:Zed", "2:Cab"}
                                                  << QStringList{"Zed", "Cab", "Abba", "Dub"};
        // Far past any routings folder (and seconds of reading without a
        // limit): such an entry is damage, not order.
        QTest::newRow("entry five million") << "5000000" << QStringList{"1:Zed", "5000000:Cab"}
                                            << QStringList{"Zed", "Abba", "Cab", "Dub"};
    }
    void storedOrderSize()
    {
        QFETCH(QString, size);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, shown);
        for (const char *name : {"Abba", "Cab", "Dub", "Zed"})
            writeFile(folder() + "/" + name + ".tarsel", "numRows=10\n");
        {
            // The store is written directly, under the program's names, before any window reads
            // it.
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tarsel Audio",
                            "TarselOrbik");
            // size is written as a string, the form a damaged store could hold.
            store.setValue("SaveFiles/size", size);
            for (const QString &entry : entries)
                store.setValue("SaveFiles/" + entry.section(':', 0, 0) + "/FileName",
                               entry.section(':', 1));
        }

        // The guard is built before the window, whose constructor reads the stored order; a read
        // that hangs aborts the run after 30 s.
        HangGuard guard("reading the stored order", 30);
        GridWindow grid({32});
        QCOMPARE(listTexts(grid.ui->topMenuList), shown);
        // The save reads the order again. The new Dub becomes current, yet the list order still
        // matches shown.
        QVERIFY(grid.window.writeRoutingsToFile("Dub", false));
        QCOMPARE(listTexts(grid.ui->topMenuList), shown);
        QCOMPARE(grid.ui->topMenuList->currentItem()->text(), QString("Dub"));
    }

    void import()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        QVERIFY(w.writeRoutingsToFile("Stored", false));
        const QByteArray stored = fileBytes(folder() + "/Stored.tarsel");
        QTemporaryDir outsideDir;
        QVERIFY(outsideDir.isValid());
        const QString outside = outsideDir.filePath("Stored.tarsel");
        // A different file with the same base name as the stored routing, so importing it collides
        // with Stored.
        writeFile(outside, "numRows=12\n");
        {
            // NO at the overwrite leaves the stored routing's bytes.
            PromptAnswerer answerer({PromptAnswerer::ClickNo});
            FileDialogAnswerer files({outside});
            w.importRoutings();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTING"});
            QCOMPARE(files.titles(), QStringList{"Import routing"});
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), stored);
        {
            // Onto itself: the routing stays.
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({folder() + "/Stored.tarsel"});
            w.importRoutings();
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), stored);
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({outside});
            w.importRoutings();
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), QByteArray("numRows=12\n"));
        {
            // Too big for a routing: refused before the overwrite is offered.
            QFile big(outside);
            // 64 × 1024 × 1024 + 1 = 67,108,865 bytes, one byte over the limit. Only the size
            // error appears, before any overwrite question.
            QVERIFY(big.resize(64 * 1024 * 1024 + 1));
            PromptAnswerer answerer({PromptAnswerer::PressEscape});
            FileDialogAnswerer files({outside});
            w.importRoutings();
            QCOMPARE(answerer.titles(), QStringList{"IMPORT ROUTING ERROR"});
        }
        QCOMPARE(fileBytes(folder() + "/Stored.tarsel"), QByteArray("numRows=12\n"));
        QFile::remove(outside);

        w.updateRoutingsList();
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            w.exportRoutings();
            QCOMPARE(answerer.titles(), QStringList{"EXPORT ROUTING ERROR"});
        }
    }

    void quickStrips()
    {
        GridWindow grid({32});
        MainWindow &w = grid.window;
        place(grid, 0, 1, 0);
        QVERIFY(w.writeRoutingsToFile("Strip", false));
        w.resetRoutingsTableAndUndoStack();
        w.updateRoutingsList();
        // With nothing stored for the strips, button 1 reads UNASSIGNED and clicking it recalls
        // nothing.
        w.loadQuickStrip();
        QCOMPARE(grid.ui->quickStripButton1->text(), QString("UNASSIGNED"));
        QTest::mouseClick(grid.ui->quickStripButton1, Qt::LeftButton);
        QCOMPARE(grid.device(0)->row(), -1);
        w.getSettings()->setValue("quick strip/2", "Strip");
        w.loadQuickStrip();
        // An assigned strip carries #b4b4b4 in its style sheet, the colour the language test below
        // treats as not dim.
        QVERIFY(grid.ui->quickStripButton2->styleSheet().contains("#b4b4b4"));
        QTest::mouseClick(grid.ui->quickStripButton2, Qt::LeftButton);
        QCOMPARE(grid.device(0)->row(), 1);
        QCOMPARE(grid.ui->dropDownListBtn->text(), QString("Strip"));
    }

    // A strip saved unassigned under another language looks unassigned in
    // this one: dim, reading "UNASSIGNED" as this language writes it, also
    // right after the language changes. The store keeps what was saved.
    void quickStripsUnassignedInEveryLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("dim");
        // A stored text in either language counts as unassigned, while a routing name is shown as
        // it is and not dim.
        QTest::newRow("English store, French window")
            << "UNASSIGNED" << true << "NON ASSIGNÉ" << true;
        QTest::newRow("French store, English window")
            << "NON ASSIGNÉ" << false << "UNASSIGNED" << true;
        QTest::newRow("French store, French window")
            << "NON ASSIGNÉ" << true << "NON ASSIGNÉ" << true;
        QTest::newRow("routing, French window") << "Strip" << true << "Strip" << false;
    }
    void quickStripsUnassignedInEveryLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(bool, french);
        QFETCH(QString, shown);
        QFETCH(bool, dim);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        // Two strips hold the same value, so both buttons are seen to follow the language change.
        w.getSettings()->setValue("quick strip/2", stored);
        w.getSettings()->setValue("quick strip/3", stored);
        w.loadQuickStrip();
        QTranslator translator;
        if (french) {
            // The program's French catalogue from its resources, not Qt's folder.
            QVERIFY(translator.load(":/orbik_fr.qm"));
            QCoreApplication::installTranslator(&translator);
        }
        for (QPushButton *button : {grid.ui->quickStripButton2, grid.ui->quickStripButton3}) {
            // Waited for, because the buttons change only once the posted language change is
            // handled.
            QTRY_COMPARE_WITH_TIMEOUT(button->text(), shown, waitMs(5000));
            QCOMPARE(button->styleSheet().contains("color: #4a4a4a;"), dim);
            QCOMPARE(button->styleSheet().contains("color: #b4b4b4;"), !dim);
        }
        // The store keeps the value as it was saved, not rewritten in the window's language.
        QCOMPARE(w.getSettings()->value("quick strip/2").toString(), stored);
    }

    // EDIT from a quick strip's context menu: the menu opens where the
    // button was clicked, EDIT opens the quick strip setup, and what it
    // saves shows on the buttons.
    void quickStripEditMenu_data()
    {
        QTest::addColumn<int>("strip");
        QTest::newRow("strip 1") << 1;
        QTest::newRow("strip 2") << 2;
        QTest::newRow("strip 3") << 3;
    }
    void quickStripEditMenu()
    {
        QFETCH(int, strip);
        GridWindow grid({32});
        MainWindow &w = grid.window;
        w.show();
        QVERIFY(w.writeRoutingsToFile("Strip", false));
        const QList<QPushButton *> buttons{grid.ui->quickStripButton1, grid.ui->quickStripButton2,
                                           grid.ui->quickStripButton3};
        QPushButton *button = buttons.at(strip - 1);
        // The signal is emitted at (7, 3) in the button's coordinates, and the menu must open at
        // that point mapped to the screen.
        emit button->customContextMenuRequested(QPoint(7, 3));
        EditMenu *menu = nullptr;
        // The visible EditMenu is taken, since the window may hold hidden ones.
        for (EditMenu *candidate : w.findChildren<EditMenu *>()) {
            if (candidate->isVisible())
                menu = candidate;
        }
        QVERIFY(menu);
        QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(7, 3)));
        QList<QPushButton *> entries = menu->findChildren<QPushButton *>();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->text(), QString("EDIT"));

        // The setup assigns "Strip" to this button and is saved.
        bool ran = false;
        // The EDIT click below returns only once the modal setup closes. This 10 ms timer, running
        // inside the setup's event loop, is what finds and drives it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Polling goes on until the modal widget is the setup holding this strip's slot
            // button.
            if (!setup || !setup->findChild<QPushButton *>(QString("slotButton%1").arg(strip)))
                return;
            poll.stop();
            ran = true;
            // The arrow opens this slot's list of routings. Strip is clicked if it is listed
            // exactly once, then the setup is saved.
            setup->findChild<QPushButton *>(QString("slotButton%1").arg(strip))
                ->findChild<QPushButton *>("arrow")
                ->click();
            QListWidget *slotList = setup->findChild<QDialog *>(QString("slotList%1").arg(strip))
                                        ->findChild<QListWidget *>();
            const QList<QListWidgetItem *> found = slotList->findItems("Strip", Qt::MatchExactly);
            if (found.size() == 1)
                QTest::mouseClick(slotList->viewport(), Qt::LeftButton, {},
                                  slotList->visualItemRect(found.first()).center());
            setup->findChild<QPushButton *>("saveButton")->click();
        });
        poll.start(10);
        entries.first()->click();
        // ran shows the hook actually found the setup, rather than the click returning with
        // nothing shown.
        QVERIFY(ran);
        for (int k = 1; k <= 3; ++k) {
            const QString expected = k == strip ? "Strip" : "UNASSIGNED";
            QCOMPARE(buttons.at(k - 1)->text(), expected);
            // Read with UNASSIGNED as the default, so a key that was never set counts as
            // unassigned.
            QCOMPARE(QSettings().value(QString("quick strip/%1").arg(k), "UNASSIGNED").toString(),
                     expected);
        }
    }

    // The default routing is recalled by the window's constructor.
    void defaultRoutingAtStartUp()
    {
        {
            // This window writes Start, makes it the default and records unit 1 as 32 I/O. It is
            // destroyed before a fresh MainWindow is built from the store.
            GridWindow grid({32});
            place(grid, 0, 1, 0);
            place(grid, 2, 3, 0);
            QVERIFY(grid.window.writeRoutingsToFile("Start", false));
            grid.window.getSettings()->setValue("Globals/DefaultRouting", "Start");
            grid.window.getSettings()->setValue("Units/1/numIO", 32);
        }
        MainWindow window;
        QCOMPARE(window.getUI()->dropDownListBtn->text(), QString("Start"));
        QCOMPARE(window.getDeviceList()->at(2)->row(), 3);
        // The two devices placed in column 0 give one route, held as {2: 1}.
        QCOMPARE(window.getRouting()->routeMaps().at(0), (QMap<int, int>{{2, 1}}));
        QVERIFY(!window.routingModified);
    }

    // After CLEAR ALL PATHS the table is the unnamed one the name button
    // shows: every command that saves asks for a name, and none of them
    // writes over, renames, exports or deletes the routing it came from.
    void clearedRoutingIsNotSavedOver_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("savedAs");
        // Closing asks whether to save; with Fresh given, the table is saved there.
        QTest::newRow("close, SAVE")
            << "close" << QStringList{"SAVE ACTIVATE ROUTING"} << QStringList{"Save as"} << true;
        // YES at the warning leads to Save as. The empty answer cancels it, so the recall stops
        // there.
        QTest::newRow("recall, SAVE") << "recall" << QStringList{"ROUTING CHANGED WARNING"}
                                      << QStringList{"Save as"} << false;
        QTest::newRow("SAVE button") << "save" << QStringList() << QStringList{"Save as"} << true;
        // With no current routing, EXPORT only reports an error, while EDIT and DELETE do nothing
        // at all.
        QTest::newRow("EXPORT") << "export" << QStringList{"EXPORT ROUTING ERROR"} << QStringList()
                                << false;
        QTest::newRow("EDIT") << "rename" << QStringList() << QStringList() << false;
        QTest::newRow("DELETE") << "delete" << QStringList() << QStringList() << false;
    }

    void clearedRoutingIsNotSavedOver()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, savedAs);
        // StartedWithGig reports its own failures through QTest, so the function returns as soon
        // as one is recorded.
        StartedWithGig started;
        started.startAndClearAll();
        if (!QTest::currentTestFailed())
            started.drop(4, 1, 2);
        if (QTest::currentTestFailed())
            return;
        MainWindow &w = *started.window;
        Ui_MainWindow *ui = w.getUI();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w.routingModified);

        // One YES for each prompt expected.
        QList<PromptAnswerer::Answer> answers;
        for (int i = 0; i < prompts.size(); ++i)
            answers << PromptAnswerer::ClickYes;
        PromptAnswerer answerer(answers);
        const QString fresh = folder() + "/Fresh";
        // Save as cancelled inside a recall: the recall stops there.
        FileDialogAnswerer files(dialogs.isEmpty() ? QStringList()
                                                   : QStringList{savedAs ? fresh : QString()});
        if (command == "close")
            QVERIFY(w.close());
        else if (command == "recall")
            w.loadRoutingFromName("Other");
        else if (command == "save")
            ui->saveBtn->click();
        else if (command == "export")
            ui->exportButton->click();
        else if (command == "rename")
            ui->editBtn->click();
        else
            ui->deleteBtn->click();
        // Gig's bytes, taken before the clear, must be unchanged whatever the command.
        QVERIFY2(fileBytes(folder() + "/Gig.tarsel") == started.gigBytes, "Gig was written over");
        QCOMPARE(answerer.titles(), prompts);
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(files.titles(), dialogs);
        QCOMPARE(files.unexpected(), 0);
        QCOMPARE(w.getDeviceList()->at(4)->row(), 1);
        // A command that saved nothing leaves no Fresh file, and the table stays unnamed and
        // modified.
        if (!savedAs) {
            QVERIFY(!QFileInfo::exists(fresh + ".tarsel"));
            QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
            QVERIFY(w.routingModified);
            return;
        }
        // The new file holds the one-device table and is the current routing.
        QSettings saved(fresh + ".tarsel", QSettings::IniFormat);
        QCOMPARE(saved.value("Devices/5/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/5/col").toInt(), 2);
        // Devices 0 and 2 were cleared, so they stay at row -1 in the new file.
        QCOMPARE(saved.value("Devices/1/row").toInt(), -1);
        QCOMPARE(saved.value("Devices/3/row").toInt(), -1);
        QCOMPARE(w.currentRoutingName, QString("Fresh"));
        QVERIFY(!w.routingModified);
    }

    // Undoing CLEAR ALL PATHS brings the table and its routing back
    // together, redoing takes both away again; saved after the undo, the
    // table goes to that routing's file.
    void undoneClearAllBelongsToItsRouting()
    {
        StartedWithGig started;
        started.startAndClearAll();
        if (QTest::currentTestFailed())
            return;
        MainWindow &w = *started.window;
        Ui_MainWindow *ui = w.getUI();
        const QString gig = folder() + "/Gig.tarsel";
        QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(w.currentRoutingName, QString());

        // Undo restores the routing's name and path together with the table; redo drops both
        // again.
        w.undoStack()->undo();
        QCOMPARE(ui->dropDownListBtn->text(), QString("Gig"));
        QCOMPARE(w.currentRoutingName, QString("Gig"));
        QCOMPARE(QFileInfo(w.currentRoutingPath), QFileInfo(gig));
        QCOMPARE(w.getDeviceList()->at(2)->row(), 3);
        w.undoStack()->redo();
        QCOMPARE(ui->dropDownListBtn->text(), QString("DEFAULT"));
        QCOMPARE(w.currentRoutingName, QString());
        QCOMPARE(w.getDeviceList()->at(2)->row(), -1);
        {
            // Unnamed after the redo, SAVE goes to Save as. That is cancelled, and Gig is left
            // untouched.
            FileDialogAnswerer files({QString()});
            ui->saveBtn->click();
            QCOMPARE(files.titles(), QStringList{"Save as"});
        }
        QCOMPARE(fileBytes(gig), started.gigBytes);

        // Undoing again makes Gig current. The change that follows makes SAVE ask to overwrite Gig
        // directly, with no file dialog.
        w.undoStack()->undo();
        QCOMPARE(w.currentRoutingName, QString("Gig"));
        started.drop(4, 1, 2);
        if (QTest::currentTestFailed())
            return;
        {
            PromptAnswerer answerer({PromptAnswerer::ClickYes});
            FileDialogAnswerer files({});
            ui->saveBtn->click();
            QCOMPARE(answerer.titles(), QStringList{"OVERWRITE EXISTING ROUTINGS"});
            QCOMPARE(files.titles(), QStringList());
        }
        QSettings saved(gig, QSettings::IniFormat);
        // Gig now holds both its earlier devices and the new one at row 1, column 2.
        QCOMPARE(saved.value("Devices/1/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/3/row").toInt(), 3);
        QCOMPARE(saved.value("Devices/5/row").toInt(), 1);
        QCOMPARE(saved.value("Devices/5/col").toInt(), 2);
        QVERIFY(!w.routingModified);
    }
};

QTEST_MAIN(TestRoutingCommands)
#include "tst_routingcommands.moc"

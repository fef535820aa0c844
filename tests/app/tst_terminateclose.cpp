#include <QtTest>

#include "app/mainwindow.h"
#include "filedialoganswerer.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "kit/promptdialog.h"
#include "model/devicelist.h"
#include "model/movedevicecommand.h"
#include "promptanswerer.h"
#include "testwait.h"
#include "windowwithunit.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QSettings>
#include <QUndoStack>

#include <functional>

// SIGTERM (MainWindow::closeForTerminate) with prompts up, or opening after
// it: nobody may be there to answer them, except the close's own question
// about saving a modified routing.
namespace {

// Runs `action` once, from its own event loop, when the prompt captioned
// `title` is up.
void whenPromptUp(QObject *context, const QString &title, std::function<void()> action)
{
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, context, [timer, title, action] {
        auto *prompt = PromptAnswerer::activePrompt();
        const auto *caption =
            prompt ? prompt->findChild<QLabel *>(QStringLiteral("captionLabel")) : nullptr;
        if (!caption || caption->text() != title)
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

} // namespace

class TestTerminateClose : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        // A window closed inside exec() would leave a quit event behind for
        // the next test's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        SHOW_ANIMATIONS = true; // 1 ms fades
        IS_MASTER_48V_ON = true;
        QSettings().clear();
        qunsetenv("ORBIK_EXTRA_PORTS");
    }

    void cleanup()
    {
        // The program would end here; the next test's prompts ask again.
        PromptDialog::setAnsweringAsEscape(false);
    }

    // SIGTERM while a prompt opened from inside another one is up: both
    // close as Escape would, and the prompt the first one's caller opens
    // next is answered so at once, never shown. With a modified routing the
    // close's save prompt still asks; Escape there keeps the window open,
    // and prompts wait for the user again.
    void laterPromptsDoNotWait_data()
    {
        QTest::addColumn<int>("saveAnswer"); // -1: nothing to save
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing to save") << -1 << true;
        QTest::newRow("DON'T SAVE") << int(PromptAnswerer::ClickNo) << true;
        QTest::newRow("Escape at the save prompt") << int(PromptAnswerer::PressEscape) << false;
    }
    void laterPromptsDoNotWait()
    {
        QFETCH(int, saveAnswer);
        QFETCH(bool, closes);
        WindowWithUnit started;
        QVERIFY(started.showAndConnect("ST,28800"));
        SimUnit &unit = started.unit;
        MainWindow &window = started.window;
        if (saveAnswer >= 0)
            window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(4), 1, 0));
        unit.clearFrames();

        QList<int> results;
        bool laterShown = false;
        QScopedPointer<PromptAnswerer> saveAnswerer;
        QScopedPointer<PromptAnswerer> laterAnswerer;
        auto prompt = [&window](const QString &title) {
            return new PromptDialog(title, "NOTICE", "CLOSE", QString(), &window);
        };
        whenPromptUp(&window, "FIRST", [&] {
            QScopedPointer<PromptDialog> nested(prompt("NESTED"));
            whenPromptUp(&window, "NESTED", [&] {
                if (saveAnswer >= 0)
                    saveAnswerer.reset(new PromptAnswerer({PromptAnswerer::Answer(saveAnswer)}));
                window.closeForTerminate();
            });
            results << nested->exec();
        });
        // Inside the application's own loop, which clears an earlier quit.
        QTimer::singleShot(0, &window, [&] {
            {
                QScopedPointer<PromptDialog> first(prompt("FIRST"));
                results << first->exec();
            }
            if (!closes)
                laterAnswerer.reset(new PromptAnswerer({PromptAnswerer::ClickYes}));
            QScopedPointer<PromptDialog> later(prompt("LATER"));
            laterShown = later->isVisible();
            results << later->exec();
            QCoreApplication::quit();
        });
        QCOMPARE(QCoreApplication::exec(), 0);

        QCOMPARE(results, (QList<int>{1001, 1001, closes ? 1001 : 1}));
        QCOMPARE(laterShown, !closes);
        if (saveAnswerer) {
            QCOMPARE(saveAnswerer->titles(), QStringList{"SAVE ACTIVATE ROUTING"});
            QCOMPARE(saveAnswerer->unexpected(), 0);
        }
        if (laterAnswerer)
            QCOMPARE(laterAnswerer->titles(), QStringList{"LATER"});
        QCOMPARE(window.isVisible(), !closes);
        if (!closes)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
        QCOMPARE(unit.frameTexts().count("SL"), 1);
        QVERIFY(QSettings().contains("Globals/master48v"));
    }

    // SIGTERM with a modified routing: the close's save prompt asks as ever,
    // and a second signal while it is up neither dismisses it nor reads it
    // as DON'T SAVE. Only the user's answer ends the program.
    void terminateAsksToSaveAModifiedRouting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("DON'T SAVE") << int(PromptAnswerer::ClickNo) << true;
        QTest::newRow("Escape") << int(PromptAnswerer::PressEscape) << false;
        // The signal comes while the save-as dialog of that SAVE is up.
        QTest::newRow("SAVE, save as") << int(PromptAnswerer::ClickYes) << true;
    }
    void terminateAsksToSaveAModifiedRouting()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        const bool saves = answer == PromptAnswerer::ClickYes;
        const QString file = getStandardDirName(ROUTINGS.dir) + "/Signalled.tarsel";
        QFile::remove(file);
        WindowWithUnit started;
        QVERIFY(started.showAndConnect("ST,28800"));
        SimUnit &unit = started.unit;
        MainWindow &window = started.window;
        window.undoStack()->push(new MoveDeviceCommand(window.getDeviceList()->at(4), 1, 0));
        unit.clearFrames();

        // Ending the program quits every event loop: run inside one that
        // tells whether it was quit while the user was still answering.
        QEventLoop program;
        PromptAnswerer answerer({PromptAnswerer::Answer(answer)});
        bool stillAsking = false;
        answerer.setBeforeAnswer([&] {
            window.closeForTerminate(); // a second SIGTERM
            PromptDialog *prompt = PromptAnswerer::activePrompt();
            stillAsking = prompt && prompt->isVisible() && program.isRunning();
        });
        FileDialogAnswerer files(saves ? QStringList{file} : QStringList{});
        bool stillSaving = !saves;
        files.setBeforeAnswer([&] {
            window.closeForTerminate(); // a third
            auto *dialog = QApplication::activeModalWidget();
            stillSaving = dialog && dialog->isVisible() && program.isRunning();
        });
        // Inside the application's own loop, which clears an earlier quit.
        QTimer::singleShot(0, &window, [&] {
            QTimer::singleShot(0, &window, [&] {
                window.closeForTerminate();
                program.quit(); // kept open: the test ends the loop
            });
            program.exec();
            QCoreApplication::quit();
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(answerer.titles(), QStringList{"SAVE ACTIVATE ROUTING"});
        QCOMPARE(answerer.unexpected(), 0);
        QVERIFY(stillAsking);
        QCOMPARE(files.titles(), saves ? QStringList{"Save as"} : QStringList{});
        QVERIFY(stillSaving);
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(window.routingModified, !saves);
        // What the user chose to save is saved.
        QCOMPARE(QFileInfo(file).isFile(), saves);
        if (!closes) {
            // The units' only sleep is that of the close that follows.
            answerer.setBeforeAnswer(nullptr);
            answerer.enqueue(PromptAnswerer::ClickNo);
            QVERIFY(window.close());
        }
        QTRY_VERIFY_WITH_TIMEOUT(unit.frameTexts().contains("SL"), waitMs(5000));
        QCOMPARE(unit.frameTexts().count("SL"), 1);
    }
};

QTEST_MAIN(TestTerminateClose)
#include "tst_terminateclose.moc"

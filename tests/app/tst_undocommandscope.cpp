#include <QtTest>

#include <QUndoCommand>
#include <QUndoStack>

#include <memory>

#include "app/mainwindow.h"
#include "kit/globals.h"
#include "model/tableoperations.h"
#include "tableopsfixture.h"

namespace {

// A table edit whose redo and undo need one more rack space, as a move whose
// pass partner lands below the last rack space does.
class GrowingCommand : public QUndoCommand
{
public:
    explicit GrowingCommand(MainWindow *window) : window(window) {}

    void redo() override
    {
        MainWindow::UndoCommandScope scope;
        running = window->isUndoCommandRunning();
        window->onAddRow();
    }

    void undo() override
    {
        MainWindow::UndoCommandScope scope;
        window->onAddRow();
    }

    MainWindow *window;
    bool running = false;
};

} // namespace

class TestUndoCommandScope : public QObject
{
    Q_OBJECT
private slots:
    void scopesNestAndEnd()
    {
        MainWindow window;
        QVERIFY(!window.isUndoCommandRunning());
        {
            MainWindow::UndoCommandScope outer;
            {
                MainWindow::UndoCommandScope inner;
                QVERIFY(window.isUndoCommandRunning());
            }
            QVERIFY(window.isUndoCommandRunning());
        }
        QVERIFY(!window.isUndoCommandRunning());
    }

    void addRowInsideACommandPushesNothing()
    {
        MainWindow window;
        QUndoStack *stack = window.undoStack();
        auto *command = new GrowingCommand(&window);
        stack->push(command);
        QVERIFY(command->running);
        stack->undo();
        stack->redo();
        // The command is still the stack's only step, and the current one.
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->index(), 1);
        QCOMPARE(stack->command(0), command);
        QVERIFY(!window.isUndoCommandRunning());
    }

    // The window installs its own table operations; a fixture installed
    // before it keeps precedence, and the window's go with the window.
    void windowInstallsItsTableOperations()
    {
        {
            MainWindow window;
            TableOperations *operations = TableOperations::current();
            QVERIFY(operations);
            QCOMPARE(operations->undoStack(), window.undoStack());
            QCOMPARE(operations->table(), window.getTableWidget());
        }
        QCOMPARE(TableOperations::current(), nullptr);

        DevicesFixture devices;
        FixtureTableOperations fixture(devices);
        {
            MainWindow window;
            QCOMPARE(TableOperations::current(), &fixture);
        }
        QCOMPARE(TableOperations::current(), &fixture);
    }

    // The count lives with the commands, not with a window: a scope opened
    // before the window exists counts for it too, and ends without leaving
    // the window's count off balance.
    void withoutMainWindow()
    {
        QCOMPARE(pMainWindow, nullptr);
        std::unique_ptr<MainWindow> window;
        {
            MainWindow::UndoCommandScope scope;
            window.reset(new MainWindow);
            QVERIFY(window->isUndoCommandRunning());
        }
        QVERIFY(!window->isUndoCommandRunning());
        MainWindow::UndoCommandScope scope;
        QVERIFY(window->isUndoCommandRunning());
    }
};

QTEST_MAIN(TestUndoCommandScope)
#include "tst_undocommandscope.moc"

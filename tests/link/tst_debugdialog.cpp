/*
 * Checks a debug dialog: its form (object names, size, title and the log's 1000-block cap), that
 * closing only hides it, that a translator change retitles it, and that log lines appended from
 * worker threads leave its log empty. Each test builds its own dialog; the thread test publishes
 * it through the global dbgWnd and clears it before the dialog is destroyed.
 */
#include <QtTest>

#include "link/command.h"
#include "link/debugdialog.h"
#include "testwait.h"

#include <QPlainTextEdit>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

// Translates only the "Dialog" source in the DebugDialog context; any other lookup gets a null
// string, so the source text is used.
class FrenchTitle : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "DebugDialog") == 0 && qstrcmp(source, "Dialog") == 0)
            return QStringLiteral("Dialogue");
        return QString();
    }
    // Reports itself non-empty so that installing it counts as a translation change.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestDebugDialog : public QObject
{
    Q_OBJECT
private slots:
    void form()
    {
        DebugDialog dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("DebugDialog"));
        QCOMPARE(dialog.size(), QSize(408, 323));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QVERIFY(dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout")));
        auto *log = dialog.findChild<QPlainTextEdit *>(QStringLiteral("logTextEdit"));
        QVERIFY(log);
        QCOMPARE(log->maximumBlockCount(), 1000);
    }

    void closeOnlyHides()
    {
        QWidget parent;
        auto *dialog = new DebugDialog(&parent);
        QPointer<DebugDialog> guard(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // close() returns false because the close is refused; the guard then shows the dialog was
        // not deleted.
        QVERIFY(!dialog->close());
        QVERIFY(guard);
        QVERIFY(dialog->isHidden());
        dialog->show();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
    }

    void languageChangeRetitles()
    {
        DebugDialog dialog;
        FrenchTitle french;
        QCoreApplication::installTranslator(&french);
        // The LanguageChange reaches the dialog through the event loop, so the title is polled
        // rather than read once.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.windowTitle(), QStringLiteral("Dialogue"), waitMs(5000));
        QCoreApplication::removeTranslator(&french);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.windowTitle(), QStringLiteral("Dialog"), waitMs(5000));
    }

    // The command layer logs from communicator threads; the window keeps
    // nothing and touches no widget.
    void logLinesFromThreadsLeaveItEmpty()
    {
        DebugDialog dialog;
        // Published with release before the threads start, so their loadAcquire sees the dialog.
        dbgWnd.storeRelease(&dialog);
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i) {
                    CommandSR(i, t, true, QStringLiteral("ZO%1")).commandString();
                    dbgWnd.loadAcquire()->appendLog(QStringLiteral("line"));
                }
            });
        }
        // Swallows any message the threads produce; the previous handler is restored once all
        // threads are joined.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(10000));
            delete thread;
        }
        qInstallMessageHandler(previous);
        // Cleared before the dialog on the stack is destroyed.
        dbgWnd.storeRelease(nullptr);
        QVERIFY(dialog.findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
        // An empty text document still holds one block.
        QCOMPARE(dialog.findChild<QPlainTextEdit *>()->document()->blockCount(), 1);
    }
};

QTEST_MAIN(TestDebugDialog)
#include "tst_debugdialog.moc"

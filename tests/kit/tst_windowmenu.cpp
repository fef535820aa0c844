/*
 * Tests addWindowMenu, which builds a menu with the given title and actions in the given order,
 * parented to the window. Off macOS no menu strip is added to a frameless window, yet an action's
 * shortcut still fires from that window.
 */
#include <QtTest>

#include "kit/windowmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

class TestWindowMenu : public QObject
{
    Q_OBJECT
private slots:
    void actionsStayReachableWithoutAMenuStrip()
    {
        QMainWindow window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setCentralWidget(new QWidget);
        auto *preferences = new QAction("Preferences", &window);
        preferences->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Comma));
        auto *reset = new QAction("Reset Window Size", &window);

        QMenu *menu = addWindowMenu(&window, "File", {preferences, reset});
        QVERIFY(menu);
        QCOMPARE(menu->parent(), &window);
        QCOMPARE(menu->title(), QString("File"));
        // The actions keep the order in which they were passed.
        QCOMPARE(menu->actions(), (QList<QAction *>{preferences, reset}));
#ifndef Q_OS_MACOS
        // No strip is drawn inside the frameless window...
        QVERIFY(!window.menuWidget());
        // ...and the shortcut works from the window.
        window.resize(300, 200);
        window.show();
        // An action's shortcut fires by default only in its active window, so the test waits for
        // activation before the key click.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy triggered(preferences, &QAction::triggered);
        QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
#endif
    }
};

QTEST_MAIN(TestWindowMenu)
#include "tst_windowmenu.moc"

/*
 * Tests TopWidget, a strip that drags the top-level window it sits in, and the
 * allowMinimizeForFramelessWindow helper. Mouse events are built by hand and delivered
 * synchronously by sendMouse, so the window position is checked straight after each send without
 * waiting.
 */
#include <QtTest>

#include <QMouseEvent>

#include "kit/framelesswindow.h"
#include "kit/topwidget.h"

namespace {
// Presses and releases name the left button as the event's button, while moves name none; buttons
// carries what is held, so a move can be sent with or without the left button down.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
} // namespace

class TestTopWidget : public QObject
{
    Q_OBJECT
private slots:
    void dragMovesTheWindow_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("delta");
        // Grabbed near the left edge or in the middle, and moved by positive and by negative
        // steps: the window must follow the pointer by the same delta wherever it is grabbed.
        QTest::newRow("left end, right") << QPoint(2, 5) << QPoint(10, 0);
        QTest::newRow("middle, right") << QPoint(150, 10) << QPoint(10, 0);
        QTest::newRow("middle, up-left") << QPoint(150, 10) << QPoint(-7, -4);
    }
    void dragMovesTheWindow()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, delta);
        QWidget window;
        // The handle is two levels below the window, so what moves is the top-level window, not
        // the handle's direct parent.
        auto *central = new QWidget(&window);
        auto *handle = new TopWidget(central);
        window.resize(400, 300);
        central->resize(400, 300);
        handle->setGeometry(0, 0, 400, 30);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        QCOMPARE(handle->cursor().shape(), Qt::PointingHandCursor);

        sendMouse(handle, QEvent::MouseButtonPress, press, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, press + delta, Qt::LeftButton);
        QCOMPARE(window.pos(), start + delta);
        // Without a button held the pointer moves alone.
        sendMouse(handle, QEvent::MouseMove, press + 2 * delta, Qt::NoButton);
        QCOMPARE(window.pos(), start + delta);
    }

    void handleWithoutWindowIsHarmless()
    {
        // A handle that is never shown and has no parent: the press and the drag must pass without
        // a crash.
        TopWidget handle;
        handle.resize(100, 20);
        sendMouse(&handle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
        sendMouse(&handle, QEvent::MouseMove, QPoint(15, 5), Qt::LeftButton);
    }

    void styleSheetBackgroundIsDrawn()
    {
        TopWidget handle;
        // grab renders the widget without showing it, so the style sheet colour can be read from
        // the middle pixel.
        handle.setStyleSheet(QStringLiteral("background: #ff0000;"));
        handle.resize(50, 20);
        const QImage image = handle.grab().toImage();
        QCOMPARE(QColor(image.pixel(25, 10)), QColor(Qt::red));
    }

    void minimizeHelperLeavesTheWindowAlone()
    {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        const Qt::WindowFlags flags = window.windowFlags();
        // On a window that is already frameless the helper leaves the flags as they were, and the
        // null call below must pass.
        allowMinimizeForFramelessWindow(&window);
        QCOMPARE(window.windowFlags(), flags);
        allowMinimizeForFramelessWindow(nullptr);
    }
};

QTEST_MAIN(TestTopWidget)
#include "tst_topwidget.moc"

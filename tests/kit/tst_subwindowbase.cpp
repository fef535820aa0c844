/*
 * Tests subWindowBase, a frame that lays a title bar and a content area over a backdrop covering
 * its host. Each test builds a Framed host, may hand it content through setContent with a resize
 * hook and a rescale hook, then checks the geometry of the frame's public child widgets. Expected
 * sizes are multiples of font line heights, so the checks follow whatever the shared font table
 * holds. The process-wide scaleFactor is changed only under a ScaleGuard, so later tests see the
 * saved value.
 */
#include <QtTest>

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QPushButton>

#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/subwindowbase.h"

namespace {
// Returns the line height in pixels of entry font in the shared font table; title bar and close
// button sizes are checked as multiples of it.
int lineHeight(int font)
{
    return QFontMetrics(FontContainer::Instance()->fonts[font]).height();
}

// A frame in a host standing for the main window (sized before the frame
// lays itself out against it).
struct Framed
{
    QWidget host;
    // Created as a Qt child of host, so it is deleted with host and needs no delete of its own.
    subWindowBase *frame;

    explicit Framed(QSize hostSize)
    {
        host.resize(hostSize);
        frame = new subWindowBase(&host);
    }
    // Returns an unparented widget of the given size; setContent reparents it into contentArea
    // (checked in contentIsCentredAtEveryScale), which then owns it.
    static QWidget *content(QSize size)
    {
        auto *widget = new QWidget;
        widget->resize(size);
        return widget;
    }
    // Returns false if the window is not exposed in time, so callers can QVERIFY it before sending
    // resizes or clicks that need a mapped window.
    bool show()
    {
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

// Restores the process-wide scale after a test changed it.
struct ScaleGuard
{
    // Copied at construction, before the test writes scaleFactor; the destructor restores it even
    // when a failing QCOMPARE returns early from the test.
    float saved = scaleFactor;
    ~ScaleGuard() { scaleFactor = saved; }
};
} // namespace

class TestSubWindowBase : public QObject
{
    Q_OBJECT
private slots:
    void emptyFrameWrapsItsContentArea()
    {
        Framed f(QSize(1200, 800));
        subWindowBase &frame = *f.frame;
        // With no content set, content points at the frame's own contentArea.
        QCOMPARE(frame.content, frame.contentArea);
        QCOMPARE(frame.backdrop->geometry(), QRect(0, 0, 1200, 800));
        QCOMPARE(frame.titleBar->width(), frame.contentArea->width());
        // The panel is the title bar stacked on the content area: as wide as the content area and
        // as high as both together.
        QCOMPARE(frame.panel->size(),
                 QSize(frame.contentArea->width(),
                       frame.titleBar->height() + frame.contentArea->height()));
        // The do-nothing hooks are callable.
        frame.reScale();
        frame.resize(900, 700);
    }

    void contentIsCentredAtEveryScale_data()
    {
        QTest::addColumn<float>("scale");
        QTest::newRow("1.0") << 1.0f;
        QTest::newRow("1.3") << 1.3f;
        QTest::newRow("1.6") << 1.6f;
    }
    void contentIsCentredAtEveryScale()
    {
        QFETCH(float, scale);
        ScaleGuard guard;
        // Set before the frame is built, so construction and setContent both see the new scale.
        scaleFactor = scale;
        Framed f(QSize(1200, 800));
        subWindowBase &frame = *f.frame;
        QWidget *content = Framed::content(QSize(600, 400));
        int rescales = 0;
        // setContent runs the rescale hook once straight away; the resize hook does nothing here.
        frame.setContent(content, []() {}, [&]() { ++rescales; });
        QCOMPARE(rescales, 1);
        QCOMPARE(content->parentWidget(), frame.contentArea);
        QCOMPARE(frame.content, content);

        // The panel sits at ((1200-600)/2, (800-400)/2) = (300, 200): only the content size is
        // centred, so the title bar adds 3*fh18 below that point instead of shifting the panel up.
        const int fh18 = lineHeight(18);
        QCOMPARE(frame.titleBar->geometry(), QRect(0, 0, 600, 3 * fh18));
        QCOMPARE(frame.contentArea->geometry(), QRect(0, 3 * fh18, 600, 400));
        QCOMPARE(frame.panel->geometry(), QRect(300, 200, 600, 3 * fh18 + 400));
        // Both are truncated to int: a line height of 20 gives an inset of 15 and a side of 30.
        const int inset = int(0.75 * fh18);
        const int side = int(1.5 * fh18);
        QCOMPARE(frame.closeButton->geometry(), QRect(inset, inset, side, side));
        // The title bar takes its font from entry 17, while its height above was reckoned from
        // entry 18.
        QCOMPARE(frame.titleBar->font().pointSize(), FontContainer::Instance()->fonts[17].pointSize());
    }

    void titleIsCentredPlainText()
    {
        Framed f(QSize(1200, 800));
        subWindowBase &frame = *f.frame;
        // The tags are shown literally: the label is switched to plain text, and its width is
        // measured on the raw string.
        frame.titleLabel->setText(QStringLiteral("<b>VN</b> SETUP"));
        frame.setContent(Framed::content(QSize(500, 300)), []() {}, []() {});
        QCOMPARE(frame.titleLabel->textFormat(), Qt::PlainText);
        const QFontMetrics metrics(FontContainer::Instance()->fonts[17]);
        const int textWidth = metrics.horizontalAdvance(frame.titleLabel->text());
        // Centred on the 500-pixel-wide content, at 250 - textWidth/2, and vertically in the
        // middle of the title bar.
        QCOMPARE(frame.titleLabel->geometry(),
                 QRect(250 - textWidth / 2, frame.titleBar->height() / 2 - metrics.height() / 2,
                       textWidth, metrics.height()));
    }

    void resizeRecentresAndRunsTheHook()
    {
        Framed f(QSize(1200, 800));
        subWindowBase &frame = *f.frame;
        QWidget *content = Framed::content(QSize(600, 400));
        int resizes = 0;
        frame.setContent(content, [&]() { ++resizes; }, []() {});
        QVERIFY(f.show());
        // The move is undone: after the resize, the geometry check expects the frame at 0,0.
        frame.move(40, 40);
        frame.resize(1000, 700);
        QVERIFY(resizes >= 1);
        QCOMPARE(frame.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(frame.backdrop->geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(frame.titleBar->height(), 3 * lineHeight(17));
        // (1000-600)/2 = 200 and (700-400)/2 = 150.
        QCOMPARE(frame.panel->pos(), QPoint(200, 150));
        QVERIFY(content->isVisible());
    }

    void emptyHooksAreHarmless()
    {
        Framed f(QSize(800, 600));
        subWindowBase &frame = *f.frame;
        // Null hooks are accepted; the resize below must still re-centre: (700-200)/2 = 250 and
        // (500-100)/2 = 200.
        frame.setContent(Framed::content(QSize(200, 100)), nullptr, nullptr);
        frame.reScale();
        QVERIFY(f.show());
        frame.resize(700, 500);
        QCOMPARE(frame.panel->pos(), QPoint(250, 200));
    }

    void closeButtonEmitsClosedOnce()
    {
        Framed f(QSize(800, 600));
        subWindowBase &frame = *f.frame;
        QVERIFY(f.show());
        // Each click emits closed once more, and the frame stays visible: the button itself does
        // not hide it.
        QSignalSpy spy(&frame, &subWindowBase::closed);
        QTest::mouseClick(frame.closeButton, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QTest::mouseClick(frame.closeButton, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QVERIFY(frame.isVisible());
    }

    void maxContentSizeLeavesRoomForTheTitle()
    {
        // With no parent and never shown, the frame measures itself against the primary screen.
        // Example: an available area of 1920x1080 and a 60-pixel title bar give a margin of 150
        // and a size of 1770x930.
        subWindowBase frame(nullptr);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const double margin = 2.5 * frame.titleBar->height();
        QCOMPARE(frame.maxContentSize(),
                 QSize(int(available.width() - margin), int(available.height() - margin)));
    }
};

QTEST_MAIN(TestSubWindowBase)
#include "tst_subwindowbase.moc"

/*
 * Tests CustomDial, a QDial that paints a given picture turned by its value. A red mark at the top
 * of a transparent picture makes the turn readable from a grab. The tests check the angle each
 * value gives, and that nothing at all is drawn without a usable picture or with a zero maximum.
 * They also check that a position change from either end of the range is refused when it would
 * jump to the far side, while other actions still reach the ends.
 */
#include <QtTest>

#include <QPainter>
#include <QtMath>

#include "kit/customdial.h"

namespace {
// A transparent square picture with a red mark at the top centre, so the
// mark's place in a grab tells the angle the dial drew it at.
QPixmap markedPicture(int side)
{
    // The transparent fill leaves every pixel outside the 10 by 20 px mark non-red, so red in a
    // grab comes from the mark.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(side / 2 - 5, 0, 10, 20, Qt::red);
    return pixmap;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool anyRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y)))
                return true;
    return false;
}
} // namespace

class TestCustomDial : public QObject
{
    Q_OBJECT
private slots:
    void pictureTurnsWithValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("angle");
        // Values 0 to 1800 map linearly onto -160 to 160 degrees: 450 gives -160 + 450 / 1800 ×
        // 320 = -80.
        QTest::newRow("minimum") << 0 << -160.0;
        QTest::newRow("quarter") << 450 << -80.0;
        QTest::newRow("middle") << 900 << 0.0;
        QTest::newRow("three quarters") << 1350 << 80.0;
        QTest::newRow("maximum") << 1800 << 160.0;
    }
    void pictureTurnsWithValue()
    {
        QFETCH(int, value);
        QFETCH(double, angle);
        QPixmap picture = markedPicture(100);
        CustomDial dial;
        dial.setRange(0, 1800);
        dial.setWrapping(false);
        dial.resize(100, 100);
        dial.setProperty("backgroundImage", QVariant::fromValue(&picture));
        // Setting the property stores the address of the test's own pixmap in the dial's
        // backgroundImage pointer.
        QCOMPARE(dial.backgroundImage, &picture);
        dial.setValue(value);

        const QImage image = dial.grab().toImage();
        // The mark's centre sits 40 px above the middle before turning;
        // painter angles turn clockwise on screen.
        const double rad = qDegreesToRadians(angle);
        // For -80 degrees: x = 50 + 40 × sin(-80°) ≈ 10.6, rounded to 11, and y = 50 − 40 ×
        // cos(-80°) ≈ 43.1, rounded to 43.
        const QPoint expected(qRound(50 + 40 * qSin(rad)), qRound(50 - 40 * qCos(rad)));
        QVERIFY2(isRed(image.pixel(expected)),
                 qPrintable(QStringLiteral("no mark at %1,%2").arg(expected.x()).arg(expected.y())));
        // And not where the unturned picture has it (unless that is the angle).
        if (qAbs(angle) > 30)
            QVERIFY(!isRed(image.pixel(50, 10)));
    }

    void drawsNothingWithoutPictureOrRange_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("nullPicture");
        QTest::addColumn<int>("maximum");
        QTest::newRow("no picture") << false << false << 1800;
        QTest::newRow("null picture") << true << true << 1800;
        QTest::newRow("zero maximum") << true << false << 0;
    }
    void drawsNothingWithoutPictureOrRange()
    {
        QFETCH(bool, withPicture);
        QFETCH(bool, nullPicture);
        QFETCH(int, maximum);
        QPixmap picture = nullPicture ? QPixmap() : markedPicture(60);
        CustomDial dial;
        dial.setRange(0, maximum);
        dial.resize(60, 60);
        if (withPicture)
            dial.backgroundImage = &picture;

        const QImage image = dial.grab().toImage();
        QVERIFY(!anyRed(image));
        // None of the ordinary dial is drawn either: the grab is one flat fill.
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), first);
    }

    void doesNotJumpAcrossTheGap_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<int>("expected");
        // From an end, a move of up to 100 is taken and anything further is held: from 1800, 1700
        // is accepted but 1699 is not; from 0, 100 is accepted but 101 is not.
        QTest::newRow("max to far low end") << 1800 << 50 << 1800;
        QTest::newRow("max just past threshold") << 1800 << 1699 << 1800;
        QTest::newRow("max to threshold") << 1800 << 1700 << 1700;
        QTest::newRow("max small step down") << 1800 << 1750 << 1750;
        QTest::newRow("min to far high end") << 0 << 1750 << 0;
        QTest::newRow("min just past threshold") << 0 << 101 << 0;
        QTest::newRow("min to threshold") << 0 << 100 << 100;
        QTest::newRow("middle moves freely") << 900 << 50 << 50;
        QTest::newRow("middle to maximum") << 900 << 1800 << 1800;
    }
    void doesNotJumpAcrossTheGap()
    {
        QFETCH(int, value);
        QFETCH(int, dragTo);
        QFETCH(int, expected);
        CustomDial dial;
        dial.setRange(0, 1800);
        dial.setWrapping(false);
        dial.setValue(value);
        QSignalSpy changed(&dial, &QDial::valueChanged);
        // A mouse drag reaches the slider as exactly this position change.
        dial.setSliderPosition(dragTo);
        QCOMPARE(dial.value(), expected);
        QCOMPARE(dial.sliderPosition(), expected);
        // A held move leaves the value as it was and emits no valueChanged.
        QCOMPARE(changed.count(), expected == value ? 0 : 1);
    }

    void stepsOtherThanDragAreNotHeld()
    {
        CustomDial dial;
        dial.setRange(0, 1800);
        dial.setValue(1800);
        // Only slider position changes are held; a triggered action still goes straight from 1800
        // to 0.
        dial.triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(dial.value(), 0);
    }
};

QTEST_MAIN(TestCustomDial)
#include "tst_customdial.moc"

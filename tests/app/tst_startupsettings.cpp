/*
 * Checks the pure helpers of StartupSettings as data-driven Qt Test pairs. Each `_data` slot lists
 * stored setting values, as a QVariant or QString read from settings, along with the result
 * expected, and the matching slot fetches each row and compares. The rows pin down the lookup
 * tables, the defaults that absent, malformed, negative or out-of-range values fall back to, and
 * the screen geometry used to size, place and keep the window on screen. The slots share no state,
 * so rows and slots may run in any order.
 */
#include <QtTest>

#include "app/startupsettings.h"

#include <limits>

class TestStartupSettings : public QObject
{
    Q_OBJECT
private slots:
    // Index to scale: 0→1.0, 1→1.3, 2→1.6, 3→1.9; absent, past 3, negative or non-numeric values
    // all give 1.0, the same as index 0.
    void scale_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<float>("scale");
        QTest::newRow("absent") << QVariant() << 1.0f;
        QTest::newRow("0") << QVariant("0") << 1.0f;
        QTest::newRow("1") << QVariant("1") << 1.3f;
        QTest::newRow("3") << QVariant("3") << 1.9f;
        // An int QVariant is read the same as its string form.
        QTest::newRow("stored as a number") << QVariant(2) << 1.6f;
        QTest::newRow("above the table") << QVariant("7") << 1.0f;
        QTest::newRow("negative") << QVariant("-1") << 1.0f;
        QTest::newRow("not a number") << QVariant("big") << 1.0f;
        QTest::newRow("nan") << QVariant("nan") << 1.0f;
    }
    void scale()
    {
        QFETCH(QVariant, stored);
        QFETCH(float, scale);
        // QCOMPARE compares floats fuzzily, so a table value need not match bit for bit.
        QCOMPARE(StartupSettings::scaleForIndex(stored), scale);
    }

    // A stored value is either an index into a three-entry table (DIN Alternate, ARIAL, TIMES) or
    // a family name; empty, negative or past-the-table indexes give DIN Alternate.
    void rackFontFamily_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("family");
        QTest::newRow("absent") << QVariant() << "DIN Alternate";
        QTest::newRow("empty") << QVariant("") << "DIN Alternate";
        QTest::newRow("index 0") << QVariant("0") << "DIN Alternate";
        QTest::newRow("index 1") << QVariant("1") << "ARIAL";
        QTest::newRow("index 2") << QVariant("2") << "TIMES";
        QTest::newRow("index past the table") << QVariant("3") << "DIN Alternate";
        QTest::newRow("negative index") << QVariant("-1") << "DIN Alternate";
        QTest::newRow("name") << QVariant("ARIAL") << "ARIAL";
        // A name not in the table passes through unchanged.
        QTest::newRow("other name") << QVariant("Helvetica Neue") << "Helvetica Neue";
    }
    void rackFontFamily()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, family);
        QCOMPARE(StartupSettings::rackFontFamily(stored), family);
    }

    // Index to seconds: 0→7200 (2 h), 1→28800 (8 h), 2→43200 (12 h), 3→86400 (24 h), 4→0; absent,
    // out-of-range or non-numeric values give 28800, the same as index 1.
    void sleepTimeout_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("seconds");
        QTest::newRow("absent") << QVariant() << 28800;
        QTest::newRow("0") << QVariant(0) << 7200;
        QTest::newRow("1") << QVariant(1) << 28800;
        QTest::newRow("2") << QVariant("2") << 43200;
        QTest::newRow("3") << QVariant(3) << 86400;
        QTest::newRow("never") << QVariant(4) << 0;
        QTest::newRow("past the table") << QVariant(5) << 28800;
        QTest::newRow("negative") << QVariant(-1) << 28800;
        QTest::newRow("not a number") << QVariant("soon") << 28800;
    }
    void sleepTimeout()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, seconds);
        QCOMPARE(StartupSettings::sleepTimeoutSeconds(stored), seconds);
    }

    // Only the two bundled translation names are accepted, with or without ".qm", and they map to
    // ":/" resources; another resource, a relative or absolute path, or another language gives an
    // empty string.
    void translation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("resource");
        QTest::newRow("absent") << QString() << QString();
        QTest::newRow("French") << "orbik_fr.qm" << ":/orbik_fr.qm";
        QTest::newRow("English") << "orbik_us.qm" << ":/orbik_us.qm";
        QTest::newRow("without extension") << "orbik_fr" << ":/orbik_fr.qm";
        QTest::newRow("other resource") << "images/icon.png" << QString();
        QTest::newRow("relative path") << "../../tmp/orbik_fr.qm" << QString();
        QTest::newRow("absolute path") << "/tmp/orbik_fr.qm" << QString();
        QTest::newRow("other language") << "orbik_de.qm" << QString();
    }
    void translation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, resource);
        QCOMPARE(StartupSettings::translationResource(stored), resource);
        // Beyond the name, an accepted resource must really load, which fails unless that file is
        // in the Qt resource system under that path.
        if (!resource.isEmpty()) {
            QTranslator translator;
            QVERIFY(translator.load(resource));
        }
    }

    // Each row gives a stored scale and the available screen size, and expects the scale used and
    // the window's minimum size at it. When the minimum does not fit, the scale shrinks until one
    // side equals the screen's: width 880 in "880 px wide", height 875 in "1.9 on a low screen".
    void fitToScreen_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("fits at 1.0") << 1.0f << QSize(1440, 875) << 1.0f << QSize(903, 627);
        // A screen exactly 903 × 627 still counts as fitting, so the stored scale is kept.
        QTest::newRow("exactly fits") << 1.0f << QSize(903, 627) << 1.0f << QSize(903, 627);
        QTest::newRow("1.3 fits") << 1.3f << QSize(1440, 875) << 1.3f << QSize(1167, 803);
        // 587 × 1.9 + 40 = 1155.3 > 875: the height decides.
        QTest::newRow("1.9 on a low screen") << 1.9f << QSize(1440, 875) << 1.4224872f
                                             << QSize(1275, 875);
        // Wide enough for the original width test (880 > 855) but narrower
        // than the 903 px minimum: the window is scaled down to fit.
        QTest::newRow("880 px wide") << 1.0f << QSize(880, 900) << 0.97329545f
                                     << QSize(880, 611);
        QTest::newRow("856 px wide") << 1.0f << QSize(856, 900) << 0.94602273f
                                     << QSize(856, 595);
        QTest::newRow("800 × 600") << 1.0f << QSize(800, 600) << 0.88238636f
                                   << QSize(800, 557);
        // 587 × 1.3 + 40 = 803.1 > 768: the height decides.
        QTest::newRow("1366 × 768 at 1.3") << 1.3f << QSize(1366, 768) << 1.2402044f
                                          << QSize(1114, 768);
        // With an invalid available size nothing is fitted: the stored 1.3 and its minimum are
        // kept.
        QTest::newRow("no screen") << 1.3f << QSize() << 1.3f << QSize(1167, 803);
    }
    void fitToScreen()
    {
        QFETCH(float, stored);
        QFETCH(QSize, available);
        QFETCH(float, scale);
        QFETCH(QSize, minimum);
        // The same 905 is passed for every row, so only the stored scale and the screen vary.
        const StartupSettings::ScreenFit fit = StartupSettings::fitToScreen(stored, 905, available);
        QCOMPARE(fit.scale, scale);
        // The single-precision scale may cost the fitted side a pixel.
        QVERIFY2(qAbs(fit.minimumSize.width() - minimum.width()) <= 1
                     && qAbs(fit.minimumSize.height() - minimum.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(fit.minimumSize.width()).arg(fit.minimumSize.height())));
        // Rounding may move a side by one pixel, but never past the available size.
        if (available.isValid()) {
            QVERIFY(fit.minimumSize.width() <= available.width());
            QVERIFY(fit.minimumSize.height() <= available.height());
        }
    }

    // Centres the window: (1440 − 903) / 2 = 268.5 gives 269, and (876 − 627) / 2 = 124.5 gives
    // 125 in the second call, so a half pixel rounds up on both axes.
    void defaultPosition()
    {
        QCOMPARE(StartupSettings::defaultPosition(QSize(903, 627), QSize(1440, 875)), QPoint(269, 124));
        QCOMPARE(StartupSettings::defaultPosition(QSize(903, 627), QSize(1441, 876)), QPoint(269, 125));
    }

    // A stored size is used only when it is a valid QSize; anything else gives the default passed
    // in (800 × 557 here), and each side is capped at 8192.
    void storedWindowSize_data()
    {
        const int most = std::numeric_limits<int>::max();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QSize>("size");
        QTest::newRow("none") << QVariant() << QSize(800, 557);
        QTest::newRow("as stored") << QVariant(QSize(1000, 700)) << QSize(1000, 700);
        QTest::newRow("invalid") << QVariant(QSize(-1, 700)) << QSize(800, 557);
        QTest::newRow("not a size") << QVariant(QStringLiteral("wide")) << QSize(800, 557);
        // INT_MAX on both sides clamps to 8192 × 8192.
        QTest::newRow("largest int") << QVariant(QSize(most, most)) << QSize(8192, 8192);
        // Only the side past the cap is clamped; 700 stays.
        QTest::newRow("one side too wide") << QVariant(QSize(8193, 700)) << QSize(8192, 700);
    }
    void storedWindowSize()
    {
        QFETCH(QVariant, stored);
        QFETCH(QSize, size);
        QCOMPARE(StartupSettings::storedWindowSize(stored, QSize(800, 557)), size);
    }

    // The screen is QRect(0, 0, 1440, 900), and a window overlaps only if one pixel lies inside:
    // at x = −904 a width of 905 reaches column 0, at −905 it ends at −1.
    void overlapsScreen_data()
    {
        const int most = std::numeric_limits<int>::max();
        const int least = std::numeric_limits<int>::min();
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("inside") << QPoint(10, 10) << QSize(905, 627) << true;
        QTest::newRow("one pixel on the left edge") << QPoint(-904, 0) << QSize(905, 627) << true;
        QTest::newRow("just left of it") << QPoint(-905, 0) << QSize(905, 627) << false;
        QTest::newRow("just below it") << QPoint(0, 900) << QSize(905, 627) << false;
        // x + width here exceeds INT_MAX, so the edge arithmetic must not overflow int; the window
        // lies wholly right of the screen.
        QTest::newRow("far right, largest size") << QPoint(most, most) << QSize(most, most) << false;
        QTest::newRow("far left, largest size") << QPoint(least, least) << QSize(most, most) << false;
        // −2000000000 + INT_MAX = 147483647 > 0, so this huge window does cover the screen.
        QTest::newRow("far left, covering it") << QPoint(-2000000000, 0) << QSize(most, 627) << true;
        // An empty window overlaps nothing, even when placed inside the screen.
        QTest::newRow("empty size") << QPoint(10, 10) << QSize(0, 0) << false;
    }
    void overlapsScreen()
    {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        QFETCH(bool, overlaps);
        QCOMPARE(StartupSettings::overlapsScreen(position, size, QRect(0, 0, 1440, 900)), overlaps);
    }
};

// The helpers take only values and sizes, so the test runs under QCoreApplication with no widgets.
QTEST_GUILESS_MAIN(TestStartupSettings)
#include "tst_startupsettings.moc"

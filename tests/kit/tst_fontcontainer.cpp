/*
 * Checks the shared FontContainer table of FONT_COUNT fonts against the global scaleFactor.
 * Instance() hands back the same object each time and refills it in place, each point size being
 * the base size times scaleFactor truncated to int. Weight, style, stretch and letter spacing stay
 * fixed at any scale. Any non-null family name yields one second table, separate from the main
 * one, and a family set on the main table is applied on the next Instance() call.
 */
#include <QtTest>

#include "kit/fontcontainer.h"
#include "kit/globals.h"

class TestFontContainer : public QObject
{
    Q_OBJECT
private slots:
    // scaleFactor is global; resetting it keeps one slot's scale from reaching the next.
    void cleanup() { scaleFactor = 1.0f; }

    void sizes_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("1.0") << 1.0f
                             << QList<int>{9, 12, 8, 8, 9, 8, 8, 11, 18, 17, 17, 13, 6, 13, 8, 10, 12, 10, 10, 14};
        // 13.5 → 13, 27, 25.5 → 25, 9, 15: truncated, never rounded.
        QTest::newRow("1.5") << 1.5f
                             << QList<int>{13, 18, 12, 12, 13, 12, 12, 16, 27, 25, 25, 19, 9, 19, 12, 15, 18, 15, 15, 21};
        // At 1.3 the products are truncated too: 9 × 1.3 = 11.7 gives 11, and 18 × 1.3 = 23.4
        // gives 23.
        QTest::newRow("1.3") << 1.3f
                             << QList<int>{11, 15, 10, 10, 11, 10, 10, 14, 23, 22, 22, 16, 7, 16, 10, 13, 15, 13, 13, 18};
    }
    void sizes()
    {
        QFETCH(float, scale);
        QFETCH(QList<int>, sizes);
        scaleFactor = scale;
        // Instance() is fetched after setting the scale, so the sizes read reflect that scale.
        FontContainer *table = FontContainer::Instance();
        for (int k = 0; k < FontContainer::FONT_COUNT; ++k)
            QCOMPARE(table->fonts[k].pointSize(), sizes.at(k));
    }

    void settingsDoNotFollowTheScale()
    {
        for (float scale : {1.0f, 1.9f}) {
            scaleFactor = scale;
            const QFont *f = FontContainer::Instance()->fonts;
            // Expected weight per slot, in table order; the same list holds at both scales.
            const int weights[] = {0, 0, 0, 0, 0, 50, 75, 12, 12, 50, 50, 50, 50, 50, 50, 50, 75, 50, 50, 50};
            for (int k = 0; k < FontContainer::FONT_COUNT; ++k) {
                QCOMPARE(f[k].weight(), weights[k]);
                QCOMPARE(f[k].style(), QFont::StyleNormal);
            }
            QCOMPARE(f[3].stretch(), 98);
            QCOMPARE(f[4].letterSpacingType(), QFont::PercentageSpacing);
            QCOMPARE(f[4].letterSpacing(), 100.0);
            QCOMPARE(f[1].letterSpacing(), 110.0);
            QCOMPARE(f[6].letterSpacing(), 110.0);
        }
    }

    void refilledInPlace()
    {
        FontContainer *first = FontContainer::Instance();
        // A value snapshot of slot 15, taken at the current scale of 1.0.
        const QFont copy = first->fonts[15];
        scaleFactor = 1.6f;
        QCOMPARE(FontContainer::Instance(), first);
        // The copy keeps its 10 pt, while the table slot, refilled by the Instance() call above,
        // now holds 10 × 1.6 = 16.
        QCOMPARE(copy.pointSize(), 10);
        QCOMPARE(first->fonts[15].pointSize(), 16);
    }

    void secondTableKeepsTheMainFamily()
    {
        FontContainer *main = FontContainer::Instance();
        // The main table starts with a null family.
        QVERIFY(main->family.isNull());
        FontContainer *other = FontContainer::Instance("TIMES");
        QVERIFY(other != main);
        QCOMPARE(other->family, QString("TIMES"));
        QCOMPARE(other->fonts[0].family(), QString("TIMES"));
        QVERIFY(FontContainer::Instance()->family.isNull());
        // A different family name returns the same second table.
        QCOMPARE(FontContainer::Instance("ARIAL"), other);

        main->family = "DIN Alternate";
        QCOMPARE(FontContainer::Instance()->fonts[19].family(), QString("DIN Alternate"));
        // Restores the null family so later slots see the main table as it started.
        main->family = QString();
    }
};

QTEST_MAIN(TestFontContainer)
#include "tst_fontcontainer.moc"

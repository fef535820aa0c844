/*
 * Tests LineEdit's clear button, a QToolButton child found with findChild. The button must show
 * only while the edit holds text, whether that text comes from typing, backspacing or setText, and
 * clicking it must empty the edit. A data-driven slot checks where the button lands for several
 * edit sizes and that the stylesheet keeps typed text clear of it. Each slot shows the widget and
 * waits for it to be exposed, since visibility and position are only meaningful on screen.
 */
#include <QtTest>

#include <QToolButton>

#include "kit/lineedit.h"

class TestLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void clearButtonFollowsTheText()
    {
        LineEdit edit;
        edit.resize(120, 20);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        auto *clear = edit.findChild<QToolButton *>();
        QVERIFY(clear);
        // The edit starts empty, so the button is hidden.
        QVERIFY(!clear->isVisible());

        QTest::keyClick(&edit, Qt::Key_K);
        QVERIFY(clear->isVisible());
        QTest::keyClicks(&edit, QStringLiteral("ICK"));
        QVERIFY(clear->isVisible());

        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(edit.text(), QString());
        QVERIFY(!clear->isVisible());

        QTest::keyClicks(&edit, QStringLiteral("AB"));
        // One backspace leaves "A", so the button stays; the second empties the edit and hides it.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(clear->isVisible());
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(!clear->isVisible());

        // Text set from code, not typed, must show the button too.
        edit.setText(QStringLiteral("SNARE"));
        QVERIFY(clear->isVisible());
    }

    // The 14 px button sits one pixel and the frame (1 px) from the right
    // edge, centred in height; typed text stops 16 px from the edge.
    void clearButtonSitsAtTheRightEnd_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("button");
        // x is width − 14 − 1 − 1 (150 gives 134), and y is (height − 14) / 2 truncated (24 gives
        // 5, 19 gives 2).
        QTest::newRow("150 x 24") << QSize(150, 24) << QRect(134, 5, 14, 14);
        QTest::newRow("200 x 30") << QSize(200, 30) << QRect(184, 8, 14, 14);
        QTest::newRow("80 x 19") << QSize(80, 19) << QRect(64, 2, 14, 14);
    }
    void clearButtonSitsAtTheRightEnd()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, button);
        LineEdit edit;
        edit.resize(size);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        auto *clear = edit.findChild<QToolButton *>();
        // The rectangle is built from the position and the size hint, so the check also fixes the
        // hint at 14 × 14.
        QCOMPARE(QRect(clear->pos(), clear->sizeHint()), button);
        QVERIFY(edit.styleSheet().contains(QStringLiteral("padding-right: 16px;")));
    }
};

QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"

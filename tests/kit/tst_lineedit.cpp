#include <QtTest>

#include <QStyle>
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
        QVERIFY(!clear->isVisible());

        QTest::keyClick(&edit, Qt::Key_K);
        QVERIFY(clear->isVisible());
        QTest::keyClicks(&edit, QStringLiteral("ICK"));
        QVERIFY(clear->isVisible());

        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(edit.text(), QString());
        QVERIFY(!clear->isVisible());

        QTest::keyClicks(&edit, QStringLiteral("AB"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(clear->isVisible());
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(!clear->isVisible());

        edit.setText(QStringLiteral("SNARE"));
        QVERIFY(clear->isVisible());
    }

    void clearButtonSitsAtTheRightEnd()
    {
        LineEdit edit;
        edit.resize(150, 24);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        auto *clear = edit.findChild<QToolButton *>();
        const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const QSize hint = clear->sizeHint();
        QCOMPARE(clear->pos(), QPoint(150 - 1 - frame - hint.width(), (24 - hint.height()) / 2));
        // Typed text keeps clear of the button.
        const int padding = hint.width() + frame + 1;
        QVERIFY(edit.styleSheet().contains(QStringLiteral("padding-right: %1px;").arg(padding)));
    }
};

QTEST_MAIN(TestLineEdit)
#include "tst_lineedit.moc"

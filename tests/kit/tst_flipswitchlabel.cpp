/*
 * Exercises FlipSwitchLabel, a label that emits clicked on a left press and can drive a buddy
 * QCheckBox or Button48v toward the state it was given. Each slot builds the label and its buddy
 * on the stack, simulates presses with QTest, and checks either the clicked signal through a
 * QSignalSpy or the buddy's resulting state. The slots pin down four behaviours. Repeated presses
 * keep the buddy on the label's side rather than toggling it. A later buddy replaces an earlier
 * one, a press after the buddy is destroyed must not crash, and the caption is shown as plain
 * text.
 */
#include <QtTest>

#include <QCheckBox>

#include "kit/button48v.h"
#include "kit/flipswitchlabel.h"

class TestFlipSwitchLabel : public QObject
{
    Q_OBJECT
private slots:
    void onlyLeftPressClicks()
    {
        FlipSwitchLabel label(QStringLiteral("ALLOW"));
        QSignalSpy spy(&label, &FlipSwitchLabel::clicked);
        // Right and middle presses must not count as clicks, so the spy stays at zero until the
        // left press.
        QTest::mousePress(&label, Qt::RightButton);
        QTest::mousePress(&label, Qt::MiddleButton);
        QCOMPARE(spy.count(), 0);
        QTest::mousePress(&label, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void setsCheckBoxToItsSide_data()
    {
        // Each row gives the box's starting state, the side the label is bound to, and the checked
        // state the box must show after any press.
        QTest::addColumn<bool>("initiallyChecked");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("expected");
        QTest::newRow("ALLOW on checked box") << true << int(Qt::Checked) << true;
        QTest::newRow("ALLOW on unchecked box") << false << int(Qt::Checked) << true;
        QTest::newRow("DENY on checked box") << true << int(Qt::Unchecked) << false;
        QTest::newRow("DENY on unchecked box") << false << int(Qt::Unchecked) << false;
        // Only Qt::Checked drives the box on; a PartiallyChecked side behaves like Unchecked, so a
        // checked box is switched off.
        QTest::newRow("partial counts as unchecked") << true << int(Qt::PartiallyChecked) << false;
    }
    void setsCheckBoxToItsSide()
    {
        QFETCH(bool, initiallyChecked);
        QFETCH(int, state);
        QFETCH(bool, expected);
        QCheckBox box;
        box.setChecked(initiallyChecked);
        FlipSwitchLabel label;
        // The side is carried as int in the data table and cast back to Qt::CheckState here.
        label.setBuddyCheckBox(&box, Qt::CheckState(state));
        // However often it is clicked, the box stays on the label's side.
        for (int i = 0; i < 3; ++i) {
            QTest::mousePress(&label, Qt::LeftButton);
            QCOMPARE(box.isChecked(), expected);
        }
    }

    void newBuddyReplacesTheOld()
    {
        QCheckBox first;
        QCheckBox second;
        FlipSwitchLabel label;
        // Both boxes start unchecked; only the second, bound last, is checked after the press.
        label.setBuddyCheckBox(&first, Qt::Checked);
        label.setBuddyCheckBox(&second, Qt::Checked);
        QTest::mousePress(&label, Qt::LeftButton);
        QVERIFY(!first.isChecked());
        QVERIFY(second.isChecked());
    }

    void buddyGoneIsHarmless()
    {
        FlipSwitchLabel label;
        {
            QCheckBox box;
            label.setBuddyCheckBox(&box, Qt::Checked);
        }
        // The box was destroyed at the end of the inner scope, and this press must not reach it;
        // the slot passes simply by not crashing.
        QTest::mousePress(&label, Qt::LeftButton);
    }

    void clicks48vButtonOnlyFromTheOtherSide()
    {
        // The owner toggles the 48 V button on its click, as the table does.
        Button48v button;
        int clicks = 0;
        // The lambda counts clicks and flips the button itself, so a label that clicked an
        // already-on button would turn it off and raise the count.
        connect(&button, &QPushButton::clicked, &button, [&]() {
            ++clicks;
            button.setOn(!button.isOn());
        });
        FlipSwitchLabel on;
        on.setBuddyButton48v(&button, Qt::Checked);
        QTest::mousePress(&on, Qt::LeftButton);
        QVERIFY(button.isOn());
        QTest::mousePress(&on, Qt::LeftButton);
        QVERIFY(button.isOn());
        // The first press clicks the button on; the second finds it already on and leaves it, so
        // one click in all.
        QCOMPARE(clicks, 1);

        FlipSwitchLabel off;
        // Bound to the off side, the button is on, so the first press clicks it off and the second
        // does nothing, taking the total to two.
        off.setBuddyButton48v(&button, Qt::Unchecked);
        QTest::mousePress(&off, Qt::LeftButton);
        QTest::mousePress(&off, Qt::LeftButton);
        QVERIFY(!button.isOn());
        QCOMPARE(clicks, 2);
    }

    void captionIsPlainText()
    {
        FlipSwitchLabel label(QStringLiteral("<b>ALLOW</b>"));
        // Markup in the caption must not be rendered.
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestFlipSwitchLabel)
#include "tst_flipswitchlabel.moc"

/*
 * Checks Button48v as a widget whose on/off state changes only through setOn and shows through its
 * style sheet picture: it starts off, announces each real change once, leaves its own clicks to
 * the owner and swaps to replaced pictures as the state changes.
 */
#include <QtTest>

#include "kit/button48v.h"

class TestButton48v : public QObject
{
    Q_OBJECT
private slots:
    void startsOffWithTheOffPicture()
    {
        Button48v button;
        QVERIFY(!button.isOn());
        QVERIFY(button.styleSheet().contains(QLatin1String("url(:/images/48.png)")));
    }

    void setOnEmitsOnlyOnChange()
    {
        Button48v button;
        QSignalSpy spy(&button, &Button48v::stateChanged);
        button.setOn(true);
        // Setting the state it already has must not emit again, so the count stays at one.
        button.setOn(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(button.isOn());
        QVERIFY(button.styleSheet().contains(QLatin1String("url(:/images/48V_on.png)")));

        button.setOn(false);
        button.setOn(false);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(button.styleSheet().contains(QLatin1String("url(:/images/48.png)")));
    }

    void clickLeavesTheStateToTheOwner()
    {
        Button48v button;
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QSignalSpy changed(&button, &Button48v::stateChanged);
        // A click emits clicked but leaves isOn false and stateChanged silent, so whoever owns the
        // button decides the state.
        button.click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!button.isOn());
    }

    void replacedPicturesFollowTheState()
    {
        Button48v button;
        button.setImageUrls(QStringLiteral(":/images/a_on.png"), QStringLiteral(":/images/a_off.png"));
        QVERIFY(button.styleSheet().contains(QLatin1String("url(:/images/a_off.png)")));
        button.setOn(true);
        QVERIFY(button.styleSheet().contains(QLatin1String("url(:/images/a_on.png)")));
        // Shown with pictures that may be missing: drawing must not fail.
        button.resize(25, 13);
        QVERIFY(!button.grab().isNull());
    }
};

QTEST_MAIN(TestButton48v)
#include "tst_button48v.moc"

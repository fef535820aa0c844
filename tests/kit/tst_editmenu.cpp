/*
 * Tests the edit popup menu, a frameless translucent popup whose frame child holds one button per
 * text. Its geometry scales with the global scaleFactor, which cleanup resets to 1 after every
 * test so no scale leaks into the next. Clicking a button runs its action while the popup is still
 * visible and hides the popup afterwards, while Escape hides it without running anything.
 */
#include <QtTest>

#include <QFontMetrics>
#include <QPushButton>

#include "kit/editmenu.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"

namespace {
// The frame is the menu's direct child widget; the buttons hang below it, so this search does not
// find them.
QWidget *frameOf(EditMenu &menu)
{
    return menu.findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// The buttons top to bottom.
QList<QPushButton *> buttonsOf(EditMenu &menu)
{
    // findChildren does not return the buttons in layout order, so sorting by y makes index i the
    // button for the i-th text.
    QList<QPushButton *> buttons = menu.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
    return buttons;
}

QFont font4()
{
    return FontContainer::Instance()->fonts[4];
}

// The size and spacing that decide the layout.
bool hasFont4(const QWidget *w)
{
    const QFont f = font4();
    return w->font().pointSize() == f.pointSize() && w->font().weight() == f.weight()
           && w->font().letterSpacing() == f.letterSpacing()
           && w->font().letterSpacingType() == f.letterSpacingType();
}
} // namespace

class TestEditMenu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { scaleFactor = 1.0f; }

    void singleButtonGeometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("frameExtra");
        // At scale 1.3 the margin is int(6.5) = 6 while the frame grows by 13 over the button's
        // size, so the frame extra is not simply twice the margin.
        QTest::newRow("1.0") << 1.0f << 5 << 10;
        QTest::newRow("1.3") << 1.3f << 6 << 13;
    }

    void singleButtonGeometry()
    {
        QFETCH(float, scale);
        QFETCH(int, margin);
        QFETCH(int, frameExtra);
        scaleFactor = scale;
        EditMenu menu(QStringLiteral("EDIT"), [] {}, nullptr);

        const QFontMetrics metrics(font4());
        const int fh = metrics.height();
        const QList<QPushButton *> buttons = buttonsOf(menu);
        QCOMPARE(buttons.size(), 1);
        QPushButton *button = buttons.first();
        QCOMPARE(button->text(), QStringLiteral("EDIT"));
        QVERIFY(hasFont4(button));
        // The button is as wide as the text's advance plus one line height, and exactly one line
        // height tall.
        QCOMPARE(button->geometry(),
                 QRect(margin, margin, metrics.horizontalAdvance(QStringLiteral("EDIT")) + fh, fh));
        QCOMPARE(frameOf(menu)->geometry(),
                 QRect(0, 0, button->width() + frameExtra, fh + frameExtra));
        QCOMPARE(menu.size(), frameOf(menu)->size());
        // Unparented and never shown, the menu stays at the origin.
        QCOMPARE(menu.pos(), QPoint(0, 0));

        QVERIFY(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(menu.windowType(), Qt::Popup);
        QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(frameOf(menu)->styleSheet(),
                 QStringLiteral("background: rgba(65,65,66,230);border-radius: 5px;"));
        QCOMPARE(button->styleSheet(),
                 QStringLiteral("background: rgba(33,33,34,255);border-radius: 5px; color: #dcdcdc;"));
    }

    void listGeometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::newRow("1.0") << 1.0f;
        QTest::newRow("1.3") << 1.3f;
    }

    void listGeometry()
    {
        QFETCH(float, scale);
        scaleFactor = scale;
        const QStringList texts{QStringLiteral("SLEEP/WAKE SETTINGS"),
                                QStringLiteral("AUDIO DETECTION"), QStringLiteral("X")};
        EditMenu menu(texts, {[] {}, [] {}, [] {}}, nullptr);

        const QFontMetrics metrics(font4());
        const int fh = metrics.height();
        // At scale 1.3 this gives int(6.5) = 6.
        const int m = static_cast<int>(5 * scale);
        // Every button shares the width of the first and longest text, plus one line height.
        const int width = metrics.horizontalAdvance(texts.first()) + fh;
        const QList<QPushButton *> buttons = buttonsOf(menu);
        QCOMPARE(buttons.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons.at(i)->text(), texts.at(i));
            QVERIFY(hasFont4(buttons.at(i)));
            // Each row steps down one line height plus int(5 * i * scale). At scale 1.3, row 2
            // sits at 6 + 2 * fh + 13, and each button is int(2 * scale) taller than the line
            // height.
            const int y = m + i * fh + static_cast<int>(5.0f * i * scale);
            QCOMPARE(buttons.at(i)->geometry(),
                     QRect(m, y, width, fh + static_cast<int>(2 * scale)));
        }
        if (scale == 1.0f)
            QCOMPARE(buttons.at(1)->y(), 5 + fh + 5);
        const QRect last = buttons.last()->geometry();
        // The frame ends one margin beyond the bottom-right corner of the last button.
        QCOMPARE(frameOf(menu)->geometry(),
                 QRect(0, 0, last.x() + last.width() + m, last.y() + last.height() + m));
        QCOMPARE(menu.size(), frameOf(menu)->size());
        QCOMPARE(menu.windowType(), Qt::Popup);
        QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    }

    // The action runs while the popup is still up; the popup hides after it.
    void clickRunsTheActionThenHides()
    {
        QWidget window;
        QStringList log;
        // Declared before the lambdas so they can capture the pointer by reference and read the
        // menu's visibility when they run.
        EditMenu *menu = nullptr;
        menu = new EditMenu(
            QStringList{QStringLiteral("SLEEP/WAKE SETTINGS"), QStringLiteral("AUDIO DETECTION")},
            {[&] { log << QStringLiteral("first %1").arg(menu->isVisible()); },
             [&] { log << QStringLiteral("second %1").arg(menu->isVisible()); }},
            &window);
        // Clicking hides the menu, so it is shown again before each click. The second button is
        // clicked first to show that each button runs its own action.
        for (int i : {1, 0}) {
            menu->show();
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(buttonsOf(*menu).at(i), Qt::LeftButton);
            QVERIFY(!menu->isVisible());
        }
        // The "1" in each entry records that the menu was still visible while its action ran.
        QCOMPARE(log, (QStringList{"second 1", "first 1"}));

        int runs = 0;
        EditMenu single(QStringLiteral("EDIT"), [&] { ++runs; }, &window);
        single.show();
        QVERIFY(QTest::qWaitForWindowExposed(&single));
        QTest::mouseClick(buttonsOf(single).first(), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(!single.isVisible());
    }

    void escapeClosesWithoutAction()
    {
        int runs = 0;
        EditMenu menu(QStringLiteral("EDIT"), [&] { ++runs; }, nullptr);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The menu must be the active popup, so the key press goes to it rather than to some other
        // window.
        QCOMPARE(QApplication::activePopupWidget(), &menu);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &menu;
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!menu.isVisible());
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestEditMenu)
#include "tst_editmenu.moc"

/*
 * Tests the drop-down button, whose item list always starts with a default row valued -1 and whose
 * popup is a QDialog child of the button's window holding a QListWidget. The fixture builds one
 * button in a plain window; the tests fill it, click it open, then check the items, colours,
 * signals and geometry, plus the popup's position on the screen. Choosing a row with the mouse
 * emits selectedItem, while selectItem only changes what is shown. Two pixel tests grab rendered
 * widgets to check how the first letter and the focus look are drawn.
 */
#include <QtTest>

#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QListWidget>

#include "keyboardfocus.h"
#include "kit/applicationfonts.h"
#include "kit/dropdownbutton.h"
#include "kit/fontcontainer.h"
#include "testwait.h"

using Item = QPair<QString, qint64>;
Q_DECLARE_METATYPE(QList<Item>)

namespace {
// Colour a row gets when no colour is given for it; in the button's style sheet it appears as
// "color: #f9f9f9;".
const QColor kDefault(0xf9, 0xf9, 0xf9);

// A shown window holding one button; the popup list is the window's child.
struct Fixture
{
    // Owns the button as a child, so the popup and list found through findChild are destroyed with
    // the fixture.
    QWidget window;
    dropDownButton *button;

    Fixture()
    {
        window.resize(300, 100);
        button = new dropDownButton(&window);
        button->setDefaultText(QStringLiteral("NONE"));
    }
    // The geometry is set after exposure, and its default width of 200 is what the arrow and popup
    // checks compute from.
    void show(int buttonWidth = 200)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->setGeometry(10, 20, buttonWidth, 30);
    }
    QDialog *popup() { return window.findChild<QDialog *>(); }
    QListWidget *list() { return popup()->findChild<QListWidget *>(); }
    // An out-of-range row has no item and gives an invalid rect. QVERIFY fails the test and leaves
    // this helper instead of clicking at a meaningless point, so the popup must already be open
    // with that row laid out.
    void clickRow(int row)
    {
        QListWidget *l = list();
        const QRect rect = l->visualItemRect(l->item(row));
        QVERIFY(rect.isValid());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

// Three items valued 10, 20 and 30; after a fill they sit at rows 1 to 3, behind the default row.
QList<Item> gains()
{
    return {Item(QStringLiteral("MIC"), 10), Item(QStringLiteral("LINE"), 20),
            Item(QStringLiteral("INST"), 30)};
}

// The brightest pixel of the first letter drawn in `area` of `image`, across
// the middle of the text: a stem on whole pixels is near the text's own
// colour there, a letter blurred into a grey block only half as bright.
int firstLetterPeak(const QImage &image, const QRect &area)
{
    // A pixel counts as ink when its grey level is at least 60, so the text must be lighter than
    // its background.
    const auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) >= 60; };
    int top = -1;
    int bottom = -1;
    // The first and last rows containing any ink bound the text vertically. For example, ink on
    // rows 5 to 13 gives a middle row of 9.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (ink(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    if (top < 0)
        return 0;
    const int middle = (top + bottom) / 2;
    // On the middle row, the first inked column starts the letter, and the brightest of up to four
    // columns from there is the peak.
    for (int x = area.left(); x <= area.right(); ++x) {
        if (!ink(x, middle))
            continue;
        int peak = 0;
        for (int c = x; c < x + 4 && c <= area.right(); ++c)
            peak = qMax(peak, qGray(image.pixel(c, middle)));
        return peak;
    }
    return 0;
}

// The popup size checks assume the list lays out one row per line height of fonts[17].
int rowHeight()
{
    return QFontMetrics(FontContainer::Instance()->fonts[17]).height();
}
} // namespace

class TestDropDownButton : public QObject
{
    Q_OBJECT
private slots:
    void newButtonIsEmpty()
    {
        dropDownButton button(nullptr);
        QVERIFY(button.getItems().isEmpty());
        // With nothing chosen, the selection is an empty name with value 0, not the default row's
        // -1.
        QCOMPARE(button.getSelectedItem(), Item(QString(), 0));
    }

    void fillPutsTheDefaultRowFirst()
    {
        Fixture f;
        f.button->fillList(gains());
        const QList<Item> items = f.button->getItems();
        // Three items plus the default row, which takes its text from setDefaultText and its value
        // -1.
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0), Item(QStringLiteral("NONE"), -1));
        QCOMPARE(items.mid(1), gains());
        QCOMPARE(f.list()->count(), 4);
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(f.list()->item(r)->text(), items.at(r).first);
            QCOMPARE(f.list()->item(r)->foreground().color(), kDefault);
        }
        // A fill leaves the shown choice alone.
        QCOMPARE(f.button->text(), QString());
    }

    // One colour for three items: it goes to row 1, and rows 2 and 3 fall back to kDefault.
    void shortColourListIsPadded()
    {
        Fixture f;
        f.button->fillList(gains(), {QColor(Qt::red)});
        QCOMPARE(f.list()->count(), 4);
        QCOMPARE(f.list()->item(1)->foreground().color(), QColor(Qt::red));
        QCOMPARE(f.list()->item(2)->foreground().color(), kDefault);
        QCOMPARE(f.list()->item(3)->foreground().color(), kDefault);

        f.show();
        QSignalSpy spy(f.button, &dropDownButton::selectedItem);
        QTest::mouseClick(f.button, Qt::LeftButton);
        // Row 3 is INST, which has no colour of its own, so the button text stays at the default
        // colour.
        f.clickRow(3);
        QCOMPARE(spy.count(), 1);
        // Each resize uses a new width (201, then 202), because resizing to the current size sends
        // no resize event and the style sheet would not be rebuilt.
        f.button->resize(201, 30);
        QVERIFY(f.button->styleSheet().contains(QLatin1String("color: #f9f9f9;")));

        // The chosen row's colour reaches the button text from the next resize.
        QTest::mouseClick(f.button, Qt::LeftButton);
        f.clickRow(1);
        QVERIFY(f.button->styleSheet().contains(QLatin1String("color: #f9f9f9;")));
        f.button->resize(202, 30);
        QVERIFY(f.button->styleSheet().contains(QLatin1String("color: #ff0000;")));
    }

    // Each case selects value 20 first. An unknown value (99) shows the default text but leaves
    // getSelectedItem at LINE/20, and 2^40 checks that values above 32 bits survive.
    void selectItemShowsWithoutEmitting_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Item>("selection");
        QTest::newRow("default row") << qint64(-1) << QStringLiteral("NONE")
                                     << Item(QStringLiteral("NONE"), -1);
        QTest::newRow("item") << qint64(30) << QStringLiteral("INST") << Item(QStringLiteral("INST"), 30);
        QTest::newRow("unknown keeps earlier choice")
            << qint64(99) << QStringLiteral("NONE") << Item(QStringLiteral("LINE"), 20);
        QTest::newRow("64-bit value") << (Q_INT64_C(1) << 40) << QStringLiteral("HUGE")
                                      << Item(QStringLiteral("HUGE"), Q_INT64_C(1) << 40);
    }
    void selectItemShowsWithoutEmitting()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QFETCH(Item, selection);
        Fixture f;
        QList<Item> items = gains();
        items << Item(QStringLiteral("HUGE"), Q_INT64_C(1) << 40);
        f.button->fillList(items);
        // The spy is attached before either selectItem call, so a count of 0 proves that neither
        // call emits.
        QSignalSpy spy(f.button, &dropDownButton::selectedItem);
        f.button->selectItem(20);
        f.button->selectItem(value);
        QCOMPARE(f.button->text(), text);
        QCOMPARE(f.button->getSelectedItem(), selection);
        QCOMPARE(spy.count(), 0);
    }

    // Two items share value 5, and selectItem picks the later one, B.
    void duplicateValuesLastWins()
    {
        Fixture f;
        f.button->fillList({Item(QStringLiteral("A"), 5), Item(QStringLiteral("B"), 5)});
        f.button->selectItem(5);
        QCOMPARE(f.button->getSelectedItem(), Item(QStringLiteral("B"), 5));
    }

    void clickingARowChoosesIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Item>("item");
        QTest::newRow("item") << 2 << Item(QStringLiteral("LINE"), 20);
        QTest::newRow("default row") << 0 << Item(QStringLiteral("NONE"), -1);
    }
    void clickingARowChoosesIt()
    {
        QFETCH(int, row);
        QFETCH(Item, item);
        Fixture f;
        f.button->fillList(gains());
        f.show();
        // The button starts on INST/30 and the spy starts after this call, so the only emission
        // counted comes from the click.
        f.button->selectItem(30);
        QSignalSpy spy(f.button, &dropDownButton::selectedItem);

        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(f.popup()->isVisible());
        f.clickRow(row);
        QVERIFY(!f.popup()->isVisible());
        QCOMPARE(spy.count(), 1);
        // The signal carries the clicked row's pair; for row 0 that is the default row, NONE/-1.
        QCOMPARE(spy.at(0).at(0).value<Item>(), item);
        QCOMPARE(f.button->text(), item.first);
        QCOMPARE(f.button->getSelectedItem(), item);
        QCOMPARE(f.list()->currentRow(), row);
    }

    void arrowOpensTheList()
    {
        Fixture f;
        f.button->fillList(gains());
        f.show();
        auto *arrow = f.button->findChild<QPushButton *>();
        QVERIFY(arrow);
        // The arrow is 25 px square, 37 px in from the button's right edge and centred vertically:
        // x = 200 - 37 = 163 and y = 15 - 12 = 3.
        QCOMPARE(arrow->geometry(), QRect(200 - 37, 30 / 2 - 25 / 2, 25, 25));
        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(f.popup()->isVisible());
    }

    // The popup is count + 2 line heights tall, capped at 15. The list inside is one line shorter,
    // so it shows count + 1 rows (the default row included), at most 14. For example, 2 items give
    // a 4-line popup and a 3-row list, while 20 items are capped at 15 lines and 14 rows.
    void popupShowsAtMostFourteenRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0 << 2;
        QTest::newRow("two") << 2 << 4;
        QTest::newRow("thirteen") << 13 << 15;
        QTest::newRow("twenty") << 20 << 15;
    }
    void popupShowsAtMostFourteenRows()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        Fixture f;
        QList<Item> items;
        for (int i = 0; i < count; ++i)
            items << Item(QStringLiteral("ITEM %1").arg(i), i);
        f.button->fillList(items);
        f.show(180);
        const int fh = rowHeight();
        QCOMPARE(f.popup()->size(), QSize(180, rows * fh));
        // The list is inset by half a line height on every side of the popup.
        QCOMPARE(f.list()->geometry(), QRect(fh / 2, fh / 2, 180 - fh, rows * fh - fh));
    }

    void opensUpwardsNearTheScreenBottom_data()
    {
        QTest::addColumn<int>("windowY");
        QTest::addColumn<bool>("upwards");
        QTest::newRow("top of screen") << 0 << false;
        QTest::newRow("bottom of screen") << 500 << true;
    }
    void opensUpwardsNearTheScreenBottom()
    {
        QFETCH(int, windowY);
        QFETCH(bool, upwards);
        Fixture f;
        QList<Item> items;
        for (int i = 0; i < 10; ++i)
            items << Item(QStringLiteral("ITEM %1").arg(i), i);
        f.button->fillList(items);
        f.window.move(0, windowY);
        f.show();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().bottom(), 599);

        QTest::mouseClick(f.button, Qt::LeftButton);
        const QRect popup = f.popup()->geometry();
        const QPoint top = f.button->mapToGlobal(QPoint(0, 0));
        // The popup aligns with the button's left edge. Upwards, its bottom edge touches the
        // button's top; downwards, it starts right below the button.
        QCOMPARE(popup.x(), top.x());
        if (upwards)
            QCOMPARE(popup.bottom() + 1, top.y());
        else
            QCOMPARE(popup.y(), top.y() + f.button->height());
    }

    // The texts at 10 px in the bundled DIN face, as a 96 dpi screen shows
    // them: the first letter of a row and of the button starts with a stem
    // on whole pixels. It was a grey block as wide as the letter (the "U" of
    // every "UNASSIGNED").
    void firstLetterIsSharp_data()
    {
        QTest::addColumn<bool>("listRow");
        QTest::newRow("list row") << true;
        QTest::newRow("button") << false;
    }
    void firstLetterIsSharp()
    {
        QFETCH(bool, listRow);
        loadApplicationFonts();
        FontContainer *fonts = FontContainer::Instance();
        const QString family = fonts->family;
        fonts->family = QStringLiteral("DIN Alternate");
        // Restores the family even if a check below fails and returns early, so later tests see
        // the usual font.
        const auto restore = qScopeGuard([fonts, family] { fonts->family = family; });

        Fixture f;
        f.button->setFont(FontContainer::Instance()->fonts[17]);
        f.button->fillList({Item(QStringLiteral("UNASSIGNED"), 7)});
        f.button->selectItem(7);
        f.show();
        QImage image;
        QRect area;
        if (listRow) {
            QTest::mouseClick(f.button, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(f.popup()->isVisible(), waitMs(5000));
            QListWidget *list = f.list();
            // Row 1 is UNASSIGNED, since row 0 is the default row.
            const QRect row = list->visualItemRect(list->item(1));
            // The row rect is in viewport coordinates; mapping it into the popup matches the popup
            // grab it is measured on.
            area = QRect(list->viewport()->mapTo(f.popup(), row.topLeft()), row.size());
            image = f.popup()->grab().toImage();
        } else {
            // Only the left half of the button is scanned, which keeps the arrow on the right
            // (from x = 163) out of the search for ink.
            area = f.button->rect().adjusted(0, 0, -f.button->width() / 2, 0);
            image = f.button->grab().toImage();
        }
        const int peak = firstLetterPeak(image, area);
        // A threshold of 200 out of 255 separates a sharp stem from a letter blurred to about half
        // its brightness.
        QVERIFY2(peak > 200,
                 qPrintable(QString("first letter at most %1 of 255 bright").arg(peak)));
    }

    // The keyboard focus shows on the button and leaves its text whole: the
    // style's own focus frame, filling the button from where its text
    // starts, hid the padding before the first letter. A button beside it
    // without the focus shows none.
    void keyboardFocusShowsAndKeepsTheText()
    {
        Fixture f;
        f.button->fillList(gains());
        f.button->selectItem(20);
        auto *other = new dropDownButton(&f.window);
        other->fillList(gains());
        other->selectItem(30);
        f.show();
        // A second button below the first, which must not change look when the focus moves.
        other->setGeometry(10, 60, 200, 30);
        // Keyboard focus only reaches a widget in the active window, so tabbing would fail before
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Clearing the focus first makes the reference grab show the button without any focus
        // look.
        f.button->clearFocus();
        const QImage unfocused = f.button->grab().toImage();
        const QImage otherBefore = other->grab().toImage();
        QVERIFY(tabTo(f.button));
        const QString fault = focusLookFault(unfocused, f.button->grab().toImage());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(other->grab().toImage() == otherBefore, "the button without the focus shows it");
    }
};

QTEST_MAIN(TestDropDownButton)
#include "tst_dropdownbutton.moc"

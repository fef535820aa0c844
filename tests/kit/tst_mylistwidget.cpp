/*
 * Tests MyListWidget's default-routing mark and how it fits row names. A row counts as marked when
 * its tooltip equals kTip, and the stored default is the name under Globals/DefaultRouting in
 * QSettings, which init clears before each slot. addCheckToItem marks a row; when a stored default
 * exists, marking a row of that name takes the mark from its namesakes but leaves other rows
 * marked. setDefault moves the mark and writes the name, and calling it on the current default
 * clears both. Another slot checks that a name too wide for its row first narrows its font, then
 * elides, with the full name in the tooltip.
 */
#include <QtTest>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QSettings>
#include <QToolTip>

#include "kit/mylistwidget.h"

namespace {
const char kTip[] = "Default routing";

// The mark is read from the item's own tooltip, which must equal kTip exactly.
bool marked(const QListWidgetItem *item)
{
    return item->toolTip() == QLatin1String(kTip);
}

QString storedDefault()
{
    // A fresh QSettings picks its store from the organisation and application names set in
    // initTestCase.
    return QSettings().value(QStringLiteral("Globals/DefaultRouting")).toString();
}

void storeDefault(const QString &name)
{
    QSettings().setValue(QStringLiteral("Globals/DefaultRouting"), name);
}
} // namespace

class TestMyListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These names choose the QSettings store that every helper and the widget read and write.
        QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
        QCoreApplication::setApplicationName(QStringLiteral("TarselOrbik"));
    }
    // Each slot starts with no stored default.
    void init() { QSettings().remove(QStringLiteral("Globals/DefaultRouting")); }

    void setDefaultMovesTheMark()
    {
        MyListWidget list;
        auto *a = new QListWidgetItem(QStringLiteral("LIVE SET"), &list);
        auto *b = new QListWidgetItem(QStringLiteral("MIXDOWN"), &list);
        storeDefault(QStringLiteral("LIVE SET"));
        list.addCheckToItem(a); // as the list is filled
        QVERIFY(marked(a));

        list.setDefault(b);
        QVERIFY(marked(b));
        QVERIFY(!marked(a));
        // The old row loses its icon as well as its tooltip.
        QVERIFY(a->icon().isNull());
        QCOMPARE(storedDefault(), QStringLiteral("MIXDOWN"));
    }

    void setDefaultOnTheDefaultClearsIt()
    {
        MyListWidget list;
        auto *a = new QListWidgetItem(QStringLiteral("LIVE SET"), &list);
        new QListWidgetItem(QStringLiteral("MIXDOWN"), &list);
        list.setDefault(a);
        QVERIFY(marked(a));
        QCOMPARE(storedDefault(), QStringLiteral("LIVE SET"));

        list.setDefault(a);
        QVERIFY(!marked(a));
        QVERIFY(a->toolTip().isEmpty());
        // The key stays in the settings; only its value is emptied.
        QVERIFY(QSettings().contains(QStringLiteral("Globals/DefaultRouting")));
        QCOMPARE(storedDefault(), QString());
    }

    void markStaysUniqueAmongSameNames()
    {
        MyListWidget list;
        auto *first = new QListWidgetItem(QStringLiteral("TRACKING"), &list);
        auto *second = new QListWidgetItem(QStringLiteral("TRACKING"), &list);
        auto *other = new QListWidgetItem(QStringLiteral("OVERDUBS"), &list);
        storeDefault(QStringLiteral("TRACKING"));
        list.addCheckToItem(second);
        list.addCheckToItem(other);
        // first is marked last, so as the latest row named like the stored default it takes the
        // mark from second.
        list.addCheckToItem(first);
        QVERIFY(marked(first));
        QVERIFY(!marked(second));
        // Rows not named like the stored default keep their mark.
        QVERIFY(marked(other));
    }

    void withoutStoredDefaultOthersAreLeftAlone()
    {
        MyListWidget list;
        auto *a = new QListWidgetItem(QStringLiteral("A"), &list);
        auto *b = new QListWidgetItem(QStringLiteral("B"), &list);
        list.addCheckToItem(a);
        list.addCheckToItem(b);
        QVERIFY(marked(a));
        QVERIFY(marked(b));
        // Marking rows without a stored default writes none.
        QCOMPARE(storedDefault(), QString());
        list.removeCheckFromItem(a);
        QVERIFY(!marked(a));
        QVERIFY(marked(b));
    }

    void iconIsHalfTheItemsLine_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("small") << 10;
        QTest::newRow("large") << 31;
    }
    void iconIsHalfTheItemsLine()
    {
        QFETCH(int, pixelSize);
        MyListWidget list;
        QFont listFont = list.font();
        // The list font is much larger than the item's, so the icon size must come from the item's
        // own font.
        listFont.setPixelSize(50);
        list.setFont(listFont);
        auto *item = new QListWidgetItem(QStringLiteral("A"), &list);
        QFont font;
        font.setPixelSize(pixelSize);
        item->setFont(font);
        list.addCheckToItem(item);
        const int h = QFontMetrics(font).height();
        QVERIFY(h >= pixelSize);
        // The icon side is half the item's line height, truncated; for example, a metrics height
        // of 37 would give 18 × 18.
        QCOMPARE(list.iconSize(), QSize(h / 2, h / 2));
    }

    // A name too wide for its row takes a narrower cut of the list's font
    // (and a size smaller where the rule allows), fitted afresh from that font when it changes; one
    // too long even for that elides and shows whole in its row's tooltip, the mark's below.
    void rowNamesFitTheirRow()
    {
        MyListWidget list;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        list.setFont(font);
        list.resize(160, 120);
        auto *row = new QListWidgetItem(QStringLiteral("OVERHEAD ROOM"), &list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // resolve fills in from the list's font whatever the row's font leaves unset, giving the
        // font the row is drawn in.
        const QFont wide = row->font().resolve(list.font());
        QVERIFY(!list.elides(row));
        QVERIFY(QFontMetrics(wide).horizontalAdvance(row->text()) < list.textRoom(row));

        // Wider than the row in the list's font, whole in a narrower cut.
        QString name = QStringLiteral("OVERHEAD");
        // Words are appended until the name, in the list's own font, is wider than the viewport,
        // so it cannot fit unless narrowed.
        while (QFontMetrics(font).horizontalAdvance(name) <= list.viewport()->width())
            name += QStringLiteral(" ROOM");
        row->setText(name);
        const QFont narrowed = row->font().resolve(list.font());
        // A stretch below 100 is the narrower cut.
        QVERIFY(narrowed.stretch() < 100);
        QVERIFY(!list.elides(row));

        row->setText(QStringLiteral("OVERHEAD ROOM"));
        // Shortening the name brings the original font back exactly.
        QCOMPARE(row->font().resolve(list.font()), wide);

        storeDefault(QStringLiteral("LIVE ROOM"));
        // Twice the already too wide name is beyond any narrowing, so the row must elide.
        row->setText(QStringLiteral("LIVE ROOM ") + name + name);
        list.addCheckToItem(row);
        QVERIFY(list.elides(row));
        // Elided within the view, not scrolled sideways past it.
        QVERIFY(list.visualItemRect(row).right() < list.viewport()->width());
        // A tooltip event at the row's centre, carrying its global position, asks the viewport for
        // the row's tooltip.
        QHelpEvent help(QEvent::ToolTip, list.visualItemRect(row).center(),
                        list.viewport()->mapToGlobal(list.visualItemRect(row).center()));
        QApplication::sendEvent(list.viewport(), &help);
        // The shown tooltip is the full name, a newline, then the mark's text; QTRY_COMPARE polls
        // until it matches.
        QTRY_COMPARE(QToolTip::text(), row->text() + QLatin1Char('\n') + QLatin1String(kTip));
        QVERIFY(marked(row));
    }

    void nullItemIsIgnored()
    {
        MyListWidget list;
        // Each call with null must return without effect, and nothing is stored.
        list.addCheckToItem(nullptr);
        list.removeCheckFromItem(nullptr);
        list.setDefault(nullptr);
        QCOMPARE(storedDefault(), QString());
    }
};

QTEST_MAIN(TestMyListWidget)
#include "tst_mylistwidget.moc"

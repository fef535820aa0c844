#include <QtTest>

#include <QFontMetrics>
#include <QSettings>

#include "kit/mylistwidget.h"

namespace {
const char kTip[] = "Default routing";

bool marked(const QListWidgetItem *item)
{
    return item->toolTip() == QLatin1String(kTip);
}

QString storedDefault()
{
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
        QCoreApplication::setOrganizationName(QStringLiteral("Tarsel Audio"));
        QCoreApplication::setApplicationName(QStringLiteral("TarselOrbik"));
    }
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
        listFont.setPixelSize(50);
        list.setFont(listFont);
        auto *item = new QListWidgetItem(QStringLiteral("A"), &list);
        QFont font;
        font.setPixelSize(pixelSize);
        item->setFont(font);
        list.addCheckToItem(item);
        const int h = QFontMetrics(font).height();
        QVERIFY(h >= pixelSize);
        QCOMPARE(list.iconSize(), QSize(h / 2, h / 2));
    }

    void nullItemIsIgnored()
    {
        MyListWidget list;
        list.addCheckToItem(nullptr);
        list.removeCheckFromItem(nullptr);
        list.setDefault(nullptr);
        QCOMPARE(storedDefault(), QString());
    }
};

QTEST_MAIN(TestMyListWidget)
#include "tst_mylistwidget.moc"

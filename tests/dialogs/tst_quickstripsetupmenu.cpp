/*
 * Tests the quick strip setup dialog. It has three slots, and each slot has a button and a popup
 * list. The list holds UNASSIGNED plus the routing files found in the routings folder. Choices
 * stay in the dialog until SAVE writes them to QSettings under "quick strip/N". Closing the dialog
 * or pressing Escape stores nothing. The helpers find widgets by object name, and init() wipes the
 * settings and the routings folder so no test sees another's files or choices.
 */
#include <QtTest>

#include "dialogs/quickstripsetupmenu.h"
#include "kit/filefunctions.h"
#include "kit/globals.h"
#include "testwait.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace {
// Creates an empty file in the folder the menu lists routings from. Opening with WriteOnly creates
// the file, and the QFile closes it when it goes out of scope.
void touch(const QString &fileName)
{
    QFile file(QDir(getStandardDirName(ROUTINGS.dir)).filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QPushButton *slotButton(QDialog &menu, int n)
{
    // Slot buttons are looked up by object name, numbered 1 to 3, matching the settings keys.
    return menu.findChild<QPushButton *>(QString("slotButton%1").arg(n));
}

QListWidget *slotList(QDialog &menu, int n)
{
    // A slot's list lives inside its own popup QDialog, a child of the menu named slotListN, so
    // the QListWidget is searched for inside that dialog.
    return menu.findChild<QDialog *>(QString("slotList%1").arg(n))->findChild<QListWidget *>();
}

QStringList items(QListWidget *list)
{
    // Gathers the item texts in row order, so comparisons also check the sort order.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Opens slot n's list through its arrow and clicks the item reading `text`.
void choose(QDialog &menu, int n, const QString &text)
{
    // Opens the list through the button's "arrow" child. The saveStoresTheChoices test opens it by
    // clicking the slot button itself.
    slotButton(menu, n)->findChild<QPushButton *>("arrow")->click();
    QListWidget *list = slotList(menu, n);
    QVERIFY(list->window()->isVisible());
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Clicks the centre of the item's rectangle in viewport coordinates, the way a user would,
    // rather than setting the current row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    // Picking an item must close the popup by itself.
    QVERIFY(!list->window()->isVisible());
}
} // namespace

class TestQuickStripSetupMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The organization and application names pick the QSettings store that both the tests and
        // the dialog use.
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        // Every test starts with no "quick strip" keys stored and no routings folder.
        QSettings().clear();
        QDir(getStandardDirName(ROUTINGS.dir)).removeRecursively();
    }

    // With nothing stored, each slot's button reads UNASSIGNED and its list offers only that
    // entry.
    void nothingStoredShowsUnassigned()
    {
        quickStripSetupMenu menu;
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(slotButton(menu, n)->text(), QString("UNASSIGNED"));
            QCOMPARE(items(slotList(menu, n)), QStringList{"UNASSIGNED"});
        }
    }

    void listsTheRoutingsFolderByName()
    {
        // Only files ending in .tarsel are listed, with that last suffix dropped, so
        // "live.set.tarsel" shows as "live.set". The text file and the directory named
        // folder.tarsel are left out. The order is case-insensitive, giving A, b, live.set, with
        // UNASSIGNED always first.
        touch("b.tarsel");
        touch("A.tarsel");
        touch("notes.txt");
        touch("live.set.tarsel");
        QDir(getStandardDirName(ROUTINGS.dir)).mkdir("folder.tarsel");
        quickStripSetupMenu menu;
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(items(slotList(menu, n)), (QStringList{"UNASSIGNED", "A", "b", "live.set"}));
    }

    void saveStoresTheChoices()
    {
        touch("A.tarsel");
        touch("R&B.tarsel");
        // A value stored before the dialog is built is what its slot button shows.
        QSettings().setValue("quick strip/2", "A");
        quickStripSetupMenu menu;
        menu.show();
        QCOMPARE(slotButton(menu, 2)->text(), QString("A"));
        QPushButton *first = slotButton(menu, 1);
        first->click();
        QWidget *popup = slotList(menu, 1)->window();
        // The popup opens 2 px below the bottom-left corner of its button, in global coordinates,
        // and matches the button's width.
        QCOMPARE(popup->pos(), first->mapToGlobal(QPoint(0, first->height() + 2)));
        QCOMPARE(popup->width(), first->width());
        popup->hide();

        choose(menu, 1, "R&B");
        choose(menu, 2, "UNASSIGNED");
        choose(menu, 3, "A");
        // Shown literally, not as a shortcut marker.
        QCOMPARE(first->text(), QString("R&&B"));
        // slotText() returns the routing name itself, without the doubled ampersand the button
        // needs.
        QCOMPARE(menu.slotText(1), QString("R&B"));
        QVERIFY(!QSettings().contains("quick strip/1")); // nothing before SAVE

        // The zero-delay timer queues the click so it runs inside exec()'s event loop. exec()
        // returns 1 when SAVE accepts the dialog.
        QTimer::singleShot(0, &menu, [&] { menu.findChild<QPushButton *>("saveButton")->click(); });
        QCOMPARE(menu.exec(), 1);
        QSettings store;
        QCOMPARE(store.value("quick strip/1").toString(), QString("R&B"));
        QCOMPARE(store.value("quick strip/2").toString(), QString("UNASSIGNED"));
        QCOMPARE(store.value("quick strip/3").toString(), QString("A"));

        // A fresh dialog reads back the three values just saved.
        quickStripSetupMenu again;
        QCOMPARE(again.slotText(1), QString("R&B"));
        QCOMPARE(again.slotText(2), QString("UNASSIGNED"));
        QCOMPARE(again.slotText(3), QString("A"));
    }

    // A routing deleted after it was assigned keeps its slot until the user
    // picks another; it is not offered in the lists.
    void goneRoutingKeepsItsSlot()
    {
        // A name with no matching file in the folder is still shown on the button. SAVE writes it
        // back unchanged, while the list offers only UNASSIGNED.
        QSettings().setValue("quick strip/3", "old mix");
        quickStripSetupMenu menu;
        QCOMPARE(slotButton(menu, 3)->text(), QString("old mix"));
        QCOMPARE(items(slotList(menu, 3)), QStringList{"UNASSIGNED"});
        QTimer::singleShot(0, &menu, [&] { menu.findChild<QPushButton *>("saveButton")->click(); });
        QCOMPARE(menu.exec(), 1);
        QCOMPARE(QSettings().value("quick strip/3").toString(), QString("old mix"));
    }

    // A slot saved unassigned under one language is unassigned under the
    // other too: it reads "UNASSIGNED" in the language shown, and saving it
    // again stores that. A routing's name stays as it is.
    void unassignedInEveryLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("shown");
        // Each row gives the stored text, whether the French translation is installed, and the
        // text the button should show and SAVE should store.
        QTest::newRow("English store, French menu") << "UNASSIGNED" << true << "NON ASSIGNÉ";
        QTest::newRow("French store, English menu") << "NON ASSIGNÉ" << false << "UNASSIGNED";
        QTest::newRow("routing, French menu") << "Strip" << true << "Strip";
    }
    void unassignedInEveryLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(bool, french);
        QFETCH(QString, shown);
        QTranslator translator;
        if (french) {
            // The translation is loaded from the resource file. If it fails to load, the test
            // stops before anything is built.
            QVERIFY(translator.load(":/orbik_fr.qm"));
            QCoreApplication::installTranslator(&translator);
        }
        QSettings().setValue("quick strip/2", stored);
        quickStripSetupMenu menu;
        QCOMPARE(slotButton(menu, 2)->text(), shown);
        // Building the dialog rewrites nothing: the stored text stays as it was until SAVE.
        QCOMPARE(QSettings().value("quick strip/2").toString(), stored);
        QTimer::singleShot(0, &menu, [&] { menu.findChild<QPushButton *>("saveButton")->click(); });
        QCOMPARE(menu.exec(), 1);
        QCOMPARE(QSettings().value("quick strip/2").toString(), shown);
    }

    void closingStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }

    void closingStoresNothing()
    {
        QFETCH(bool, escape);
        touch("A.tarsel");
        quickStripSetupMenu menu;
        menu.show();
        // A choice is made first, so there is something for closing to throw away.
        choose(menu, 2, "A");
        QTimer::singleShot(0, &menu, [&] {
            if (escape)
                QTest::keyClick(&menu, Qt::Key_Escape);
            else
                menu.findChild<QPushButton *>("closeButton")->click();
        });
        // Both ways of closing return 0 from exec(), and the "quick strip" group never appears in
        // the settings.
        QCOMPARE(menu.exec(), 0);
        QVERIFY(!QSettings().childGroups().contains("quick strip"));
    }

    // The open list is exactly as tall as its rows: every routing shows
    // whole, with no empty row below the last one.
    void listHoldsItsRowsWhole_data()
    {
        QTest::addColumn<int>("routings");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
    }
    void listHoldsItsRowsWhole()
    {
        QFETCH(int, routings);
        // Each routing adds one row after UNASSIGNED. For example, seven files give 8 rows, and
        // the viewport must be exactly 8 row heights tall.
        for (int n = 0; n < routings; ++n)
            touch(QString("mix %1.tarsel").arg(n));
        quickStripSetupMenu menu;
        menu.show();
        slotButton(menu, 3)->click();
        QListWidget *list = slotList(menu, 3);
        // The test polls rather than checking once, so the popup has time to become visible.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), waitMs(5000));
        QCOMPARE(list->count(), routings + 1);
        const int row = list->visualItemRect(list->item(0)).height();
        QVERIFY(row > 0);
        QCOMPARE(list->viewport()->height(), list->count() * row);
        // A QRect's bottom is top + height − 1, so the last row ending one pixel above the
        // viewport's height means there is no empty space below it.
        QCOMPARE(list->visualItemRect(list->item(list->count() - 1)).bottom(),
                 list->viewport()->height() - 1);
    }

    void layoutFollowsTheHeader()
    {
        quickStripSetupMenu menu;
        // The test takes the header height as 30 px.
        const int h = 30;
        QCOMPARE(menu.width(), 220);
        // With h = 30 the parts truncate to 19 (0.66h), 20 (0.69h) and 15 (0.53h), so the height
        // is 30 + 3·19 + 2·(20 + 15) = 157.
        QCOMPARE(menu.height(), h + 3 * int(0.66 * h) + 2 * (int(0.69 * h) + int(0.53 * h)));
        QWidget *body = menu.findChild<QWidget *>("body");
        QCOMPARE(body->y(), h);
        // Slot positions are relative to the body, which starts right under the header. Slot 1
        // sits 20 px down, and each next slot is 19 + 15 = 34 px lower.
        QCOMPARE(slotButton(menu, 1)->y(), int(0.69 * h));
        QCOMPARE(slotButton(menu, 2)->y() - slotButton(menu, 1)->y(), int(0.66 * h) + int(0.53 * h));
        QCOMPARE(slotButton(menu, 1)->height(), int(0.66 * h));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(TestQuickStripSetupMenu)
#include "tst_quickstripsetupmenu.moc"

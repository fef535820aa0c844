/*
 * Tests MenuWidget, the widget action shown in a routing-grid cell's menu, through a CellMenu
 * helper that wraps it in a frameless translucent QMenu closed on activated. The bypassed and
 * occupied flags choose which buttons show: HARDWARE alone, or BYPASS or UNBYPASS, REMOVE and
 * HARDWARE, although all three buttons are always built. The slots check texts, styles, fonts and
 * geometry at scales 1.0 and 1.3. Choosing a device opens a second popup holding a QListWidget,
 * and PopupScript drives the cell menu and then that picker while QMenu::exec runs its own loop.
 * The action's removed, bypassToggled, hardware and getDevice results are read after the loop
 * returns.
 */
#include <QtTest>

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "devicesfixture.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/menuwidget.h"
#include "model/qdevice.h"
#include "popupscript.h"

namespace {
// Scales a pixel length as the tested code is expected to: multiply by scaleFactor in float and
// truncate, so at 1.3 S(9) is 11 and S(125) is 162.
int S(int n)
{
    return static_cast<int>(static_cast<float>(n) * scaleFactor);
}

// The cell menu as the routing table grid builds it around a MenuWidget.
struct CellMenu
{
    QMenu menu;
    // Owned by the menu, which is passed as the action's parent.
    MenuWidget *action;

    // devices may be null; the slots that pass nullptr never click HARDWARE.
    CellMenu(bool bypassed, bool occupied, DeviceList *devices)
    {
        menu.setObjectName(QStringLiteral("menuWidget"));
        menu.setStyleSheet(
            QStringLiteral("QMenu#menuWidget { padding: 0px; background: transparent;} "));
        menu.setWindowFlags(menu.windowFlags() | Qt::FramelessWindowHint);
        menu.setAttribute(Qt::WA_TranslucentBackground);
        action = new MenuWidget(bypassed, occupied, devices, &menu);
        menu.addAction(action);
        // Closing on activated mirrors the grid, so a slot can check that the menu is gone after a
        // choice.
        QObject::connect(action, &MenuWidget::activated, &menu, &QMenu::close);
    }

    // The widget the action shows inside the menu; the buttons and decorations are looked up among
    // its children.
    QWidget *content() { return action->defaultWidget(); }
    // The buttons the layout shows, top to bottom.
    QList<QPushButton *> shownButtons()
    {
        QList<QPushButton *> buttons;
        QLayout *layout = content()->layout();
        // Walking the layout rather than the children yields only the buttons placed in it, top to
        // bottom; the cast gives null for any item that is not a QPushButton.
        for (int i = 0; i < layout->count(); ++i)
            buttons << qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        return buttons;
    }
    QPushButton *button(const QString &text)
    {
        // Returns the first button whose text matches exactly, or null.
        for (QPushButton *b : content()->findChildren<QPushButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
    QWidget *styledChild(const QString &styleFragment)
    {
        // Only direct children are searched, and a widget is recognised by a fragment of its
        // stylesheet.
        for (QWidget *w : content()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->styleSheet().contains(styleFragment))
                return w;
        }
        return nullptr;
    }
};

bool isPicker(QWidget *popup)
{
    // The picker popup is told apart from the cell menu by holding a QListWidget.
    return popup->findChild<QListWidget *>() != nullptr;
}

void showAllListEntries(DevicesFixture &f)
{
    // Calls redrawHardwareList(false) on every device so each one's hidden state can be compared
    // with what the picker lists.
    for (QDevice *device : qAsConst(f.list))
        device->redrawHardwareList(false);
}
} // namespace

class TestMenuWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { scaleFactor = 1.0f; }

    void buttonsPerCellKind_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<bool>("bypassed");
        QTest::addColumn<bool>("occupied");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("style");
        // The button stylesheet expected at scale 1.0; only the font size and corner radius change
        // with the scale.
        const QString style10 = QStringLiteral(
            "font-size:9pt;color: rgb(220,220,220,255);border-radius:4px;background-color: "
            "rgba(33,33,34,225);padding: 4; padding-left: 15; padding-right: 15;min-height: "
            "15;margin: 0px;");
        QString style13 = style10;
        // At 1.3 the font becomes 9 × 1.3 = 11.7 pt and the radius 4 × 1.3 = 5.2 px, written with
        // one decimal rather than truncated.
        style13.replace(QStringLiteral("font-size:9pt"), QStringLiteral("font-size:11.7pt"))
            .replace(QStringLiteral("border-radius:4px"), QStringLiteral("border-radius:5.2px"));
        QTest::newRow("empty 1.0") << 1.0f << false << false << QStringList{"HARDWARE"} << style10;
        QTest::newRow("empty 1.3") << 1.3f << false << false << QStringList{"HARDWARE"} << style13;
        QTest::newRow("occupied 1.0")
            << 1.0f << false << true << QStringList{"BYPASS", "REMOVE", "HARDWARE"} << style10;
        QTest::newRow("bypassed 1.3")
            << 1.3f << true << true << QStringList{"UNBYPASS", "REMOVE", "HARDWARE"} << style13;
    }

    void buttonsPerCellKind()
    {
        QFETCH(float, scale);
        QFETCH(bool, bypassed);
        QFETCH(bool, occupied);
        QFETCH(QStringList, texts);
        QFETCH(QString, style);
        scaleFactor = scale;
        CellMenu cell(bypassed, occupied, nullptr);
        MenuWidget *action = cell.action;

        QStringList shown;
        for (QPushButton *b : cell.shownButtons())
            shown << b->text();
        QCOMPARE(shown, texts);
        const QList<QPushButton *> all = cell.content()->findChildren<QPushButton *>();
        // All three buttons exist whatever the cell kind; only those in the layout become visible
        // once the menu is shown.
        QCOMPARE(all.size(), 3);
        // Visibility is checked only after the menu is exposed, since children of a hidden widget
        // are never visible.
        cell.menu.popup(QPoint(40, 40));
        QVERIFY(QTest::qWaitForWindowExposed(&cell.menu));
        for (QPushButton *b : all) {
            QCOMPARE(b->isVisible(), texts.contains(b->text()));
            QCOMPARE(b->styleSheet(), style);
            // Every button uses the weight of font slot 7.
            QCOMPARE(b->font().weight(), FontContainer::Instance()->fonts[7].weight());
        }
        // Nothing has been clicked, so no result flag is set and no device is chosen.
        QCOMPARE(action->removed() || action->bypassToggled() || action->hardware(), false);
        QCOMPARE(action->getDevice(), nullptr);

        // Geometry: the layout's preferred size, one row of bh + 10 per button.
        const int n = texts.size();
        QPushButton *hardware = cell.button(QStringLiteral("HARDWARE"));
        const int bh = hardware->sizeHint().height();
        const int width = cell.content()->layout()->totalSizeHint().width();
        // For example, three buttons with a hint height of 23 would make the action 3 × 33 = 99
        // high.
        QCOMPARE(action->size(), QSize(width, n * (bh + 10)));
        QWidget *background = cell.styledChild(QStringLiteral("rgba(65,65,66,229)"));
        QVERIFY(background);
        // The background panel starts at x 19, where the 19 px arrow ends, and spans the full
        // height.
        QCOMPARE(background->geometry(), QRect(19, 0, width - 10, n * (bh + 10)));
        QWidget *arrow = cell.styledChild(QStringLiteral(":/images/Arrow.png"));
        QVERIFY(arrow);
        // The arrow is centred vertically: half the height less 10, with integer division
        // truncating.
        QCOMPARE(arrow->geometry(), QRect(0, n * (bh + 10) / 2 - 10, 19, 19));
        auto *picture = hardware->findChild<QLabel *>();
        QVERIFY(picture);
        // The picture is a child of the HARDWARE button, S(9) wide, at its top and 25 px short of
        // the layout's right edge.
        QCOMPARE(picture->geometry().topLeft(), QPoint(width - S(9) - 25, 0));
        QCOMPARE(picture->width(), S(9));
        QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
        // Both lie wholly inside what the cell menu shows.
        QVERIFY(hardware->rect().contains(picture->geometry()));
        QVERIFY(cell.content()->rect().contains(background->geometry()));
        // Margins and spacing stay the same at 1.0 and 1.3.
        QCOMPARE(cell.content()->layout()->contentsMargins(), QMargins(25, 5, 10, 5));
        QCOMPARE(cell.content()->layout()->spacing(), 10);
        QCOMPARE(cell.content()->maximumHeight(), 500);
    }

    void removeAndBypassCloseTheCellMenu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("removed");
        // Each click must set exactly one of removed and bypassToggled.
        QTest::newRow("remove") << "REMOVE" << true;
        QTest::newRow("bypass") << "BYPASS" << false;
    }

    void removeAndBypassCloseTheCellMenu()
    {
        QFETCH(QString, text);
        QFETCH(bool, removed);
        CellMenu cell(false, true, nullptr);
        QSignalSpy activated(cell.action, &MenuWidget::activated);
        cell.menu.popup(QPoint(40, 40));
        QVERIFY(QTest::qWaitForWindowExposed(&cell.menu));
        // The menu must be exposed before the click so that the click reaches a visible button.
        QTest::mouseClick(cell.button(text), Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        QVERIFY(!cell.menu.isVisible());
        QCOMPARE(cell.action->removed(), removed);
        QCOMPARE(cell.action->bypassToggled(), !removed);
        QVERIFY(!cell.action->hardware());
        QCOMPARE(cell.action->getDevice(), nullptr);
    }

    void pickerChoosesTheSelectedDevice_data()
    {
        QTest::addColumn<float>("scale");
        QTest::newRow("1.0") << 1.0f;
        QTest::newRow("1.3") << 1.3f;
    }

    // The picker lists the visible devices in list order, names as plain
    // text; the chosen row's id indexes the full device list.
    void pickerChoosesTheSelectedDevice()
    {
        QFETCH(float, scale);
        scaleFactor = scale;
        DevicesFixture f;
        // A name with markup and an ampersand, to check that the picker shows it as typed.
        const QString markup = QStringLiteral("<b>KICK</b> & SNARE");
        f.loadDescription({{20, {{"name", markup}}}});
        showAllListEntries(f);
        QVERIFY(f.device(5)->isHidden());
        QVERIFY(!f.device(20)->isHidden());
        CellMenu cell(false, false, &f.list);
        QSignalSpy activated(cell.action, &MenuWidget::activated);

        QRect cellMenuGeometry;
        QRect pickerGeometry;
        QRect listGeometry;
        QString pickerStyle;
        QList<int> ids;
        PopupScript script;
        // First step, on the cell menu: record its geometry, then click HARDWARE to open the
        // picker.
        script.then(PopupScript::is(&cell.menu), [&](QWidget *) {
            cellMenuGeometry = cell.menu.geometry();
            QTest::mouseClick(cell.button(QStringLiteral("HARDWARE")), Qt::LeftButton);
        });
        // Second step, on the picker: record its geometry and style, check every row against its
        // device, then click device 20's row.
        script.then(isPicker, [&](QWidget *picker) {
            auto *list = picker->findChild<QListWidget *>();
            pickerGeometry = picker->geometry();
            listGeometry = list->geometry();
            pickerStyle = picker->styleSheet();
            QCOMPARE(picker->objectName(), QStringLiteral("menuWidget"));
            QListWidgetItem *target = nullptr;
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem *item = list->item(row);
                // Each row stores its device id under Qt::UserRole, and f.device(id) maps it back.
                const int id = item->data(Qt::UserRole).toInt();
                ids << id;
                QCOMPARE(item->text(), f.device(id)->displayName());
                QCOMPARE(item->foreground().color(), f.device(id)->textColour());
                if (id == 20)
                    target = item;
            }
            QVERIFY(target);
            QCOMPARE(target->text(), markup);
            // Scrolling first puts the row's visual rect inside the viewport before its centre is
            // clicked.
            list->scrollToItem(target);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(target).center());
        });
        // exec blocks in the menu's own loop; the script's steps run inside it, and the call
        // returns once the choice closes the menu.
        cell.menu.exec(QPoint(40, 40));
        QVERIFY(!script.timedOut());
        // Both steps ran before the script timed out.
        QCOMPARE(script.remaining(), 0);

        QCOMPARE(activated.count(), 1);
        QVERIFY(cell.action->hardware());
        QCOMPARE(cell.action->getDevice(), f.device(20));
        QVERIFY(!cell.action->removed());
        QVERIFY(!cell.action->bypassToggled());

        QList<int> visible;
        for (QDevice *device : qAsConst(f.list)) {
            if (!device->isHidden())
                visible << device->getId();
        }
        // The picker listed exactly the visible devices, in list order.
        QCOMPARE(ids, visible);

        const QPoint corner = cellMenuGeometry.bottomRight();
        // The picker's top-left sits S(2) left of and 9 + S(15) above the cell menu's bottom-right
        // corner; at 1.0 that is 2 left and 24 up, with a size of 125 × 260.
        QCOMPARE(pickerGeometry,
                 QRect(corner.x() - S(2), corner.y() - 9 - S(15), S(125), S(260)));
        // The list is inset S(10) on each side: 125 − 2 × 10 = 105 and 260 − 2 × 10 = 240 at 1.0.
        QCOMPARE(listGeometry, QRect(S(10), S(10), S(105), S(240)));
        // The picker stylesheet carries a width of S(6) and a radius of S(3), so both follow the
        // scale.
        QVERIFY(pickerStyle.contains(QStringLiteral("width: %1px;").arg(S(6))));
        QVERIFY(pickerStyle.contains(QStringLiteral("border-radius: %1px;}").arg(S(3))));
    }

    // Leaving the picker by Escape places nothing, even where the list already
    // has a current row (as it gets one when it takes the focus).
    void escapeLeavesThePickerWithoutChoice()
    {
        DevicesFixture f;
        showAllListEntries(f);
        // A bypassed, occupied cell, so HARDWARE is one of three shown buttons.
        CellMenu cell(true, true, &f.list);
        QSignalSpy activated(cell.action, &MenuWidget::activated);

        bool cellMenuStayedOpen = false;
        PopupScript script;
        script.then(PopupScript::is(&cell.menu), [&](QWidget *) {
            QTest::mouseClick(cell.button(QStringLiteral("HARDWARE")), Qt::LeftButton);
            // Opening the picker must leave the cell menu open beneath it.
            cellMenuStayedOpen = cell.menu.isVisible();
            // Escape on the cell menu closes it so that exec returns.
            QTest::keyClick(&cell.menu, Qt::Key_Escape);
        });
        script.then(isPicker, [&](QWidget *picker) {
            auto *list = picker->findChild<QListWidget *>();
            // NoUpdate gives the list a current row without selecting it.
            list->setCurrentRow(2, QItemSelectionModel::NoUpdate);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        cell.menu.exec(QPoint(40, 40));
        QVERIFY(!script.timedOut());
        QCOMPARE(script.remaining(), 0);

        QVERIFY(cellMenuStayedOpen);
        // No activation and no result: Escape from the picker chooses nothing despite the current
        // row.
        QCOMPARE(activated.count(), 0);
        QCOMPARE(cell.action->getDevice(), nullptr);
        QVERIFY(!cell.action->hardware());
        QVERIFY(!cell.action->removed());
        QVERIFY(!cell.action->bypassToggled());
    }
};

QTEST_MAIN(TestMenuWidget)
#include "tst_menuwidget.moc"

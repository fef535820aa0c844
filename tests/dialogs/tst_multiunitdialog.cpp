#include <QtTest>

#include "dialogs/dragwidget.h"
#include "dialogs/dragwidgetmimedata.h"
#include "dialogs/multiunitdialog.h"
#include "fixedportlister.h"
#include "keyboardfocus.h"
#include "kit/globals.h"
#include "link/dispatcher.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"
#include "testwait.h"
#include "unitrowdrop.h"
#include "unitsfixture.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <memory>


namespace {

QStringList order(const QStringList &first)
{
    QStringList list = first;
    while (list.size() < UNITS_NUMBER)
        list.append(QString());
    return list;
}

// Chooses pass row `row` of the unit in dialog row `index` (1-based)
// through its popup, as a click on the item would.
void choosePass(MultiunitDialog &dialog, int index, int row)
{
    dialog.findChild<QPushButton *>(QStringLiteral("passButton%1").arg(index))->click();
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("passList%1").arg(index));
    QVERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
    QVERIFY(!list->isVisible());
}

// Chooses model item `item` of the row's model popup by its cover button.
void chooseModel(MultiunitDialog &dialog, int index, int item)
{
    dialog.findChild<QPushButton *>(QStringLiteral("modelButton%1").arg(index))->click();
    auto *popup = dialog.findChild<QDialog *>(QStringLiteral("modelPopup%1").arg(index));
    QVERIFY(popup->isVisible());
    auto *list = popup->findChild<QListWidget *>();
    list->itemWidget(list->item(item))->findChild<QPushButton *>()->click();
    QVERIFY(!popup->isVisible());
}

} // namespace

class TestMultiunitDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Tarsel Audio");
        QCoreApplication::setApplicationName("TarselOrbik");
        registerIntListType();
        SHOW_ANIMATIONS = true; // 1 ms fades
    }

    void init()
    {
        QSettings().clear();
        settings.reset(new QSettings);
        registry.reset(new SerialNumbersRegistry(settings.get()));
        units.reset(new UnitsFixture);
        units->unit(1)->setNumIO(32);
        units->unit(1)->setSerialNumber("SA");
        units->unit(2)->setNumIO(16);
        units->unit(2)->setSerialNumber("SB");
        registry->registerSerialNumber("SA", 0, "1.0", 32);
        registry->registerSerialNumber("SB", 1, "1.1", 16);
    }

    void cleanup()
    {
        units.reset();
        registry.reset();
        settings.reset();
    }

    void rowsShowTheRegisteredSerials()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB"}));
    }

    // A slot with no unit registered shows the serial number the unit order
    // remembers for it (a unit away), unless that unit is registered in
    // another slot now; SAVE keeps each unit in its place, once. Such a row
    // stands for its unit: disabled by the chain rule, it keeps its model
    // as a connected unit's row does, while its model popup still opens.
    void rowOfAUnitAwayStandsForIt()
    {
        registry->putNewOrderedSerialNumbers(order({"SA", "SB", "SC", "SD"}), false);
        units->unit(5)->setConnectedUnit("SD", 64);
        registry->registerSerialNumber("SD", 4, "1.3", 64);
        Unit *three = units->unit(3);
        three->setNumIO(96);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB", "SC", "", "SD"}));

        choosePass(dialog, 1, 1);
        choosePass(dialog, 2, 1);
        QVERIFY(three->isEnabled());
        QCOMPARE(three->getNumIO(), 96);
        choosePass(dialog, 2, 0);
        QVERIFY(!three->isEnabled());
        QCOMPARE(three->getNumIO(), 96);
        choosePass(dialog, 2, 1);
        chooseModel(dialog, 3, 3); // ORBIK RA
        QCOMPARE(three->getNumIO(), 64);

        dialog.accept();
        QCOMPARE(QSettings().value("Serials/serials").toStringList(),
                 order({"SA", "SB", "SC", "", "SD"}));
    }

    // A pass list longer than the popup scrolls with a bare handle: no
    // arrow buttons at its ends.
    void passListScrollsWithABareHandle()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("passButton1"))->click();
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("passList1"));
        QVERIFY(list->isVisible());
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), waitMs(5000));
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const auto part = [&](QStyle::SubControl control) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
        };
        QVERIFY2(part(QStyle::SC_ScrollBarSubLine).isEmpty(), "an arrow box at the top");
        QVERIFY2(part(QStyle::SC_ScrollBarAddLine).isEmpty(), "an arrow box at the bottom");
        QVERIFY(!part(QStyle::SC_ScrollBarSlider).isEmpty());
    }

    void dropExchangesTwoUnits()
    {
        Unit *a = units->unit(1);
        Unit *b = units->unit(2);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        const int colorA = a->colorIndex();
        const int colorB = b->colorIndex();
        QVERIFY(colorA != colorB);

        QVERIFY(dropUnitRow(dialog, 2, 1));

        // The rows show each other's unit; each keeps its number and colour.
        QCOMPARE(dialog.serialLabelTexts(), order({"SB", "SA"}));
        QCOMPARE(b->number(), 1);
        QCOMPARE(a->number(), 2);
        QCOMPARE(b->colorIndex(), colorA);
        QCOMPARE(a->colorIndex(), colorB);
        // Only the dialog's working order changed so far.
        QCOMPARE(units->list.list().at(0), a);

        // The drag widgets follow: a second drop moves the unit now in row 1.
        QVERIFY(dropUnitRow(dialog, 1, 3));
        QCOMPARE(dialog.serialLabelTexts(), order({"", "SA", "SB"}));
        QCOMPARE(b->number(), 3);
        QCOMPARE(units->unit(3)->number(), 1);
    }

    void foreignOrSelfDropChangesNothing()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QMimeData foreign;
        foreign.setData(DragWidgetMimeData::mimeType(), QByteArray());
        QVERIFY(!dropUnitRow(dialog, 2, 1, &foreign));
        QVERIFY(dropUnitRow(dialog, 1, 1));
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB"}));
        QCOMPARE(units->unit(1)->number(), 1);
        QCOMPARE(units->unit(2)->number(), 2);
    }

    void acceptStoresTheNewOrderThenSignals()
    {
        Unit *a = units->unit(1);
        Unit *b = units->unit(2);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QVERIFY(dropUnitRow(dialog, 2, 1));

        QStringList emitted;
        connect(&dialog, &MultiunitDialog::finished, this, [&] { emitted << "finished"; });
        connect(&dialog, &MultiunitDialog::accepted, this, [&] {
            emitted << "accepted";
            // The order is stored before anyone hears of the acceptance.
            QCOMPARE(registry->sortedSerials(), order({"SB", "SA"}));
        });
        dialog.accept();

        QCOMPARE(emitted, (QStringList{"finished", "accepted"}));
        QCOMPARE(QSettings().value("Serials/serials").toStringList(), order({"SB", "SA"}));
        QCOMPARE(units->list.list().at(0), b);
        QCOMPARE(units->list.list().at(1), a);
    }

    // The dispatcher thread reads the unit slots (a communicator ends, the
    // order changes) while the dialog's save puts the new order in place:
    // every read sees one of the units, never a freed list.
    void acceptWhileTheDispatcherReadsTheSlots()
    {
        const QVector<Unit *> known = units->list.list();
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        std::atomic<bool> done{false};
        std::atomic<int> reads{0};
        std::atomic<int> strangers{0};
        std::unique_ptr<QThread> reader(QThread::create([&] {
            while (!done.load()) {
                for (int i = 0; i < UNITS_NUMBER; ++i) {
                    Unit *unit = units->list.unitAt(i);
                    if (!known.contains(unit))
                        ++strangers;
                    else
                        unit->getNumIO();
                }
                ++reads;
            }
        }));
        reader->start();
        for (int n = 0; n < 200; ++n) {
            QVERIFY(dropUnitRow(dialog, n % 2 ? 1 : 2, n % 2 ? 2 : 1));
            dialog.accept();
        }
        QTRY_VERIFY_WITH_TIMEOUT(reads.load() > 10, waitMs(5000));
        done = true;
        QVERIFY(reader->wait(5000));
        QCOMPARE(strangers.load(), 0);
        QCOMPARE(units->list.unitAt(UNITS_NUMBER), nullptr);
        QCOMPARE(units->list.unitAt(-1), nullptr);
    }

    void rejectRestoresTheUnitsThenSignals()
    {
        Unit *three = units->unit(3);
        three->setNumIO(64); // an empty slot keeps its model until the dialog opens
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        choosePass(dialog, 1, 1);
        choosePass(dialog, 2, 1);
        chooseModel(dialog, 3, 4); // ORBIK ZO
        QCOMPARE(three->getNumIO(), 96);
        QVERIFY(three->isEnabled());
        QVERIFY(dropUnitRow(dialog, 2, 1));
        QStringList emitted;
        connect(&dialog, &MultiunitDialog::finished, this, [&] { emitted << "finished"; });
        connect(&dialog, &MultiunitDialog::rejected, this, [&] { emitted << "rejected"; });
        dialog.reject();

        QCOMPARE(emitted, (QStringList{"finished", "rejected"}));
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB"}));
        QCOMPARE(units->unit(1)->number(), 1);
        QCOMPARE(units->unit(2)->number(), 2);
        QCOMPARE(units->unit(1)->sendPassIndex(), 0);
        QCOMPARE(units->unit(2)->sendPassIndex(), 0);
        QVERIFY(!units->unit(2)->isEnabled());
        QCOMPARE(three->getNumIO(), 64);
        QVERIFY(!three->isEnabled());
        QVERIFY(!QSettings().contains("Serials/serials"));
    }

    void constructionWaitsForThePausedDispatcher()
    {
        RunningDispatcher running(units->list, registry.get());
        Dispatcher *dispatcher = running.dispatcher;

        {
            // The pause reaches the dispatcher's thread queued; the
            // constructor returns only once it has taken effect.
            MultiunitDialog dialog(&units->list, registry.get(), dispatcher);
            QVERIFY(dispatcher->isPaused());
            dialog.reject();
            QTRY_VERIFY_WITH_TIMEOUT(!dispatcher->isPaused(), waitMs(5000));
        }

        QVERIFY(running.stop());
    }

    // A language change still pending as the dialog is first made (the
    // preferences' SAVE installs the translator, then the user opens the
    // setup): the window passes it on to its children while the dialog
    // waits for the dispatcher to pause, and the dialog finds every text to
    // change.
    void languageChangeWhileOpening()
    {
        RunningDispatcher running(units->list, registry.get());
        QWidget window;
        QTranslator french;
        QVERIFY(french.load(":/orbik_fr.qm"));
        QCoreApplication::installTranslator(&french);
        {
            MultiunitDialog dialog(&units->list, registry.get(), running.dispatcher, &window);
            QCOMPARE(dialog.findChild<QLabel *>("captionLabel")->text(),
                     QCoreApplication::translate("MultiunitDialog", "MULTI-UNIT SETUP"));
            dialog.reject();
        }
        QCoreApplication::removeTranslator(&french);
        QVERIFY(running.stop());
    }

    void passesEnableAndResetTheChain()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        Unit *one = units->unit(1);
        Unit *two = units->unit(2);
        Unit *three = units->unit(3);

        // A real pass on unit 1 enables unit 2 with it as return pass and a
        // colour unit 1 does not use.
        choosePass(dialog, 1, 1);
        QCOMPARE(one->passName(), QString("INDEPENDENT"));
        QVERIFY(two->isEnabled());
        QCOMPARE(two->returnPassIndex(), 1);
        QVERIFY(two->colorIndex() != one->colorIndex());
        QVERIFY(dialog.findChild<QPushButton *>("passButton2")->isEnabled());
        choosePass(dialog, 2, 1);
        QVERIFY(three->isEnabled());
        // An empty slot was reset to no model while it was disabled.
        QCOMPARE(three->getNumIO(), 0);
        chooseModel(dialog, 3, 1); // ORBIK
        choosePass(dialog, 3, 1);
        QVERIFY(units->unit(4)->isEnabled());

        // Unit 1 back to UNASSIGNED: unit 2 is disabled but, being
        // connected, keeps its model and pass, so unit 3 stays enabled.
        choosePass(dialog, 1, 0);
        QVERIFY(!two->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton *>("passButton2")->isEnabled());
        QCOMPARE(two->getNumIO(), 16);
        QCOMPARE(two->sendPassIndex(), 1);
        QVERIFY(three->isEnabled());

        // A heading row of unit 2's list is no pass: unit 3 (no unit
        // connected) is reset and the chain carries on to unit 4.
        two->setEnabled(true);
        dialog.setUnitEnabled(1, true);
        dialog.findChild<QPushButton *>("passButton2")->click();
        auto *list = dialog.findChild<QListWidget *>("passList2");
        const int heading = list->row(list->findItems("[", Qt::MatchStartsWith).value(0));
        QVERIFY(heading > 0);
        list->setCurrentRow(heading);
        emit list->itemActivated(list->item(heading));
        QCOMPARE(two->sendPassIndex(), 0);
        QVERIFY(!three->isEnabled());
        QCOMPARE(three->getNumIO(), 0);
        QCOMPARE(three->passName(), QString("UNASSIGNED"));
        QVERIFY(!units->unit(4)->isEnabled());
        QCOMPARE(dialog.findChild<QPushButton *>("passButton3")->text(), QString("UNASSIGNED"));
    }

    void modelPopupOnlyForEmptySlots()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        choosePass(dialog, 1, 1);
        choosePass(dialog, 2, 1);
        Unit *three = units->unit(3);
        QVERIFY(three->isEnabled());

        // A connected unit's model comes from the unit: no popup.
        dialog.findChild<QPushButton *>("modelButton1")->click();
        QVERIFY(!dialog.findChild<QDialog *>("modelPopup1")->isVisible());

        chooseModel(dialog, 3, 1); // ORBIK, 32
        QCOMPARE(three->getNumIO(), 32);
        choosePass(dialog, 3, 1);
        QVERIFY(units->unit(4)->isEnabled());

        // The same model keeps the pass; another one resets it, and the
        // chain follows.
        chooseModel(dialog, 3, 1);
        QCOMPARE(three->sendPassIndex(), 1);
        QVERIFY(units->unit(4)->isEnabled());
        chooseModel(dialog, 3, 4); // ORBIK ZO
        QCOMPARE(three->getNumIO(), 96);
        QCOMPARE(three->sendPassIndex(), 0);
        QVERIFY(!units->unit(4)->isEnabled());
    }

    void colourPopupOffersFreeColours()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        choosePass(dialog, 1, 1);
        Unit *one = units->unit(1);
        Unit *two = units->unit(2);
        units->unit(3)->setColorIndex(7); // disabled: its colour stays free

        dialog.findChild<QPushButton *>("colorButton2")->click();
        auto *popup = dialog.findChild<QDialog *>("colorPopup2");
        QVERIFY(popup->isVisible());
        // The window takes the popup's rounded shape: without a compositor
        // its transparent corners showed black.
        QVERIFY(popup->mask().contains(popup->rect().center()));
        QVERIFY(!popup->mask().contains(QPoint(0, 0)));
        QVERIFY(!popup->mask().contains(popup->rect().bottomRight()));
        auto choice = [&](int k) {
            return popup->findChild<QPushButton *>(QStringLiteral("colour%1").arg(k));
        };
        QVERIFY(choice(two->colorIndex())->isEnabled());
        QVERIFY(!choice(one->colorIndex())->isEnabled());
        QVERIFY(choice(7)->isEnabled());
        choice(7)->click();
        QVERIFY(!popup->isVisible());
        QCOMPARE(two->colorIndex(), 7);
    }

    // A unit that registers between two openings shows at the next one;
    // the second opening pauses scanning again.
    void laterOpeningPausesAndRefreshes()
    {
        RunningDispatcher running(units->list, registry.get());
        Dispatcher *dispatcher = running.dispatcher;
        {
            MultiunitDialog dialog(&units->list, registry.get(), dispatcher);
            dialog.show();
            dialog.reject();
            dialog.hide();
            QTRY_VERIFY_WITH_TIMEOUT(!dispatcher->isPaused(), waitMs(5000));

            units->unit(3)->setConnectedUnit("SC", 96);
            registry->registerSerialNumber("SC", 2, "1.2", 96);
            units->list.setIsFirstUnitFrontIO(false);

            dialog.show();
            QVERIFY(dispatcher->isPaused());
            QCOMPARE(dialog.serialLabelTexts().mid(0, 3), (QStringList{"SA", "SB", "SC"}));
            dialog.accept();
            QCOMPARE(units->list.isFirstUnitFrontIO(), false);
            QCOMPARE(QSettings().value("Serials/serials").toStringList().mid(0, 3),
                     (QStringList{"SA", "SB", "SC"}));
            QTRY_VERIFY_WITH_TIMEOUT(!dispatcher->isPaused(), waitMs(5000));
        }
        QVERIFY(running.stop());
    }

    // The keyboard focus shows on a pass or colour button and leaves its
    // text whole: the style's own focus frame, filling the button from where
    // its text starts, hid the padding before the first letter.
    void keyboardFocusShowsOnTheButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("pass") << "passButton1";
        QTest::newRow("colour") << "colorButton1";
    }
    void keyboardFocusShowsOnTheButtons()
    {
        QFETCH(QString, button);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *target = dialog.findChild<QPushButton *>(button);
        const QImage unfocused = target->grab().toImage();
        QVERIFY(tabTo(target));
        const QString fault = focusLookFault(unfocused, target->grab().toImage());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    // A dispatcher started in its own thread over an empty port list, as the
    // window runs it.
    struct RunningDispatcher
    {
        FixedPortLister lister;
        QThread thread;
        Dispatcher *dispatcher;
        RunningDispatcher(UnitList &list, SerialNumbersRegistry *registry)
            : dispatcher(new Dispatcher(&list, registry, nullptr, &lister))
        {
            dispatcher->moveToThread(&thread);
            QObject::connect(&thread, &QThread::finished, dispatcher, &QObject::deleteLater);
            thread.start();
            QMetaObject::invokeMethod(dispatcher, &Dispatcher::start);
        }
        bool stop()
        {
            thread.quit();
            return thread.wait(5000);
        }
    };
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<SerialNumbersRegistry> registry;
    std::unique_ptr<UnitsFixture> units;
};

QTEST_MAIN(TestMultiunitDialog)
#include "tst_multiunitdialog.moc"

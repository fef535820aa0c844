#include <QtTest>

#include "dialogs/dragwidget.h"
#include "dialogs/dragwidgetmimedata.h"
#include "dialogs/multiunitdialog.h"
#include "fixedportlister.h"
#include "kit/globals.h"
#include "link/dispatcher.h"
#include "link/metatypes.h"
#include "link/serialnumbersregistry.h"
#include "unitsfixture.h"

#include <QSettings>
#include <QThread>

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

// Drops the row whose handle is `from` onto the row block `onto`, as a
// finished drag would.
bool drop(MultiunitDialog &dialog, int from, int onto, QMimeData *data = nullptr)
{
    auto *target = dialog.findChild<DragWidget *>(QStringLiteral("dragBlock%1").arg(onto));
    auto *source = dialog.findChild<DragWidget *>(QStringLiteral("dragHandle%1").arg(from));
    if (!target || !source)
        return false;
    DragWidgetMimeData own;
    own.setSourceWidget(source);
    QDropEvent event(QPointF(5, 5), Qt::MoveAction, data ? data : &own, Qt::LeftButton, Qt::NoModifier);
    // Straight to the widget: the application delivers drops only to the
    // target of a running drag.
    static_cast<QObject *>(target)->event(&event);
    return event.isAccepted();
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

    void dropExchangesTwoUnits()
    {
        Unit *a = units->unit(1);
        Unit *b = units->unit(2);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        const int colorA = a->colorIndex();
        const int colorB = b->colorIndex();
        QVERIFY(colorA != colorB);

        QVERIFY(drop(dialog, 2, 1));

        // The rows show each other's unit; each keeps its number and colour.
        QCOMPARE(dialog.serialLabelTexts(), order({"SB", "SA"}));
        QCOMPARE(b->number(), 1);
        QCOMPARE(a->number(), 2);
        QCOMPARE(b->colorIndex(), colorA);
        QCOMPARE(a->colorIndex(), colorB);
        // Only the dialog's working order changed so far.
        QCOMPARE(units->list.list().at(0), a);

        // The drag widgets follow: a second drop moves the unit now in row 1.
        QVERIFY(drop(dialog, 1, 3));
        QCOMPARE(dialog.serialLabelTexts(), order({"", "SA", "SB"}));
        QCOMPARE(b->number(), 3);
        QCOMPARE(units->unit(3)->number(), 1);
    }

    void foreignOrSelfDropChangesNothing()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QMimeData foreign;
        foreign.setData(DragWidgetMimeData::mimeType(), QByteArray());
        QVERIFY(!drop(dialog, 2, 1, &foreign));
        QVERIFY(drop(dialog, 1, 1));
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB"}));
        QCOMPARE(units->unit(1)->number(), 1);
        QCOMPARE(units->unit(2)->number(), 2);
    }

    void acceptStoresTheNewOrderThenSignals()
    {
        Unit *a = units->unit(1);
        Unit *b = units->unit(2);
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QVERIFY(drop(dialog, 2, 1));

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
            QVERIFY(drop(dialog, n % 2 ? 1 : 2, n % 2 ? 2 : 1));
            dialog.accept();
        }
        QTRY_VERIFY(reads.load() > 10);
        done = true;
        QVERIFY(reader->wait(5000));
        QCOMPARE(strangers.load(), 0);
        QCOMPARE(units->list.unitAt(UNITS_NUMBER), nullptr);
        QCOMPARE(units->list.unitAt(-1), nullptr);
    }

    void rejectRestoresTheOrderThenSignals()
    {
        MultiunitDialog dialog(&units->list, registry.get(), nullptr);
        QVERIFY(drop(dialog, 2, 1));
        QStringList emitted;
        connect(&dialog, &MultiunitDialog::finished, this, [&] { emitted << "finished"; });
        connect(&dialog, &MultiunitDialog::rejected, this, [&] { emitted << "rejected"; });
        dialog.reject();

        QCOMPARE(emitted, (QStringList{"finished", "rejected"}));
        QCOMPARE(dialog.serialLabelTexts(), order({"SA", "SB"}));
        QCOMPARE(units->unit(1)->number(), 1);
        QCOMPARE(units->unit(2)->number(), 2);
        QVERIFY(!QSettings().contains("Serials/serials"));
    }

    void constructionWaitsForThePausedDispatcher()
    {
        FixedPortLister lister;
        QThread thread;
        auto *dispatcher = new Dispatcher(&units->list, registry.get(), nullptr, &lister);
        dispatcher->moveToThread(&thread);
        connect(&thread, &QThread::finished, dispatcher, &QObject::deleteLater);
        thread.start();
        QMetaObject::invokeMethod(dispatcher, &Dispatcher::start);

        {
            // The pause reaches the dispatcher's thread queued; the
            // constructor returns only once it has taken effect.
            MultiunitDialog dialog(&units->list, registry.get(), dispatcher);
            QVERIFY(dispatcher->isPaused());
            dialog.reject();
            QTRY_VERIFY(!dispatcher->isPaused());
        }

        thread.quit();
        QVERIFY(thread.wait(5000));
    }

private:
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<SerialNumbersRegistry> registry;
    std::unique_ptr<UnitsFixture> units;
};

QTEST_MAIN(TestMultiunitDialog)
#include "tst_multiunitdialog.moc"

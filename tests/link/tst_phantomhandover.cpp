// The 48 V hand-over's waits with the marks answered by hand: two unit slots
// and an expander menu, each slot's communicator stood in for by the test,
// which decides when each mark comes back, or never.

#include <QtTest>

#include "dropdownchoice.h"
#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "link/phantomhandover.h"
#include "link/unit.h"
#include "testwait.h"
#include "vnmenufixture.h"

#include <algorithm>

namespace {
// A unit or expander that stops answering holds a 48 V on, and the
// program's end, for no longer than this.
constexpr int AnswerBoundMs = 3000;
} // namespace

class TestPhantomHandOver : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Unit::setExpanderMenu(nullptr);
        VnMenuFixture::clearStore();
    }

    // Units A (slot 1) and B (slot 2) power their inputs 1 and 3 themselves;
    // then an expander comes whose channel X feeds A's input 1 and channel
    // Y B's input 1. Steps:
    //   "A takes", "B takes"  the slot sends its 48 V again: it lets its
    //                         input 1 go, and the channel's on waits for
    //                         that off
    //   "A off 3"             A switches its input 3 off
    //   "X to B"              X is given B's input 2, which then gets 48 V:
    //                         X's on asked again, from B
    //   "answer A", ...       that side's oldest mark comes back
    //   "sent X Y"            the expander ons sent so far, by channel
    //   "wait X Y"            those sent within the bound, nothing answered
    // No on is left waiting at the end.
    void onWaitsForTheSideItIsAskedFrom_data()
    {
        QTest::addColumn<QStringList>("steps");
        const auto steps = [](const char *text) {
            return QString::fromLatin1(text).split(QLatin1String(", "));
        };
        QTest::newRow("asked again from another side, marks in order")
            << steps("B takes, A takes, X to B, sent, answer B, sent X Y, answer A, sent X Y");
        QTest::newRow("asked again from another side, marks in reverse")
            << steps("B takes, A takes, X to B, answer A, sent, answer B, sent X Y");
        QTest::newRow("asked again from another side that has no off out")
            << steps("A takes, X to B, sent X");
        QTest::newRow("asked again from the same side after another off")
            << steps("A takes, A off 3, A takes, answer A, sent, answer A, sent X");
        QTest::newRow("no mark ever comes back")
            << steps("B takes, A takes, X to B, sent, wait X Y");
    }
    void onWaitsForTheSideItIsAskedFrom()
    {
        QFETCH(QStringList, steps);
        VnMenuFixture::clearStore();
        VnMenuFixture f;
        Unit::setExpanderMenu(&f.menu);
        Unit *a = f.units.unit(1);
        Unit *b = f.units.unit(2);
        PhantomHandOver handOver;
        QHash<QString, Unit *> units{{"A", a}, {"B", b}};
        QHash<QString, QList<quint64>> marks;
        for (auto it = units.cbegin(); it != units.cend(); ++it) {
            handOver.watchUnit(it.value());
            const QString side = it.key();
            connect(it.value(), &Unit::markRequested, &handOver,
                    [&marks, side](quint64 mark) { marks[side] << mark; });
        }
        handOver.watchExpanders(&f.menu);
        for (Unit *unit : {a, b}) {
            unit->device48vChangeHandler(1, true);
            unit->device48vChangeHandler(3, true);
        }
        UnitVN *expander = f.connect("VN-1", {0, 192});
        QStringList sent;
        connect(&f.menu, &VNSetupMenu::phantomPowerChanged, &handOver,
                [&sent, expander](UnitVN *unit, int channel, bool on) {
                    if (on && unit == expander && channel <= 2)
                        sent << QString(QLatin1Char(channel == 1 ? 'X' : 'Y'));
                });
        const auto sentSorted = [&sent] {
            QStringList list = sent;
            std::sort(list.begin(), list.end());
            return list.join(QLatin1Char(' '));
        };

        for (const QString &step : qAsConst(steps)) {
            const QString side = step.left(1);
            if (step.endsWith(QLatin1String(" takes"))) {
                units.value(side)->sendAllPhantomPowerCommands();
            } else if (step == "A off 3") {
                a->device48vChangeHandler(3, false);
            } else if (step == "X to B") {
                choose(f.menu.strip(0, 0).hardwareInput, 192 + 2);
                b->device48vChangeHandler(2, true);
            } else if (step.startsWith(QLatin1String("answer "))) {
                const QString from = step.mid(7);
                QVERIFY2(!marks.value(from).isEmpty(), qPrintable(step));
                emit units.value(from)->markReached(marks[from].takeFirst());
            } else if (step.startsWith(QLatin1String("sent"))) {
                QCOMPARE(sentSorted(), step.mid(5));
            } else if (step.startsWith(QLatin1String("wait "))) {
                QTRY_COMPARE_WITH_TIMEOUT(sentSorted(), step.mid(5), waitMs(AnswerBoundMs + 500));
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
        QVERIFY(!handOver.holding());
    }

    // The close's hold (MainWindow::holdQuitForExpanders): the program ends
    // once the expander link has sent every off told it before, which its
    // mark coming back tells, or once the bound has passed when the link
    // never answers; with no off sent since the last mark, at once.
    void expandersCaughtUp_data()
    {
        QTest::addColumn<bool>("offSent");
        QTest::addColumn<bool>("answered");
        QTest::newRow("nothing sent since") << false << false;
        QTest::newRow("an off, its mark comes back") << true << true;
        QTest::newRow("an off, no mark ever comes back") << true << false;
    }
    void expandersCaughtUp()
    {
        QFETCH(bool, offSent);
        QFETCH(bool, answered);
        VnMenuFixture f;
        PhantomHandOver handOver;
        handOver.watchExpanders(&f.menu);
        QList<quint64> marks;
        connect(&handOver, &PhantomHandOver::expanderMarkRequested, &handOver,
                [&marks](quint64 mark) { marks << mark; });
        UnitVN *expander = f.connect("VN-1", {0, 192});
        QObject context;
        // Whatever the connection sent has gone out.
        handOver.whenExpandersCaughtUp(&context, [] {});
        for (quint64 mark : qAsConst(marks))
            handOver.expanderMarkReached(mark);
        marks.clear();

        if (offSent)
            emit f.menu.phantomPowerChanged(expander, 1, false);
        bool done = false;
        handOver.whenExpandersCaughtUp(&context, [&done] { done = true; });
        QCOMPARE(done, !offSent);
        QCOMPARE(marks.size(), offSent ? 1 : 0);
        if (answered) {
            handOver.expanderMarkReached(marks.first());
            QVERIFY(done);
        }
        QTRY_VERIFY_WITH_TIMEOUT(done, waitMs(AnswerBoundMs + 500));
    }
};

QTEST_MAIN(TestPhantomHandOver)
#include "tst_phantomhandover.moc"

/*
 * Orders 48 V ons behind the other side's offs by numbering marks per side. A watched off sets
 * that side's offsSincePost flag. The next on towards the other side then posts a fresh mark from
 * the shared lastMark counter and is parked in held with that mark. When the side reports the
 * mark, or the MarkWaitMs timer fires, reached() raises that side's count and emits every parked
 * on whose mark is at or below it; for the expander side it also calls the close's waiters. An on
 * goes out as the same on signal the unit or menu already carries.
 */
#include "link/phantomhandover.h"

#include "expander/unitvn.h"
#include "expander/vnsetupmenu.h"
#include "link/unit.h"

#include <QDebug>
#include <QMetaMethod>
#include <QTimer>

namespace {
// A QPointer, so current() returns null once the instance is destroyed and the static slots then
// send at once.
QPointer<PhantomHandOver> g_current;
} // namespace

PhantomHandOver::PhantomHandOver(QObject *parent) : QObject(parent)
{
    // A later instance replaces an earlier one as current().
    g_current = this;
}

PhantomHandOver::~PhantomHandOver() = default;

PhantomHandOver *PhantomHandOver::current()
{
    return g_current;
}

void PhantomHandOver::watchUnit(Unit *unit)
{
    // Ons are ignored here, including the ones send() emits itself; only an off flags the unit
    // side and drops a held unit on for that channel.
    connect(unit, &Unit::device48vChanged, this, [this, unit](int channel, bool on) {
        if (!on)
            offSent(unit, [unit, channel](const Held &h) {
                return h.unit == unit && h.channel == channel;
            });
    });
    connect(unit, &Unit::markReached, this, [this, unit](quint64 mark) { reached(unit, mark); });
    // The side entry and every on waiting for this unit's marks are discarded, not sent; a later
    // timer for it finds no side and does nothing.
    connect(unit, &QObject::destroyed, this, [this, unit] {
        sides.remove(unit);
        for (int i = held.size() - 1; i >= 0; --i) {
            if (held.at(i).waitsFor == unit)
                held.removeAt(i);
        }
    });
}

void PhantomHandOver::watchExpanders(VNSetupMenu *menu)
{
    expanderMenu = menu;
    connect(menu, &VNSetupMenu::phantomPowerChanged, this,
            [this, menu](UnitVN *expander, int channel, bool on) {
                // A channel known only from the store is sent nothing.
                if (!on && expander)
                    offSent(menu, [expander, channel](const Held &h) {
                        return !h.unit && h.expander == expander && h.channel == channel;
                    });
            });
}

void PhantomHandOver::unitOn(Unit *unit, int channel)
{
    Held item;
    item.unit = unit;
    item.channel = channel;
    PhantomHandOver *handOver = current();
    if (handOver && handOver->expanderMenu) {
        item.waitsFor = handOver->expanderMenu;
        // markToWaitFor() gives 0 when no expander off is outstanding, and hold() then sends at
        // once.
        item.mark = handOver->markToWaitFor(item.waitsFor);
    }
    if (handOver)
        handOver->hold(item);
    else
        send(item);
}

void PhantomHandOver::expanderOn(VNSetupMenu *menu, UnitVN *expander, int channel, Unit *from)
{
    Held item;
    item.menu = menu;
    item.expander = expander;
    item.channel = channel;
    PhantomHandOver *handOver = current();
    // A channel known only from the store takes nothing.
    if (handOver && expander && from) {
        item.waitsFor = from;
        item.mark = handOver->markToWaitFor(from);
    }
    if (handOver)
        handOver->hold(item);
    else
        send(item);
}

void PhantomHandOver::whenExpandersCaughtUp(QObject *context, std::function<void()> done)
{
    const quint64 mark = expanderMenu ? markToWaitFor(expanderMenu) : 0;
    // Mark 0: no expander off awaits a mark, so done runs synchronously.
    if (mark == 0) {
        done();
        return;
    }
    // The context guards done: reached() skips the call if the context was destroyed meanwhile.
    caughtUpWaiters.append({mark, QPointer<QObject>(context), std::move(done)});
}

void PhantomHandOver::expanderMarkReached(quint64 mark)
{
    if (expanderMenu)
        reached(expanderMenu, mark);
}

quint64 PhantomHandOver::markToWaitFor(const QObject *side)
{
    // operator[] creates the entry on first use, which is what makes the side known to reached().
    Side &s = sides[side];
    if (s.offsSincePost) {
        s.offsSincePost = false;
        // lastMark is shared by all sides, so marks rise overall and one side sees gaps between
        // its own.
        const quint64 mark = ++lastMark;
        // A failed post goes through reached(), which lifts both reached and posted to this mark
        // and releases ons with smaller marks. Example: posted 3, failed mark 5, so reached and
        // posted become 5 and the result is 0.
        if (!postMark(side, mark)) {
            // Nobody there to send them: nothing is left to wait for.
            reached(side, mark);
            return 0;
        }
        s.posted = mark;
    }
    // Without a new off, the posted mark is reused while unanswered. Example: posted 3 and reached
    // 2 gives 3; once reached is 3 it gives 0.
    return s.reached < s.posted ? s.posted : 0;
}

bool PhantomHandOver::postMark(const QObject *side, quint64 mark)
{
    bool posted = false;
    if (side == expanderMenu) {
        posted =
            isSignalConnected(QMetaMethod::fromSignal(&PhantomHandOver::expanderMarkRequested));
        if (posted)
            emit expanderMarkRequested(mark);
    } else {
        // Only units are watched besides the expander menu.
        posted = static_cast<Unit *>(const_cast<QObject *>(side))->requestMark(mark);
    }
    if (posted) {
        // Fires even when the mark came back; reached() only raises counts, so the late call does
        // not lower anything.
        QTimer::singleShot(MarkWaitMs, this, [this, side, mark] {
            if (sides.value(side).reached < mark)
                qDebug() << "48 V hand-over: no answer in time, the ons go" << mark;
            reached(side, mark);
        });
    }
    return posted;
}

void PhantomHandOver::reached(const QObject *side, quint64 mark)
{
    auto found = sides.find(side);
    if (found == sides.end())
        return;
    if (mark > found->reached)
        found->reached = mark;
    // Keeps reached <= posted, so the reached < posted test in markToWaitFor() stays meaningful.
    if (found->reached > found->posted)
        found->posted = found->reached;
    const quint64 upTo = found->reached;
    QList<Held> due;
    // Due ons are taken out first and sent afterwards, so held is not walked while send() emits.
    for (int i = 0; i < held.size();) {
        if (held.at(i).waitsFor == side && held.at(i).mark <= upTo)
            due << held.takeAt(i);
        else
            ++i;
    }
    for (const Held &item : qAsConst(due))
        send(item);
    if (side != expanderMenu)
        return;
    QList<Waiter> called;
    for (int i = 0; i < caughtUpWaiters.size();) {
        if (caughtUpWaiters.at(i).mark <= upTo)
            called << caughtUpWaiters.takeAt(i);
        else
            ++i;
    }
    for (const Waiter &waiter : qAsConst(called)) {
        if (waiter.context)
            waiter.done();
    }
}

void PhantomHandOver::offSent(const QObject *side,
                              const std::function<bool(const Held &)> &sameChannel)
{
    sides[side].offsSincePost = true;
    // Walks backwards so that removeAt() skips no entry.
    for (int i = held.size() - 1; i >= 0; --i) {
        if (sameChannel(held.at(i)))
            held.removeAt(i);
    }
}

void PhantomHandOver::hold(const Held &item)
{
    // An on asked again replaces the one waiting: it now waits for the side
    // it was asked from, and only that side's marks tell when its offs have
    // gone out; of one side's marks, the later. Every mark waited for is one
    // posted with its bound, so no on waits longer than that.
    quint64 mark = item.mark;
    for (int i = 0; i < held.size(); ++i) {
        const Held &waiting = held.at(i);
        const bool same = waiting.unit == item.unit && waiting.menu == item.menu
                          && waiting.expander == item.expander && waiting.channel == item.channel;
        if (same) {
            if (mark != 0 && waiting.waitsFor == item.waitsFor)
                mark = qMax(mark, waiting.mark);
            held.removeAt(i);
            // Each add removes its predecessor, so at most one on per channel is held and the
            // first match is the only one.
            break;
        }
    }
    if (mark == 0) {
        send(item);
        return;
    }
    Held waiting = item;
    waiting.mark = mark;
    held << waiting;
}

void PhantomHandOver::send(const Held &item)
{
    // A unit or menu already destroyed (null QPointer) gets nothing.
    if (item.unit)
        emit item.unit->device48vChanged(item.channel, true);
    else if (item.menu)
        emit item.menu->phantomPowerChanged(item.expander, item.channel, true);
}

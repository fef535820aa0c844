/*
 * Shows its text whole or elided on the right; while hovered and too long, the label shows a
 * window that slides along the text. A 100 ms timer steps m_offset, paintEvent chooses what QLabel
 * draws and turns the direction at either end, and enterEvent and leaveEvent start and stop the
 * timer. paintEvent records elision in m_isElided, which the hover events check.
 */
#include "kit/elidedlabel.h"

#include <QFontMetrics>
#include <QTimer>

namespace {
// Ticks the scrolling text rests at either end (500 ms).
constexpr int kPauseTicks = 5;
} // namespace

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent), m_content(text), m_timer(new QTimer(this))
{
    setTextFormat(Qt::PlainText);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &ElidedLabel::timerHit);
}

void ElidedLabel::setText(const QString &text)
{
    m_content = text;
    update();
}

void ElidedLabel::setCenterEnabled(bool enabled)
{
    m_centerEnabled = enabled;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    const QFontMetrics metrics = fontMetrics();
    const int w = width();
    const auto fits = [&](const QString &s) { return metrics.elidedText(s, Qt::ElideRight, w) == s; };

    const QString elided = metrics.elidedText(m_content, Qt::ElideRight, w);
    const bool doesNotFit = elided != m_content;
    QString shown;
    if (!doesNotFit) {
        shown = m_content;
        if (m_centerEnabled)
            shown += QStringLiteral("    ");
    } else if (m_timer->isActive()) {
        shown = m_content.mid(m_offset);
        // Forward scrolling turns once the rest of the text from m_offset fits the width, and
        // backward scrolling turns at offset 0. Each turn starts a five-tick pause unless one is
        // already counting.
        if (m_direction > 0 && fits(shown)) {
            m_direction = -1;
            if (m_pauseTicks == 0)
                m_pauseTicks = kPauseTicks;
        } else if (m_direction < 0 && m_offset <= 0) {
            m_direction = 1;
            if (m_pauseTicks == 0)
                m_pauseTicks = kPauseTicks;
        }
    } else {
        shown = elided;
    }

    QLabel::setText(shown);
    QLabel::paintEvent(event);
    // Compared after painting, so the first paint of a long text emits true.
    if (doesNotFit != m_isElided) {
        m_isElided = doesNotFit;
        emit elisionChanged(m_isElided);
    }
}

void ElidedLabel::timerHit()
{
    // A pause uses up its ticks before any step: after a turn, five ticks pass without movement,
    // and then the offset moves one character per tick.
    if (m_pauseTicks >= 1)
        --m_pauseTicks;
    else
        m_offset += m_direction;
    update();
}

void ElidedLabel::enterEvent(QEvent *event)
{
    QLabel::enterEvent(event);
    if (!m_isElided)
        return;
    m_offset = 0;
    m_direction = 1;
    m_pauseTicks = 0;
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_timer->start();
}

void ElidedLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!m_isElided)
        return;
    m_timer->stop();
    setAlignment(Qt::AlignCenter);
    update();
}

/*
 * Tests the label that elides long plain-text names and scrolls them on hover. Painting sets the
 * shown text, and elisionChanged fires only when the elided state flips. While hovered, a 100 ms
 * timer moves the shown tail of the name one character per tick, with pauses at both ends. The
 * tests call the timer's slot by name to step the scroll deterministically, then read back how
 * many characters were dropped from the front.
 */
#include <QtTest>

#include <QFontMetrics>
#include <QTimer>

#include "kit/elidedlabel.h"

namespace {
// Paints the label now, as the event loop would.
void paint(ElidedLabel &label)
{
    label.repaint();
}

void tick(ElidedLabel &label)
{
    // Calling the slot directly advances the scroll one step without waiting on the timer; the
    // call fails if no slot of that name exists.
    QVERIFY(QMetaObject::invokeMethod(&label, "timerHit"));
    label.repaint();
}

void hover(ElidedLabel &label, bool enter)
{
    // Sent synchronously, so the timer's state can be checked right after the call.
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(&label, &event);
}

QTimer *timerOf(ElidedLabel &label)
{
    return label.findChild<QTimer *>();
}
} // namespace

class TestElidedLabel : public QObject
{
    Q_OBJECT
private:
    const QString longName = QStringLiteral("VINTAGE TUBE COMPRESSOR LEFT");

    void showLabel(ElidedLabel &label, int width)
    {
        label.resize(width, 18);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        paint(label);
    }

private slots:
    void fittingTextIsShownWhole_data()
    {
        QTest::addColumn<bool>("center");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << false << QStringLiteral("KICK");
        // A centred fitting text is shown padded with four trailing spaces.
        QTest::newRow("centred") << true << QStringLiteral("KICK    ");
    }
    void fittingTextIsShownWhole()
    {
        QFETCH(bool, center);
        QFETCH(QString, shown);
        ElidedLabel label(QStringLiteral("KICK"));
        label.setCenterEnabled(center);
        QCOMPARE(label.centerEnabled(), center);
        QSignalSpy elision(&label, &ElidedLabel::elisionChanged);
        showLabel(label, 200);
        QCOMPARE(label.text(), shown);
        QCOMPARE(elision.count(), 0);

        // Hovering a fitting text starts nothing.
        hover(label, true);
        QVERIFY(!timerOf(label)->isActive());
        paint(label);
        QCOMPARE(label.text(), shown);
    }

    void namesAreShownLiterally()
    {
        const QString name = QStringLiteral("<b>KICK</b> & <i>SNARE</i>");
        ElidedLabel label(name);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        showLabel(label, 400);
        QCOMPARE(label.text(), name);
        // Drawn as plain text it is as wide as the literal characters: a
        // label that interprets markup would draw "KICK & SNARE".
        QLabel plain(name);
        plain.setTextFormat(Qt::PlainText);
        plain.resize(400, 18);
        QLabel rich(name);
        rich.setTextFormat(Qt::RichText);
        rich.resize(400, 18);
        const QImage shown = label.grab().toImage();
        // The pixel comparison with a plain-text QLabel fails if the label draws the markup
        // instead of the literal characters.
        QCOMPARE(shown, plain.grab().toImage());
        QVERIFY(shown != rich.grab().toImage());
    }

    void longTextIsElidedAndSignalled()
    {
        ElidedLabel label(longName);
        QSignalSpy elision(&label, &ElidedLabel::elisionChanged);
        showLabel(label, 60);
        QCOMPARE(label.text(), label.fontMetrics().elidedText(longName, Qt::ElideRight, 60));
        QVERIFY(label.text() != longName);
        // Elision is signalled once, with true; the repaint below changes nothing and emits
        // nothing more.
        QCOMPARE(elision.count(), 1);
        QCOMPARE(elision.at(0).at(0).toBool(), true);

        paint(label);
        QCOMPARE(elision.count(), 1);

        label.setText(QStringLiteral("HAT"));
        paint(label);
        QCOMPARE(label.text(), QStringLiteral("HAT"));
        // A text that fits again emits false.
        QCOMPARE(elision.count(), 2);
        QCOMPARE(elision.at(1).at(0).toBool(), false);
    }

    void hoverScrollsForthAndBackWithPauses()
    {
        ElidedLabel label(longName);
        const int width = 60;
        showLabel(label, width);
        const QFontMetrics metrics = label.fontMetrics();
        int fitFrom = 0; // first offset at which the rest fits
        // Finds the smallest number of leading characters to drop for the rest of the name to fit
        // within 60 px.
        while (metrics.elidedText(longName.mid(fitFrom), Qt::ElideRight, width) != longName.mid(fitFrom))
            ++fitFrom;
        // At least two steps are needed so that the scroll has a real path both forward and back.
        QVERIFY(fitFrom > 1);

        hover(label, true);
        QVERIFY(timerOf(label)->isActive());
        QCOMPARE(timerOf(label)->interval(), 100);
        QCOMPARE(label.alignment(), Qt::AlignLeft | Qt::AlignVCenter);

        // The offset climbs 0..fitFrom, holds five more ticks, falls back to 0, holds five more,
        // then starts over. With fitFrom = 3 the sequence is 0,1,2,3, then 3 five times, then
        // 2,1,0, then 0 five times, then 1,2.
        QList<int> expected;
        for (int o = 0; o <= fitFrom; ++o)
            expected << o;
        expected << fitFrom << fitFrom << fitFrom << fitFrom << fitFrom;
        for (int o = fitFrom - 1; o >= 0; --o)
            expected << o;
        expected << 0 << 0 << 0 << 0 << 0 << 1 << 2;

        QList<int> offsets;
        paint(label);
        offsets << longName.size() - label.text().size();
        QVERIFY(longName.endsWith(label.text()));
        while (offsets.size() < expected.size()) {
            tick(label);
            QVERIFY(longName.endsWith(label.text()));
            offsets << longName.size() - label.text().size();
        }
        QCOMPARE(offsets, expected);

        // Leaving stops the timer, restores centred alignment and shows the right-elided text
        // again.
        hover(label, false);
        QVERIFY(!timerOf(label)->isActive());
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        paint(label);
        QCOMPARE(label.text(), metrics.elidedText(longName, Qt::ElideRight, width));
    }
};

QTEST_MAIN(TestElidedLabel)
#include "tst_elidedlabel.moc"

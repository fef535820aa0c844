/*
 * Turns stored preference values into start-up values. Each function keeps no state. It maps a
 * value through a small table or a formula, and it falls back to a default when the value does not
 * parse or lies outside the table. The screen-fit and overlap helpers only do arithmetic on sizes.
 */
#include "app/startupsettings.h"

#include <QDebug>
#include <QStringList>
#include <QTranslator>

#include <algorithm>

namespace {
const QString kDefaultRackFont = QStringLiteral("DIN Alternate");

// The minimum window size at scale s, truncated toward zero.
QSize minimumSizeAt(int width, double s)
{
    // The width is (width − 25) × s + 23.5 regrouped; at width 905 and s 1.0 this gives 903 × 627.
    return QSize(static_cast<int>(width * s - (25 * s - 23.5)), static_cast<int>(587 * s + 40));
}
} // namespace

float StartupSettings::scaleForIndex(const QVariant &stored)
{
    if (!stored.isValid() || stored.toString().trimmed().isEmpty())
        return 1.0f;
    bool ok = false;
    const float index = stored.toString().trimmed().toFloat(&ok);
    // The range test is negated so that a NaN parse fails it too; fractional text passes, so "1.5"
    // gives 1.45.
    if (!ok || !(index >= 0.0f && index <= 3.0f))
        return 1.0f;
    // Index 2 gives 2 × 0.3 + 1 = 1.6.
    return static_cast<float>(static_cast<double>(index) * 0.3 + 1.0);
}

QString StartupSettings::rackFontFamily(const QVariant &stored)
{
    static const QStringList families = {kDefaultRackFont, QStringLiteral("ARIAL"),
                                         QStringLiteral("TIMES")};
    const QString text = stored.isValid() ? stored.toString() : kDefaultRackFont;
    bool isIndex = false;
    // Text such as "1" is an index (ARIAL), and "-1" or "7" is an index outside the table, giving
    // the default; any other text is a family name.
    const int index = text.toInt(&isIndex, 10);
    if (isIndex) {
        const QString family = index >= 0 && index < families.size() ? families.at(index)
                                                                      : kDefaultRackFont;
        qDebug() << family;
        return family;
    }
    return text.isEmpty() ? kDefaultRackFont : text;
}

int StartupSettings::sleepTimeoutSeconds(const QVariant &stored)
{
    static const int seconds[] = {7200, 28800, 43200, 86400, 0};
    bool ok = false;
    // An invalid value takes index 1; a valid one that does not parse, or lies outside 0 to 4,
    // returns 28800 before any indexing.
    const int index = stored.isValid() ? stored.toInt(&ok) : 1;
    if (stored.isValid() && (!ok || index < 0 || index > 4))
        return seconds[1];
    return seconds[index];
}

QString StartupSettings::translationResource(const QString &language)
{
    for (const char *file : {"orbik_us", "orbik_fr"}) {
        const QString name = QString::fromLatin1(file);
        if (language == name || language == name + QStringLiteral(".qm"))
            return QStringLiteral(":/") + name + QStringLiteral(".qm");
    }
    return QString();
}

bool StartupSettings::loadQtTranslation(QTranslator &translator, const QString &language,
                                        const QString &folder)
{
    // Only the French resource has Qt texts to load; English and unknown languages return false.
    if (translationResource(language) != QStringLiteral(":/orbik_fr.qm"))
        return false;
    return translator.load(QStringLiteral("qtbase_fr"), folder);
}

StartupSettings::ScreenFit StartupSettings::fitToScreen(float scale, int width,
                                                        const QSize &available)
{
    double s = scale;
    const QSize needed = minimumSizeAt(width, s);
    // A design width of 25 or less would make byWidth divide by zero or a negative number, so
    // fitting is skipped, as it is for an empty available area.
    if (width > 25 && available.width() > 0 && available.height() > 0
        && (needed.width() > available.width() || needed.height() > available.height())) {
        const double byHeight = (available.height() - 40) / 587.0;
        const double byWidth = (available.width() - 23.5) / (width - 25.0);
        // Width 905, scale 1.9 and 1366 × 728 available need 1695 × 1155; byHeight ≈ 1.172 and
        // byWidth ≈ 1.526, so s drops to about 1.172.
        const double fitted = std::min({s, byHeight, byWidth});
        // A screen too small for any window keeps the stored scale.
        if (fitted > 0)
            s = fitted;
    }
    const float fittedScale = static_cast<float>(s);
    // The minimum size is computed again from the float scale actually returned, so the two agree.
    return {fittedScale, minimumSizeAt(width, fittedScale)};
}

QSize StartupSettings::storedWindowSize(const QVariant &stored, const QSize &minimum)
{
    const QSize size = stored.toSize();
    if (!stored.isValid() || !size.isValid())
        return minimum;
    // A stored 10000 × 600 becomes 8192 × 600.
    return size.boundedTo(QSize(maxWindowSide, maxWindowSide));
}

QPoint StartupSettings::defaultPosition(const QSize &window, const QSize &available)
{
    // A 1000-wide window on a 1920-wide area opens at x = 460.
    return QPoint(available.width() / 2 - window.width() / 2,
                  available.height() / 2 - window.height() / 2);
}

bool StartupSettings::overlapsScreen(const QPoint &position, const QSize &size, const QRect &area)
{
    if (size.width() <= 0 || size.height() <= 0 || area.isEmpty())
        return false;
    const qint64 left = position.x();
    const qint64 top = position.y();
    // The edges are inclusive, as QRect's right() and bottom() are: a 50-wide window at x 100
    // spans 100 to 149.
    const qint64 right = left + size.width() - 1;
    const qint64 bottom = top + size.height() - 1;
    return left <= area.right() && area.left() <= right && top <= area.bottom()
           && area.top() <= bottom;
}

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

class QTranslator;

// The stored "Preferences" values the main window reads at start-up, turned
// into what it applies. Each stored value picks an entry of a small table;
// a value outside the table (an older version's, or a hand-edited store)
// takes the default instead, so nothing indexes past a table and no stored
// text can name a file outside the shipped translations.
class StartupSettings
{
public:
    // "scale": index 0 to 3 → 1.0, 1.3, 1.6, 1.9 (1.0 for anything else).
    static float scaleForIndex(const QVariant &stored);

    // "rackFontFamily": an index 0 to 2 of "DIN Alternate", "ARIAL",
    // "TIMES" (older versions stored the index), or a family name, used as
    // it is. An empty text or an index outside the table gives
    // "DIN Alternate".
    static QString rackFontFamily(const QVariant &stored);

    // "sleep": index 0 to 4 → 7200, 28800, 43200, 86400 or 0 (never)
    // seconds; anything else the default index 1 (28800 s).
    static int sleepTimeoutSeconds(const QVariant &stored);

    // "language": "orbik_us.qm" or "orbik_fr.qm" (also without ".qm") →
    // that translation's resource path; anything else (empty included) an
    // empty path: no translation, the source texts show.
    static QString translationResource(const QString &language);

    // Qt's own texts for "language" (its file dialogs' labels and buttons, a
    // line edit's context menu), loaded into `translator` from `folder`,
    // Qt's translations folder (QLibraryInfo::TranslationsPath): French
    // loads "qtbase_fr". False, with nothing loaded, for English (Qt's texts
    // are English), for anything else, and where the file is missing or
    // unreadable: those texts then stay in English.
    static bool loadQtTranslation(QTranslator &translator, const QString &language,
                                  const QString &folder);

    // The scale that fits the window on a screen whose available area is
    // `available`, and the window's minimum size at that scale. `width` is
    // the window's design width (905). The minimum size is
    // ((width - 25) × s + 23.5) × (587 × s + 40), truncated; whenever it
    // would not fit the available area, s drops to the largest value at
    // which it does (never below what the height allows, never above the
    // stored scale).
    struct ScreenFit
    {
        float scale;
        QSize minimumSize;
    };
    static ScreenFit fitToScreen(float scale, int width, const QSize &available);

    // "windowSize": the stored size, or `minimum` when none or an invalid
    // one is stored. Each side is capped at maxWindowSide: a window larger
    // than any screen arrangement cannot be drawn (its backing image cannot
    // be allocated) and would leave the program without a window.
    static constexpr int maxWindowSide = 8192;
    static QSize storedWindowSize(const QVariant &stored, const QSize &minimum);

    // Where the window opens without a stored position: centred on the
    // available area's size (its origin is not added).
    static QPoint defaultPosition(const QSize &window, const QSize &available);

    // Whether a window of `size` at `position` overlaps the screen area
    // `area`. Stored positions and sizes can be anything an int holds: the
    // sums are made in 64 bits, so no value overflows into a wrong answer.
    static bool overlapsScreen(const QPoint &position, const QSize &size, const QRect &area);
};

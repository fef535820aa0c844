#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// Whether every text a screen shows reads whole, measured from what the
// widgets draw rather than from how the program lays them out. For each
// label, button, check box and list row shown with `root`:
//   - cut: the text drawn narrower or shorter than it is when drawn alone
//     in the widget's font (a word-wrapping label: laid out in its width),
//     or beyond the edge of a widget it lies in (but a scroll area's view);
//   - hidden: a child widget (a colour dot, an arrow) over the drawn text;
//   - border: the text within 2 px of an edge its widget draws (a border,
//     the rim of its background), where its font is not the one it was
//     given or its screen is not in the DIN face;
//   - refit: a text drawn in another font than the one it was given while
//     that font fits, or in a font smaller or narrower than it needs (the
//     next size up, or the next wider cut, fits 2 px clear of its room);
//   - tiny: capitals more than 2 px shorter than the DIN face draws the
//     same text in the same place, or shorter than 5 px where the DIN
//     face's are not (`din` holds what a DIN screen drew);
//   - elided: a name (ElidedLabel, NameButton) elided where a narrower cut
//     of its font, with capitals kept as for "tiny", shows it whole;
//   - rows: a list row wider than the room its list gives it;
//   - close, overlapping: two texts over each other, or nearer than 4 px
//     side by side where one is drawn otherwise than it was given or the
//     screen is not in the DIN face.
// A text that elides on purpose (ElidedLabel, NameButton) is not looked at
// for cuts and shrinks.
struct TextFit
{
    // The height of the capitals the DIN face drew, by screen, place and text.
    using Capitals = QHash<QString, int>;

    // The screen's name (part of each place's key); `din` is filled when
    // `dinFace`, else checked against.
    TextFit(const QString &screen, Capitals *din, bool dinFace);

    int seen = 0;       // texts looked at
    QStringList faults; // "kind: where "text": what"

    void check(QWidget *root);
    bool whole() const { return faults.isEmpty(); }
    QString report() const { return faults.join(QLatin1Char('\n')); }

private:
    struct Drawn
    {
        QWidget *widget;
        QString text;
        QRect ink; // in its window's coordinates
        bool otherwise;
    };

    void checkText(QWidget *widget, QList<Drawn> &drawn);
    void checkRows(QWidget *list);
    void checkCapitals(const QString &where, const QString &text, int capitals);
    void checkElision(const QString &where, const QString &text, const QFont &given, int room);
    void checkNeighbours(const QList<Drawn> &drawn);

    QString screen;
    Capitals *din;
    bool dinFace;
};

// The widget's path of object names (class names where it has none).
QString widgetPath(const QWidget *widget);

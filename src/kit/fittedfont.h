#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The one rule for a text too wide for its place. The places were drawn for
// the DIN face; in another family a caption may be wider. It is then drawn in
// a narrower cut of its own font (a condensed stretch, down to 76 % of its
// width) before a smaller size: at each size, from its own down, the widest
// cut in which it fits. The places give a family the room to keep its
// capitals at most 2 px shorter than the DIN face's and at least 5 px tall
// (where a family needs more room, its owner widens or moves the place). In
// the DIN face a text too wide is drawn in the largest smaller size that
// fits, as the screens were drawn. A text that fits keeps its font
// untouched.

// The room a text takes in `font`: the advance of its widest line, as the
// layouts of the windows measure it. With `mnemonic` an "&" counts as Qt
// draws the text of a button (or of a label with a buddy): not at all, and
// "&&" as one "&".
int textWidthNeeded(const QFont &font, const QString &text, bool mnemonic = false);

// `font`, or the font the rule gives `text` in `width` pixels.
QFont fontFittingWidth(const QFont &font, const QString &text, int width, bool mnemonic = false);

// `font` where `text` fits in `room` pixels (in a family other than the DIN
// face: 2 px clear of each side); else the rule's font for it in that room,
// 2 px clear of each side.
QFont fontFittingPlace(const QFont &font, const QString &text, int room, bool mnemonic = false);

// Fits the text of `label`, drawn in a ring `border` pixels thick round its
// whole size (a number badge), from the font it has now: the rule's font in
// which the text, drawn centred as the label draws it, keeps 2 px inside
// the ring. Its owner calls it again after changing the text.
void fitTextInRing(QLabel *label, int border);

// The same for a text that elides where it does not fit (a name): never a
// smaller size, only the narrower cuts (the DIN face keeps its own); where
// even the narrowest is too wide, that one, and the text elides.
QFont fontNarrowedToPlace(const QFont &font, const QString &text, int room);

// The rule for a name a user typed (a routing, quick strip, path or gear
// name) in `room` pixels: as for a fixed text, but never smaller than its
// capitals allow, at most 2 px shorter than the DIN face draws them in
// `font`, and at least 5 px. A name too long for that is drawn in the
// narrowest cut of the smallest size allowed and elides; its owner shows it
// whole elsewhere. The DIN face keeps its own font and elides.
QFont fontForName(const QFont &font, const QString &text, int room);

// The same for a text that breaks between words in a block `width` by
// `height` pixels: each word within the width and the lines within the
// height.
QFont fontFittingBlock(const QFont &font, const QString &text, int width, int height);

// Fits the text `widget` shows (a label, push button, check box or radio
// button) into the room the widget gives it, left by the children drawn
// over it, starting from the font the widget was given: a text drawn
// otherwise keeps 2 px from the edges of that room. A word-wrapping label
// fits its longest word, and its lines within its height; a button that
// shows a name (NameButton) takes the rule for names.
void fitText(QWidget *widget);

// The font `widget` was given, before any fit drew its text otherwise.
QFont designFont(const QWidget *widget);

// Gives `widget` the font `fitted` its owner fitted from `design` to a
// place of its own (fontFittingPlace and the like): the application's fit
// leaves its text alone from then on, so that each text follows one rule.
void setOwnerFittedFont(QWidget *widget, const QFont &design, const QFont &fitted);

// Makes the labels and buttons whose place the program sets itself follow
// the rule: each is fitted as it is shown, resized, given a font or a style,
// and as its text changes (its parent then has a layout request). A widget
// a layout manages (Qt's own dialogs) is left as the layout sizes it, and
// so is one whose font a style sheet sets. A widget of fixed size outside a
// layout gets no layout request: its owner calls fitText() after changing
// its text. Nothing is fitted inside a paint event. GUI thread, once the
// application object exists; calling it again changes nothing.
void fitTextsWhereShown();

// Stops what fitTextsWhereShown() started; for benchmarks that measure what
// the fit costs.
void stopFittingTextsWhereShown();

#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The one rule for a text that does not fit its place: the places were
// drawn for the DIN face, and in another family a caption may be wider. It
// is then drawn in a smaller size of its own font, the largest in which it
// fits; a text that fits keeps its font untouched.

// The room a text takes in `font`: the advance of its widest line, as the
// layouts of the windows measure it.
int textWidthNeeded(const QFont &font, const QString &text);

// `font`, or the largest smaller size of it in which every line of `text`
// is at most `width` pixels wide.
QFont fontFittingWidth(const QFont &font, const QString &text, int width);

// The room a label, push button, check box or radio button gives its text.
int textRoom(const QWidget *widget);

// Fits the text `widget` shows (a label, push button, check box or radio
// button) into the room the widget gives it, starting from the font the
// widget was given; a word-wrapping label fits its longest word. Call it
// again after the text, the font or the size changes.
void fitText(QWidget *widget);

// Makes every label and button of the application follow the rule: each
// is fitted as it is shown, resized or painted (a text set while it is
// shown is fitted before it is drawn). GUI thread, once the application
// object exists; calling it again changes nothing.
void fitTextsWhereShown();

// fitText() for `root` and every child of it that shows a text, except
// the labels that elide on purpose (ElidedLabel).
void fitTexts(QWidget *root);

#pragma once

#include <QFont>

class QWidget;

// The font each widget was given by its form or its owner, as the test
// sees it set, not as the program remembers it: the last font a widget was
// given outside the application's text fit (by the form, from the font
// table or its parent); for a widget whose owner fits its text, the first.
namespace GivenFonts {
// Starts watching. Call once before the application's fit starts
// (loadApplicationFonts()) and once after it: the fit's own font changes
// are those that happen between the two watchers.
void watchBeforeFit();
void watchAfterFit();
// The font `widget` was given; its font now where none was seen.
QFont of(const QWidget *widget);
// Forgets what was seen of `widget`, so that its next font is taken as given.
void forget(const QWidget *widget);
} // namespace GivenFonts

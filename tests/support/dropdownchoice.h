#pragma once

#include <QtGlobal>

class dropDownButton;

// What a user's click on an item of a drop-down does: the item becomes the
// selection, then the button reports it. Fails the test when the button
// has no item of that value.
void choose(dropDownButton *button, qint64 value);

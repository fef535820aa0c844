/*
 * Finds the item with the given value, selects it, checks that the selection took, then emits
 * selectedItem() as a click would; fails the test when no item matches.
 */
#include "dropdownchoice.h"

#include "kit/dropdownbutton.h"

#include <QtTest>

void choose(dropDownButton *button, qint64 value)
{
    for (const auto &item : button->getItems()) {
        if (item.second == value) {
            button->selectItem(value);
            QCOMPARE(button->getSelectedItem().second, value);
            emit button->selectedItem(button->getSelectedItem());
            return;
        }
    }
    QFAIL("no such item");
}

/*
 * Passes false for the comma, so that key types at once while the family's other accents wait for
 * a letter.
 */
#include "UScreenKeyboardCzechView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardCzechView::UScreenKeyboardCzechView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_2View(parent, layout, UScreenKeyboardTables::CZECH, false)
{
}

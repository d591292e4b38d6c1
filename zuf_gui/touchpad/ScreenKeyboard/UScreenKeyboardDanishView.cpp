/*
 * Names the five accents that wait for the next key in Danish. Their order does not matter, and
 * any other accent of the family stays off and types at once.
 */
#include "UScreenKeyboardDanishView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardDanishView::UScreenKeyboardDanishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::DANISH,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}

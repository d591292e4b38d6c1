/*
 * Builds the Spanish keyboard on the shared ISO 8859-15 view: the constructor passes the SPANISH
 * tables and five dead accents, of which the tilde needs AltGr.
 */
#include "UScreenKeyboardSpanishView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardSpanishView::UScreenKeyboardSpanishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::SPANISH,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}

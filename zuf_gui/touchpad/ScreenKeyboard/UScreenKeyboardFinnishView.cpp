/*
 * Builds the Finnish keyboard on the shared ISO 8859-15 view: the constructor passes the FINNISH
 * tables and five dead accents, of which the tilde needs AltGr.
 */
#include "UScreenKeyboardFinnishView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardFinnishView::UScreenKeyboardFinnishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::FINNISH,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}

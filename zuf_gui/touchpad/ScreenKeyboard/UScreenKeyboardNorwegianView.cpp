/*
 * Builds the Norwegian keyboard on the shared ISO 8859-15 view: the constructor passes the
 * NORWEGIAN tables and five dead accents, of which acute and tilde need AltGr.
 */
#include "UScreenKeyboardNorwegianView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardNorwegianView::UScreenKeyboardNorwegianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::NORWEGIAN,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}

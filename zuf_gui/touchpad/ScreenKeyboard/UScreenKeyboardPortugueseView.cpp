/*
 * Builds the Portuguese keyboard on the shared ISO 8859-15 view: the constructor passes the
 * PORTUGUESE tables and five dead accents, all reached without AltGr.
 */
#include "UScreenKeyboardPortugueseView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardPortugueseView::UScreenKeyboardPortugueseView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::PORTUGUESE,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS,
                                  UScreenKeyboardTables::ACUTE})
{
}

/*
 * Builds the French keyboard on the shared ISO 8859-15 view and makes the dead circumflex depend
 * on AltGr.
 */
#include "UScreenKeyboardFrenchView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardFrenchView::UScreenKeyboardFrenchView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::FRENCH,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::TILDE, UScreenKeyboardTables::DIAERESIS})
{
}

bool UScreenKeyboardFrenchView::IsDeadKey(uint32_t code)
{
    // Set anew at each query, because AltGr may have changed since the last one; the base test
    // below then uses the new setting.
    SetDeadKeySwitch(UScreenKeyboardTables::CIRCUMFLEX, !IsAltGrSelected());
    return UScreenKeyboard8859_15View::IsDeadKey(code);
}

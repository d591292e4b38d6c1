/*
 * Switches on the whole ISO8859_2 accent family, with the comma left to the language view.
 */
#include "UScreenKeyboard8859_2View.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboard8859_2View::UScreenKeyboard8859_2View(UObject* parent, UScreenKeyBoardLayout* layout, int language,
                                                     bool commaIsDeadKey)
    : UScreenKeyboard8859_View(parent, layout, language, UScreenKeyboardTables::ISO8859_2, {})
{
    // The base constructor got an empty list and left every accent off, so the switches are set
    // here, once its list exists.
    for (int i = 0; i < UScreenKeyboardTables::GetDeadKeyCount(UScreenKeyboardTables::ISO8859_2); ++i)
    {
        const uint32_t deadKey = UScreenKeyboardTables::GetDeadKey(UScreenKeyboardTables::ISO8859_2, i);
        SetDeadKeySwitch(deadKey, deadKey != UScreenKeyboardTables::COMMA || commaIsDeadKey);
    }
}

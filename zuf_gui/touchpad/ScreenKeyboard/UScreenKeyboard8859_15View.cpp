/*
 * Fixes the accent family to ISO8859_15, so a language view passes only its language and the
 * accents it switches on.
 */
#include "UScreenKeyboard8859_15View.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboard8859_15View::UScreenKeyboard8859_15View(UObject* parent, UScreenKeyBoardLayout* layout, int language,
                                                       std::initializer_list<uint32_t> deadKeysOn)
    : UScreenKeyboard8859_View(parent, layout, language, UScreenKeyboardTables::ISO8859_15, deadKeysOn)
{
}

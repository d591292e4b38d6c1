/*
 * Switches on each accent of the ISO8859_9 family, walking the family's own list so that no accent
 * has to be named here.
 */
#include "UScreenKeyboard8859_9View.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboard8859_9View::UScreenKeyboard8859_9View(UObject* parent, UScreenKeyBoardLayout* layout, int language)
    : UScreenKeyboard8859_View(parent, layout, language, UScreenKeyboardTables::ISO8859_9, {})
{
    for (int i = 0; i < UScreenKeyboardTables::GetDeadKeyCount(UScreenKeyboardTables::ISO8859_9); ++i)
        SetDeadKeySwitch(UScreenKeyboardTables::GetDeadKey(UScreenKeyboardTables::ISO8859_9, i), true);
}

/*
 * Builds the Icelandic keyboard on the shared ISO 8859-15 view; ° is passed as a dead key (° then
 * a gives å), the tilde is not.
 */
#include "UScreenKeyboardIcelandicView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardIcelandicView::UScreenKeyboardIcelandicView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(parent, layout, UScreenKeyboardTables::ICELANDIC,
                                 {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE,
                                  UScreenKeyboardTables::DIAERESIS, UScreenKeyboardTables::ACUTE,
                                  UScreenKeyboardTables::DEGREE})
{
}

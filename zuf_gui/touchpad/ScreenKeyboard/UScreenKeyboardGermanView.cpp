/*
 * Builds the German keyboard on the shared ISO 8859-15 view; the tilde is not among its dead keys.
 */
#include "UScreenKeyboardGermanView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardGermanView::UScreenKeyboardGermanView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_15View(
          parent, layout, UScreenKeyboardTables::GERMAN,
          {UScreenKeyboardTables::CIRCUMFLEX, UScreenKeyboardTables::GRAVE, UScreenKeyboardTables::ACUTE})
{
}

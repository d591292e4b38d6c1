/*
 * Builds the Hungarian keyboard on the shared ISO 8859-2 view with the HUNGARIAN tables.
 */
#include "UScreenKeyboardHungarianView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardHungarianView::UScreenKeyboardHungarianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_2View(parent, layout, UScreenKeyboardTables::HUNGARIAN, false)
{
}

/*
 * Selects the Turkish character tables for the ISO 8859-9 base view, nothing more.
 */
#include "UScreenKeyboardTurkishView.h"

#include "UScreenKeyboardTables.h"

UScreenKeyboardTurkishView::UScreenKeyboardTurkishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboard8859_9View(parent, layout, UScreenKeyboardTables::TURKISH)
{
}

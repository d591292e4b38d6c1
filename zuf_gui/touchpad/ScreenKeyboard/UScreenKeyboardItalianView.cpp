/*
 * Builds the Italian keyboard on the common view: the constructor passes a controller made from
 * the ITALIAN tables, CreateKeys places the keys by the normal-state table, and SetImeIcon names
 * the picture.
 */
#include "UScreenKeyboardItalianView.h"

#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardItalianView::UScreenKeyboardItalianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::ITALIAN));
}

void UScreenKeyboardItalianView::CreateKeys()
{
    PlaceKeys(UScreenKeyboardTables::GetTable(UScreenKeyboardTables::ITALIAN, 0), UScreenKeyboardTables::KEY_COUNT);
}

void UScreenKeyboardItalianView::SetImeIcon()
{
    SetImeKeyIcon("TouchPanel_Qwerty_InputButton_Italian");
}

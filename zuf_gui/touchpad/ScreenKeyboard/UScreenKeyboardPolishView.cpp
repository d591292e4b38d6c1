/*
 * Builds the Polish keyboard on the common view: the constructor passes a controller made from the
 * POLISH tables, CreateKeys places the keys by the normal-state table, and SetImeIcon names the
 * picture.
 */
#include "UScreenKeyboardPolishView.h"

#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardPolishView::UScreenKeyboardPolishView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::POLISH));
}

void UScreenKeyboardPolishView::CreateKeys()
{
    PlaceKeys(UScreenKeyboardTables::GetTable(UScreenKeyboardTables::POLISH, 0), UScreenKeyboardTables::KEY_COUNT);
}

void UScreenKeyboardPolishView::SetImeIcon()
{
    SetImeKeyIcon("TouchPanel_Qwerty_InputButton_Polish");
}

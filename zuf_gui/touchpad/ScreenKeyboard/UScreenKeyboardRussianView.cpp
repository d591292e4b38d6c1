/*
 * Builds the Russian keyboard on the common view from the RUSSIAN tables, with its own icon.
 */
#include "UScreenKeyboardRussianView.h"

#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardRussianView::UScreenKeyboardRussianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::RUSSIAN));
    // The Russian tables have null for both AltGr states, so the key would have nothing to show.
    m_pAltGr->SetEnable(false);
}

void UScreenKeyboardRussianView::CreateKeys()
{
    PlaceKeys(UScreenKeyboardTables::GetTable(UScreenKeyboardTables::RUSSIAN, 0), UScreenKeyboardTables::KEY_COUNT);
}

void UScreenKeyboardRussianView::SetImeIcon()
{
    SetImeKeyIcon("TouchPanel_Qwerty_InputButton_Russian");
}

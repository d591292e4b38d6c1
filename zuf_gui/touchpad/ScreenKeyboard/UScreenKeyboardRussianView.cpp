#include "UScreenKeyboardRussianView.h"

#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardRussianView::UScreenKeyboardRussianView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout)
{
    SetKeyboardCtrl(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::RUSSIAN));
    UpdateKeyboardState();
    CreateKeys();
    RefreshKeyCaptions();
    SetImeIcon();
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

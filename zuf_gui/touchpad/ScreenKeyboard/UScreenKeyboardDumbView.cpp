/*
 * A plain keyboard on the US tables, without dead keys: key presses go through the base view
 * unchanged, and the AltGr key is disabled.
 */
#include "UScreenKeyboardDumbView.h"

#include "RudevUrudev.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

UScreenKeyboardDumbView::UScreenKeyboardDumbView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::US));
    // The input method key is disabled only when the program itself runs in English; in other
    // languages it is left as InitKeyboard set it up.
    if (RudevUrudev::GetLocalLanguage() == ENGLISH_LANGUAGE)
        m_pIME->SetEnable(false);
    m_pAltGr->SetEnable(false);
}

void UScreenKeyboardDumbView::CreateKeys()
{
    PlaceKeys(UScreenKeyboardTables::GetTable(UScreenKeyboardTables::US, 0), UScreenKeyboardTables::KEY_COUNT);
}

void UScreenKeyboardDumbView::SetImeIcon()
{
    SetImeKeyIcon("TouchPanel_Qwerty_InputButton_EN");
}

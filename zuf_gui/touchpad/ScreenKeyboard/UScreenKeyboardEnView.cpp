/*
 * Sends letters to the focused widget as they are typed while the engine follows along, then swaps
 * them for a whole word when one is chosen. InputKey offers each code to the engine first and
 * reports back what the widget took; CommitImeResult relies on that count to erase the right
 * number of letters.
 */
#include "UScreenKeyboardEnView.h"

#include "RudevUrudev.h"
#include "UEnglishIme.h"
#include "UException.h"
#include "UImeEditText.h"
#include "UImeMethod.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

bool UScreenKeyboardEnView::s_bTextBoxOn = true;

UScreenKeyboardEnView::UScreenKeyboardEnView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardEnCnView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::US));
    // For language 1 the factory's switch plan gives the English method from any method, so the
    // key would lead nowhere.
    if (RudevUrudev::GetLocalLanguage() == ENGLISH_LANGUAGE)
        m_pIME->SetEnable(false);
    m_pAltGr->SetEnable(false);
}

void UScreenKeyboardEnView::CreateKeys()
{
    CreateImeKeys();
    ReplaceImeBase(nullptr);
    if (m_nImeMethod == UImeMethod::IME_ENGLISH)
    {
        auto* ime = new UEnglishIme;
        // Needs the candidate line, so CreateImeKeys has to come first.
        ime->SetImeBarId(m_pImeEditText->GetId());
        ime->SetIntelligent(SendSyncMessage(ID_MESSAGE_MANAGER, MSG_GET_INTELLIGENT, 0, 0) == 1);
        ime->SetDigitalSelected(false);
        ReplaceImeBase(ime);
    }
    else
    {
        UException::Assert("FALSE", "", __FILE__, __LINE__);
    }
    RefreshInputBox(s_bTextBoxOn);
}

void UScreenKeyboardEnView::SetImeIcon()
{
    SetImeKeyIcon("TouchPanel_Qwerty_InputButton_EN");
}

void UScreenKeyboardEnView::OnKeyPressed(UGraphObject* key)
{
    PressKey(key, s_bTextBoxOn, false);
}

void UScreenKeyboardEnView::UpdateClearAllKey()
{
    RefreshInputBox(s_bTextBoxOn);
}

void UScreenKeyboardEnView::InputKey(unsigned code)
{
    if (m_pImeBase == nullptr)
    {
        ZUF_ASSERT(m_pImeBase);
        return;
    }
    const int verdict = PassToIme(code);
    // A key the engine took without a result ready sends nothing to the widget.
    if (verdict != UImeBase::PASS_ON)
    {
        if (verdict == UImeBase::RESULT_READY)
            CommitImeResult();
    }
    else if (code >= CANDIDATE_KEY_BASE)
    {
        // A candidate the engine did not have: no character to send.
    }
    else if (IsControlKey(code))
    {
        SendKeyCode(code);
    }
    else if (IsLetterOrDigit(code) || !m_pImeBase->GetIntelligent())
    {
        // The engine counts the letters the widget took, which a chosen
        // word replaces.
        m_pImeBase->UpdateValidInputCnt(static_cast<int>(SendKeyCode(code)));
    }
    else
    {
        SendKeyString(code);
    }
    ReleaseShift();
    UpdateKeysAfterInput();
}

void UScreenKeyboardEnView::CommitImeResult()
{
    ZUF_ASSERT(m_pImeBase);
    if (m_pImeBase == nullptr)
        return;
    const char* result = m_pImeBase->GetResult();
    // Copied before the Backspaces go out, so that the word does not depend on the engine's buffer
    // while they are sent.
    const std::string text = result != nullptr ? result : "";
    // With "hel" typed and "hello" chosen, the count is 3: three Backspaces, then the whole word.
    for (int i = m_pImeBase->GetValidInputCnt(); i > 0; --i)
        SendKeyCode(8);
    SendText(text.c_str());
    m_pImeBase->OnESC();
}

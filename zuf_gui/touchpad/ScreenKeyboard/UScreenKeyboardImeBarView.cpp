/*
 * Runs the Chinese keyboard on the US key tables. CreateKeys attaches an engine for PinYin or
 * WuBi; from then on InputKey offers each code to that engine and acts on its verdict: commit a
 * finished phrase, pass the key on to the widget, or send nothing.
 */
#include "UScreenKeyboardImeBarView.h"

#include "UChineseIme.h"
#include "UException.h"
#include "UImeEditText.h"
#include "UImeMethod.h"
#include "UKeyboardEditText.h"
#include "UMail.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

#include <cstring>

bool UScreenKeyboardImeBarView::s_bTextBoxOn = true;

UScreenKeyboardImeBarView::UScreenKeyboardImeBarView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardEnCnView(parent, layout)
{
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(UScreenKeyboardTables::US));
    // The US tables have no AltGr states, so the key is switched off.
    m_pAltGr->SetEnable(false);
}

void UScreenKeyboardImeBarView::CreateKeys()
{
    CreateImeKeys();
    RefreshInputBox(s_bTextBoxOn);
    // The old engine goes first, so an unsupported method leaves the view without one and InputKey
    // stops at its first test.
    ReplaceImeBase(nullptr);
    if (m_nImeMethod == UImeMethod::IME_PINYIN || m_nImeMethod == UImeMethod::IME_WUBI)
    {
        auto* ime = new UChineseIme;
        ime->SetImeBarId(m_pImeEditText->GetId());
        ime->SetInputMethod(m_nImeMethod);
        ReplaceImeBase(ime);
    }
    else
    {
        UException::Assert("FALSE", "", __FILE__, __LINE__);
    }
    RefreshInputBox(s_bTextBoxOn);
}

void UScreenKeyboardImeBarView::SetImeIcon()
{
    if (m_nImeMethod == UImeMethod::IME_PINYIN)
        SetImeKeyIcon("TouchPanel_Qwerty_InputButton_CH");
    else if (m_nImeMethod == UImeMethod::IME_WUBI)
        SetImeKeyIcon("TouchPanel_Qwerty_InputButton_WB");
    else
        UException::Assert("FALSE", "", __FILE__, __LINE__);
}

void UScreenKeyboardImeBarView::OnKeyPressed(UGraphObject* key)
{
    PressKey(key, s_bTextBoxOn, true);
}

void UScreenKeyboardImeBarView::UpdateClearAllKey()
{
    RefreshInputBox(s_bTextBoxOn);
}

void UScreenKeyboardImeBarView::SetInputText(const char*, int) {}

void UScreenKeyboardImeBarView::InputKey(unsigned code)
{
    if (m_pImeBase == nullptr)
    {
        ZUF_ASSERT(m_pImeBase);
        return;
    }
    const char* pending = GetInputStringText()->GetInputText();
    const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    // The length limit holds back letters alone: digits and control keys still reach the engine,
    // so a long input can still be chosen from or deleted.
    if (letter && pending != nullptr && std::strlen(pending) > static_cast<size_t>(MAX_INPUT_LENGTH))
        return;
    const int verdict = PassToIme(code);
    // With a password the control keys go on to the widget whatever the engine answered.
    if ((verdict == UImeBase::PASS_ON || m_pImeBase->IsPassword()) && IsControlKey(code))
    {
        // A password's control keys reach the widget after this message.
        if (m_pImeBase->IsPassword())
            PostMessage(ID_FOCUS_MANAGER, MSG_KEY_CHAR, 0, code);
        else
            SendKeyCode(code);
    }
    else
    {
        // A candidate the engine did not have is no character to send.
        if (verdict == UImeBase::RESULT_READY)
        {
            CommitImeResult();
        }
        else if (verdict == UImeBase::PASS_ON && code < CANDIDATE_KEY_BASE)
        {
            if (IsLetterOrDigit(code))
                m_pImeBase->UpdateValidInputCnt(static_cast<int>(SendKeyCode(code)));
            else
                SendKeyString(code);
        }
        // Shift is released after a character key; the control keys above leave it as it is.
        ReleaseShift();
    }
    UpdateKeysAfterInput();
}

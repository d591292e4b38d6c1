#include "UChineseImeState.h"

#include "UChineseIme.h"
#include "UDumbIme.h"
#include "UEnglishIme.h"
#include "UException.h"
#include "UImeMethod.h"
#include "UStrLogItem.h"
#include "USysLog.h"

UChineseImeState::UChineseImeState()
{
    InitImeList();
}

UChineseImeState::~UChineseImeState() = default;

void UChineseImeState::InitImeList()
{
    m_ImeList.Clear();
    m_ImeList.AddIme(UImeListItem(UImeMethod::IME_ENGLISH, UImeMethod::IME_ENGLISH, 0));
    m_ImeList.AddIme(UImeListItem(UImeMethod::IME_PINYIN, UImeMethod::IME_NONE, 0));
    m_ImeList.AddIme(UImeListItem(UImeMethod::IME_WUBI, UImeMethod::IME_NONE, 0));
}

UImeItem UChineseImeState::CreateImeItem(int method)
{
    switch (method)
    {
    case UImeMethod::IME_DUMB: return MakeItem(new UDumbIme, "LCD_SystemState_Input_EN", "English");
    case UImeMethod::IME_PINYIN:
    case UImeMethod::IME_WUBI: {
        auto* ime = new UChineseIme;
        ime->SetInputMethod(method);
        return MakeItem(ime, method == UImeMethod::IME_PINYIN ? "LCD_SystemState_Input_CH" : "LCD_SystemState_Input_WB",
                        method == UImeMethod::IME_PINYIN ? "PinYin" : "WuBi");
    }
    case UImeMethod::IME_ENGLISH: return MakeItem(new UEnglishIme, "LCD_SystemState_Input_EN", "English");
    default:
        USysLog::Instance()->Warn("zuvavir.zuf.gui", UStrLogItem("UChineseImeState::CreateImeItem not support: %d", method));
        return CreateImeItem(UImeMethod::IME_DUMB);
    }
}

UImeItem UChineseImeState::GetInitImeItem()
{
    return CreateImeItem(m_ImeList.GetFirstIme().mMethod);
}

UImeItem UChineseImeState::GetNextIme(int currentMethod, bool englishEffective)
{
    const UImeListItem next = m_ImeList.GetNextIme(currentMethod);
    int next_ime = next.mMethod;
    if (next_ime == UImeMethod::IME_DUMB && englishEffective)
    {
        next_ime = next.mFallbackMethod;
        ZUF_ASSERT(next_ime == UImeMethod::IME_ENGLISH);
    }
    return CreateImeItem(next_ime);
}

UImeItem UChineseImeState::GetImeItem(int method)
{
    return CreateImeItem(method);
}

UImeItem UChineseImeState::GetImeOnEffectiveEnglishIme(int currentMethod)
{
    return currentMethod == UImeMethod::IME_DUMB ? CreateImeItem(UImeMethod::IME_ENGLISH) : UImeItem();
}

UImeItem UChineseImeState::GetImeOnInEffectiveEnglishIme(int currentMethod)
{
    return PassThroughOnEnglishOff(currentMethod);
}

/*
 * Supplies the default answer and the item-building helpers that language states share; MakeItem
 * joins a given engine with its icon name and translated tip.
 */
#include "ULanguageState.h"

#include "NLSTranslate.h"
#include "UDumbIme.h"
#include "UImeMethod.h"

ULanguageState::~ULanguageState() = default;

UImeItem ULanguageState::GetImeItem(int /*method*/)
{
    return UImeItem();
}

UImeItem ULanguageState::MakeItem(UImeBase* ime, const char* icon, const char* tip)
{
    UImeItem item;
    item.m_pIme = ime;
    item.mImeIconName = icon;
    item.mImeTip = NLSTranslate(const_cast<char*>(tip));
    return item;
}

// For any method but 3 the item is empty and no engine is made.
UImeItem ULanguageState::PassThroughOnEnglishOff(int currentMethod)
{
    if (currentMethod != UImeMethod::IME_ENGLISH)
        return UImeItem();
    return MakeItem(new UDumbIme, "LCD_SystemState_Input_EN", "English");
}

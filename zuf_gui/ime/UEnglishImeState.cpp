#include "UEnglishImeState.h"

#include "UDumbIme.h"
#include "UEnglishIme.h"
#include "UImeMethod.h"

UEnglishImeState::UEnglishImeState() = default;

UEnglishImeState::~UEnglishImeState() = default;

UImeItem UEnglishImeState::CreateImeItem(int method)
{
    switch (method)
    {
    case UImeMethod::IME_ENGLISH: return MakeItem(new UEnglishIme, "LCD_SystemState_Input_EN", "English");
    case UImeMethod::IME_DUMB: return MakeItem(new UDumbIme, "IconInputEN", "English");
    default: return UImeItem();
    }
}

UImeItem UEnglishImeState::GetInitImeItem()
{
    return CreateImeItem(UImeMethod::IME_ENGLISH);
}

UImeItem UEnglishImeState::GetNextIme(int /*currentMethod*/, bool /*englishEffective*/)
{
    return UImeItem();
}

UImeItem UEnglishImeState::GetImeItem(int method)
{
    return CreateImeItem(method);
}

UImeItem UEnglishImeState::GetImeOnEffectiveEnglishIme(int currentMethod)
{
    return currentMethod == UImeMethod::IME_DUMB ? CreateImeItem(UImeMethod::IME_ENGLISH) : UImeItem();
}

UImeItem UEnglishImeState::GetImeOnInEffectiveEnglishIme(int currentMethod)
{
    return PassThroughOnEnglishOff(currentMethod);
}

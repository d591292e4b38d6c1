/*
 * Makes a fresh engine with icon and tip for methods 0, 3 and 4, starts with 4 and switches
 * between 3 and 4. Items that hold an engine all come from CreateImeItem, which also tells the
 * engine its method number.
 */
#include "URussianImeState.h"

#include "Common_UISO8859_Ime.h"
#include "UDumbIme.h"
#include "UEnglishIme.h"
#include "UException.h"
#include "UImeMethod.h"

URussianImeState::URussianImeState(int language) : mLanguage(language) {}

URussianImeState::~URussianImeState() = default;

UImeItem URussianImeState::CreateImeItem(int method)
{
    UImeItem item;
    switch (method)
    {
    case UImeMethod::IME_DUMB: item = MakeItem(new UDumbIme, "LCD_SystemState_Input_EN", "English"); break;
    case UImeMethod::IME_ENGLISH: item = MakeItem(new UEnglishIme, "LCD_SystemState_Input_EN", "English"); break;
    case UImeMethod::IME_RUSSIAN:
        item = MakeItem(new Common_UISO8859_Ime(5, static_cast<unsigned>(mLanguage)), "LCD_SystemState_Input_RU",
                        "Russian");
        break;
    // The early return matters: no engine was made, and the code below goes through m_pIme.
    default: ZUF_ASSERT(false); return UImeItem();
    }
    item.m_pIme->SetImeMethod(method);
    return item;
}

UImeItem URussianImeState::GetInitImeItem()
{
    return CreateImeItem(UImeMethod::IME_RUSSIAN);
}

UImeItem URussianImeState::GetNextIme(int currentMethod, bool /*englishEffective*/)
{
    if (currentMethod == UImeMethod::IME_ENGLISH)
        return CreateImeItem(UImeMethod::IME_RUSSIAN);
    if (currentMethod == UImeMethod::IME_RUSSIAN)
        return CreateImeItem(UImeMethod::IME_ENGLISH);
    // Method 0 ends here too: CreateImeItem can make it, but it has no successor.
    ZUF_ASSERT(false);
    return UImeItem();
}

UImeItem URussianImeState::GetImeItem(int method)
{
    return CreateImeItem(method);
}

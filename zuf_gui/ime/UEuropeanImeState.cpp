#include "UEuropeanImeState.h"

#include "Common_UISO8859_Ime.h"
#include "UDumbIme.h"
#include "UEnglishIme.h"
#include "UException.h"
#include "UImeMethod.h"

#include <string>

namespace
{
struct MethodRow
{
    int method;
    unsigned layout;
    const char* code;
    const char* tip;
};

// The European methods: their ISO 8859 part, icon code and tip.
constexpr MethodRow kMethods[] = {
    {UImeMethod::IME_FRENCH, 15, "FR", "French"},        {UImeMethod::IME_GERMAN, 15, "DE", "German"},
    {UImeMethod::IME_SPANISH, 15, "ES", "Spanish"},      {UImeMethod::IME_ITALIAN, 15, "IT", "Italian"},
    {UImeMethod::IME_PORTUGUESE, 15, "PT", "Portuguese"}, {UImeMethod::IME_CZECH, 2, "CS", "Czech"},
    {UImeMethod::IME_TURKISH, 9, "TR", "Turkish"},       {UImeMethod::IME_POLISH, 2, "PL", "Polish"},
    {UImeMethod::IME_FINNISH, 15, "FI", "Finnish"},      {UImeMethod::IME_DANISH, 15, "DA", "Danish"},
    {UImeMethod::IME_NORWEGIAN, 15, "NO", "Norwegian"},  {UImeMethod::IME_SWEDISH, 15, "SV", "Swedish"},
    {UImeMethod::IME_ICELANDIC, 15, "IS", "Icelandic"},  {UImeMethod::IME_HUNGARIAN, 2, "HU", "Hungarian"},
    {UImeMethod::IME_SERBIAN, 2, "SR", "Serbian"},       {UImeMethod::IME_WESTERN_ENGLISH, 15, "EN", "English"},
};

// The method of each language's own engine (languages 1 to 18).
int MethodOfLanguage(int language)
{
    switch (language)
    {
    case 1: return UImeMethod::IME_WESTERN_ENGLISH;
    case 2: return UImeMethod::IME_FRENCH;
    case 3: return UImeMethod::IME_GERMAN;
    case 4: return UImeMethod::IME_SPANISH;
    case 5: return UImeMethod::IME_ITALIAN;
    case 6: return UImeMethod::IME_PORTUGUESE;
    case 8: return UImeMethod::IME_POLISH;
    case 9: return UImeMethod::IME_CZECH;
    case 10: return UImeMethod::IME_TURKISH;
    case 11: return UImeMethod::IME_FINNISH;
    case 12: return UImeMethod::IME_DANISH;
    case 14: return UImeMethod::IME_ICELANDIC;
    case 15: return UImeMethod::IME_NORWEGIAN;
    case 16: return UImeMethod::IME_SWEDISH;
    case 17: return UImeMethod::IME_HUNGARIAN;
    case 18: return UImeMethod::IME_SERBIAN;
    default: ZUF_ASSERT(false); return UImeMethod::IME_WESTERN_ENGLISH;
    }
}
} // namespace

UEuropeanImeState::UEuropeanImeState(int language) : mLanguage(language) {}

UEuropeanImeState::~UEuropeanImeState() = default;

UImeItem UEuropeanImeState::CreateImeItem(int method)
{
    UImeItem item;
    if (method == UImeMethod::IME_DUMB)
        item = MakeItem(new UDumbIme, "LCD_SystemState_Input_EN", "English");
    else if (method == UImeMethod::IME_ENGLISH)
        item = MakeItem(new UEnglishIme, "LCD_SystemState_Input_EN", "English");
    for (const MethodRow& row : kMethods)
    {
        if (row.method == method)
        {
            const std::string icon = std::string("LCD_SystemState_Input_") + row.code;
            item = MakeItem(new Common_UISO8859_Ime(row.layout, static_cast<unsigned>(mLanguage)), icon.c_str(), row.tip);
        }
    }
    if (item.m_pIme == nullptr)
    {
        ZUF_ASSERT(false);
        return UImeItem();
    }
    item.m_pIme->SetImeMethod(method);
    return item;
}

UImeItem UEuropeanImeState::GetInitImeItem()
{
    return CreateImeItem(MethodOfLanguage(mLanguage));
}

UImeItem UEuropeanImeState::GetNextIme(int currentMethod, bool /*englishEffective*/)
{
    if (currentMethod == UImeMethod::IME_DUMB || currentMethod == UImeMethod::IME_ENGLISH)
        return GetInitImeItem();
    if (currentMethod >= UImeMethod::IME_FRENCH && currentMethod <= UImeMethod::IME_SERBIAN)
        return CreateImeItem(UImeMethod::IME_ENGLISH);
    return UImeItem();
}

UImeItem UEuropeanImeState::GetImeItem(int method)
{
    return CreateImeItem(method);
}

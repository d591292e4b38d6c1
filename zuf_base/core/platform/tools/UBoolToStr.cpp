#include "UBoolToStr.h"

#include "CStringFunctions.h"
#include "NLSTranslate.h"

UBoolToStr::UBoolToStr() = default;

UBoolToStr::UBoolToStr(const char* on, const char* off)
{
    SetOnStr(on);
    SetOffStr(off);
}

UBoolToStr::UBoolToStr(const UBoolToStr& other) = default;
UBoolToStr& UBoolToStr::operator=(const UBoolToStr& other) = default;
UBoolToStr::~UBoolToStr() = default;

char* UBoolToStr::Execute(long long value) const
{
    const char* text = value != 0 ? m_pOnStr : m_pOffStr;
    // The translation belongs to the table, so the caller gets a copy.
    return Strdup(NLSTranslate(const_cast<char*>(text)));
}

void UBoolToStr::SetOnStr(const char* on)
{
    m_pOnStr = on;
}

void UBoolToStr::SetOffStr(const char* off)
{
    m_pOffStr = off;
}

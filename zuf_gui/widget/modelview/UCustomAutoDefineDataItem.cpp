#include "UCustomAutoDefineDataItem.h"

#include "UException.h"

UCustomAutoDefineDataItem::UCustomAutoDefineDataItem(const UVariant& value, int x, int y, const char* fontName,
                                                     unsigned userValue)
    : m_Value(value), m_nX(x), m_nY(y), m_nUserValue(userValue), m_FontName(fontName != nullptr ? fontName : "")
{
}

void UCustomAutoDefineDataItem::CloneData(const UCustomAutoDefineDataItem& other)
{
    *this = other;
}

void UCustomAutoDefineDataItem::SetFontSize(int size)
{
    if (size <= 0)
        UException::Assert("fontsize>0", "", __FILE__, __LINE__);
    m_bFontSizeSet = true;
    m_nFontSize = size;
}

#include "UItem.h"

UItem::UItem(UObject* parent, int id, short x, short y, short width, short height, const char* text,
             const char* secondText, bool flag)
    : UWidget(parent, id, x, y, width, height), m_bFlag(flag)
{
    if (text != nullptr)
        InitCaption(UString(text));
    SetSecondText(secondText);
}

UItem::~UItem() = default;

void UItem::SetSecondText(const char* text)
{
    m_bHasSecond = text != nullptr;
    m_SecondText = text != nullptr ? text : "";
}

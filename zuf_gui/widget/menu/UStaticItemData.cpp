#include "UStaticItemData.h"


UStaticItemData::~UStaticItemData() = default;

UStaticItemData* UStaticItemData::Clone() const
{
    return new UStaticItemData(*this);
}

int UStaticItemData::GetType() const
{
    return Type_StaticItem;
}

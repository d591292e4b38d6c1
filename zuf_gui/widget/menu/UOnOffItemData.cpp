/*
 * Supplies the out-of-line destructor, the copy and the type code.
 */
#include "UOnOffItemData.h"


UOnOffItemData::~UOnOffItemData() = default;

UOnOffItemData* UOnOffItemData::Clone() const
{
    return new UOnOffItemData(*this);
}

int UOnOffItemData::GetType() const
{
    return Type_OnOffItem;
}

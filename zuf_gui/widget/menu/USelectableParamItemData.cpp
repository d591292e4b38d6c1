#include "USelectableParamItemData.h"


USelectableParamItemData::~USelectableParamItemData() = default;

USelectableParamItemData* USelectableParamItemData::Clone() const
{
    return new USelectableParamItemData(*this);
}

int USelectableParamItemData::GetType() const
{
    return Type_SelectableParamItem;
}

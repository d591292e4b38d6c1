/*
 * Gives a title's data its own type value and a copy through the base.
 */
#include "UMenuSelectableTitleData.h"

UMenuSelectableTitleData::~UMenuSelectableTitleData() = default;

UMenuSelectableTitleData* UMenuSelectableTitleData::Clone() const
{
    return new UMenuSelectableTitleData(*this);
}

int UMenuSelectableTitleData::GetType() const
{
    return Type_SelectableTitle;
}

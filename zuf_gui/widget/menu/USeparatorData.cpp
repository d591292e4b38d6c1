#include "USeparatorData.h"


USeparatorData::~USeparatorData() = default;

USeparatorData* USeparatorData::Clone() const
{
    return new USeparatorData(*this);
}

int USeparatorData::GetType() const
{
    return Type_Separator;
}

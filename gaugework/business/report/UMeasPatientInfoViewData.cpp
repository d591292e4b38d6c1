#include "UMeasPatientInfoViewData.h"

UMeasPatientInfoViewData* UMeasPatientInfoViewData::operator=(const UMeasPatientInfoViewData* p_other)
{
    if (p_other == nullptr)
        return nullptr;
    if (p_other != this)
        m_vecItems = p_other->m_vecItems;
    return this;
}

UMeasPatientInfoViewData::~UMeasPatientInfoViewData() = default;

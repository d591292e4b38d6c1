#include "UMeasKeenFLCSettingDataMng.h"

#include "UMeasPresetInfoAccessor.h"

UMeasKeenFLCSettingDataMng* UMeasKeenFLCSettingDataMng::GetInst()
{
    static UMeasKeenFLCSettingDataMng s_inst;
    return &s_inst;
}

int32_t UMeasKeenFLCSettingDataMng::GetSettingData() const
{
    if (m_nValue != -1)
        return m_nValue & 0xFF;
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_host != nullptr ? p_host->GetKeenFLCSettingData() & 0xFF : 0;
}

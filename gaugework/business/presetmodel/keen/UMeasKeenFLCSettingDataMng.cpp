/*
 * Answers show or hide for four items from one setting byte, which is either held here or asked
 * from the host on each call.
 */
#include "UMeasKeenFLCSettingDataMng.h"

#include "UMeasPresetInfoAccessor.h"

UMeasKeenFLCSettingDataMng* UMeasKeenFLCSettingDataMng::GetInst()
{
    static UMeasKeenFLCSettingDataMng s_inst;
    return &s_inst;
}

int32_t UMeasKeenFLCSettingDataMng::GetSettingData() const
{
    // -1 has to be tested before the mask, because -1 & 0xFF would read as 255, a setting with
    // every bit on.
    if (m_nValue != -1)
        return m_nValue & 0xFF;
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_host != nullptr ? p_host->GetKeenFLCSettingData() & 0xFF : 0;
}

bool UMeasKeenFLCSettingDataMng::CheckNeedShow(int32_t n_item_id) const
{
    int n_bit = -1;
    switch (n_item_id)
    {
    case 131853: n_bit = 4; break;
    case 131854: n_bit = 3; break;
    case 131855: n_bit = 2; break;
    case 131856: n_bit = 5; break;
    default: return true;
    }
    // With setting 0x14 (bits 2 and 4), items 131853 and 131855 show while 131854 and 131856 hide.
    return ((GetSettingData() >> n_bit) & 1) != 0;
}

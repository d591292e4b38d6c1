#pragma once

#include "GaugeworkExport.h"
#include "UMeasMenuInputController.h"

#include <cstdint>

// A heart rate that comes from outside a ruler: typed in or read from the
// image's ECG. The result carries the heart rate and the cycle count.
class GAUGEWORK_EXPORT UHRIncomingValueController : public UMeasMenuInputController
{
public:
    static constexpr int32_t s_nOutput = 21;
    static constexpr int32_t s_nUnit = 11000;
    static constexpr int32_t s_nValueType = 7;
    static constexpr int32_t s_nCycleUnit = 13000;
    static constexpr int32_t s_nCycleValueType = 1;
    static constexpr int32_t s_nCycleMeaning = 5;
    static constexpr int32_t s_nReqResultsChanged = 26562;
    static constexpr int32_t s_nReqMenuState = 26577;
    static constexpr int32_t s_nMsgHRCancelled = 5377;
    static constexpr int32_t s_nMsgRulerInfo = 26267;

    using UMeasMenuInputController::UMeasMenuInputController;
    ~UHRIncomingValueController() override;

    void NotifyResult() override;
    using UMeasMenuInputController::OrganizeResult;
    void SubMeasFinished() override;
    void GetInitValue(UMeasInputValue& value) const override;
    void OnInputFinished(bool b_confirmed, const UMeasInputValue& value) override;

    virtual void SaveHRResult();
    virtual bool GetHRIncomingValue();
    virtual void OrganizeResult(const UBaseMeasItemDefEx* p_item, UMeasResultGroup& group, float f_value);

    int16_t GetCycleCount() const { return m_nCycleCount; }

private:
    int16_t m_nCycleCount = 1;
};

#pragma once

#include "GaugeworkExport.h"
#include "UMeasParamAdjust.h"

// The result window switch: both steps toggle it.
class GAUGEWORK_EXPORT UMeasResultWndOnOffAdjust : public UMeasParamAdjust
{
public:
    UMeasResultWndOnOffAdjust() = default;
    ~UMeasResultWndOnOffAdjust() override;

    void OnAddParam() override;
    void OnSubParam() override;
    int OnAskParam() override;
    int OnAskPercent() override;
    void OnAskProgress(UCurProgressParam* p_progress) override;

private:
    void Toggle();
};

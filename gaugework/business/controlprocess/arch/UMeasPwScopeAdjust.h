#pragma once

#include "GaugeworkExport.h"
#include "UMeasParamAdjust.h"

// The PW scope of the automatic trace (above, below or all the baseline).
class GAUGEWORK_EXPORT UMeasPwScopeAdjust : public UMeasParamAdjust
{
public:
    UMeasPwScopeAdjust() = default;
    ~UMeasPwScopeAdjust() override;

    void OnAddParam() override;
    void OnSubParam() override;
    int OnAskParam() override;
    int OnAskPercent() override;
    void OnAskProgress(UCurProgressParam* p_progress) override;
    void OnSetParam(int n_value) override;
    int* OnAskParamSet() override;
};

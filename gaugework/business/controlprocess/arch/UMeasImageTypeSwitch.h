#pragma once

#include "GaugeworkExport.h"
#include "UMeasParamAdjust.h"

// Steps through the image views on screen, switching measurement to the next or previous one.
class GAUGEWORK_EXPORT UMeasImageTypeSwitch : public UMeasParamAdjust
{
public:
    UMeasImageTypeSwitch() = default;
    ~UMeasImageTypeSwitch() override;

    void OnAddParam() override;
    void OnSubParam() override;
    int OnAskParam() override;
    int OnAskPercent() override;
    void OnAskProgress(UCurProgressParam* p_progress) override;

private:
    void Step(int n_direction);
};

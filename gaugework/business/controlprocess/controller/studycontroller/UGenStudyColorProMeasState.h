#pragma once

#include "UMeasStudyState.h"

// The state of the generic colour-profile measurements: histogram-profile
// channels, the ordinary result window.
class GAUGEWORK_EXPORT UGenStudyColorProMeasState : public UMeasStudyState
{
public:
    bool CanHandleItem(UBaseMeasOpDef* p_op) override;
    void Init() override;
    int32_t GetType() override;

private:
    void InitMeasChannel() override;
    UChannelMng* GetChannelMng() override;
};

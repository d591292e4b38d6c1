#pragma once

#include "UMeasStudyState.h"

// The state of the generic histogram measurements: channels come from the
// histogram-profile range and results also go to the graph result window.
class GAUGEWORK_EXPORT UGenStudyHistMeasState : public UMeasStudyState
{
public:
    bool CanHandleItem(UBaseMeasOpDef* p_op) override;
    void Init() override;
    void Exit() override;
    void SetResultWindowVisible(bool b_visible) override;
    int32_t GetType() override;

private:
    void InitMeasChannel() override;
    UChannelMng* GetChannelMng() override;
};

#pragma once

#include "UMeasStudyState.h"

// The state of the generic profile measurements; it behaves as the
// histogram state but for the items it takes.
class GAUGEWORK_EXPORT UGenStudyProfileMeasState : public UMeasStudyState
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

#pragma once

#include "UMeasState.h"

// Not measuring: the four measuring requests apply for resources and
// switch; entering runs the manager's exit sequence.
class GAUGEWORK_EXPORT UMeasStateOFF : public UMeasState
{
public:
    using UMeasState::UMeasState;

    bool IsMeasureState() const override { return false; }
    void OnMessage(UMessage* p_msg) override;
    void OnEntry() override;
};

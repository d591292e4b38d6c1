#pragma once

// The automatic spectrum trace of a volume-flow measurement: the drawer
// is the volume-flow one, with the mean trace drawn when the preset works
// the flow out from the mean velocity.

#include "URulerAutoPWMark.h"

class GAUGEWORK_EXPORT URulerVolFlowAutoPWMark : public URulerAutoPWMark
{
public:
    static constexpr int32_t s_nMeanVelocityMethod = 2;

    using URulerAutoPWMark::URulerAutoPWMark;

    void CreateAutoTraceDrawer(const URulerInfo* p_info) override;
};

#pragma once

// The automatic spectrum trace of a volume-flow measurement: the same
// trace, whose mean trace its owner switches on when the flow is worked
// out from the mean velocity.

#include "UPWAutoTraceDrawer.h"

class OUTLINER_EXPORT UPWVolFlowAutoTraceDrawer : public UPWAutoTraceDrawer
{
public:
    using UPWAutoTraceDrawer::UPWAutoTraceDrawer;
};

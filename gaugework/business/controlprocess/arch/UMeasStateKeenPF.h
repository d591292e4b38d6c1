#pragma once

#include "UMeasStateON.h"

// The automatic pelvic-floor analysis, which runs its own menu: the
// touch-panel menu flag is off while it is current.
class GAUGEWORK_EXPORT UMeasStateKeenPF : public UMeasStateON
{
public:
    using UMeasStateON::UMeasStateON;

    void OnMessage(UMessage* p_msg) override;
    void OnEntry() override;
};

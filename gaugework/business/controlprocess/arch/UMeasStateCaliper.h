#pragma once

#include "UMeasStateON.h"

// Measuring without freezing the image; the caliper key is lit while it
// is current.
class GAUGEWORK_EXPORT UMeasStateCaliper : public UMeasStateON
{
public:
    using UMeasStateON::UMeasStateON;

    void OnMessage(UMessage* p_msg) override;
    void OnEntry() override;
    void OnLeave() override;
};

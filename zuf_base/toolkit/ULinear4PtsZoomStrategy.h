#pragma once

#include "UAbstractZoomStrategy.h"

// Bilinear, in integers: each output channel is the four neighbours'
// weighted mean, rounded half up.
class ZUF_BASE_EXPORT ULinear4PtsZoomStrategy : public UAbstractZoomStrategy
{
public:
    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    // A 1-bit source is scaled as an image to w x h and comes back 24-bit.
    UDIB* Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio) override;
    void Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
              bool keepRatio) override;
};

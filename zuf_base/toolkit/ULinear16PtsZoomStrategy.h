#pragma once

#include "UAbstractZoomStrategy.h"

// A small smoothing kernel over the sampled pixel, its neighbours in the row
// and the row above (the buffer form also uses the two rows below).
class ZUF_BASE_EXPORT ULinear16PtsZoomStrategy : public UAbstractZoomStrategy
{
public:
    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    UDIB* Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio) override;
    void Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
              bool keepRatio) override;
};

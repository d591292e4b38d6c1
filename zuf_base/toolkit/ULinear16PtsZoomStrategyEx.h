#pragma once

#include "UAbstractZoomStrategy.h"

// A wider smoothing kernel for images only: four pixels of the sampled row
// and four of the row above. The bitmap forms do nothing.
class ZUF_BASE_EXPORT ULinear16PtsZoomStrategyEx : public UAbstractZoomStrategy
{
public:
    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    UDIB* Zoom(const UDIB&, short, short, short&, short&, bool) override { return nullptr; }
    void Zoom(UBufferHandler&, const UDIB&, short, short, short&, short&, bool) override {}
};

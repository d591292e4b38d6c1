#pragma once

#include "UAbstractZoomStrategy.h"

// Bicubic through the interpolating scaler, for images only; it also
// enlarges. The bitmap forms do nothing.
class ZUF_BASE_EXPORT UCubicConvolutionZoomStrategy : public UAbstractZoomStrategy
{
public:
    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    UDIB* Zoom(const UDIB&, short, short, short&, short&, bool) override { return nullptr; }
    void Zoom(UBufferHandler&, const UDIB&, short, short, short&, short&, bool) override {}
};

#pragma once

#include "UAbstractZoomStrategy.h"

// Lanczos through the resize tools; it also enlarges. The image form passes
// the strategy's output threshold to the tool, the bitmap forms the
// default of 1.
class ZUF_BASE_EXPORT UFilterZoomStrategy : public UAbstractZoomStrategy
{
public:
    explicit UFilterZoomStrategy(int threshold = 1) : m_nThreshold(threshold) {}

    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    // 1-bit and 8-bit sources are scaled as images and come back 24-bit.
    UDIB* Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio) override;
    // 8-bit sources are resized as grey pictures.
    void Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
              bool keepRatio) override;

private:
    int m_nThreshold;
};

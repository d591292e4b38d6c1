#pragma once

#include "UAbstractZoomStrategy.h"

// Nearest neighbour.
class ZUF_BASE_EXPORT USimpleZoomStrategy : public UAbstractZoomStrategy
{
public:
    UImage* Zoom(UImage* destination, const UImage* source, short w, short h) override;
    UDIB* Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio) override;
    void Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
              bool keepRatio) override;

protected:
    // The smallest whole divisor that brings both sides below the target;
    // the target becomes the divided size.
    static short GetShrinkMultiple(short w, short h, short& targetW, short& targetH);
};

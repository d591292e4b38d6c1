#pragma once

#include "UMultiEncoderAcceleratorstrategy.h"

// The three-area curve in whole steps: n below A1, a straight line from A1
// up to A2, and n·k·n/A2 from A2 on (integer quotients, truncated toward
// zero). With the defaults (1, 3, 2) the counts 1, 2, 3, 5 become 1, 3, 6,
// 16. The result keeps the sign of the count and saturates at the ends of
// the 32-bit range.
class ZUF_GUI_EXPORT U3AreaMultiEncoderAcceleratorStrategy : public UMultiEncoderAcceleratorstrategy
{
public:
    U3AreaMultiEncoderAcceleratorStrategy() = default;
    U3AreaMultiEncoderAcceleratorStrategy(const U3AreaMultiEncoderAcceleratorStrategy&) = default;
    U3AreaMultiEncoderAcceleratorStrategy& operator=(const U3AreaMultiEncoderAcceleratorStrategy&) = default;

    int Accelerate(int steps) override;
    UMultiEncoderAcceleratorstrategy* Clone() override;
    // -1 keeps a value. A1 <= A2 and k > 0 are checked afterwards; values
    // that fail are reported and kept all the same.
    void SetAcceleratorParam(int area1_max_point, int area2_max_point, int area2Slope);

    int GetArea1MaxPoint() const { return mArea1MaxPoint; }
    int GetArea2MaxPoint() const { return mArea2MaxPoint; }
    int GetArea2Slope() const { return mArea2Slope; }

private:
    int mArea1MaxPoint = 1;
    int mArea2MaxPoint = 3;
    int mArea2Slope = 2;
};

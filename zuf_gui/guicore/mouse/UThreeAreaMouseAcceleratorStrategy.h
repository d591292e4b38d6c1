#pragma once

#include "UMouseAcceleratorStrategy.h"

// Accelerates along a curve of three pieces of the move's speed v: v²/A1
// below A1, a straight line from A1 up to A2, and k·v²/A2 from A2 on. The
// pieces meet, so the cursor never jumps when the speed crosses a bound.
// The delivered move is then scaled by the factor of the current rate.
class ZUF_GUI_EXPORT UThreeAreaMouseAcceleratorStrategy : public UMouseAcceleratorStrategy
{
public:
    UThreeAreaMouseAcceleratorStrategy();
    UThreeAreaMouseAcceleratorStrategy(double slowScale, double mediumScale, double fastScale);
    UThreeAreaMouseAcceleratorStrategy(const UThreeAreaMouseAcceleratorStrategy& other) = default;
    UThreeAreaMouseAcceleratorStrategy& operator=(const UThreeAreaMouseAcceleratorStrategy& other) = default;

    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override;
    // Slope 1.0, 2.0 or 4.0 with the slow, medium or fast scale; below slow
    // reads as slow, above fast as fast.
    void SetMouseAccelerateRate(MouseAccelerateRate rate) override;
    // The same scales, areas and slope; the medium scale and no remainders.
    UMouseAcceleratorStrategy* Clone() override;
    // An argument of -1 keeps the current value. The bounds must satisfy
    // 0 <= A1 <= A2 and the slope k > 0; values that do not are reported and
    // kept all the same.
    virtual void SetMouseAccelerateParam(double area1MaxPoint, double area2MaxPoint, double area2Slope);

    // The accelerated speed for |v|, with the sign of v.
    double CalcMouseMoveSpeed(double v) const;
    double CalcMouseMoveSpeedInArea1(double original_speed) const;
    double CalcMouseMoveSpeedInArea2(double original_speed) const;
    double CalcMouseMoveSpeedInArea3(double original_speed) const;

    double GetArea1MaxPoint() const { return mArea1MaxPoint; }
    double GetArea2MaxPoint() const { return mArea2MaxPoint; }
    double GetArea2Slope() const { return mArea2Slope; }
    double GetScale() const { return m_Scale; }

private:
    double mArea1MaxPoint = 1;
    double mArea2MaxPoint = 15;
    double mArea2Slope = 2.0;
    double m_RemainderX = 0;
    double m_RemainderY = 0;
    double m_Scale;
    double m_SlowScale;
    double m_MediumScale;
    double m_FastScale;
};

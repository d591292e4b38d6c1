#pragma once

#include "UMouseAcceleratorStrategy.h"

// Accelerates along the conic curve g = a·v² + b·v of the move's speed v.
// The fractional remainders are shared by every conic strategy of the
// process, so handing the mouse to another holder keeps the fraction owed.
class ZUF_GUI_EXPORT UConicAcceleratorStrategy : public UMouseAcceleratorStrategy
{
public:
    UConicAcceleratorStrategy() = default;
    UConicAcceleratorStrategy(const UConicAcceleratorStrategy& other);

    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override;
    // Slow (0.2, 0.8), medium (0.5, 0.5) or fast (0.7, 0.3); below slow
    // reads as slow, above fast as fast.
    void SetMouseAccelerateRate(MouseAccelerateRate rate) override;
    UMouseAcceleratorStrategy* Clone() override;
    // Both must be 0 or more; a negative one is reported and stored all the
    // same.
    virtual void SetMouseAcceleratorParam(double coef_a, double coef_b);

    double GetCoefficientA() const { return m_CoefA; }
    double GetCoefficientB() const { return m_CoefB; }
    // The shared remainders, and their reset for a fresh start.
    static double GetAccumulateParamX() { return mAccumulateParamX; }
    static double GetAccumulateParamY() { return mAccumulateParamY; }
    static void ResetAccumulateParams();

private:
    double m_CoefA = 0.5;
    double m_CoefB = 0.5;
    static double mAccumulateParamX;
    static double mAccumulateParamY;
};

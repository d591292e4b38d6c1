/*
 * Scales both axes of a move by the same g / v, so its direction stays while its length v becomes
 * a·v² + b·v. Whole pixels are delivered, and the fractions wait in the two static remainders for
 * the next move of whichever conic strategy runs then.
 */
#include "UConicAcceleratorStrategy.h"

#include "UException.h"

#include <cmath>

double UConicAcceleratorStrategy::mAccumulateParamX = 0;
double UConicAcceleratorStrategy::mAccumulateParamY = 0;

UConicAcceleratorStrategy::UConicAcceleratorStrategy(const UConicAcceleratorStrategy& other)
    : UMouseAcceleratorStrategy(other), m_CoefA(other.m_CoefA), m_CoefB(other.m_CoefB)
{
}

void UConicAcceleratorStrategy::CalcMouseMove(short dx, short dy, short& outDx, short& outDy)
{
    const double v = StartCurveMove(dx, dy, mAccumulateParamX, mAccumulateParamY, outDx, outDy);
    // Zero comes back only for a move of (0, 0), whose outputs are already set; going on would
    // divide by zero.
    if (v == 0)
        return;
    // With the medium pair a move of (3, 4) has v = 5 and g = 12.5 + 2.5 = 15, so with no
    // remainder it becomes (9, 12). The coefficients of each preset add up to 1, so speed 1 stays
    // 1.
    const double g = m_CoefA * v * v + m_CoefB * v;
    outDx = TakeWholePixels(mAccumulateParamX + dx * g / v, mAccumulateParamX);
    outDy = TakeWholePixels(mAccumulateParamY + dy * g / v, mAccumulateParamY);
}

void UConicAcceleratorStrategy::SetMouseAccelerateRate(MouseAccelerateRate rate)
{
    if (rate <= SLOW)
    {
        m_CoefA = 0.2;
        m_CoefB = 0.8;
    }
    else if (rate == MEDIUM)
    {
        m_CoefA = 0.5;
        m_CoefB = 0.5;
    }
    else
    {
        m_CoefA = 0.7;
        m_CoefB = 0.3;
    }
}

UMouseAcceleratorStrategy* UConicAcceleratorStrategy::Clone()
{
    return new UConicAcceleratorStrategy(*this);
}

void UConicAcceleratorStrategy::SetMouseAcceleratorParam(double coef_a, double coef_b)
{
    ZUF_ASSERT(coef_a >= 0 && coef_b >= 0);
    m_CoefA = coef_a;
    m_CoefB = coef_b;
}

void UConicAcceleratorStrategy::ResetAccumulateParams()
{
    mAccumulateParamX = 0;
    mAccumulateParamY = 0;
}

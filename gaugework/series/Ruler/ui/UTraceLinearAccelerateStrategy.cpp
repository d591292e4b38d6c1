#include "UTraceLinearAccelerateStrategy.h"

#include "UException.h"

#include <cmath>

namespace
{
double UsableRate(double f_rate)
{
    const bool b_usable = std::isfinite(f_rate) && f_rate > 0;
    ZUF_ASSERT(b_usable);
    return b_usable ? f_rate : 1.0;
}
} // namespace

UTraceLinearAccelerateStrategy::UTraceLinearAccelerateStrategy(double f_rate, bool b_enabled)
    : m_bEnabled(b_enabled), m_fRate(UsableRate(f_rate))
{
}

void UTraceLinearAccelerateStrategy::CalcMouseMove(short dx, short dy, short& outDx, short& outDy)
{
    outDx = dx;
    outDy = dy;
    if (!m_bEnabled)
        return;
    ResetOpposingRemainder(dx, m_fResidualX);
    ResetOpposingRemainder(dy, m_fResidualY);
    outDx = TakeWholePixels(dx * m_fRate + m_fResidualX, m_fResidualX);
    outDy = TakeWholePixels(dy * m_fRate + m_fResidualY, m_fResidualY);
}

UMouseAcceleratorStrategy* UTraceLinearAccelerateStrategy::Clone()
{
    return new UTraceLinearAccelerateStrategy(m_fRate, m_bEnabled);
}

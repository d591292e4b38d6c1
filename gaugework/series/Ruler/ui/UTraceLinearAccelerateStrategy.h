#pragma once

// Scales track-ball counts linearly for the tracing rulers, carrying the
// fraction of a pixel to the next move so that slow tracing still moves.

#include "GaugeworkExport.h"
#include "UMouseAcceleratorStrategy.h"

class GAUGEWORK_EXPORT UTraceLinearAccelerateStrategy : public UMouseAcceleratorStrategy
{
public:
    // A rate that is not finite or not above 0 would freeze or reverse the
    // cursor: it is reported and one pixel per count is used instead.
    explicit UTraceLinearAccelerateStrategy(double f_rate, bool b_enabled = true);

    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override;
    // The same flag and rate, no carried fraction.
    UMouseAcceleratorStrategy* Clone() override;

    bool IsEnabled() const { return m_bEnabled; }
    double GetRate() const { return m_fRate; }

private:
    bool m_bEnabled;
    double m_fRate;
    double m_fResidualX = 0;
    double m_fResidualY = 0;
};

#pragma once

// The one-shot timer of the layer's delayed automatic-EF curve update:
// Start registers it for the delay (a new start replaces a pending one)
// and counts the starts; when it falls due it asks the layer (message
// 26202 with lParam 1) for the curve update once, unregisters and zeroes
// the count.

#include "GaugeworkExport.h"
#include "UInterrupt.h"

class GAUGEWORK_EXPORT UUpdateAutoEFCurveTimer : public UInterrupt
{
public:
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nMsgUpdateCurve = 26202;

    UUpdateAutoEFCurveTimer();
    ~UUpdateAutoEFCurveTimer() override;
    UUpdateAutoEFCurveTimer(const UUpdateAutoEFCurveTimer&) = delete;
    UUpdateAutoEFCurveTimer& operator=(const UUpdateAutoEFCurveTimer&) = delete;

    // n_delay_ms: milliseconds until the update; negative counts as 0.
    void Start(int n_delay_ms);
    int GetStartCount() const { return m_nStartCount; }

    void Response() override;

private:
    int m_nStartCount = 0;
};

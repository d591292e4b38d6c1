#include "UUpdateAutoEFCurveTimer.h"

#include "UObject.h"

#include <algorithm>
#include <climits>

UUpdateAutoEFCurveTimer::UUpdateAutoEFCurveTimer() : UInterrupt("UUpdateAutoEFCurveTimer") {}

UUpdateAutoEFCurveTimer::~UUpdateAutoEFCurveTimer()
{
    Unregister();
}

void UUpdateAutoEFCurveTimer::Start(int n_delay_ms)
{
    // Microseconds, held within what the checker counts.
    const unsigned int n_ms = static_cast<unsigned int>(std::max(n_delay_ms, 0));
    const unsigned int n_us = n_ms > UINT_MAX / 1000U ? UINT_MAX : n_ms * 1000U;
    Register(n_us, true);
    ++m_nStartCount;
}

void UUpdateAutoEFCurveTimer::Response()
{
    // A parentless sender: the layer is reached by its id.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(s_nLayerId, s_nMsgUpdateCurve, 0, 1);
    Unregister();
    m_nStartCount = 0;
}

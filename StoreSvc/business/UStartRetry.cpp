/*
 * Counts failed starts in a row and sets the time of the next try from that count.
 */
#include "UStartRetry.h"

#include "UFilingWaits.h"

#include <algorithm>

std::chrono::seconds UStartRetry::Failed(bool& first)
{
    first = m_nFailures == 0;
    // The exponent stops at 6: factors run 1, 2, 4 up to 64, however many failures follow.
    const std::chrono::seconds backOff =
        std::min<std::chrono::seconds>(UFilingWaits::kFirstBackOff * (1LL << std::min(m_nFailures, 6)),
                                       std::chrono::duration_cast<std::chrono::seconds>(UFilingWaits::kLongestBackOff));
    ++m_nFailures;
    m_Due = URetryClock::Now() + backOff;
    return backOff;
}

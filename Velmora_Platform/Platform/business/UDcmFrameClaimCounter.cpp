/*
 * Hands out at most frameCount claims across threads: the test and the increment share one lock,
 * so two threads cannot both take the last claim.
 */
#include "UDcmFrameClaimCounter.h"

bool UDcmFrameClaimCounter::Claim(int frameCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_nClaimed >= frameCount)
        return false;
    ++m_nClaimed;
    return true;
}

int UDcmFrameClaimCounter::Claimed()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nClaimed;
}

void UDcmFrameClaimCounter::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nClaimed = 0;
}

#pragma once

#include "VelmoraPlatformExport.h"

#include <mutex>

// The frames the decode threads of one conversion have claimed: each thread
// claims one before it takes a stored frame, so that exactly as many frames
// are taken as the file has. It belongs to its conversion, so conversions
// never count each other's frames.
class VELMORA_PLATFORM_EXPORT UDcmFrameClaimCounter
{
public:
    UDcmFrameClaimCounter() = default;

    UDcmFrameClaimCounter(const UDcmFrameClaimCounter&) = delete;
    UDcmFrameClaimCounter& operator=(const UDcmFrameClaimCounter&) = delete;

    // True, counting one more, while fewer than frameCount were claimed.
    bool Claim(int frameCount);
    int Claimed();
    void Reset();

private:
    std::mutex m_Mutex;
    int m_nClaimed = 0;
};

#include "NtpTool.h"

#include "NtpClock.h"
#include "NtpType.h"
#include "UString.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace
{
// Seconds from 1900, where NTP time starts, to 1970.
constexpr uint32_t kUnixToNtpSeconds = 2208988800u;
} // namespace

int NtpTool::GetNetNum(const char* name, uint32_t* address)
{
    if (name == nullptr || address == nullptr || *name == '\0')
        return 0;
    if (NtpType::DecodeNetNum(name, address))
        return 1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr)
        return 0;
    *address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return 1;
}

int NtpTool::GetNetNum(const UString& name, uint32_t* address)
{
    return GetNetNum(name.CStr(), address);
}

void NtpTool::GetSystime(l_fp* now)
{
    if (now == nullptr)
        return;
    uint32_t seconds = 0;
    uint32_t microseconds = 0;
    ntpclock::gettimeofday(&seconds, &microseconds);
    // Microseconds in units of 2^-32 s, rounded to 2^-20 s: finer digits
    // would only be noise of the conversion.
    uint64_t fraction = (static_cast<uint64_t>(microseconds) << 32) / 1000000u;
    fraction += 0x800;
    seconds += static_cast<uint32_t>(fraction >> 32);
    now->l_uf = static_cast<uint32_t>(fraction) & 0xfffff000u;
    now->l_ui = seconds + kUnixToNtpSeconds;
}

int NtpTool::StepSystimeReal(l_fp offset)
{
    const bool negative = LfpIsNegative(offset);
    if (negative)
        offset = U64ToLfp(0 - LfpToU64(offset));
    int64_t stepSeconds = offset.l_ui;
    int64_t stepMicroseconds =
        static_cast<int64_t>(((static_cast<uint64_t>(offset.l_uf) * 1000000u) + 0x80000000u) >> 32);
    if (stepMicroseconds == 1000000)
    {
        ++stepSeconds;
        stepMicroseconds = 0;
    }

    uint32_t nowSeconds = 0;
    uint32_t nowMicroseconds = 0;
    if (ntpclock::gettimeofday(&nowSeconds, &nowMicroseconds) != 0)
        return 0;
    int64_t seconds = nowSeconds;
    int64_t microseconds = nowMicroseconds;
    if (negative)
    {
        seconds -= stepSeconds;
        microseconds -= stepMicroseconds;
        if (microseconds < 0)
        {
            microseconds += 1000000;
            --seconds;
        }
    }
    else
    {
        seconds += stepSeconds;
        microseconds += stepMicroseconds;
        if (microseconds >= 1000000)
        {
            microseconds -= 1000000;
            ++seconds;
        }
    }
    if (seconds < 0 || seconds > 0xffffffffLL)
        return 0;
    return ntpclock::settimeofday(static_cast<uint32_t>(seconds), static_cast<uint32_t>(microseconds)) == 0 ? 1 : 0;
}

// Datagrams as NTP server replies: any bytes must be taken or dropped
// cleanly and end in a result the client can give.

#include <cstdlib>

#include "NtpReplyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ntp_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}

// Fuzzes the launcher's reading of the local messages with any bytes as
// what a connection delivers.
#include "LocalMessageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    local_message_fuzz::RunOne(data, size);
    return 0;
}

// The AI run time's log messages through the text that reaches the log: no
// message may read past the two values or write anywhere.
#include "InferHostLogTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    inferhost_log_fuzz::RunInput(data, size);
    return 0;
}

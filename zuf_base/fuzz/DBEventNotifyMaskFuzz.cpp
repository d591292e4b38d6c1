// Error reports of the database: arbitrary SQL text and engine messages go
// through the pass-phrase masking and the message formatting.
#include "UDBEventNotify.h"
#include "ULogOutput.h"
#include "USysLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_silent = [] {
        USysLog::Instance()->SetOutput(new ULogOutput);
        return true;
    }();
    (void)s_silent;
    // The text up to the first zero byte is the engine's message, the rest
    // the SQL text.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string message = cut == std::string::npos ? std::string() : input.substr(0, cut);
    const std::string sql = cut == std::string::npos ? input : input.substr(cut + 1);

    UDBEventNotify notify;
    notify.ThrowException(1, message.c_str(), sql.c_str());
    const char* recorded = notify.ErrorMessage();
    if (std::strlen(recorded) > 255)
        std::abort();
    return 0;
}

// Database files and rollback journals from outside, read and written
// through the page cipher, with and without a key (input layout in
// SqliteCipherFileInput.h).
#include "SqliteCipherFileInput.h"
#include "ULogOutput.h"
#include "USysLog.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string s_folder = [] {
        USysLog::Instance()->SetOutput(new ULogOutput);
        char pattern[] = "/tmp/zufcipherfuzzXXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        return std::string(made);
    }();
    RunCipherFileInput(data, size, s_folder);
    return 0;
}

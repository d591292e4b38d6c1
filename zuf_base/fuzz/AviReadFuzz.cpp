// AVI files from outside through the reader: header, index, frames and
// audio. Any input must be read or refused cleanly.
#include "AviReadInput.h"
#include "LargeBufPool.h"
#include "ULogOutput.h"
#include "USysLog.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string s_path = [] {
        // Refused inputs report broken preconditions; keep the output quiet.
        USysLog::Instance()->SetOutput(new ULogOutput);
        // Frames are read into blocks of the large buffer pools.
        static size_t s_poolBytes = 16 * 1024 * 1024;
        linit(std::aligned_alloc(4096, s_poolBytes), 1, &s_poolBytes, &s_poolBytes);
        char pattern[] = "/tmp/zufavifuzzXXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        return std::string(made) + "/f.avi";
    }();
    RunAviReadInput(data, size, s_path);
    return 0;
}

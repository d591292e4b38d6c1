// Fuzzes the text codecs and the conversions between their encodings.
#include "TextCodecFuzz.h"

#include <cstdlib>
#include <iconv.h>
#include <vector>

namespace
{
// The C library loads the module of an encoding when a converter opens and
// unloads it when the last one closes: every conversion of a run would load
// it again, which under the sanitizers costs more than everything else. One
// converter per encoding, open for the whole run, keeps the modules loaded.
struct LoadedConverters
{
    std::vector<iconv_t> open;
    LoadedConverters()
    {
        for (const char* name : {"GBK", "GB18030", "GB2312", "EUC-JP", "UTF-16LE"})
            open.push_back(iconv_open("UTF-8", name));
    }
    ~LoadedConverters()
    {
        for (iconv_t cd : open)
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const LoadedConverters loaded;
    if (!textcodec_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}

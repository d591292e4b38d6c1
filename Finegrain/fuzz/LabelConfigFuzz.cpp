// Fuzzes the parameter label configuration parser.
#include "UException.h"
#include "UParamGroupConfigParser.h"
#include "UParamLabelStyle.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made for the first input only; every later input overwrites the same labels.xml.
    static const std::string path = [] {
        char pattern[] = "/tmp/finegrain_label_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/labels.xml";
    }();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the parser opens the file; trunc drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    // The comma expression sets the hook once and yields true merely to initialise the static.
    static const bool s_quiet = (UException().SetAssertHook(&QuietAsserts), true);
    (void)s_quiet;
    UParamGroupConfigParser parser(path.c_str());
    parser.ParseStyle();
    std::string title;
    std::vector<UParamItem> items;
    parser.ParseMode("FinegrainTissue", title, items);
    return 0;
}

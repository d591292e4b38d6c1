// Fuzzes the touch-panel layout file reader with arbitrary file contents.
#include "UException.h"
#include "UTouchPadLayoutParserEx.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Writes each input to a layout file in a private folder, then constructs a parser on that path,
// parses, and fetches the layout without looking at it. The path is fixed for the process, while
// the file is truncated and the parser rebuilt for each input.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        char pattern[] = "/tmp/halden_layout_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        // The screen size is set in the same one-time step that makes the path, so it is in place
        // before the first layout is parsed.
        ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        layout->SetSecondScreenWidth(1024);
        layout->SetSecondScreenHeight(768);
        return std::string(pattern) + "/layout.xml";
    }();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    // The comma expression yields true, so initialising the static installs the hook exactly once.
    static const bool s_quiet = (UException().SetAssertHook(&QuietAsserts), true);
    (void)s_quiet;
    UTouchPadLayoutParserEx parser(path.c_str());
    parser.Parse();
    (void)parser.GetLayout();
    return 0;
}

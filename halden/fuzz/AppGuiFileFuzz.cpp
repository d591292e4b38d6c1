// Fuzzes the application GUI file reader with arbitrary file contents.
#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileParser.h"
#include "UException.h"
#include "UNewWidgetInfo.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Writes each input to one file in a private temporary folder and has a fresh parser read it into
// fresh result objects, so nothing in those objects carries over between inputs. This hook ignores
// its arguments and returns false.
bool QuietGuiFileAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once per process; mkdtemp gives each process its own folder, so parallel runs don't
    // overwrite each other's file.
    static const std::string path = [] {
        char pattern[] = "/tmp/halden_guifile_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/page.xml";
    }();
    // The temporary stream closes at the end of this statement, so the data is on file before the
    // parser opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    static const bool s_quiet = (UException().SetAssertHook(&QuietGuiFileAsserts), true);
    (void)s_quiet;
    UAppGuiFileParser parser;
    UNewWidgetInfo description;
    UAppGuiAdditionalInfo facts;
    parser.ParserFile(UString(path.c_str()), description, facts);
    return 0;
}

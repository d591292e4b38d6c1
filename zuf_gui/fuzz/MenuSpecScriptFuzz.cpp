// Menu-spec CSV files written by hosts or by hand (see MenuSpecScriptFuzz.h).
// The function library holds the six functions the input may name.

#include "MenuSpecScriptFuzz.h"

#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

std::string MakeFixture()
{
    UException().SetAssertHook(&QuietAsserts);
    for (const auto& [id, name] : menuspec_fuzz::Names())
    {
        UFuncItem item;
        item.SetDynFuncItem(id, id <= 3 ? 7 : 9, 0, 0, 0, 0, 0, 0, name, 0, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }
    char pattern[] = "/tmp/zuf_menuspec_fuzz_XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    return dir + "/menu.csv";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string s_path = MakeFixture();
    menuspec_fuzz::CheckOneInput(s_path, data, size);
    return 0;
}

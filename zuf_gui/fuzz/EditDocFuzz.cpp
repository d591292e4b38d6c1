// The multi-line edit box's text model under insertions, deletions,
// selections, width and font changes (see EditDocFuzz.h).

#include "EditDocFuzz.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace
{
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

// A font folder for the run: Debian's DejaVu Sans for Latin text and
// WenQuanYi Zen Hei for GBK text, linked under the names the font manager
// looks for.
bool InstallFonts(UFontDescriptor* latin, UFontDescriptor* gbk)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zuf_editdoc_fuzz_fonts";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "fontconfig.txt") << "FontConfig\n{DEJAVU,DejaVu Sans,Sans}\n{ZENHEI,WenQuanYi Zen Hei,ZenHei}\n";
    std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir / "DEJAVU_Regular.ttf");
    std::filesystem::create_symlink("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", dir / "ZENHEI_Regular.ttf");
    const UFontAttribute sans("DejaVu Sans", 12, false, false, false, false, false);
    const UFontAttribute zenHei("WenQuanYi Zen Hei", 12, false, false, false, false, false);
    UString path(dir.string().c_str());
    UZufBaseDataExchangeCenter::Instance()->SetFontDir(path);
    UUIFontGroup::Instance()->AddGroup("Default", sans, sans);
    RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
    return UFTFontManager::Instance()->InstallFont(sans, latin) && UFTFontManager::Instance()->InstallFont(zenHei, gbk);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static UFontDescriptor s_Latin;
    static UFontDescriptor s_Gbk;
    static const bool s_ready = (UException().SetAssertHook(&QuietAsserts), InstallFonts(&s_Latin, &s_Gbk));
    if (!s_ready)
        std::abort();
    UFontDescriptor* fonts[2] = {&s_Latin, &s_Gbk};
    editdoc_fuzz::CheckOneInput(data, size, fonts);
    return 0;
}

// Tagged caption text from layout and language files: wrapping and drawing
// must end and stay inside the picture whatever the tags (see
// RichTextFuzz.h). The painter draws in DejaVu Sans Mono into a small image.

#include "RichTextFuzz.h"

#include "LargeBufPool.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

UPainter* MakePainter()
{
    UException().SetAssertHook(&QuietAsserts);
    const size_t size = 16u << 20;
    linit(std::aligned_alloc(4096, size), 1, &size, &size);
    char pattern[] = "/tmp/zuf_richtext_fuzz_XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    std::ofstream(dir + "/fontconfig.txt") << "FontConfig\n{MONO,DejaVu Sans Mono,Mono}\n";
    std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", dir + "/MONO_Regular.ttf");
    UString folder(dir.c_str());
    UZufBaseDataExchangeCenter::Instance()->SetFontDir(folder);
    const UFontAttribute mono("DejaVu Sans Mono", 11, false, false, false, false, false);
    UUIFontGroup::Instance()->AddGroup("Default", mono, mono);
    RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
    auto* font = new UFontDescriptor;
    UFTFontManager::Instance()->InstallFont(mono, font);
    auto* image = new UImage(160, 48, nullptr, 0);
    auto* device = new UImageDevice(image);
    auto* region = new URegion(URect(0, 0, 160, 48));
    auto* painter = new UPainter(device, device, region, 0, 0);
    painter->SetFont(font);
    painter->SetPenColor(0x123456);
    return painter;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static UPainter* s_painter = MakePainter();
    rich_fuzz::CheckOneInput(*s_painter, data, size);
    return 0;
}

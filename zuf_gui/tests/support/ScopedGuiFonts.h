#pragma once

// A font folder of Debian's DejaVu faces handed to the system font manager
// for the scope: "DejaVu Sans" (regular and italic), "DejaVu Sans Mono",
// "DejaVu Serif" (the serif faces of report pages) and "WenQuanYi Zen Hei"
// from Debian's fonts-wqy-zenhei for GBK text. The exchange centre's font
// folder, the system font manager and its registry pointer, the UI font
// groups and the process code page are process-wide: the scope starts from
// and ends with none of them set.

#include "FileTestSupport.h"
#include "ScopedGbkCodePage.h"
#include "ScopedSystemFontManager.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UFontDescriptor.h"

#include <filesystem>
#include <optional>
#include <string>

class ScopedGuiFonts
{
public:
    static constexpr const char* kFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr const char* kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

    ScopedGuiFonts()
    {
        WriteWholeFile(m_Dir / "fontconfig.txt", "FontConfig\n{DEJAVU,DejaVu Sans,Sans}\n{MONO,DejaVu Sans Mono,Mono}\n"
                                                   "{ZENHEI,WenQuanYi Zen Hei,ZenHei}\n{SERIF,DejaVu Serif,Serif}\n");
        Link("DejaVuSans.ttf", "DEJAVU_Regular.ttf");
        Link("DejaVuSans-Oblique.ttf", "DEJAVU_Italic.ttf");
        Link("DejaVuSansMono.ttf", "MONO_Regular.ttf");
        Link("DejaVuSerif.ttf", "SERIF_Regular.ttf");
        std::filesystem::create_symlink(kZenHei, m_Dir / "ZENHEI_Regular.ttf");
        m_Fonts.emplace(m_Dir.Path(), Sans(12), Sans(12));
    }
    ScopedGuiFonts(const ScopedGuiFonts&) = delete;
    ScopedGuiFonts& operator=(const ScopedGuiFonts&) = delete;

    static UFontAttribute Sans(int size) { return UFontAttribute("DejaVu Sans", size, false, false, false, false, false); }
    static UFontAttribute ZenHei(int size)
    {
        return UFontAttribute("WenQuanYi Zen Hei", size, false, false, false, false, false);
    }
    static UFontAttribute Mono(int size)
    {
        return UFontAttribute("DejaVu Sans Mono", size, false, false, false, false, false);
    }
    // Installs the attribute for both character sets; false when the face
    // is not there.
    static bool Install(const UFontAttribute& attribute, UFontDescriptor* font)
    {
        return UFTFontManager::Instance()->InstallFont(attribute, font);
    }

private:
    void Link(const std::string& source, const std::string& name)
    {
        std::filesystem::create_symlink(std::string(kFolder) + source, m_Dir / name);
    }
    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Dir;
    // Made once the folder is filled; as the last member it is put back
    // first, before the folder goes.
    std::optional<ScopedSystemFontManager> m_Fonts;
};

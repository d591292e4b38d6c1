#pragma once

// A font folder made from the system's fonts, handed to the system font
// manager for the scope. The exchange centre's font folder, the system font
// manager, the registry's pointer to it, the UI font groups and the process
// code page are process-wide: the scope starts from and ends with a process
// that has none of them set.

#include "FontTestSupport.h"
#include "RudevUrudev.h"
#include "ScopedGbkCodePage.h"
#include "ScopedSystemFontManager.h"
#include "UFTFontManager.h"
#include "UFontDescriptor.h"
#include "UFontAttribute.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <cstdio>
#include <optional>
#include <string>

// Family names the folder's configuration gives.
inline const char* const kSansFamily = "DejaVu Sans";
inline const char* const kSerifFamily = "DejaVu Serif";
inline const char* const kSongFamily = "GB Song";

class ScopedFontSystem
{
public:
    ScopedFontSystem()
    {
        WriteFileIn(m_Dir / "fontconfig.txt",
                    "FontConfig\n{DEJAVU,DejaVu Sans,Sans}\n{SERIF,DejaVu Serif,Serif}\n{GBSong,GB Song,Song}\n");
        Link(kDejaVuFolder + "DejaVuSans.ttf", "DEJAVU_Regular.ttf");
        Link(kDejaVuFolder + "DejaVuSans-Bold.ttf", "DEJAVU_Bold.ttf");
        Link(kDejaVuFolder + "DejaVuSerif.ttf", "SERIF_Regular.ttf");
        std::filesystem::create_directories(m_Dir / "pfb/GBSong_Regular");
        Link(kType1Folder + "NimbusRoman-Regular.pfb", "pfb/GBSong_Regular/GB-Song00.pfb");
        for (int k = 1; k <= 94; ++k)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "pfb/GBSong_Regular/GB-Song%.2d.pfb", k);
            Link(kType1Folder + "NimbusSans-Regular.pfb", name);
        }
        m_Manager.emplace(m_Dir.Path(), Sans(12), Sans(12));
    }
    ScopedFontSystem(const ScopedFontSystem&) = delete;
    ScopedFontSystem& operator=(const ScopedFontSystem&) = delete;

    UFTFontManager* Manager() const { return m_Manager->Manager(); }
    std::string Path(const std::string& name) const { return m_Dir / name; }

    static UFontAttribute Sans(int size) { return UFontAttribute(kSansFamily, size, false, false, false, false, false); }
    static UFontAttribute Serif(int size)
    {
        return UFontAttribute(kSerifFamily, size, false, false, false, false, false);
    }
    static UFontAttribute Song(int size) { return UFontAttribute(kSongFamily, size, false, false, false, false, false); }

private:
    void Link(const std::string& source, const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(m_Dir / name).parent_path());
        std::filesystem::create_symlink(source, m_Dir / name);
    }
    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Dir;
    // Last, so that it is given up before the folder goes.
    std::optional<ScopedSystemFontManager> m_Manager;
};

// What the font manager gave a descriptor.
class UFontDescriptorTestAccess
{
public:
    static int AscId(const UFontDescriptor& d) { return d.m_ascFontID; }
    static int ExtId(const UFontDescriptor& d) { return d.m_extFontID; }
    static UFontDriver* Asc(const UFontDescriptor& d) { return d.mAscFontDriver; }
    static UFontDriver* Ext(const UFontDescriptor& d) { return d.mExtFontDriver; }
    static void SetCodec(UFontDescriptor& d, const UCharsetCodec* codec) { d.mCodec = codec; }
    // Resizes both drivers in place, as the font manager's users may.
    static void Resize(UFontDescriptor& d, int size)
    {
        d.SetAscFontSize(size);
        d.SetExtFontSize(size);
    }
};

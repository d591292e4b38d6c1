#include "FileTestSupport.h"
#include "ScopedGbkCodePage.h"
#include "ScopedSystemFontManager.h"

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UPrintViewFormatDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace
{
const char* const kLatinFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kChineseFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// "Chinese" in GBK, and a run mixing it with Latin letters.
const char* const kChinese = "\xD6\xD0\xCE\xC4";
const char* const kMixed = "Report \xD6\xD0\xCE\xC4 42";

UFontAttribute PrintViewFont(const char* name, int size)
{
    return UFontAttribute(name, size, false, false, false, false, false);
}

// A font folder whose configuration gives the print view's default faces,
// "Myriad Pro" and "Microsoft YaHei", as aliases of the fonts Debian
// installs, handed to the system font manager. The font folder, the font
// manager, the UI font groups, the display resolution and the code page are
// process-wide and are put back afterwards.
class PrintViewFormatDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedDpiX = RudevUrudev::GetDisplayHorizontalDPI();
        m_SavedDpiY = RudevUrudev::GetDisplayVerticalDPI();
        WriteWholeFile(m_Dir / "fontconfig.txt", "FontConfig\n{MYRIAD,DejaVu Sans,Myriad Pro}\n"
                                                 "{YAHEI,WenQuanYi Micro Hei,Microsoft YaHei}\n");
        std::filesystem::create_symlink(kLatinFace, m_Dir / "MYRIAD_Regular.ttf");
        std::filesystem::create_symlink(kChineseFace, m_Dir / "YAHEI_Regular.ttf");
        // The fall-back for faces that are not found: none of the sizes the
        // tests compare, so that a missed alias shows.
        m_Fonts.emplace(m_Dir.Path(), PrintViewFont("DejaVu Sans", 31), PrintViewFont("DejaVu Sans", 31));
        SetDpi(96, 96);
    }
    void TearDown() override
    {
        m_Fonts.reset();
        SetDpi(m_SavedDpiX, m_SavedDpiY);
    }

    static void SetDpi(int x, int y)
    {
        RudevUrudev::SetDisplayHorizontalDPI(x);
        RudevUrudev::SetDisplayVerticalDPI(y);
    }

    // A descriptor installed straight from the font manager with these
    // sizes, as the device should have installed its own.
    static UFontDescriptor Reference(const char* asc, int ascSize, const char* ext, int extSize)
    {
        UFontDescriptor descriptor;
        RudevUrudev::GetSystemFontMgr()->InstallFont(PrintViewFont(asc, ascSize), PrintViewFont(ext, extSize), &descriptor, false);
        return descriptor;
    }

    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Dir;
    std::optional<ScopedSystemFontManager> m_Fonts;
    int m_SavedDpiX = 96;
    int m_SavedDpiY = 96;
};

TEST_F(PrintViewFormatDCTest, DefaultFontsResolveThroughTheAliases)
{
    UFontDescriptor byAlias = Reference("Myriad Pro", 10, "Microsoft YaHei", 11);
    UFontDescriptor byFamily = Reference("DejaVu Sans", 10, "WenQuanYi Micro Hei", 11);
    UFontDescriptor fallBack = Reference("No Such Face", 10, "No Such Face", 11);
    for (const char* text : {"Hello", kChinese, kMixed})
    {
        const int bytes = int(std::strlen(text));
        const UFontGlyphDim alias = byAlias.GetStringDim(text, bytes);
        EXPECT_GT(alias.width, 0) << text;
        EXPECT_EQ(alias.width, byFamily.GetStringDim(text, bytes).width) << text;
        EXPECT_NE(alias.width, fallBack.GetStringDim(text, bytes).width) << text;
    }
}

TEST_F(PrintViewFormatDCTest, WidthsAndHeightsAreTheDescriptorsScaledFromTheDisplay)
{
    UPrintViewFormatDC format;
    ASSERT_TRUE(format.CreateDC());
    EXPECT_TRUE(format.UseAscFont());
    EXPECT_TRUE(format.UseExtFont());
    UFontDescriptor reference = Reference("Myriad Pro", 10, "Microsoft YaHei", 11);

    for (const char* text : {"Hello", kChinese, kMixed, "a"})
    {
        const int bytes = int(std::strlen(text));
        const UFontGlyphDim measured = reference.GetStringDim(text, bytes);
        long width = 0;
        long height = 0;
        EXPECT_TRUE(format.ReturnStringSize(text, bytes, width, height));
        EXPECT_EQ(width, long(measured.width * 1200.0 / 96)) << text;
        // Runs are one and a half times as high as measured.
        EXPECT_EQ(height, long(measured.height * 1800.0 / 96)) << text;
        EXPECT_GT(width, 0) << text;
    }

    int charWidth = 0;
    int charHeight = 0;
    EXPECT_TRUE(format.ReturnCharSize(charWidth, charHeight));
    EXPECT_EQ(charWidth, int(reference.GetCharDim("a").width * 1200.0 / 96));
    EXPECT_EQ(charHeight, int(reference.LineHeight() * 1200.0 / 96));
    EXPECT_GT(charHeight, 0);
}

TEST_F(PrintViewFormatDCTest, FontSizesScaleWithTheVerticalResolution)
{
    struct Case
    {
        int dpi;
        int installed; // size installed for a requested 10
    } cases[] = {{120, 12}, {100, 10}, {96, 10}, {192, 20}};
    for (const Case& c : cases)
    {
        SetDpi(c.dpi, c.dpi);
        UPrintViewFormatDC format;
        ASSERT_TRUE(format.CreateDC());
        ASSERT_TRUE(format.SetFont(PrintViewFont("Myriad Pro", 10), PrintViewFont("Microsoft YaHei", 10)));
        UFontDescriptor expected = Reference("Myriad Pro", c.installed, "Microsoft YaHei", c.installed);
        const UFontGlyphDim measured = expected.GetStringDim(kMixed, int(std::strlen(kMixed)));
        long width = 0;
        long height = 0;
        format.ReturnStringSize(kMixed, int(std::strlen(kMixed)), width, height);
        EXPECT_EQ(width, long(measured.width * 1200.0 / c.dpi)) << c.dpi;
        EXPECT_EQ(height, long(measured.height * 1800.0 / c.dpi)) << c.dpi;
        if (c.installed != 10)
        {
            UFontDescriptor unscaled = Reference("Myriad Pro", 10, "Microsoft YaHei", 10);
            EXPECT_NE(width, long(unscaled.GetStringDim(kMixed, int(std::strlen(kMixed))).width * 1200.0 / c.dpi));
        }
    }
}

TEST_F(PrintViewFormatDCTest, EveryCreateDCResetsResolutionAndFontsAndCopiesMeasureAlone)
{
    UPrintViewFormatDC format;
    ASSERT_TRUE(format.CreateDC());
    format.SetFont(PrintViewFont("Myriad Pro", 30), PrintViewFont("Microsoft YaHei", 30));
    UPrintViewFormatDC copy(format);
    ASSERT_TRUE(format.CreateDC()); // back to the default fonts

    long big = 0;
    long normal = 0;
    long height = 0;
    copy.ReturnStringSize("Hello", 5, big, height);
    format.ReturnStringSize("Hello", 5, normal, height);
    UFontDescriptor reference = Reference("Myriad Pro", 10, "Microsoft YaHei", 11);
    EXPECT_EQ(normal, long(reference.GetStringDim("Hello", 5).width * 1200.0 / 96));
    EXPECT_GT(big, 2 * normal);
}
} // namespace

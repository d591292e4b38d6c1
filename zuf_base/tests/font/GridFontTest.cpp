// The built-in grid fonts, their driver and the grid index functions.

#include "UGridFontDriver.h"
#include "UGridFontManager.h"
#include "UGridsIndex.h"

#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Restores the compiled-in glyph table around a test that replaces a cell.
class ScopedBuiltInFontLib
{
public:
    // Restoring on entry drops a cell left by an earlier test. Restoring on exit matters because
    // the table holds the caller's pointer, and the replacing data dies with the test.
    ScopedBuiltInFontLib() { UGridFontManager::RestoreBuiltInFontLibForTesting(); }
    ~ScopedBuiltInFontLib() { UGridFontManager::RestoreBuiltInFontLibForTesting(); }
};

// Takes ownership of the raw pointer ConstructFont returns. A font without glyph data comes back
// as null and becomes an empty unique_ptr, so callers check before use.
std::unique_ptr<UFontDriver> GridDriver(const char* name, int size)
{
    UFontAttribute attribute(name, size, false, false, false, false, false);
    return std::unique_ptr<UFontDriver>(UGridFontManager::Instance().ConstructFont(attribute, {}));
}

// A 2-glyph 10 x 3 font: glyph 0 has the first and the tenth column of its
// middle row set, glyph 1 is blank.
const uint8_t kTwoGlyphs[] = {0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
} // namespace

TEST(GridsIndex, MapsCodesToGlyphs)
{
    struct Case
    {
        uint32_t (*index)(uint32_t);
        uint32_t code, glyph;
    };
    // ASCII codes map to code - 1, with 0 kept at 0. The two-byte sets take 94 glyphs a row,
    // counted from 0xA1: 0xB0A1 is row 15, 15 * 94 = 1410, and 0xF7FE is 86 * 94 + 93 = 8177. A
    // code with either byte below 0xA1 falls back to glyph 0.
    for (const Case& c : {Case{ASCIIGridsIndex, 0, 0}, Case{ASCIIGridsIndex, 1, 0}, Case{ASCIIGridsIndex, 'A', 64},
                          Case{ASCIIGridsIndex, 255, 254}, Case{GB2312GridsIndex, 0xA1A1, 0},
                          Case{GB2312GridsIndex, 0xB0A1, 1410}, Case{GB2312GridsIndex, 0x41, 0},
                          Case{GB2312GridsIndex, 0xA1A2, 1}, Case{GB2312GridsIndex, 0xA2A1, 94},
                          Case{GB2312GridsIndex, 0xA0FE, 0}, Case{GB2312GridsIndex, 0xB0A0, 0},
                          Case{GB2312GridsIndex, 0xF7FE, 8177}, Case{JISx0208GridsIndex, 0xB0A1, 1410},
                          Case{JISx0208GridsIndex, 0xA4A2, 3 * 94 + 1}})
    {
        EXPECT_EQ(c.index(c.code), c.glyph) << std::hex << c.code;
    }
}

TEST(GridFontDriver, GridsPointIntoTheGlyphDataAndOutOfRangeShowsGlyph62)
{
    // 100 glyphs of 3 rows, each row taking 2 bytes for its 10 columns. The driver points into
    // this vector, which must therefore outlive it.
    std::vector<uint8_t> data(100 * 3 * 2);
    UGridFontDriver driver(ASCIIGridsIndex, data.data(), 100, 10, 3);
    struct Case
    {
        unsigned glyph, shown;
    };
    // 99 is the last glyph and 100 the first beyond it. The substitute, 62, is where
    // ASCIIGridsIndex puts '?' (63 - 1).
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{99, 99}, Case{100, 62}, Case{5000, 62}})
    {
        const UFontGlyphGrids g = driver.GenerateGrids(c.glyph);
        // Each glyph takes 6 bytes, so the substitute starts at byte 372.
        EXPECT_EQ(g.bmpbuf, data.data() + c.shown * 6) << c.glyph;
        EXPECT_EQ(g.width, 10);
        EXPECT_EQ(g.height, 3);
        EXPECT_EQ(g.rows, 3);
        EXPECT_EQ(g.pitch, 2);
        EXPECT_EQ(g.xoff, 0);
        EXPECT_EQ(g.yoff, 0);
        EXPECT_EQ(g.graylevels, 0);
    }
    // The line is two pixels higher than the 3-row cell, and the underline position equals that
    // line height.
    EXPECT_EQ(driver.LineHeight(), 5);
    EXPECT_EQ(driver.Ascent(), 3);
    EXPECT_EQ(driver.Descent(), 0);
    EXPECT_EQ(driver.UnderlinePosition(), 5);
    EXPECT_EQ(driver.UnderlineThickness(), 1);
    EXPECT_EQ(driver.StrikeoutPosition(), 1);
    EXPECT_EQ(driver.StrikeoutThickness(), 1);
    EXPECT_FALSE(driver.IsUseUnicode());
    EXPECT_EQ(driver.IndexOf(u'B'), 65u);
}

TEST(GridFontDriver, RendersTheSetBitsOfEachRowWithinTheWidth)
{
    // The middle row holds 0x80 0x40. The highest bit is the leftmost column, so the bits are
    // columns 0 and 8 + 1 = 9; drawn at (20, 30), they land on x 20 and 29 in row 31.
    UGridFontDriver driver(ASCIIGridsIndex, kTwoGlyphs, 2, 10, 3);
    UFontGlyphGrids glyph = driver.GenerateGrids(0);
    RecordingPointExport points;
    driver.RenderGrids(&points, 20, 30, glyph, 0, 0, 0, 0);
    ASSERT_EQ(points.points.size(), 2u);
    EXPECT_EQ(points.points[0], UPoint(20, 31));
    EXPECT_EQ(points.points[1], UPoint(29, 31));
    EXPECT_EQ(points.finishes, 1);
}

TEST(GridFontManager, EveryGridFontIsBuiltInItsSevenByFourteenCell)
{
    struct Case
    {
        const char* name;
        int size;
        bool built;
    };
    // The size asked for does not matter: 2, 8, 14 and 32 all get the 7 x 14 cell. An unknown or
    // lower-case name still gets a driver, while the Chinese and Japanese fonts give none as long
    // as their cells hold no data.
    for (const Case& c : {Case{"GRID_ENGLISH", 14, true}, Case{"GRID_ENGLISH", 32, true}, Case{"Other", 8, true},
                          Case{"GRID_RUSSIAN", 14, true}, Case{"GRID_POLAND", 2, true},
                          Case{"grid_russian", 14, true}, Case{"GRID_SIM_CHINESE", 14, false},
                          Case{"GRID_JAPANESE", 14, false}})
    {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.size));
        auto driver = GridDriver(c.name, c.size);
        ASSERT_EQ(driver != nullptr, c.built);
        // Rows that expect no driver end here, before the pointer is used.
        if (!driver)
            continue;
        const UFontGlyphGrids g = driver->GenerateGrids(driver->IndexOf(u'A'));
        EXPECT_EQ(g.width, 7);
        EXPECT_EQ(g.height, 14);
        EXPECT_EQ(g.pitch, 1);
    }
}

TEST(GridFontManager, TheThreeCompiledInSetsDifferAndGiveEveryCodeItsOwnGlyph)
{
    auto english = GridDriver("GRID_ENGLISH", 14);
    auto russian = GridDriver("GRID_RUSSIAN", 14);
    auto polish = GridDriver("GRID_POLAND", 14);
    // Copies the bytes out so that contents are compared; two glyphs at different addresses could
    // still look the same.
    auto bytesOf = [](UFontDriver& d, char16_t code) {
        const UFontGlyphGrids g = d.GenerateGrids(d.IndexOf(code));
        return std::vector<uint8_t>(g.bmpbuf, g.bmpbuf + g.rows * g.pitch);
    };
    EXPECT_NE(bytesOf(*english, u'A'), bytesOf(*english, u'B'));
    EXPECT_NE(bytesOf(*english, u'A'), bytesOf(*russian, u'A'));
    EXPECT_NE(bytesOf(*russian, u'A'), bytesOf(*polish, u'A'));
    // A space is blank: 14 rows of one byte each.
    EXPECT_EQ(bytesOf(*english, u' '), std::vector<uint8_t>(14, 0));
}

TEST(GridFontManager, ReplacedCellServesNewDriversAndBadCellsAreReported)
{
    ScopedBuiltInFontLib restore;
    auto before = GridDriver("GRID_ENGLISH", 14);
    // 255 glyphs of 14 one-byte rows, enough for index 254, which code 255 maps to.
    std::vector<uint8_t> data(255 * 14, 0xFF);
    UGridFontManager::ReplaceBuiltInFontLib(UGridFontManager::GRID_ENGLISH, UGridFontManager::SIZE_1, data.data());
    auto after = GridDriver("GRID_ENGLISH", 14);
    // The table keeps the caller's pointer without copying the glyphs, so the data must live as
    // long as drivers built from it are used.
    EXPECT_EQ(after->GenerateGrids(0).bmpbuf, data.data());
    // A driver takes its glyph data when it is built, so replacing the cell does not reach one
    // that already exists.
    EXPECT_NE(before->GenerateGrids(0).bmpbuf, data.data());

    // A Chinese cell with data makes the 14 x 14 driver.
    UGridFontManager::ReplaceBuiltInFontLib(UGridFontManager::GRID_SIM_CHINESE, UGridFontManager::SIZE_1,
                                            data.data());
    auto chinese = GridDriver("GRID_SIM_CHINESE", 14);
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->GenerateGrids(chinese->IndexOf(0xB0A1)).width, 14);

    // Opened after the valid replacements, so the count covers only the two calls below: one font
    // number too high, one size number below zero.
    ScopedCaptureLog log;
    UGridFontManager::ReplaceBuiltInFontLib(static_cast<UGridFontManager::FONT_ID>(5), UGridFontManager::SIZE_1,
                                            data.data());
    UGridFontManager::ReplaceBuiltInFontLib(UGridFontManager::GRID_ENGLISH, static_cast<UGridFontManager::SIZE_ID>(-1),
                                            data.data());
    EXPECT_EQ(log.AssertCount("font_type >= 0 && font_type < NUM_OF_FONTS && font_size >= 0 && font_size < NUM_OF_SIZES"),
              2);
}

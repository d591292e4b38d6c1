// The FreeType font driver against fontTools' reading of the same files.

#include "UFreeTypeFontDriver.h"

#include "CaptureLogOutput.h"
#include "FontTestSupport.h"
#include "RudevUrudev.h"
#include "UPointExport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// Built at start-up from kDejaVuFolder, which is ready by then because the included header defines
// it earlier in this translation unit.
const std::string kSans = kDejaVuFolder + "DejaVuSans.ttf";
const std::string kSerif = kDejaVuFolder + "DejaVuSerif.ttf";

// Keeps every weighted and plain point apart.
class WeightedPoints : public UPointExport
{
public:
    // A lightness of -1 marks a point that came without a weight; coverage values are never
    // negative.
    struct Point
    {
        int x, y, lightness;
    };
    void Accept(int16_t x, int16_t y, int lightness, bool) override { weighted.push_back({x, y, lightness}); }
    void Accept(int16_t x, int16_t y, bool) override { plain.push_back({x, y, -1}); }
    void Finish() override { ++finishes; }
    ~WeightedPoints() override = default;

    std::vector<Point> weighted;
    std::vector<Point> plain;
    // Counted rather than flagged, so a second Finish for one glyph shows up.
    int finishes = 0;
};

// Sets the display resolution for a scope.
class ScopedDisplayDpi
{
public:
    // The resolution is process-wide, so the values found are saved before they are overwritten.
    // The destructor puts them back even when a failed ASSERT leaves the test early.
    ScopedDisplayDpi(int x, int y) : m_X(RudevUrudev::s_DisplayHorizontalDPI), m_Y(RudevUrudev::s_DisplayVerticalDPI)
    {
        RudevUrudev::s_DisplayHorizontalDPI = x;
        RudevUrudev::s_DisplayVerticalDPI = y;
    }
    ~ScopedDisplayDpi()
    {
        RudevUrudev::s_DisplayHorizontalDPI = m_X;
        RudevUrudev::s_DisplayVerticalDPI = m_Y;
    }

private:
    int m_X, m_Y;
};

// Relies on the grid's width being the advance of the glyph, not the width of its bitmap. The
// unsigned char keeps a byte above 0x7F from turning into a negative code.
std::vector<int> DriverAdvances(UFreeTypeFontDriver& driver, const std::string& text)
{
    std::vector<int> advances;
    for (unsigned char c : text)
        advances.push_back(driver.GenerateGrids(driver.IndexOf(c)).width);
    return advances;
}
} // namespace

// The expected advances come from a script that reads the font with fontTools, so the driver is
// not compared with its own library.
TEST(FreeTypeFontDriver, GlyphAdvancesMatchTheHmtxTableAtEachSizeAndResolution)
{
    struct Case
    {
        std::string font;
        int size, dpi;
    };
    const std::vector<std::string> texts = {"Hello, World!", "The quick brown fox jumps over 13 lazy dogs.",
                                            "AVA WAW iiil |{}[]~", "0123456789 +-*/=%$#@"};
    // Pixels per em are size * dpi / 72: size 12 at 96 dpi gives 16, size 24 at 72 dpi gives 24,
    // and size 10 at 120 dpi gives 16.67, the one case that is not a whole number.
    for (const Case& c : {Case{kSans, 9, 96}, Case{kSans, 12, 96}, Case{kSerif, 18, 96}, Case{kSans, 24, 72},
                          Case{kSerif, 10, 120}})
    {
        SCOPED_TRACE(c.font + " size " + std::to_string(c.size) + " dpi " + std::to_string(c.dpi));
        // Set before the driver is built, and kept until the end of the round.
        ScopedDisplayDpi dpi(c.dpi, c.dpi);
        std::vector<std::string> args = {c.font, std::to_string(c.size), std::to_string(c.dpi)};
        args.insert(args.end(), texts.begin(), texts.end());
        // A failed script yields an empty text and so no lines. The size check below then stops
        // the test before expected[i] is read out of range.
        const auto expected = IntegerLines(RunFontScript("hmtx_advances.py", args));
        ASSERT_EQ(expected.size(), texts.size());

        UFreeTypeFontDriver driver(c.font.c_str(), c.size);
        ASSERT_TRUE(driver.IsValid());
        EXPECT_TRUE(driver.IsUseUnicode());
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(DriverAdvances(driver, texts[i]), expected[i]) << texts[i];
    }
}

TEST(FreeTypeFontDriver, DriversOnOneFileShareCachedGlyphsAndEachAddsItsOwnYOffset)
{
    UFreeTypeFontDriver plain(kSans.c_str(), 14);
    UFreeTypeFontDriver lowered(kSans.c_str(), 14);
    // Set on one driver only. Had the offset gone into the shared record, the other driver's glyph
    // or the repeated request at the end would show it.
    lowered.SetExtraCharYOffset(5);
    const UFontGlyphGrids a = plain.GenerateGrids(plain.IndexOf(u'g'));
    const UFontGlyphGrids b = lowered.GenerateGrids(lowered.IndexOf(u'g'));
    ASSERT_NE(a.bmpbuf, nullptr);
    // Compares addresses, not pixels: the two drivers must hand out the very same cached bitmap.
    EXPECT_EQ(a.bmpbuf, b.bmpbuf);
    EXPECT_EQ(b.yoff, a.yoff + 5);
    EXPECT_EQ(a.extraYOffset, 0);
    EXPECT_EQ(b.extraYOffset, 5);
    EXPECT_EQ(lowered.GetExtraCharYOffset(), 5);
    // Asking again returns the same cached record, offset added once.
    EXPECT_EQ(lowered.GenerateGrids(lowered.IndexOf(u'g')).yoff, b.yoff);
}

TEST(FreeTypeFontDriver, MeasuredGlyphsAreTheGridDimensionsOfTheCurrentSize)
{
    // Sizes no other test uses, so that the first measurement renders.
    UFreeTypeFontDriver driver(kSerif.c_str(), 31);
    std::vector<unsigned> glyphs;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        glyphs.push_back(driver.IndexOf(c));
    // One glyph from outside ASCII, next to the 95 printable characters.
    glyphs.push_back(driver.IndexOf(u'\u00E9'));
    // Captures the driver by reference, so the same check can run again after the size changes.
    auto expectGridDimensions = [&driver, &glyphs] {
        for (unsigned glyph : glyphs)
        {
            // Measured first, then again from the kept dimension.
            const UFontGlyphDim first = driver.MeasureGlyph(glyph);
            const UFontGlyphDim again = driver.MeasureGlyph(glyph);
            // Asked for last, because rendering the grids first could leave nothing for the first
            // measurement to do.
            const UFontGlyphGrids grids = driver.GenerateGrids(glyph);
            EXPECT_EQ(first.width, grids.width) << glyph;
            EXPECT_EQ(first.height, grids.height) << glyph;
            EXPECT_EQ(again.width, grids.width) << glyph;
            EXPECT_EQ(again.height, grids.height) << glyph;
        }
    };
    expectGridDimensions();
    const unsigned w = driver.IndexOf(u'W');
    // Kept by value as the yardstick for size 31: the larger size must exceed it, and going back
    // to 31 must give the same width again.
    const UFontGlyphDim before = driver.MeasureGlyph(w);
    // A new size measures with that size's glyphs, not the kept ones.
    driver.SetCharSize(0, 47);
    expectGridDimensions();
    EXPECT_GT(driver.MeasureGlyph(w).width, before.width);
    EXPECT_GT(driver.MeasureGlyph(w).height, before.height);
    driver.SetCharSize(0, 31);
    EXPECT_EQ(driver.MeasureGlyph(w).width, before.width);
}

// Four threads ask one driver for the same glyphs in the same order, so they are likely to meet on
// glyphs that have not been measured yet.
TEST(FreeTypeFontDriver, GlyphsMeasuredFromSeveralThreadsAgreeWithTheGrids)
{
    // No other test in this file uses size 29, so the threads do not start from glyphs measured
    // earlier.
    UFreeTypeFontDriver shared(kSans.c_str(), 29);
    std::vector<unsigned> glyphs;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        glyphs.push_back(shared.IndexOf(c));
    // Sized before the threads start. Each thread appends only to its own vector, so the results
    // need no lock and the driver is the only thing shared.
    std::vector<std::vector<UFontGlyphDim>> measured(4);
    std::vector<std::thread> threads;
    for (std::vector<UFontGlyphDim>& out : measured)
        threads.emplace_back([&shared, &glyphs, &out] {
            for (int round = 0; round < 20; ++round)
                for (unsigned glyph : glyphs)
                    out.push_back(shared.MeasureGlyph(glyph));
        });
    // Joined before the results are read; destroying a thread that is still joinable would also
    // end the program.
    for (std::thread& t : threads)
        t.join();
    for (const std::vector<UFontGlyphDim>& out : measured)
    {
        // 94 glyphs over 20 rounds give 1880 entries for each thread.
        ASSERT_EQ(out.size(), glyphs.size() * 20);
        for (size_t i = 0; i < out.size(); ++i)
        {
            // Entries repeat every 94, so entry 95 belongs to glyph 1 of the second round.
            const UFontGlyphGrids grids = shared.GenerateGrids(glyphs[i % glyphs.size()]);
            EXPECT_EQ(out[i].width, grids.width);
            EXPECT_EQ(out[i].height, grids.height);
        }
    }
}

TEST(FreeTypeFontDriver, OutlineFontEmitsOnlyNonZeroCoverageWithItsValue)
{
    UFreeTypeFontDriver driver(kSans.c_str(), 16);
    UFontGlyphGrids grids = driver.GenerateGrids(driver.IndexOf(u'O'));
    // The loop below reads one byte per pixel, which fits only a 256-level bitmap, hence ASSERT.
    ASSERT_EQ(grids.graylevels, 256);
    std::vector<WeightedPoints::Point> expected;
    // Collects the pixels row by row from the left, the order in which the driver must emit them,
    // since the lists are compared by index. Columns run over the pitch because width holds the
    // advance. A pixel at row 2, column 3 is expected at x 33 + xoff, y 42 + yoff.
    for (int r = 0; r < grids.rows; ++r)
        for (int c = 0; c < grids.pitch; ++c)
            if (int v = grids.bmpbuf[r * grids.pitch + c]; v != 0)
                expected.push_back({30 + grids.xoff + c, 40 + grids.yoff + r, v});
    // Without this, a blank bitmap and a driver that draws nothing would agree.
    ASSERT_FALSE(expected.empty());

    WeightedPoints points;
    driver.RenderGrids(&points, 30, 40, grids, 0, 0, 0, 0);
    EXPECT_TRUE(points.plain.empty());
    ASSERT_EQ(points.weighted.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(points.weighted[i].x, expected[i].x);
        EXPECT_EQ(points.weighted[i].y, expected[i].y);
        EXPECT_EQ(points.weighted[i].lightness, expected[i].lightness);
    }
    EXPECT_EQ(points.finishes, 1);
}

TEST(FreeTypeFontDriver, LineMetricsFollowTheFaceDesignValues)
{
    UFreeTypeFontDriver driver(kSans.c_str(), 12); // 16 pixels per em at 96 dpi
    EXPECT_GT(driver.LineHeight(), 0);
    EXPECT_EQ(driver.LineHeight(), driver.Ascent() + driver.Descent());
    // The underline is at least one pixel thick, while the strikeout may round down to nothing.
    EXPECT_GE(driver.UnderlineThickness(), 1);
    EXPECT_GE(driver.StrikeoutThickness(), 0);
    EXPECT_LE(driver.UnderlinePosition(), driver.LineHeight());
    // Integer division: a line height of 19 would put the strikeout at 9.
    EXPECT_EQ(driver.StrikeoutPosition(), driver.LineHeight() / 2);
}

TEST(FreeTypeFontDriver, FileTypeComesFromTheExtension)
{
    struct Case
    {
        const char* path;
        UFreeTypeFontDriver::SUPPORTED_FILE_TYPE type;
        int reports;
    };
    // None of these files exists, so the type must come from the path alone. Mixed case is
    // accepted, and "tf" covers a path shorter than an extension with its dot.
    for (const Case& c : {Case{"/nowhere/a.ttf", UFreeTypeFontDriver::TTF, 0},
                          Case{"/nowhere/a.PcF", UFreeTypeFontDriver::PCF, 0},
                          Case{"/nowhere/a.bdf", UFreeTypeFontDriver::BDF, 0},
                          Case{"/nowhere/a.pfb", UFreeTypeFontDriver::PFB, 0},
                          Case{"/nowhere/a.Otf", UFreeTypeFontDriver::OTF, 0},
                          Case{"/nowhere/a.t1", UFreeTypeFontDriver::UNSUPPORTED, 1},
                          Case{"tf", UFreeTypeFontDriver::UNSUPPORTED, 1}})
    {
        SCOPED_TRACE(c.path);
        // Opened before the driver, because the reports come from its constructor.
        ScopedCaptureLog log;
        UFreeTypeFontDriver driver(c.path, 12);
        EXPECT_EQ(driver.FileType(), c.type);
        // Counts only reports whose condition text is "false", which keeps the failed opening of
        // the file out of the number.
        EXPECT_EQ(log.AssertCount("false"), c.reports);
        EXPECT_FALSE(driver.IsValid());
    }
}

// A file that cannot be opened leaves a driver without a face; the font
// manager installs it all the same, so every request must be answered
// without FreeType.
TEST(FreeTypeFontDriver, DriverWithoutFaceAnswersEmptyGridsAndZeroMetrics)
{
    ScopedCaptureLog log;
    UFreeTypeFontDriver driver("/nowhere/missing.ttf", 12);
    EXPECT_FALSE(driver.IsValid());
    EXPECT_EQ(log.AssertCount("error == 0"), 1);

    driver.SetCharSize(0, 20);
    EXPECT_EQ(driver.IndexOf(u'A'), 0u);
    // Glyph 36 is asked for although IndexOf gives only 0 here, so the driver may not count on
    // callers passing the index it returned.
    for (const UFontGlyphGrids& g : {driver.GenerateGrids(36), driver.GenerateOutLine(36, 1)})
    {
        EXPECT_EQ(g.width, 0);
        EXPECT_EQ(g.height, 0);
        EXPECT_EQ(g.bmpbuf, nullptr);
        EXPECT_EQ(g.rows, 0);
        EXPECT_EQ(g.pitch, 0);
    }
    UFontGlyphGrids grids;
    WeightedPoints points;
    driver.RenderGrids(&points, 0, 0, grids, 0, 0, 0, 0);
    EXPECT_TRUE(points.weighted.empty());
    EXPECT_TRUE(points.plain.empty());
    for (int metric : {driver.LineHeight(), driver.Ascent(), driver.Descent(), driver.UnderlinePosition(),
                       driver.UnderlineThickness(), driver.StrikeoutPosition(), driver.StrikeoutThickness()})
        EXPECT_EQ(metric, 0);
    EXPECT_FALSE(driver.IsUseUnicode());
    EXPECT_EQ(driver.MeasureGlyph(36).width, 0);
    EXPECT_EQ(driver.MeasureGlyph(36).height, 0);
    // Nothing more was reported: no FreeType call failed on the missing face.
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(FreeTypeFontDriver, FaceWithoutDesignHeightHasZeroLinesAndAOnePixelUnderline)
{
    ScopedTempDir dir;
    // The driver is declared after the folder and therefore destroyed before the folder is
    // removed.
    const std::string flat = dir / "Flat_Regular.ttf";
    ASSERT_EQ(RunProgram({DebianPython(), FontFixture("zero_height_font.py"), flat}), 0);
    UFreeTypeFontDriver driver(flat.c_str(), 12);
    ASSERT_TRUE(driver.IsValid());
    EXPECT_EQ(driver.UnderlinePosition(), 0);
    // The thickness is raised to one pixel even though the design gives nothing to scale; the
    // strikeout gets no such minimum.
    EXPECT_EQ(driver.UnderlineThickness(), 1);
    EXPECT_EQ(driver.StrikeoutThickness(), 0);
    // The glyph itself is still served.
    EXPECT_EQ(driver.GenerateGrids(driver.IndexOf(u'A')).width, 10);
}

TEST(FreeTypeFontDriver, AlignmentIsTheDifferenceOfTheAscenders)
{
    UFreeTypeFontDriver small(kSans.c_str(), 10);
    UFreeTypeFontDriver large(kSerif.c_str(), 20);
    // The result is the second font's ascent minus the first's, so swapping the pair flips the
    // sign.
    EXPECT_EQ(UFreeTypeFontDriver::AlignFont(kSans.c_str(), 10, kSerif.c_str(), 20), large.Ascent() - small.Ascent());
    EXPECT_EQ(UFreeTypeFontDriver::AlignFont(kSerif.c_str(), 20, kSans.c_str(), 10), small.Ascent() - large.Ascent());
    // Makes sure the difference is not zero; with equal ascents a wrong sign would pass both
    // checks above.
    EXPECT_GT(large.Ascent(), small.Ascent());
}

TEST(FreeTypeFontDriver, FamilyAndStyleNamesFitTheBufferOrFail)
{
    char buffer[64] = {};
    EXPECT_TRUE(UFreeTypeFontDriver::GetFamilyName(kSans.c_str(), buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "DejaVu Sans");
    // Reuses the buffer that held the longer family name, so the shorter name compares equal only
    // if its terminator is written too.
    EXPECT_TRUE(UFreeTypeFontDriver::GetStyleName(kSans.c_str(), buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "Book");
    // "DejaVu Sans" needs 12 bytes with its terminator. A buffer of 4 must make the call fail
    // instead of returning a shortened name.
    char tiny[4] = {};
    EXPECT_FALSE(UFreeTypeFontDriver::GetFamilyName(kSans.c_str(), tiny, sizeof(tiny)));
    ScopedCaptureLog log;
    EXPECT_FALSE(UFreeTypeFontDriver::GetFamilyName("/nowhere/missing.ttf", buffer, sizeof(buffer)));
    EXPECT_EQ(log.AssertCount("!error"), 1);
}

// The painter's text: glyph placement against FreeType driven from Python,
// lines cut with dots, wrapping, boxes with alignments, and tagged text.

#include "UBufferDevice.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"

#include "CaptureLogOutput.h"
#include "FuzzReplay.h"
#include "RichTextFuzz.h"
#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int W = 160, H = 28;

// A painter over the whole image with the font set; the device and the
// region it draws through live as long as it does.
struct ImagePainter
{
    UImageDevice dev;
    URegion region{URect(0, 0, W, H)};
    UPainter p;

    ImagePainter(UImage* image, UFontDescriptor* font, int originX = 0, int originY = 0)
        : dev(image), p(&dev, &dev, &region, originX, originY)
    {
        p.SetFont(font);
    }
};

class PainterTextTest : public ::testing::Test
{
protected:
    // The FreeType render of text in the face at the size, as the Python
    // script draws it.
    std::vector<uint32_t> Reference(const std::string& face, int size, unsigned pen, int x, int y, unsigned background,
                                    const std::string& text)
    {
        const std::string out = m_Dir.Path() + "/ref.argb";
        char penHex[16], bgHex[16];
        std::snprintf(penHex, sizeof(penHex), "%06X", pen & 0xFFFFFFu);
        std::snprintf(bgHex, sizeof(bgHex), "%08X", background);
        EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("text/render_text_ref.py"),
                              std::string(ScopedGuiFonts::kFolder) + face, std::to_string(size),
                              std::to_string(RudevUrudev::GetDisplayHorizontalDPI()), penHex, std::to_string(W),
                              std::to_string(H), std::to_string(x), std::to_string(y), bgHex, text, out}),
                  0);
        return ReadArgb(out);
    }

    // Differing pixels; the first few are listed in the test's output.
    static int Differing(const std::vector<uint32_t>& expected, const UImage& image)
    {
        if (expected.size() != static_cast<size_t>(W * H))
            return W * H;
        int n = 0;
        for (int i = 0; i < W * H; ++i)
            if (expected[i] != image.Data()[i] && ++n <= 4)
                std::printf("(%d,%d): %08X, expected %08X\n", i % W, i / W, image.Data()[i], expected[i]);
        return n;
    }

    UImage Filled(unsigned background)
    {
        std::vector<unsigned> pixels(W * H, background);
        return UImage(W, H, pixels.data(), 0);
    }

    ScopedClipRectPool m_Pool{1024};
    ScopedGuiFonts m_Fonts;
    ScopedTempDir m_Dir;
};

TEST_F(PainterTextTest, GlyphsLandWhereFreeTypePlacesThem)
{
    struct Case
    {
        const char* file;
        UFontAttribute attribute;
        int size;
        const char* text;
        unsigned background;
        int x, y;
    } cases[] = {
        {"DejaVuSans.ttf", ScopedGuiFonts::Sans(14), 14, "Hag, fly! {j}", 0, 3, 2},
        {"DejaVuSans.ttf", ScopedGuiFonts::Sans(14), 14, "Wxyz 0.5%", 0xFFFFFFFFu, 0, 4},
        {"DejaVuSans.ttf", ScopedGuiFonts::Sans(9), 9, "small print", 0xFF204060u, 7, 0},
        {"DejaVuSansMono.ttf", ScopedGuiFonts::Mono(11), 11, "[x] = 42;", 0, 5, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        UFontDescriptor font;
        ASSERT_TRUE(ScopedGuiFonts::Install(c.attribute, &font));
        UImage image = Filled(c.background);
        {
            ImagePainter painter(&image, &font, 1, 1);
            UPainter& p = painter.p;
            p.SetPenColor(0x2040C0);
            p.WriteString(c.x - 1, c.y - 1, c.text, static_cast<int>(std::string(c.text).size()));
        }
        EXPECT_EQ(Differing(Reference(c.file, c.size, 0x2040C0, c.x, c.y, c.background, c.text), image), 0);
    }
}

TEST_F(PainterTextTest, AGbkLinePlacesItsChineseGlyphsToo)
{
    // GBK bytes of the text the script renders from Unicode.
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(14), &font));
    const char gbk[] = "\xD6\xD0\xCE\xC4 GBK \xB2\xE2\xCA\xD4";
    UImage image = Filled(0);
    {
        ImagePainter painter(&image, &font);
        UPainter& p = painter.p;
        p.SetPenColor(0x102030);
        p.WriteString(2, 1, gbk, static_cast<int>(sizeof(gbk) - 1));
    }
    const std::string unicode = "\u4E2D\u6587 GBK \u6D4B\u8BD5";
    const std::string face = std::string("../wqy/") + "wqy-zenhei.ttc";
    EXPECT_EQ(Differing(Reference(face, 14, 0x102030, 2, 1, 0, unicode), image), 0);
}

TEST_F(PainterTextTest, GlyphsAreClippedToThePaintRegion)
{
    // Two rectangles that cut through glyphs and leave some glyphs whole:
    // the picture is the unclipped render with the pixels outside removed.
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &font));
    const URect rects[] = {URect(0, 0, 37, 12), URect(60, 0, 120, H)};
    URegion region;
    for (const URect& r : rects)
        region |= r.AsRectRef();
    UImage image = Filled(0);
    {
        UImageDevice dev(&image);
        UPainter p(&dev, &dev, &region, 0, 0);
        p.SetFont(&font);
        p.SetPenColor(0x804020);
        p.WriteString(2, 2, "Clip me, gently", 15);
    }
    auto expected = Reference("DejaVuSans.ttf", 14, 0x804020, 2, 2, 0, "Clip me, gently");
    ASSERT_EQ(expected.size(), static_cast<size_t>(W * H));
    for (int i = 0; i < W * H; ++i)
        if (!region.PtInRegion(i % W, i / W))
            expected[i] = 0;
    EXPECT_EQ(Differing(expected, image), 0);
}

// Glyphs wholly inside one rectangle of the region, wholly inside the
// region across several rectangles, cut by it and outside it: whether the
// painter tests each pixel or not, the picture is the one drawn through the
// whole image with the pixels outside the region removed. Regions of random
// rectangles, a pair of stacked bands that glyphs straddle, and pens on
// backgrounds translucent and opaque.
TEST_F(PainterTextTest, ClippedTextIsTheWholeTextCutToAnyRegion)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(13), &font));
    std::mt19937 rng(1217);
    const char* const text = "Wg|{yq} Mm 0189 ,;";
    for (int round = 0; round < 40; ++round)
    {
        URegion region;
        if (round == 0)
        {
            // Two bands of different widths: a glyph across both lies in
            // the region but in neither rectangle alone.
            region |= URect(0, 0, W, 12).AsRectRef();
            region |= URect(0, 12, W - 7, H).AsRectRef();
        }
        else
            for (int n = 1 + static_cast<int>(rng() % 6); n > 0; --n)
            {
                const int left = static_cast<int>(rng() % W), top = static_cast<int>(rng() % H);
                const int right = left + 1 + static_cast<int>(rng() % (W - left));
                const int bottom = top + 1 + static_cast<int>(rng() % (H - top));
                region |= URect(left, top, right, bottom).AsRectRef();
            }
        const unsigned background = round % 3 == 0 ? 0u : round % 3 == 1 ? 0x80336699u : 0xFF102030u;
        const unsigned pen = 0x204080u + static_cast<unsigned>(round) * 0x030507u;
        const int x = static_cast<int>(rng() % 9) - 3, y = static_cast<int>(rng() % 9) - 3;
        UImage whole = Filled(background), cut = Filled(background);
        {
            ImagePainter all(&whole, &font);
            all.p.SetPenColor(pen);
            all.p.WriteString(x, y, text, static_cast<int>(std::strlen(text)));
            UImageDevice dev(&cut);
            UPainter p(&dev, &dev, &region, 0, 0);
            p.SetFont(&font);
            p.SetPenColor(pen);
            p.WriteString(x, y, text, static_cast<int>(std::strlen(text)));
        }
        std::vector<uint32_t> expected(whole.Data(), whole.Data() + W * H);
        for (int i = 0; i < W * H; ++i)
            if (!region.PtInRegion(i % W, i / W))
                expected[i] = background;
        ASSERT_EQ(Differing(expected, cut), 0) << "round " << round;
    }
}

TEST_F(PainterTextTest, ARunModeOneLineIsWhiteAndAWideLineMatchesTheNarrowOne)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    UImage narrow = Filled(0), wide = Filled(0);
    {
        UImageDevice a(&narrow), b(&wide);
        URegion region(URect(0, 0, W, H));
        UPainter p(&a, &a, &region, 0, 0), q(&b, &b, &region, 0, 0);
        p.SetFont(&font);
        q.SetFont(&font);
        UPainter::SetRunMode(UPainter::PaintRunMode_WhiteText);
        p.WriteString(2, 2, "Tab", 3);
        const char16_t units[] = u"Tab";
        q.WriteString(2, 2, units, 3);
        UPainter::SetRunMode(UPainter::PaintRunMode_Normal);
    }
    EXPECT_EQ(Differing(Reference("DejaVuSans.ttf", 12, 0xFFFFFF, 2, 2, 0, "Tab"), narrow), 0);
    EXPECT_EQ(Differing(Reference("DejaVuSans.ttf", 12, 0xFFFFFF, 2, 2, 0, "Tab"), wide), 0);
}

// Cut lines in the monospaced face: every character, the dot included, is
// one cell wide.
TEST_F(PainterTextTest, ALineThatDoesNotFitEndsInDots)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width;
    ASSERT_EQ(font.GetCharDim(".").width, w);
    struct Case
    {
        int width;
        bool fits;
        const char* drawn;
    } cases[] = {
        {8 * w, true, "abcdefgh"},       // the last four fit exactly
        {8 * w - 1, false, "abcd..."},   // one pixel short
        {20 * w, true, "abcdefgh"},
        {4 * w, false, "..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        UImage image = Filled(0);
        ScopedCaptureLog log;
        bool result;
        {
            ImagePainter painter(&image, &font);
            UPainter& p = painter.p;
            p.SetPenColor(0x000000);
            result = p.WriteString(2, 3, c.width, "abcdefgh");
        }
        EXPECT_EQ(result, c.fits);
        EXPECT_EQ(log.LinesOf("zuvavir.str.extraLength").size(), c.fits ? 0u : 1u);
        EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0x000000, 2, 3, 0, c.drawn), image), 0);
    }
}

class TextCutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &m_Font));
        w = m_Font.GetCharDim("a").width;
        lineH = m_Font.LineHeight();
        // The cases below count in cells: the hyphen and the widest glyph
        // are one cell each in this face.
        ASSERT_EQ(m_Font.GetCharDim("-").width, w);
        ASSERT_EQ(m_Font.MaxGlyphWidth(), w);
    }
    ScopedClipRectPool m_Pool{1024};
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    int w = 0, lineH = 0;
};

TEST_F(TextCutTest, WrapsByUnits)
{
    struct Case
    {
        const char* text;
        int cells;
        bool indent;
        const char* wrapped;
        int widthCells, lines;
    } cases[] = {
        {"abc", 1, false, "abc", 0, 1},                        // narrower than hyphen + widest glyph
        {"abc\n", 100, false, "abc\n", 3, 1},                 // a final break adds no line
        {"abc\nd", 100, false, "abc\nd", 3, 2},
        {"ab\ncd", 100, true, "  ab\n  cd", 4, 2},            // indents at the text's own breaks
        {"aaa bbb ccc", 7, false, "aaa bbb\n ccc", 7, 2},     // a space that does not fit starts the line
        {"aaa bbbbbbbbbbb", 7, true, "  aaa -\nbbbbbb-\nbbbbb", 6, 3},
        {"abcdefghijklmnop", 6, false, "abcde-\nfghij-\nklmnop", 6, 3},
        {"abcde,fgh", 6, false, "abcd-\ne,fgh", 5, 2},        // a closing mark takes the letter before
        {"(abc) de", 8, false, "(abc) de", 8, 1},
        {"(abc) def", 8, false, "(abc) \ndef", 6, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int outWidth = -1, outHeight = -1;
        const std::string wrapped = UPainter::TextCut(c.cells * w, outWidth, outHeight, c.text, &m_Font, c.indent);
        EXPECT_EQ(wrapped, c.wrapped);
        EXPECT_EQ(outWidth, c.widthCells * w);
        EXPECT_EQ(outHeight, c.lines * lineH);
    }
}

TEST_F(TextCutTest, SplittingAlwaysKeepsACharacterOnTheLine)
{
    // At the narrowest width a split may end right after an opening mark
    // or right before a closing one; moving the split there would leave the
    // line empty and wrap the same unit for ever. Run in a child that an
    // alarm ends, so a hang fails the test instead of stopping the run.
    struct Case
    {
        const char* text;
        const char* wrapped;
    } cases[] = {{"(abcd", "(-\na-\nb-\ncd"}, {"a,bcd", "a-\n,-\nb-\ncd"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const int status = RunInChild(
            [&] {
                ::alarm(20);
                int outWidth = 0, outHeight = 0;
                return UPainter::TextCut(2 * w, outWidth, outHeight, c.text, &m_Font, false) == c.wrapped ? 0 : 1;
            },
            false);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(TextCutTest, RichCutMeasuresWithoutTags)
{
    int outWidth = 0, outHeight = 0;
    const std::string wrapped =
        UPainter::TextRichCut(6 * w, outWidth, outHeight, "<COLOR=FF0000>abcd</COLOR> ef", &m_Font, false);
    EXPECT_EQ(wrapped, "<COLOR=FF0000>abcd</COLOR> \nef");
    EXPECT_EQ(outHeight, 2 * lineH);
}

TEST_F(PainterTextTest, BoxedTextAlignsItsLines)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width, lineH = font.LineHeight();
    struct Case
    {
        int hAlign, vAlign, spacing, boxH;
        int x, y; // where the single line "ab" starts
        int result;
        int reports;
    } cases[] = {
        {0, 0, 0, 20, 0, 0, lineH, 0},
        {2, 0, 3, 20, 6 * w, 0, lineH + 3, 0},
        {1, 1, 4, H, 3 * w, (H - lineH) / 2, lineH + 4, 0},
        {7, 2, 0, H, 0, H - lineH, lineH, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hAlign * 10 + c.vAlign);
        UImage image = Filled(0);
        ScopedCaptureLog log;
        int result;
        {
            ImagePainter painter(&image, &font);
            UPainter& p = painter.p;
            p.SetPenColor(0x112233);
            result = p.WriteText(0, 0, 8 * w, c.boxH, "ab  ", c.spacing, c.hAlign, c.vAlign);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(log.AssertCount("false"), c.reports);
        EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0x112233, c.x, c.y, 0, "ab"), image), 0);
    }
    UImage image = Filled(0);
    ImagePainter painter(&image, &font);
    UPainter& p = painter.p;
    EXPECT_EQ(p.WriteText(0, 0, 8 * w, 100, "", 0, 0, 0), 0);
    // Three wrapped lines with spacing 4 in a box of 100 start 22 lower
    // when the line height is 16; in general (100 - (3 lineH + 8)) / 2.
    EXPECT_EQ(p.WriteText(0, 0, 3 * w, 100, "aa bb cc", 4, 0, 1), 3 * (lineH + 4));
}

// Tagged text in the monospaced face at 11 points: each run matches the
// FreeType render of its plain characters in its colour.
TEST_F(PainterTextTest, TaggedTextColoursItsRuns)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width;
    UImage image = Filled(0);
    bool result;
    {
        ImagePainter painter(&image, &font);
        UPainter& p = painter.p;
        p.SetPenColor(0x0000FF);
        result = p.WriteRichString(2, 2, 200, "a<COLOR=FF0000>b</COLOR>c", false);
        EXPECT_EQ(p.GetPenColor(), 0xFF0000FFu);
        EXPECT_EQ(p.GetFont(), &font);
    }
    EXPECT_TRUE(result);
    // Compose the expectation from three single-letter renders.
    std::vector<uint32_t> expected(W * H, 0);
    const struct
    {
        const char* letter;
        unsigned colour;
        int x;
    } runs[] = {{"a", 0x0000FF, 2}, {"b", 0xFF0000, 2 + w}, {"c", 0x0000FF, 2 + 2 * w}};
    for (const auto& r : runs)
    {
        const auto one = Reference("DejaVuSansMono.ttf", 11, r.colour, r.x, 2, 0, r.letter);
        ASSERT_EQ(one.size(), expected.size());
        for (size_t i = 0; i < one.size(); ++i)
            if (one[i] != 0)
                expected[i] = one[i];
    }
    EXPECT_EQ(Differing(expected, image), 0);
}

TEST_F(PainterTextTest, TagValuesThatAreNotNumbersAreIgnored)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const char* const texts[] = {"<SUPER=up>x</SUPER>", "<SIZE=big>x</SIZE>", "<SIZE=12abc>x</SIZE>",
                                 "<SUPER=>x</SUPER>", "<SIZE=-5>x</SIZE>"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        UImage image = Filled(0);
        {
            ImagePainter painter(&image, &font);
            UPainter& p = painter.p;
            p.SetPenColor(0x00AA00);
            EXPECT_TRUE(p.WriteRichString(3, 3, 200, text, false));
        }
        EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0x00AA00, 3, 3, 0, "x"), image), 0);
    }
}

TEST_F(PainterTextTest, SizeAndSuperTagsChangeTheRun)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    // What a SIZE tag installs: the font's own attributes at the new size.
    UFontAttribute asc, ext;
    font.GetFontAttribute(asc, ext);
    asc.size = ext.size = 16;
    UFontDescriptor big;
    UFTFontManager::Instance()->InstallFont(asc, ext, &big, false);
    UImage raised = Filled(0), sized = Filled(0), plainBig = Filled(0);
    {
        UImageDevice a(&raised), b(&sized), c(&plainBig);
        URegion region(URect(0, 0, W, H));
        UPainter p(&a, &a, &region, 0, 0), q(&b, &b, &region, 0, 0), r(&c, &c, &region, 0, 0);
        p.SetFont(&font);
        q.SetFont(&font);
        r.SetFont(&big);
        p.SetPenColor(0x00AA00);
        q.SetPenColor(0x00AA00);
        r.SetPenColor(0x00FF00);
        p.WriteRichString(3, 3, 200, "<SUPER=4>x</SUPER>", false);
        q.WriteRichString(3, 3, 200, "<SIZE=16><COLOR=00FF00>x</COLOR></SIZE>", false);
        r.WriteString(3, 3, "x", 1);
        EXPECT_EQ(q.GetFont(), &font);
        EXPECT_EQ(q.GetPenColor(), 0xFF00AA00u);
    }
    EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0x00AA00, 3, 7, 0, "x"), raised), 0);
    EXPECT_EQ(Differing(std::vector<uint32_t>(plainBig.Data(), plainBig.Data() + W * H), sized), 0);
    // The size took: the bigger x reaches over more rows.
    auto inkRows = [](const UImage& image) {
        int first = H, last = -1;
        for (int i = 0; i < W * H; ++i)
            if (image.Data()[i] != 0)
            {
                first = std::min(first, i / W);
                last = std::max(last, i / W);
            }
        return last - first + 1;
    };
    EXPECT_GT(inkRows(sized), inkRows(raised));
}

TEST_F(PainterTextTest, RichStringCutsWithDots)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width;
    UImage image = Filled(0);
    bool result;
    {
        ImagePainter painter(&image, &font);
        UPainter& p = painter.p;
        // After "ab" five cells are left: "c" leaves four, then the room
        // for three dots is reached.
        result = p.WriteRichString(2, 2, 7 * w, "ab<COLOR=000000>cdefgh</COLOR>", false);
        EXPECT_EQ(p.GetFont(), &font);
        // An italic run installs its own font and gives the painter's back.
        p.WriteRichString(2, 2, 7 * w, "<I>x</I>", false);
        EXPECT_EQ(p.GetFont(), &font);
    }
    EXPECT_FALSE(result);
}

TEST_F(PainterTextTest, RichStringCutLineMatchesTheRender)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width;
    UImage image = Filled(0);
    bool result;
    {
        ImagePainter painter(&image, &font);
        UPainter& p = painter.p;
        result = p.WriteRichString(2, 2, 7 * w, "ab<COLOR=000000>cdefgh</COLOR>", false);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0, 2, 2, 0, "abc..."), image), 0);
}
TEST_F(PainterTextTest, AdvancesPlaceEachCharacterAndTheWideCutMatchesTheNarrow)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const int w = font.GetCharDim("a").width;
    UImage spaced = Filled(0), wide = Filled(0);
    {
        UImageDevice a(&spaced), b(&wide);
        URegion region(URect(0, 0, W, H));
        UPainter p(&a, &a, &region, 0, 0), q(&b, &b, &region, 0, 0);
        p.SetFont(&font);
        q.SetFont(&font);
        int advances[] = {w + 3, w + 3, w};
        // Only the characters within the byte length are drawn.
        p.WriteString(2, 2, "abcd", 3, advances, 4);
        EXPECT_FALSE(q.WriteString(2, 2, 8 * w - 1, UString("abcdefgh")));
    }
    std::vector<uint32_t> expected(W * H, 0);
    const struct
    {
        const char* letter;
        int x;
    } runs[] = {{"a", 2}, {"b", 2 + w + 3}, {"c", 2 + 2 * w + 6}};
    for (const auto& r : runs)
    {
        const auto one = Reference("DejaVuSansMono.ttf", 11, 0, r.x, 2, 0, r.letter);
        ASSERT_EQ(one.size(), expected.size());
        for (size_t i = 0; i < one.size(); ++i)
            if (one[i] != 0)
                expected[i] = one[i];
    }
    EXPECT_EQ(Differing(expected, spaced), 0);
    EXPECT_EQ(Differing(Reference("DejaVuSansMono.ttf", 11, 0, 2, 2, 0, "abcd..."), wide), 0);
}

TEST_F(PainterTextTest, UnderlineRunsUnderTheCellInItsRows)
{
    UFontDescriptor plain, lined;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &plain));
    ASSERT_TRUE(ScopedGuiFonts::Install(UFontAttribute("DejaVu Sans", 14, false, false, true, false, false), &lined));
    ASSERT_TRUE(lined.IsUnderline());
    UImage a = Filled(0), b = Filled(0);
    {
        UImageDevice da(&a), db(&b);
        URegion region(URect(0, 0, W, H));
        UPainter p(&da, &da, &region, 0, 0), q(&db, &db, &region, 0, 0);
        p.SetFont(&plain);
        q.SetFont(&lined);
        p.WriteString(4, 2, "H", 1);
        q.WriteString(4, 2, "H", 1);
    }
    const int top = lined.UnderlinePosition() + 2, rows = std::max(1, lined.UnderlineThickness());
    int extra = 0;
    for (int i = 0; i < W * H; ++i)
        if (a.Data()[i] != b.Data()[i])
        {
            ++extra;
            const int y = i / W;
            EXPECT_TRUE(y >= top && y < top + rows) << y;
            EXPECT_EQ(b.Data()[i], 0xFF000000u);
        }
    EXPECT_GT(extra, 0);
}
// Tagged caption text comes from outside: malformed tags, stray brackets,
// odd values and bytes that are no GBK code must neither crash nor hang
// the wrapping and drawing (the sanitisers watch the memory).
TEST_F(PainterTextTest, MalformedTaggedTextIsDrawnSafely)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    const char alphabet[] = "<>/=ab COLORSIZEUPB0F9-(),.\n\xB0\xA1\x81\xFF";
    srand(4121);
    UImage image = Filled(0);
    ImagePainter painter(&image, &font);
    UPainter& p = painter.p;
    for (int round = 0; round < 300; ++round)
    {
        std::string text;
        const int length = rand() % 40;
        for (int i = 0; i < length; ++i)
            text += alphabet[rand() % (sizeof(alphabet) - 1)];
        SCOPED_TRACE(text);
        p.WriteRichString(0, 0, 1 + rand() % 150, text.c_str(), round % 2 == 0);
        int outWidth = 0, outHeight = 0;
        UPainter::TextRichCut(20 + rand() % 100, outWidth, outHeight, text.c_str(), &font, round % 3 == 0);
        UPainter::TextCut(20 + rand() % 100, outWidth, outHeight, text.c_str(), &font, round % 3 == 1);
        p.WriteRichText(0, 0, 30 + rand() % 100, 30, text.c_str(), 2, round % 3, round % 3);
        p.WriteText(0, 0, 30 + rand() % 100, 30, text.c_str(), 2, round % 3, round % 3);
        EXPECT_EQ(p.GetFont(), &font);
    }
}
TEST_F(PainterTextTest, FuzzInputsKeepTheirProperties)
{
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(11), &font));
    UImage image(160, 48, nullptr, 0);
    UImageDevice dev(&image);
    URegion region(URect(0, 0, 160, 48));
    UPainter p(&dev, &dev, &region, 0, 0);
    p.SetFont(&font);
    p.SetPenColor(0x123456);
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("RichTextFuzz")});
    EXPECT_GE(inputs.size(), 5u);
    for (const std::string& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = ReadWholeFile(path);
        rich_fuzz::CheckOneInput(p, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}
} // namespace

// Drawing and measuring text with font descriptors, against fontTools'
// reading of the same font files.

#include "UFontDescriptor.h"

#include "CaptureLogOutput.h"
#include "FontSystemSupport.h"
#include "RecordingPointExport.h"
#include "UFTFontAlignManager.h"
#include "UFontDriver.h"
#include "UCharsetCodec.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace
{
// Single bytes, Latin-1 to Unicode; the byte 0xFF is not a valid code.
class LatinCodec : public UCharsetCodec
{
public:
    const char* CurrentCode() const override { return "ISO-8859-1"; }
    // Each byte is one character here, so "\xB0\xA1" counts as two under this codec. An override
    // hides base overloads of the same name, which is why the using-declaration follows.
    int CharSize(const char*) const override { return 1; }
    using UCharsetCodec::CharSize;
    // The cast matters where plain char is signed: there the byte 0xFF reads as -1 and would never
    // equal 0xFF.
    bool IsAValidCode(const char* p) const override { return static_cast<unsigned char>(*p) != 0xFF; }
    bool IsLeftPunct(const char*) const override { return false; }
    bool IsRightPunct(const char*) const override { return false; }

protected:
    // Latin-1 codes equal the first 256 Unicode code points, so the code passes through unchanged.
    char16_t NormalToUnicode(unsigned code) const override { return static_cast<char16_t>(code); }
    unsigned UnicodeToNormal(char16_t ch) const override { return ch; }
};

const std::string kSansFile = kDejaVuFolder + "DejaVuSans.ttf";

class FontDescriptorTest : public ::testing::Test
{
protected:
    // Both sides DejaVu Sans at `size` points (96 dpi).
    UFontDescriptor Sans(int size, bool outline = false)
    {
        UFontAttribute a = ScopedFontSystem::Sans(size);
        a.outline = outline;
        UFontDescriptor d;
        d.SetFontAttribute(a, a);
        return d;
    }
    int Width(UFontDescriptor& d, const char* text) { return d.GetStringDim(text).width; }

    // GoogleTest builds a new fixture for each test, so this member exists before the test body
    // starts and outlives the descriptors declared in it.
    ScopedFontSystem fonts;
};

// Counts the alignments it is asked for and answers a fixed one.
class FixedAligner : public UFontAlignManager
{
public:
    // The arguments are ignored, so `calls` alone tells whether GetAlignment calculated a value or
    // answered from its cache.
    int CalculateAlignment(const UFontAttribute&, const char*, const UFontAttribute&, const char*) override
    {
        ++calls;
        return 7;
    }
    int calls = 0;
};
} // namespace

TEST_F(FontDescriptorTest, TextWidthsAreTheSumsOfTheHmtxAdvances)
{
    // The first text must go on starting with "Hello", since the prefix checks below index
    // advances[0]. "AVATAR" holds pairs that fonts commonly kern; matching the plain sum shows
    // that no kerning is added.
    const std::vector<std::string> texts = {"Hello, World!", "Measure 12.5 mm", "AVATAR waves", "{[(|)]}"};
    for (int size : {9, 12, 18})
    {
        SCOPED_TRACE(size);
        // The script takes the font file, the point size and the dpi, then the texts, and gives
        // back one line of integers per text, one advance for each character.
        std::vector<std::string> args = {kSansFile, std::to_string(size), "96"};
        args.insert(args.end(), texts.begin(), texts.end());
        const auto advances = IntegerLines(RunFontScript("hmtx_advances.py", args));
        // Fatal on purpose: the loop below indexes advances by text and would run past the end if
        // a line were missing.
        ASSERT_EQ(advances.size(), texts.size());
        UFontDescriptor d = Sans(size);
        for (size_t i = 0; i < texts.size(); ++i)
        {
            const int expected = std::accumulate(advances[i].begin(), advances[i].end(), 0);
            const UFontGlyphDim dim = d.GetStringDim(texts[i].c_str());
            EXPECT_EQ(dim.width, expected) << texts[i];
            EXPECT_EQ(dim.height, d.LineHeight());
            EXPECT_EQ(d.GetStringDim(UString(texts[i].c_str())).width, expected) << texts[i];
            RecordingPointExport points;
            EXPECT_EQ(d.DrawString(&points, 5, 5, texts[i].c_str()).width, expected) << texts[i];
            // One finish per character, spaces included: "Hello, World!" gives 13. Comparing with
            // size() works because the texts are ASCII, one byte to a character.
            EXPECT_EQ(points.finishes, static_cast<int>(texts[i].size()));
        }
        // The first bytes only, and the first UTF-16 units only.
        EXPECT_EQ(d.GetStringDim("Hello", 2).width, advances[0][0] + advances[0][1]);
        EXPECT_EQ(d.GetStringDim(UString("Hello"), 3).width, advances[0][0] + advances[0][1] + advances[0][2]);
        // GetCharDim measures the first character and ignores the rest of the string, for bytes
        // and for UTF-16 alike.
        EXPECT_EQ(d.GetCharDim("Hello").width, advances[0][0]);
        EXPECT_EQ(d.GetCharDim(u"Hello").width, advances[0][0]);
        EXPECT_EQ(d.MaxGlyphWidth(), std::max(d.GetCharDim("W").width, d.GetCharDim("\xE5\x9B\xBD").width));
    }
}

TEST_F(FontDescriptorTest, ControlCharactersDrawNothingButAreMeasured)
{
    UFontDescriptor d = Sans(12);
    RecordingPointExport points;
    // Measured separately so that the expected width contains nothing for the control character
    // between the two letters.
    const int ab = Width(d, "a") + Width(d, "b");
    EXPECT_EQ(d.DrawString(&points, 0, 0, "a\nb").width, ab);
    EXPECT_EQ(d.DrawString(&points, 0, 0, "a\rb").width, ab);
    // The string drawn above with width a + b measures wider by whatever the line feed's own glyph
    // takes. Callers can't assume that drawn and measured widths agree for such text.
    EXPECT_EQ(Width(d, "a\nb"), ab + d.GetCharDim("\n").width);
    // A tab draws as a space but measures as its own glyph.
    EXPECT_EQ(d.DrawString(&points, 0, 0, "\t").width, Width(d, " "));
    EXPECT_EQ(d.GetCharGlyph("\t").width, Width(d, " "));
    EXPECT_EQ(d.GetCharGlyph("\n").width, 0);
    EXPECT_EQ(d.GetCharGlyph(u"\r").bmpbuf, nullptr);
    EXPECT_EQ(Width(d, "\t"), d.GetCharDim("\t").width);
}

TEST_F(FontDescriptorTest, OutlineFontsAddAPixelPerCharacterAndAreDrawnStroked)
{
    UFontDescriptor plain = Sans(12);
    UFontDescriptor outlined = Sans(12, true);
    const UFontGlyphDim a = plain.GetStringDim("abc");
    const UFontGlyphDim b = outlined.GetStringDim("abc");
    // One extra pixel for each of the three characters, but a single extra pixel of height for the
    // whole line.
    EXPECT_EQ(b.width, a.width + 3);
    EXPECT_EQ(b.height, a.height + 1);
    EXPECT_TRUE(outlined.IsOutLine());
    EXPECT_FALSE(plain.IsOutLine());
    EXPECT_FALSE(plain.IsUnderline());
    EXPECT_FALSE(plain.IsStrikeout());
    const UFontGlyphGrids stroke = outlined.GetCharOutLine("O");
    const UFontGlyphGrids fill = outlined.GetCharGlyph("O");
    EXPECT_EQ(stroke.graylevels, 256);
    // With integers, "greater than pitch - 1" means "at least pitch": the stroked glyph may be as
    // large as the filled one, but not smaller.
    EXPECT_GT(stroke.pitch, fill.pitch - 1);
    EXPECT_GT(stroke.rows, fill.rows - 1);
}

TEST_F(FontDescriptorTest, InvalidCodeStopsMeasuringAndDrawing)
{
    UFontDescriptor d = Sans(12);
    LatinCodec latin;
    UFontDescriptorTestAccess::SetCodec(d, &latin);
    EXPECT_EQ(d.CharsetCodec(), &latin);
    // The literal is split because a hex escape takes every hex digit after it; unsplit, "\xFFcd"
    // would be read as one escape that is out of range.
    EXPECT_EQ(Width(d, "ab\xFF" "cd"), Width(d, "ab"));
    RecordingPointExport points;
    EXPECT_EQ(d.DrawString(&points, 0, 0, "ab\xFF" "cd").width, Width(d, "ab"));
    // The tagged run that holds the invalid byte adds nothing at all, not even its valid "b", so
    // only the "a" before it counts.
    EXPECT_EQ(d.GetRichStringDim("a<SIZE=20>b\xFF" "c</SIZE>").width, Width(d, "a"));
    // A GBK lead byte cut off by the end of the text is no character either.
    UFontDescriptorTestAccess::SetCodec(d, nullptr);
    // The sum is compared without fixing what the lone byte itself measures.
    EXPECT_EQ(Width(d, "ab\x81"), Width(d, "ab") + Width(d, "\x81"));
    // A byte count ends the text like its terminator does, and never
    // inside a character.
    struct ByteCase
    {
        const char* text;
        int bytes;
        // Text whose full measurement the limited one must equal.
        const char* same;
    };
    // With 3 bytes the limit falls inside the double-byte character, which is then left out whole.
    // A count of 9 stops at the terminator, a count of 5 stops at the embedded zero byte, and 0 or
    // -2 measures as empty text.
    for (const ByteCase& c : {ByteCase{"ab\xB0\xA1", 3, "ab"}, ByteCase{"ab\xB0\xA1", 4, "ab\xB0\xA1"},
                              ByteCase{"ab\xB0\xA1", 9, "ab\xB0\xA1"}, ByteCase{"ab\0cd", 5, "ab"},
                              ByteCase{"abc", 0, ""}, ByteCase{"abc", -2, ""}})
    {
        SCOPED_TRACE(c.bytes);
        const UFontGlyphDim dim = d.GetStringDim(c.text, c.bytes);
        EXPECT_EQ(dim.width, Width(d, c.same));
        EXPECT_EQ(dim.height, d.GetStringDim(c.same).height);
    }
    // Guards the cases above: if the double-byte character had no width, cutting it off or keeping
    // it would look the same.
    EXPECT_GT(Width(d, "ab\xB0\xA1"), Width(d, "ab"));
    // Capturing starts here, so the counts below cover only these last calls.
    ScopedCaptureLog log;
    EXPECT_EQ(Width(d, nullptr), 0);
    EXPECT_EQ(d.GetStringDim(UString("")).width, 0);
    EXPECT_EQ(log.AssertCount("!(text.IsEmpty())"), 1);
    EXPECT_EQ(d.DrawString(nullptr, 0, 0, "a").width, 0);
    EXPECT_EQ(log.AssertCount("receiver"), 1);
}

// Text widths are kept per character; whatever changes the font, the text's
// width stays the sum of its characters measured one by one (which keeps
// nothing).
TEST_F(FontDescriptorTest, KeptWidthsFollowSizeDriverAndCodecChanges)
{
    const char* const text = "Wide \xB0\xA1 text";
    // The codec is fetched on every call, so after a codec change the walk follows the new
    // character boundaries. With LatinCodec the pair \xB0\xA1 is measured as two characters.
    auto charSum = [](UFontDescriptor& d, const char* t) {
        const UCharsetCodec* codec = d.CharsetCodec();
        int width = 0;
        for (const char* p = t; *p != '\0'; p += codec->CharSize(p))
            width += d.GetCharDim(p).width;
        return width;
    };
    UFontDescriptor d = Sans(12);
    const int at12 = Width(d, text);
    EXPECT_EQ(at12, charSum(d, text));
    // The second measurement can use the widths kept by the first and must give the same result.
    EXPECT_EQ(Width(d, text), at12);

    // The shared drivers resized under the descriptor.
    UFontDescriptorTestAccess::Resize(d, 24);
    const int at24 = Width(d, text);
    EXPECT_GT(at24, at12);
    EXPECT_EQ(at24, charSum(d, text));
    UFontDescriptorTestAccess::Resize(d, 12);
    EXPECT_EQ(Width(d, text), at12);

    // Other drivers installed.
    d.SetFontAttribute(ScopedFontSystem::Serif(18), ScopedFontSystem::Serif(18));
    d.UpdateFontDriver();
    EXPECT_EQ(Width(d, text), charSum(d, text));
    // Needed beside the check above, which would also pass if the old drivers had stayed in place
    // for both ways of measuring.
    EXPECT_NE(Width(d, text), at12);

    // Another codec: the double byte is two Latin characters now.
    UFontDescriptor latinFont = Sans(12);
    LatinCodec latin;
    // Measured before the codec changes so that widths are already kept and could wrongly survive
    // the switch.
    EXPECT_EQ(Width(latinFont, text), at12);
    UFontDescriptorTestAccess::SetCodec(latinFont, &latin);
    EXPECT_EQ(Width(latinFont, text), charSum(latinFont, text));
    EXPECT_NE(Width(latinFont, text), at12);
    UFontDescriptorTestAccess::SetCodec(latinFont, nullptr);
    EXPECT_EQ(Width(latinFont, text), at12);

    // A copy measures alike, and its changes stay its own.
    UFontDescriptor original = Sans(12);
    // Measuring before copying means the copy is made from a descriptor that already keeps widths.
    EXPECT_EQ(Width(original, text), at12);
    UFontDescriptor copy(original);
    EXPECT_EQ(Width(copy, text), at12);
    copy.SetFontAttribute(ScopedFontSystem::Serif(18), ScopedFontSystem::Serif(18));
    copy.UpdateFontDriver();
    EXPECT_EQ(Width(copy, text), charSum(copy, text));
    EXPECT_EQ(Width(original, text), at12);
    // Assignment must replace the Serif font and any widths kept for it, not only the attributes.
    copy = original;
    EXPECT_EQ(Width(copy, text), at12);
}

TEST_F(FontDescriptorTest, RichTextMeasuresTaggedRunsAtTheirSize)
{
    UFontDescriptor d = Sans(12);
    UFontDescriptor big = Sans(20);
    const int x = Width(d, "x");
    const int abc20 = Width(big, "abc");
    struct Case
    {
        const char* text;
        int width;
    };
    // Tags match in either case, but a closing tag must be written like its opening one:
    // "<SIZE=20>abc</size>" counts as unclosed and adds 0. An unclosed run or a stray closing tag
    // ends measuring with the width so far, and <SIZE> without a value keeps the current size.
    for (const Case& c : {Case{"<SIZE=20>abc</SIZE>", abc20}, Case{"<size=20>abc</size>", abc20},
                          Case{"x<SIZE=20>abc</SIZE>", x + abc20}, Case{"<SIZE=20>abc</size>", 0},
                          Case{"x<B>y", x}, Case{"</B>z", 0}, Case{"x<B>y</B>x", x + Width(d, "y") + x},
                          Case{"x<SIZE>y</SIZE>", x + Width(d, "y")}, Case{"plain", Width(d, "plain")}})
    {
        EXPECT_EQ(d.GetRichStringDim(c.text).width, c.width) << c.text;
    }
    // The byte limit ends the text before the tag, leaving just "x".
    EXPECT_EQ(d.GetRichStringDim("x<SIZE=20>abc</SIZE>", 1).width, x);
}

// A size that is not a 32-bit decimal keeps the size in force and is
// reported; measuring goes on.
TEST_F(FontDescriptorTest, RichTextWithABadSizeKeepsTheSizeAndReportsIt)
{
    UFontDescriptor d = Sans(12);
    const int abc = Width(d, "abc");
    // The second value exceeds 2147483647, the third is empty, and "20px" is refused whole rather
    // than read as 20.
    for (const char* text : {"<SIZE=abc>abc</SIZE>", "<SIZE=99999999999>abc</SIZE>", "<SIZE=>abc</SIZE>",
                             "<SIZE=20px>abc</SIZE>"})
    {
        SCOPED_TRACE(text);
        // Created inside the loop so that each text must produce exactly one report of its own.
        ScopedCaptureLog log;
        UFontGlyphDim dim;
        EXPECT_NO_THROW(dim = d.GetRichStringDim(text));
        EXPECT_EQ(dim.width, abc);
        EXPECT_EQ(log.AssertCount("parsed"), 1);
    }
}

TEST_F(FontDescriptorTest, WrappedSizeBreaksAtWordsAndLineFeeds)
{
    UFontDescriptor d = Sans(12);
    const int line = d.LineHeight();
    const int word = Width(d, "word");
    const int space = Width(d, " ");
    struct Case
    {
        const char* text;
        int maxWidth, gap, width, height;
    };
    // Every line feed starts a line and the gap goes only between lines: "a\n\nb" has 3 lines and
    // 2 gaps, so 3 * line + 6. In 2 * word the second "word" doesn't fit, because the space needs
    // room too; the space stays on the first line, giving word + space. "\r\n" is one break, and
    // empty text still has one line's height.
    const std::vector<Case> cases = {
        {"", 100, 0, 0, line},
        {"a\n\nb", 100, 3, std::max(Width(d, "a"), Width(d, "b")), 3 * line + 2 * 3},
        {"word word", 1000, 0, 2 * word + space, line},
        {"word word", 2 * word, 2, word + space, 2 * line + 2},
        {"a\r\nb", 100, 0, std::max(Width(d, "a"), Width(d, "b")), 2 * line},
        // A word wider than the line is broken between characters.
        {"wordword", word, 0, word, 2 * line},
    };
    for (const Case& c : cases)
    {
        // Starting at -1, which no case expects, shows up an output that was never written.
        short width = -1, height = -1;
        d.TryTextSize(0, 0, c.maxWidth, 1000, c.text, c.gap, width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

// A character wider than the line used to be retried on a new line forever
// when the gap was 0; it now takes a line of its own.
TEST_F(FontDescriptorTest, WrappedSizeGivesATooWideCharacterALineOfItsOwn)
{
    UFontDescriptor d = Sans(12);
    const int line = d.LineHeight();
    const int w = Width(d, "W");
    ScopedCaptureLog log;
    short width = 0, height = 0;
    d.TryTextSize(0, 0, 3, 1000, "WW", 0, width, height);
    EXPECT_EQ(width, w);
    // The first line stays empty because the first W already doesn't fit, then each W takes its
    // own line: 1 + 2 = 3. Each forced placement is also reported once.
    EXPECT_EQ(height, 3 * line);
    EXPECT_EQ(log.AssertCount("q != p"), 2);
    d.TryTextSize(0, 0, 3, 1000, "\xB0\xA1", 0, width, height);
    // One empty line and one for the character; splitting its two bytes would give three lines.
    EXPECT_EQ(height, 2 * line);
}

TEST_F(FontDescriptorTest, MetricsAreTheLargerOfTheTwoDrivers)
{
    UFontDescriptor d;
    // The two sides differ in face and size, so taking a metric from one fixed side would show
    // wherever the larger value is on the other.
    d.SetFontAttribute(ScopedFontSystem::Sans(10), ScopedFontSystem::Serif(20));
    UFontDescriptor small = Sans(10);
    UFontDescriptor large;
    large.SetFontAttribute(ScopedFontSystem::Serif(20), ScopedFontSystem::Serif(20));
    EXPECT_EQ(d.LineHeight(), std::max(small.LineHeight(), large.LineHeight()));
    EXPECT_EQ(d.Descent(), std::max(small.Descent(), large.Descent()));
    EXPECT_EQ(d.UnderlineThickness(), std::max(small.UnderlineThickness(), large.UnderlineThickness()));
    EXPECT_EQ(d.StrikeoutPosition(), std::max(small.StrikeoutPosition(), large.StrikeoutPosition()));
}

TEST_F(FontDescriptorTest, GridFontDescriptorPassesPackedCodesAndUsesTheLetterM)
{
    UFontAttribute grid("GRID_ENGLISH", 14, true, false, false, false, false);
    grid.SetStrategy(UFontAttribute::GRID_FIRST);
    UFontDescriptor d;
    d.SetFontAttribute(grid, grid);
    // Three characters of 7 pixels each make 21.
    EXPECT_EQ(d.GetStringDim("abc").width, 21);
    EXPECT_EQ(d.MaxGlyphWidth(), 7);
    EXPECT_EQ(d.LineHeight(), 16);
    RecordingPointExport points;
    d.DrawString(&points, 0, 0, "A");
    EXPECT_FALSE(points.points.empty());
    ScopedCaptureLog log;
    d.GetStringDim(UString("A"));
    // Measuring UTF-16 text with this font is reported, since its codes are not Unicode.
    EXPECT_EQ(log.AssertCount("side.unicode"), 1);
}

TEST(FontAlignManager, SecondRequestForAPairIsServedFromTheCache)
{
    FixedAligner aligner;
    const UFontAttribute a;
    EXPECT_EQ(aligner.GetAlignment(1, a, "x", 2, a, "y"), 7);
    EXPECT_EQ(aligner.GetAlignment(1, a, "x", 2, a, "y"), 7);
    EXPECT_EQ(aligner.calls, 1);
    // The same two ids in reverse order are a different pair, so a second calculation is expected.
    aligner.GetAlignment(2, a, "x", 1, a, "y");
    EXPECT_EQ(aligner.calls, 2);

    ScopedCaptureLog log;
    UFTFontAlignManager real;
    // Two null paths give 0 and one report each, so the check of the second is not skipped when
    // the first fails.
    EXPECT_EQ(real.CalculateAlignment(a, nullptr, a, nullptr), 0);
    EXPECT_EQ(log.AssertCount("ascPath"), 1);
    EXPECT_EQ(log.AssertCount("extPath"), 1);
}

// Line breaking over the fixed-width test device: 1000 units of line hold ten
// single-byte characters at size 10, or five multi-byte ones.

#include "FormatterFixture.h"
#include "UPictureGlyph.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// GBK and UTF-8 spellings of the same two characters.
const char kGbkZhong[] = "\xD6\xD0";
const char kGbkWen[] = "\xCE\xC4";
const char kUtf8Zhong[] = "\xE4\xB8\xAD";
const char kUtf8Wen[] = "\xE6\x96\x87";

using S = GlyphFormatBase::FORMAT_STATUS;

class LineBreakingTest : public FormatterTest
{
protected:
    // The codec is one shared instance, so the language set here outlives the case. The tests that
    // call this reset the codec before their next case, whose bytes may be GBK.
    void UseUtf8() { UGlobalCharsetCodec::Instance()->SetLanguage(1); }

    // Every character of every text element ends where the code page says
    // it does, and the element's width is the sum of its character widths.
    void ExpectWholeCharacters()
    {
        std::vector<const FormatedLinePage*> lines;
        for (const FormatedPageBase* child : f.GetCurrentPage()->m_vChildren)
            if (child->m_nPageKind == FormatedPageBase::KIND_LINE)
                lines.push_back(static_cast<const FormatedLinePage*>(child));
        lines.push_back(Line());
        for (const FormatedLinePage* line : lines)
            for (const FormatedElementBase* e : line->m_vElements)
            {
                if (!e->IsText())
                    continue;
                const auto* text = static_cast<const FormatedTextElement*>(e);
                size_t chars = 0;
                size_t i = 0;
                while (i < text->m_strText.size())
                {
                    // Sizes come from the codec, independently of how the formatter stored the
                    // widths. For ab followed by one GBK character the steps are 1, 1 and 2, so i
                    // ends at 4, chars at 3, and the widths add up to 100 + 100 + 200.
                    i += static_cast<size_t>(UGlobalCharsetCodec::Instance()->CharSize(text->m_strText.c_str() + i));
                    ++chars;
                }
                EXPECT_EQ(i, text->m_strText.size()) << text->m_strText;
                EXPECT_EQ(chars, text->m_vCharWidths.size()) << text->m_strText;
                EXPECT_EQ(text->Width(), std::accumulate(text->m_vCharWidths.begin(), text->m_vCharWidths.end(), 0))
                    << text->m_strText;
            }
    }
};

struct LimitCase
{
    int limit;
    S status;
    // The leading empty string in the expected lists is the line that Start opened and the test
    // closed before its text.
    std::vector<std::string> lines;
};

TEST_F(LineBreakingTest, ALineLimitCutsTheTextOffWithDots)
{
    // At 100 units a character, hello world needs 1100, and so does world again, so the text
    // breaks after both spaces. With limit 1 there is no second line to go on to, and eight
    // characters stay in front of the dots.
    const LimitCase cases[] = {
        {1, GlyphFormatBase::TEXT_CUT_OFF, {"", "hello wo..."}},
        {1024, GlyphFormatBase::NO_ERROR_STATUS, {"", "hello ", "world ", "again"}},
    };
    for (const LimitCase& c : cases)
    {
        SCOPED_TRACE(c.limit);
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        EXPECT_EQ(Text("hello world again", c.limit), c.status);
        EXPECT_EQ(CurrentLines(), c.lines);
        ExpectWholeCharacters();
    }
}

struct CutCase
{
    const char* name;
    bool utf8;
    std::string text;
    std::string shown;
    int width;
};

// The characters dropped for the dots give back their width, so the line is
// aligned by what it shows.
TEST_F(LineBreakingTest, CuttingOffKeepsTheWidthOfWhatIsShown)
{
    const std::string gbk = std::string(kGbkZhong) + kGbkWen;
    const std::string utf8 = std::string(kUtf8Zhong) + kUtf8Wen;
    // The widths are sums over what is shown: ab, one GBK character and the dots give 200 + 200 +
    // 300 = 700. Four UTF-8 characters and the dots give 800 + 300 = 1100, which is more than the
    // 1000 units of the line.
    const CutCase cases[] = {
        {"line feed, single-byte", false, "ab\ncd", "a...", 400},
        {"line feed after a GBK character", false, "ab" + gbk + "\ncd", "ab" + std::string(kGbkZhong) + "...", 700},
        {"GBK run", false, gbk + gbk + gbk + kGbkZhong, gbk + kGbkZhong + "...", 900},
        {"UTF-8 run", true, utf8 + utf8 + utf8 + kUtf8Zhong, utf8 + utf8 + "...", 1100},
        {"western word", false, "abcdefghijklmn", "abcdefg...", 1000},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.utf8)
            UseUtf8();
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        EXPECT_EQ(Text(c.text.c_str(), 1), GlyphFormatBase::TEXT_CUT_OFF);
        EXPECT_EQ(TextOf(Line()), c.shown);
        EXPECT_EQ(Line()->m_vElements.back()->Width(), c.width);
        ExpectWholeCharacters();
        // The next case may need GBK again. The checks above are EXPECT macros, which do not leave
        // the loop, so this is reached even when one of them fails.
        UGlobalCharsetCodec::Instance()->ResetForTesting();
    }
}

TEST_F(LineBreakingTest, CuttingOffAfterAPictureChangesNothing)
{
    Start(1000, 10000);
    UPictureGlyph picture(nullptr, "p", 30, 20, 24, 0, 1, 1);
    f.FormatPict(300, 200, 0, 0, 0, 0, &picture);
    const size_t elements = Line()->m_vElements.size();
    // Both values of the flag are tried, since neither may shorten the picture or add an element
    // for the dots behind it.
    UGlyphPrivateAccess::CutOffText(f, true);
    UGlyphPrivateAccess::CutOffText(f, false);
    EXPECT_EQ(Line()->m_vElements.size(), elements);
    EXPECT_TRUE(Line()->m_vElements.back()->IsPict());
}

TEST_F(LineBreakingTest, APageNumberTokenMovesToTheNextLineWhole)
{
    Start(1000, 10000);
    f.EndLine();
    f.BeginLine(0);
    // Nine characters leave 100 units, while the token has ten characters and needs a full line.
    // It contains a space, yet it must not be broken there, because the number is later filled in
    // for the whole token.
    Text("123456789");
    // Limit 1: the move is not counted as a line.
    EXPECT_EQ(Text("@Page No.@", 1), GlyphFormatBase::NO_ERROR_STATUS);
    EXPECT_EQ(CurrentLines(), (std::vector<std::string>{"", "123456789", "@Page No.@"}));
    EXPECT_EQ(UGlyphPrivateAccess::NewPageIndexRecords(f), 1u);
}

struct LanguageCase
{
    int language;
    std::vector<std::string> lines;
};

TEST_F(LineBreakingTest, InChineseALatinWordEndsWhereAMultiByteCharacterBegins)
{
    const std::string han = std::string(kGbkZhong) + kGbkWen;
    // The line already holds 600 units. With language 13 the word abc ends before the first GBK
    // character, so it fits, up to 900, and the two characters go to the next line. With language
    // 0 all five form one word of 700, which would reach 1300, so it moves as a whole.
    const LanguageCase cases[] = {
        {13, {"", "123456abc", han}},
        {0, {"", "123456", "abc" + han}},
    };
    for (const LanguageCase& c : cases)
    {
        SCOPED_TRACE(c.language);
        Start(1000, 10000, 0, 0, 0, 0, 10, c.language);
        f.EndLine();
        f.BeginLine(0);
        Text("123456");
        EXPECT_EQ(Text(("abc" + han).c_str()), GlyphFormatBase::NO_ERROR_STATUS);
        EXPECT_EQ(CurrentLines(), c.lines);
    }
}

struct HangCase
{
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

TEST_F(LineBreakingTest, BreakSymbolsHangOverTheRightMargin)
{
    // Ten letters fill the line exactly, so a space or comma behind them finds no room and still
    // stays on that line. A tab counts as four spaces, which makes the last text eight characters
    // or 800 units.
    const HangCase cases[] = {
        {"a space", "abcdefghij xy", {"", "abcdefghij ", "xy"}},
        {"a comma and a space", "abcdefghij, xy", {"", "abcdefghij, ", "xy"}},
        {"a lone space at the end", "abcdefghij ", {"", "abcdefghij ", ""}},
        {"a tab is four spaces", "ab\tcd", {"", "ab    cd"}},
    };
    for (const HangCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        EXPECT_EQ(Text(c.text, 2), GlyphFormatBase::NO_ERROR_STATUS);
        EXPECT_EQ(CurrentLines(), c.lines);
        // The last child is the closed line with the hanging symbols, except for the tab, where
        // the text is still on the open line and the child is the empty one before it. The used
        // width leaves out what hangs over.
        const FormatedLinePage* full = static_cast<const FormatedLinePage*>(f.GetCurrentPage()->m_vChildren.back());
        EXPECT_LE(full->m_nUsedWidth, 1000);
        ExpectWholeCharacters();
    }
}

struct SplitCase
{
    const char* name;
    bool utf8;
    std::string text;
    std::vector<std::string> lines;
};

// Splitting never cuts a character in halves, whatever the code page.
TEST_F(LineBreakingTest, AWordLongerThanALineIsSplitOnCharacterBoundaries)
{
    // A multi-byte character takes 200 units, so after nine letters it does not fit into the
    // remaining 100 and starts the next line. After seven digits the first one fits, up to 900,
    // and the second does not. Twenty-five letters give lines of ten, ten and five.
    const SplitCase cases[] = {
        {"Latin", false, "abcdefghijklmnopqrstuvwxy", {"", "abcdefghij", "klmnopqrst", "uvwxy"}},
        {"GBK inside", false, std::string("abcdefghi") + kGbkZhong + "jkl",
         {"", "abcdefghi", std::string(kGbkZhong) + "jkl"}},
        {"UTF-8 inside", true, std::string("abcdefghi") + kUtf8Zhong + "jkl",
         {"", "abcdefghi", std::string(kUtf8Zhong) + "jkl"}},
        {"UTF-8 at the end", true, std::string("1234567") + kUtf8Zhong + kUtf8Wen,
         {"", std::string("1234567") + kUtf8Zhong, kUtf8Wen}},
        {"GBK at the end", false, std::string("1234567") + kGbkZhong + kGbkWen,
         {"", std::string("1234567") + kGbkZhong, kGbkWen}},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.utf8)
            UseUtf8();
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        EXPECT_EQ(Text(c.text.c_str()), GlyphFormatBase::NO_ERROR_STATUS);
        EXPECT_EQ(CurrentLines(), c.lines);
        ExpectWholeCharacters();
        UGlobalCharsetCodec::Instance()->ResetForTesting();
    }
}

struct AutoSizeCase
{
    const char* text;
    int size;
    std::vector<std::string> lines;
};

TEST_F(LineBreakingTest, AutomaticFontSizeShrinksUntilOneLineOrThirteen)
{
    // At size 16 a character takes 160 units, so six need 960 and fit. Twelve still need 1560 at
    // size 13, where shrinking stops and the text wraps after seven characters, at 910. With a
    // line feed the parts are judged separately: seven characters take 1050 at 15 and 980 at 14.
    const AutoSizeCase cases[] = {
        {"abcdef", 16, {"abcdef"}},
        {"abcdefghijkl", 13, {"abcdefg", "hijkl"}},
        {"abcdef\nabcdefg", 14, {"abcdef", "abcdefg"}},
    };
    for (const AutoSizeCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        Font(16, 16);
        const int lineY = Line()->m_nY;
        // Starts with a failing value, so the check below shows that the call really sets the
        // status.
        S status = GlyphFormatBase::TEXT_CUT_OFF;
        f.FormatTextAutoFontSize(c.text, status, 0);
        EXPECT_EQ(status, GlyphFormatBase::NO_ERROR_STATUS);
        EXPECT_EQ(UGlyphPrivateAccess::CurrentTextProperty(f).m_AscFont.size, c.size);
        EXPECT_EQ(UGlyphPrivateAccess::CurrentTextProperty(f).m_ExtFont.size, c.size);
        // The device must be left with the same size as the text property, not with one tried
        // while measuring.
        EXPECT_EQ(dc->asciiSize, c.size);
        std::vector<std::string> lines;
        const FormatedLinePage* first = nullptr;
        for (const FormatedPageBase* child : f.GetCurrentPage()->m_vChildren)
        {
            const auto* line = static_cast<const FormatedLinePage*>(child);
            if (!TextOf(line).empty())
            {
                lines.push_back(TextOf(line));
                if (first == nullptr)
                    first = line;
            }
        }
        EXPECT_EQ(lines, c.lines);
        // The measuring pass leaves no height behind: the text starts where
        // the open line was.
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->m_nY, lineY);
    }
}

struct CombinedCase
{
    const char* name;
    const char* before;
    std::vector<std::string> lines;
};

TEST_F(LineBreakingTest, ACombinedLabelStaysWholeAndLosesItsIndentOnANewLine)
{
    // The pair takes 800 units with its indent. Behind five characters it would end at 1300, so it
    // moves, although without the indent it would have ended at 900. On the new line the four
    // spaces are dropped.
    const CombinedCase cases[] = {
        {"fits", "", {"", "    N:Sm"}},
        {"moves", "12345", {"", "12345", "N:Sm"}},
    };
    for (const CombinedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(1000, 10000);
        f.EndLine();
        f.BeginLine(0);
        Text(c.before);
        UTextGlyph label(nullptr, UFontAttribute("Latin", 10, true, false, false, false, false));
        label.SetText("    N:");
        label.SetColor(0xFF0000);
        UTextGlyph value(nullptr, UFontAttribute("Latin", 10, false, false, false, false, false));
        value.SetText("Sm");
        f.FormatCombinedText(&label, &value);
        EXPECT_EQ(CurrentLines(), c.lines);
        // The label keeps its own colour, the value its own.
        std::vector<uint32_t> colours;
        for (const FormatedElementBase* e : Line()->m_vElements)
        {
            const auto* text = static_cast<const FormatedTextElement*>(e);
            if (!text->m_strText.empty())
                colours.push_back(text->GetTextProperty()->m_nColor);
        }
        EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000, 0}));
    }
}

TEST_F(LineBreakingTest, AMeasuringFailureStopsTheRun)
{
    Start(1000, 10000);
    // The device refuses to measure, so no width is known for abc. PushLine must answer -1 and
    // leave the line without text instead of placing a run of unknown width.
    dc->measureSucceeds = false;
    EXPECT_EQ(f.PushLine("abc", 3, 1), -1);
    EXPECT_TRUE(f.HasError());
    EXPECT_EQ(TextOf(Line()), "");
    f.ResetErrorStatus();
}
} // namespace

namespace
{
// Text cut off in the middle of a character, markers without an end and
// runs longer than any line are laid out without a fault, at any limit.
TEST_F(LineBreakingTest, OddTextIsLaidOutWithoutFault)
{
    const std::string longWord(3000, 'w');
    const std::string longHan = [] {
        std::string s;
        for (int i = 0; i < 700; ++i)
            s += kGbkZhong;
        return s;
    }();
    // D6 is the first byte of a two-byte GBK character, here followed by the end of the text or by
    // a line feed. The texts with at signs open a marker without completing a known token.
    const std::string texts[] = {"\xD6", "abc\xD6", "\xD6\n\xD6", "@", "@@@", "@Page No.", "\t\n\t\n", " , . ",
                                 longWord, longHan, "a\n\n\nb", ",,,,,,,,,,,,,,,,,,,,,,"};
    for (const int limit : {1, 2, 1024})
        for (const std::string& text : texts)
        {
            SCOPED_TRACE(text.substr(0, 20) + " / " + std::to_string(limit));
            Start(1000, 3000);
            // The status is ignored, because a low limit may rightly cut the text off.
            Text(text.c_str(), limit);
            GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
            f.FormatTextAutoFontSize(text.c_str(), status, 0);
            EXPECT_EQ(status, GlyphFormatBase::NO_ERROR_STATUS);
            f.EndFormat(true);
            EXPECT_FALSE(f.GetFormatedPages().empty());
        }
}
} // namespace

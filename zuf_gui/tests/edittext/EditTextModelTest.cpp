// The edit text's model and layout: byte limits on character boundaries,
// refused insertions, the visible caption and hit testing against glyph
// widths measured by FreeType outside the framework, and the caption runs
// painted pixel for pixel as FreeType draws them.

#include "UEditText.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UIntVerifier.h"
#include "UPainter.h"
#include "URegion.h"
#include "RudevUrudev.h"

#include "EditTestSupport.h"
#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using EditTextModelTest = EditInputTest;

// The advance of each character of an ASCII text in DejaVu Sans at 12
// points, as FreeType gives it.
std::vector<int> FreeTypeAdvances(const std::string& text)
{
    // The display's DPI is passed along because 12 points give a different pixel size at another
    // DPI, and the widths would then not match the framework's.
    std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("widgetbase/text_extent.py"),
                                      std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", "12",
                                      std::to_string(RudevUrudev::GetDisplayHorizontalDPI())};
    // Each character is an argument of its own, so a blank survives as one and each width is
    // measured alone.
    for (char c : text)
        args.emplace_back(1, c);
    std::string out;
    EXPECT_EQ(RunProgram(args, out), 0);
    std::istringstream in(out);
    std::string word;
    int value = 0;
    std::vector<int> widths;
    // The output is read as pairs of a word and a number, and only those named "width" count.
    // Reading ends at the first pair that does not parse.
    while (in >> word >> value)
    {
        if (word == "width")
            widths.push_back(value);
    }
    // This check does not stop the caller, which would then index past the end of a short list;
    // callers therefore assert the size again.
    EXPECT_EQ(widths.size(), text.size());
    return widths;
}

// The edit with DejaVu Sans 12 instead of the monospaced face.
class SansEdit
{
public:
    // The edit is given the address of m_Font, so keep this object in scope while the edit is
    // measured or painted.
    explicit SansEdit(UEditText* edit)
    {
        EXPECT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
        edit->SetTextFont(&m_Font);
    }
    UFontDescriptor m_Font;
};
} // namespace

TEST_F(EditTextModelTest, LimitsAndVerifierRefusalsLeaveTextAndCaret)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    ASSERT_TRUE(edit->RequestFocus());
    // 1024 bytes fill the edit's limit before LimitBytes sets another, so a single further byte is
    // already too much.
    edit->SetCaption(std::string(1024, 'a').c_str());
    edit->SetCaretPos(3);
    Take();
    Press(edit, 'b');
    EXPECT_EQ(std::string(edit->GetCaption()), std::string(1024, 'a'));
    EXPECT_EQ(edit->GetCaretPosi(), 3);
    // A refusal for length shows as the request 0x100206A and sends no mail. The verifier's
    // refusal further down shows as the mail 0x1002069 instead.
    EXPECT_EQ(Take(), (EditScript{"R 0x100206A", "R 0x100209F"}));
    EXPECT_FALSE(edit->IsFocusInputable()) << "the limit is reached";

    // A double-byte character that would pass the limit is refused whole.
    edit->LimitBytes(5);
    // Four of five bytes are used. The two-byte character would make six and leaves the text
    // untouched, while the single 'x' makes exactly five and is accepted.
    edit->SetCaption("abcd");
    edit->SetCaretPos(2);
    UMessage text = WidgetMessages::Text("\xD6\xD0");
    edit->ProcessCharMsg(&text);
    EXPECT_STREQ(edit->GetCaption(), "abcd");
    EXPECT_EQ(edit->GetCaretPosi(), 2);
    Press(edit, 'x');
    EXPECT_STREQ(edit->GetCaption(), "abxcd");
    EXPECT_EQ(edit->GetLimitBytes(), 5);
    Take();

    // The verifier refuses the piece or the text it would make.
    auto* number = Make<UEditText>(0, 10, 50, 200, 24, new UIntVerifier(-99, 99, true));
    ASSERT_TRUE(number->RequestFocus());
    number->SetCaption("12");
    number->SetCaretPos(1);
    Take();
    Press(number, '-');
    EXPECT_STREQ(number->GetCaption(), "12") << "'-' only first";
    EXPECT_EQ(number->GetCaretPosi(), 1);
    EXPECT_EQ(Take(), (EditScript{"R 0x100209F", "M 0x1002069"}));
    // At caret 1 the '-' would have made "1-2"; at 0 it makes "-12", which lies within -99 to 99.
    number->SetCaretPos(0);
    Press(number, '-');
    EXPECT_STREQ(number->GetCaption(), "-12");
    EXPECT_TRUE(number->IsDataValid());
    // The verifier guards typing, not SetCaption: "123" is stored although it exceeds 99, and only
    // IsDataValid tells.
    number->SetCaption("123");
    EXPECT_FALSE(number->IsDataValid());
}

TEST_F(EditTextModelTest, TextQueriesAndCapitalisation)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    // Before any caption is set GetInputText gives null where GetCaption gives an empty string, so
    // users of the former must test for null.
    EXPECT_EQ(edit->GetInputText(), nullptr);
    EXPECT_STREQ(edit->GetCaption(), "");
    edit->SetCaption("abc");
    EXPECT_STREQ(edit->GetInputText(), "abc");
    // Only the text left of the caret counts. Blanks, tabs and line ends are skipped backwards,
    // and a '.', '?' or '!' or the start of the text asks for a capital. In "a. b" caret 3 looks
    // back over the blank to the stop, while caret 4 meets the b.
    struct Caps
    {
        const char* text;
        int caret;
        bool caps;
    } cases[] = {{"", 0, true},       {"abc", 3, false}, {"end. ", 5, true}, {"why?\r\n\t ", 8, true},
                 {"wow!", 4, true},   {"a. b", 4, false}, {"a. b", 3, true},  {"abc.", 3, false}};
    for (const Caps& c : cases)
    {
        edit->SetCaption(c.text);
        edit->SetCaretPos(static_cast<short>(c.caret));
        EXPECT_EQ(edit->NeedCapsFirstLetter(), c.caps) << c.text << " @" << c.caret;
    }
    auto* other = Make<UEditText>(0, 10, 50, 200, 24);
    edit->SetCaption("Apple");
    other->SetCaption("apple");
    // Zero for "Apple" and "apple" means that case does not count in the comparison.
    EXPECT_EQ(edit->Compare(other), 0);
    other->SetCaption("banana");
    EXPECT_LT(edit->Compare(other), 0);
    // The range 1 to 10 applies once there is a number: "0" and "11" fall outside it, but an empty
    // caption does not.
    edit->SetNumericSoftKeyBoardLimit(1, 10);
    edit->SetCaption("");
    EXPECT_FALSE(edit->OutOfLimit());
    edit->SetCaption("11");
    EXPECT_TRUE(edit->OutOfLimit());
    edit->SetCaption("0");
    EXPECT_TRUE(edit->OutOfLimit());
    edit->SetCaption("7");
    EXPECT_FALSE(edit->OutOfLimit());
    // The masked caption and its caret.
    edit->SetCaption("a\xD6\xD0" "b");
    edit->SetFillChar('*');
    EXPECT_STREQ(edit->GetCaptionImp().CStr(), "***") << "one fill character per character";
    edit->SetCaretPos(3);
    // The caret is placed by the widths of the fill characters, not by those of the hidden text.
    EXPECT_EQ(edit->CaretPosi().GetX(), edit->GetCharPosi(UString("***"), 3).GetX());
    // The count is rounded up: exactly two widths give 2, and a single pixel more gives 3. It is
    // the number of characters needed to cover the width, not the number that fit into it.
    EXPECT_EQ(edit->CutString("aaaa", 2 * m_CharWidth), 2);
    EXPECT_EQ(edit->CutString("aaaa", 2 * m_CharWidth + 1), 3);
}

TEST_F(EditTextModelTest, NegativeSelectionIndexesAreReportedAndIgnored)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    edit->SetCaption("hello");
    edit->SetCaretPos(2);
    // It has to exist before the calls whose failed assertions it records. Each call has one
    // negative index, so both positions are covered.
    ScopedAssertRecorder asserts;
    edit->SetSelected(-1, 4);
    edit->SetSelected(1, -3);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"start >= 0 && end >= 0", "start >= 0 && end >= 0"}));
    EXPECT_FALSE(edit->Selecting());
    EXPECT_EQ(edit->GetCaretPosi(), 2);
    EXPECT_EQ(edit->GetSelStartIndex(), 0) << "the anchor SetCaption left";
    edit->SetSelected(1, 4);
    EXPECT_TRUE(edit->Selecting());
    EXPECT_EQ(edit->GetCaretPosi(), 4);
}

// The visible caption is the longest prefix whose FreeType widths fit, and
// typing past the right edge keeps the caret in view.
TEST_F(EditTextModelTest, TheVisibleCaptionIsTheLongestPrefixThatFits)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const std::vector<int> widths = FreeTypeAdvances(text);
    ASSERT_EQ(widths.size(), text.size());
    for (short w : {short(60), short(97), short(150), short(400)})
    {
        auto* edit = Make<UEditText>(0, 10, 10, w, 24);
        SansEdit sans(edit);
        edit->SetCaption(text.c_str());
        // The room is what the edit reports for its text, not the widget's width w.
        const int room = edit->UserAreaWidth();
        size_t fit = 0;
        int sum = 0;
        // A character that ends exactly at the edge still fits: with room 15, widths of 7 and 8
        // are both taken. The size test comes first, so a text that fits whole does not read past
        // the widths.
        while (fit < text.size() && sum + widths[fit] <= room)
            sum += widths[fit++];
        EXPECT_EQ(std::string(edit->GetVisibleCaption()), text.substr(0, fit)) << "width " << w;
        EXPECT_EQ(edit->SubStringEndingNum(), static_cast<int>(fit));
        // Scrolled by five characters the prefix starts there.
        edit->SetSubStringStart(5);
        // fit is an index into the whole text, so it starts at the scroll position and the
        // expected length is fit - 5.
        fit = 5;
        sum = 0;
        while (fit < text.size() && sum + widths[fit] <= room)
            sum += widths[fit++];
        EXPECT_EQ(std::string(edit->GetVisibleCaption()), text.substr(5, fit - 5)) << "width " << w;
        delete edit;
    }
    auto* typed = Make<UEditText>(0, 10, 10, 80, 24);
    SansEdit sans(typed);
    ASSERT_TRUE(typed->RequestFocus());
    for (char c : text)
    {
        Press(typed, static_cast<unsigned char>(c));
        // Two limits hold after each key: the caret is not right of the user area, and the first
        // visible character is not behind the caret.
        EXPECT_LE(typed->CaretPosi().GetX(), typed->GetTextPosi(UString()).GetX() + typed->UserAreaWidth())
            << typed->GetCaretPosi();
        EXPECT_LE(typed->SubStringStartingNum(), typed->GetCaretPosi());
    }
    EXPECT_EQ(typed->GetCaption(), text);
    // Without any scrolling the checks in the loop would say little, so the text must have
    // outgrown the edit.
    EXPECT_GT(typed->SubStringStartingNum(), 0);
    // Deleting back to a short text shows it from the start again.
    for (int i = 0; i < 40; ++i)
        Press(typed, EditKeys::kBack);
    // 43 characters typed less 40 deleted leave three.
    EXPECT_STREQ(typed->GetCaption(), "The");
    EXPECT_EQ(typed->SubStringStartingNum(), 0);
}

// Every x of the laid-out text, scrolled or not, maps to the nearest
// character boundary (ties to the later one).
TEST_F(EditTextModelTest, PositionsMapToTheNearestBoundary)
{
    const std::string text = "Wide and narrow: WiMi il 0123";
    const std::vector<int> widths = FreeTypeAdvances(text);
    ASSERT_EQ(widths.size(), text.size());
    auto* edit = Make<UEditText>(0, 10, 10, 120, 24);
    SansEdit sans(edit);
    edit->SetCaption(text.c_str());
    for (short first : {short(0), short(4), short(11)})
    {
        edit->SetSubStringStart(first);
        // The boundaries below are built for this start, so a scroll position that was not taken
        // over has to stop the test.
        ASSERT_EQ(edit->SubStringStartingNum(), first);
        const int left = edit->GetTextPosi(UString(edit->GetCaptionImp())).GetX();
        // bounds[k] is the left edge of character first + k, and the last entry is the end of the
        // text. The list runs on to the end of the caption, whatever the edit shows.
        std::vector<int> bounds{left};
        for (size_t i = static_cast<size_t>(first); i < text.size(); ++i)
            bounds.push_back(bounds.back() + widths[i]);
        for (int x = left; x <= bounds.back() + 5; ++x)
        {
            size_t best = 0;
            for (size_t k = 1; k < bounds.size(); ++k)
            {
                // With <= the later boundary wins a tie: for boundaries at 10 and 16, x 13 is
                // three pixels from both and maps to the one at 16.
                if (std::abs(bounds[k] - x) <= std::abs(bounds[best] - x))
                    best = k;
            }
            ASSERT_EQ(edit->PosToChar(x), first + static_cast<int>(best)) << "x " << x << " first " << first;
            // PosToChar can scroll, as shown after the loop. Within the text it must not, or the
            // remaining x values would be compared with outdated boundaries.
            ASSERT_EQ(edit->SubStringStartingNum(), first);
        }
    }
    // Left of the text the edit scrolls back to the character nearest x.
    edit->SetSubStringStart(6);
    const int left = edit->GetTextPosi(UString(edit->GetCaptionImp())).GetX();
    // With character 6 at the left edge, boundary 4 lies the widths of characters 5 and 4 further
    // left. One more pixel keeps 4 the nearest, and the edit then starts there.
    const int x = left - widths[5] - widths[4] - 1;
    const int got = edit->PosToChar(x);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(edit->SubStringStartingNum(), 4);
    // Far beyond the start the result stops at 0 and the edit scrolls fully back.
    EXPECT_EQ(edit->PosToChar(-1000), 0);
    EXPECT_EQ(edit->SubStringStartingNum(), 0);
}

// The caption runs with a selection, against FreeType's render of the same
// runs.
TEST_F(EditTextModelTest, CaptionRunsMatchFreeTypePixelForPixel)
{
    constexpr int W = 200, H = 30;
    // The reference script gets the same three colours as text further down, so a change here
    // needs the same change there.
    constexpr unsigned kBackground = 0xFF202020u, kNormal = 0xFF10E010u, kSelected = 0xFFE01010u;
    // runs lists the visible pieces from left to right, true for selected ones, and joined they
    // give the visible caption. A selection is clipped at the scroll position: 1 to 5 with first 3
    // leaves "co". An empty run stands for whatever is visible behind the first character, since
    // where the cut falls depends on the font.
    struct Case
    {
        const char* name;
        short width;
        short first;
        int anchor, caret;
        std::vector<std::pair<bool, std::string>> runs;
    } cases[] = {
        {"middle", 190, 0, 2, 6, {{false, "We"}, {true, "lcom"}, {false, "e home"}}},
        {"caret before anchor", 190, 0, 9, 3, {{false, "Wel"}, {true, "come h"}, {false, "ome"}}},
        {"scrolled", 190, 3, 1, 5, {{true, "co"}, {false, "me home"}}},
        // The selected run ends where the visible caption does.
        {"cut at the user area", 60, 0, 1, 12, {{false, "W"}, {true, ""}}},
    };
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        auto* edit = Make<UEditText>(0, 10, 10, c.width, 24);
        SansEdit sans(edit);
        edit->SetTextHMargin(0, 0);
        edit->SetCaption("Welcome home");
        edit->SetSubStringStart(c.first);
        edit->SetSelected(c.anchor, c.caret);
        // SetSelected moves the caret, which can scroll the view, so the wanted start is set once
        // more before painting.
        edit->SetSubStringStart(c.first);
        ASSERT_TRUE(edit->Selecting());
        UImage image(W, H, nullptr, 0);
        for (int i = 0; i < W * H; ++i)
            image.Data()[i] = kBackground;
        {
            UImageDevice device(&image);
            URegion region(URect(0, 0, W, H));
            UPainter painter(&device, &device, &region, 0, 0, &region);
            edit->PaintCaption(&painter, kNormal, kSelected);
        }
        // The position includes the edit's place on its parent, but the image starts at the edit's
        // own corner, so the script gets it with that place subtracted.
        const UPoint start = edit->GetTextPosi(UString(edit->GetVisibleCaption()));
        std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("edittext/caption_runs_ref.py"),
                                          std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", "12",
                                          std::to_string(RudevUrudev::GetDisplayHorizontalDPI()),
                                          std::to_string(W), std::to_string(H),
                                          std::to_string(start.GetX() - edit->GetPosi()->GetX()),
                                          std::to_string(start.GetY() - edit->GetPosi()->GetY()), "FF202020",
                                          dir / "ref.argb"};
        const std::string visible = edit->GetVisibleCaption();
        for (const auto& [selected, run] : c.runs)
        {
            args.push_back(selected ? "E01010" : "10E010");
            if (run.empty())
            {
                // The selection reaches to 12, the end of the caption. Only if fewer characters
                // are visible does this case test that the selected run stops with them.
                ASSERT_LT(visible.size(), 11u) << "the caption is cut";
                args.push_back(visible.substr(1));
            }
            else
            {
                args.push_back(run);
            }
        }
        ASSERT_EQ(RunProgram(args), 0);
        const std::vector<uint32_t> expected = ReadArgb(dir / "ref.argb");
        const std::vector<uint32_t> actual(image.Data(), image.Data() + W * H);
        int differing = 0;
        ASSERT_EQ(expected.size(), actual.size()) << c.name;
        for (size_t i = 0; i < actual.size(); ++i)
        {
            // Each differing pixel is counted, but only the first four are printed; the && keeps
            // equal pixels from raising the count.
            if (actual[i] != expected[i] && ++differing <= 4)
                std::printf("%s (%d,%d): %08X, expected %08X\n", c.name, static_cast<int>(i % W),
                            static_cast<int>(i / W), actual[i], expected[i]);
        }
        EXPECT_EQ(differing, 0)
            << c.name;
        delete edit;
    }
}

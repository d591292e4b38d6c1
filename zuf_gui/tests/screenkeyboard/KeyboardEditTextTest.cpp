// The keyboard's edit texts: the echo line fed key by key, and the
// candidate line the engines drive by their candidate-bar messages, with
// the candidates that fit its width and the pick by touch.

#include "KeyboardTestScene.h"

#include "FreeTypeTextWidths.h"
#include "ScopedGuiFonts.h"
#include "UFontDescriptor.h"
#include "UImeEditText.h"
#include "UKeyboardEditText.h"
#include "UStringArray.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using keyboardtest::KeyboardScene;

// Null input text comes back as an empty string, since building a std::string from a null pointer
// is undefined. A caption never set and one that was cleared therefore compare alike.
std::string KetText(UEditText& edit)
{
    const char* text = edit.GetInputText();
    return text != nullptr ? text : "";
}

// The candidate line holds the echo line as its partner, so a message sent to the line is checked
// on both widgets. The page above them records what the line sends to its parent.
class KeyboardEditTextTest : public KeyboardScene
{
protected:
    void SetUp() override
    {
        KeyboardScene::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs. The
        // page pointer is then null, and deleting it does nothing.
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
        UUIFontGroup::Instance()->AddGroup("TouchPadSoftKey", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, kTouchW, kTouchH);
        page->Show();
        echo = new UKeyboardEditText(page, 1, 0, 0, 190, 30);
        echo->Show();
        line = new UImeEditText(page, 2, 0, 40, 190, 30);
        line->SetTextFont(&font);
        line->SetEditText(echo);
        line->Show();
    }
    // The page goes before the font group is reset and the base scene torn down, so the widgets
    // don't outlive what they were built on. The echo and the line were made with the page as
    // parent and aren't deleted here.
    void TearDown() override
    {
        delete page;
        UUIFontGroup::ResetForTesting();
        KeyboardScene::TearDown();
    }

    // The line's handler is called directly, with no queue between, so every effect on the line
    // and the echo is in place on return. The line's answer is read back from the message.
    long long ToLine(int message, short wParam, long long lParam)
    {
        UMessage msg = WidgetMessages::Make(message, wParam, lParam);
        line->HandleSyncMessage(&msg);
        return msg.Result;
    }
    // The x goes through unchanged, so callers pass it in the same coordinates as GetPosi and
    // GetTextPosi. The y is taken from the line, 5 below its top, so a touch can miss only
    // sideways.
    void Touch(short x, bool down)
    {
        UMessage msg = WidgetMessages::Make(down ? 0x1001035 : 0x1001036, 0,
                                            MakeMouseLParam(x, static_cast<short>(line->GetPosi()->GetY() + 5)));
        if (down)
            line->MouseLBDown(&msg);
        else
            line->MouseLBUp(&msg);
    }
    // Widths of texts in the line's font, from FreeType in Python.
    static std::vector<int> Widths(const std::vector<std::string>& texts)
    {
        // The expected widths don't come from the widget under test. Face and size have to match
        // the font installed in SetUp, or the expected positions drift from the drawn ones.
        return FreeTypeTextWidths(std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", 12, texts);
    }
    // The lParam of a request is the index of the picked candidate, so the result lists the picks
    // in the order they were made, counted from 0.
    std::vector<long long> TouchedRequests() const
    {
        std::vector<long long> out;
        for (const auto& e : page->EventsOf(UImeEditText::REQ_CANDIDATE_TOUCHED))
            out.push_back(e.lParam);
        return out;
    }

    ScopedGuiFonts fonts;
    // The line is given the address of this descriptor. As a fixture member it is destroyed after
    // TearDown, so it outlives the page and the line.
    UFontDescriptor font;
    RecordingParentWidget* page = nullptr;
    UKeyboardEditText* echo = nullptr;
    UImeEditText* line = nullptr;
};

TEST_F(KeyboardEditTextTest, TheEchoLineTakesKeys)
{
    // 8 removes the character before the caret and does nothing at 0; 127 removes the one at the
    // caret and does nothing at the end. 13 and 152 empty the line, 147 takes the caret from 2 to
    // 1 and 153 from 2 to 3. 9, 144 and 145 change nothing.
    const struct
    {
        const char* text;
        int caret;
        // A multi-byte character comes packed into one code with its first byte lowest: 0xA9C3 is
        // inserted as the bytes C3 A9. The caret counts characters, so those two bytes move it by
        // one.
        uint32_t code;
        const char* expected;
        int expectedCaret;
    } cases[] = {
        {"abc", 3, 8, "ab", 2},
        {"abc", 1, 127, "ac", 1},
        {"abc", 0, 8, "abc", 0},
        {"abc", 3, 127, "abc", 3},
        {"abc", 2, 9, "abc", 2},
        {"abc", 2, 144, "abc", 2},
        {"abc", 2, 145, "abc", 2},
        {"abc", 2, 13, "", 0},
        {"abc", 2, 147, "abc", 1},
        {"abc", 2, 153, "abc", 3},
        {"abc", 1, 152, "", 0},
        {"ab", 1, 'x', "axb", 2},
        {"a", 1, 0xA9C3, "a\xC3\xA9", 2},
        {"", 0, 0xA9C3, "\xC3\xA9", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.code));
        // The caption has to be set before the caret, because the caret is held within the text
        // that stands there at that moment.
        echo->SetCaption(c.text);
        echo->SetCaretPosi(c.caret);
        echo->InputKey(c.code);
        EXPECT_EQ(KetText(*echo), c.expected);
        EXPECT_EQ(echo->GetCaretPosi(), c.expectedCaret);
    }
}

TEST_F(KeyboardEditTextTest, TheEchoLineKeepsItsBoundsAndLogsBytes)
{
    EXPECT_EQ(echo->GetType(), 248);
    EXPECT_EQ(line->GetType(), 249);
    EXPECT_TRUE(echo->IsEditing());
    EXPECT_FALSE(line->IsEditing());
    echo->SetCaption("ab");
    echo->SetCaretPosi(9);
    EXPECT_EQ(echo->GetCaretPosi(), 2) << "never beyond the last character";
    echo->SetCaretPosi(-3);
    EXPECT_EQ(echo->GetCaretPosi(), 0);
    echo->SetCaption("\xC3\xA9");
    // The log has the bytes in text order, C3 then A9, whereas the key code for the same character
    // carries them the other way round.
    EXPECT_STREQ(echo->GetLogCaption().CStr(), "0xC3A9\n");
    // A masked line keeps a password out of the log.
    echo->SetFillChar('*');
    // Six stars stand for a caption of one character here, so the log doesn't show the real length
    // either.
    EXPECT_STREQ(echo->GetLogCaption().CStr(), "******");
    echo->SetFillChar(0);

    echo->SetCaption("");
    // Each key adds one byte, so the first 255 are kept and the last 45 are dropped without
    // cutting the text.
    for (int i = 0; i < 300; ++i)
        echo->InputKey('k');
    EXPECT_EQ(KetText(*echo).size(), 255u) << "the byte limit";

    // Both borders are taken off the right edge, not just one, and then the right margin. Without
    // a border only the margin counts.
    const int border = echo->GetHasBorder() ? 2 * echo->GetBorderThickness() : 0;
    EXPECT_EQ(echo->UserAreaRightLimited(), echo->GetBoundRect().Right() - border - echo->GetTextRightMargin());

    UMessage down = WidgetMessages::Make(0x1001035, 0, MakeMouseLParam(5, 5));
    const int caret = echo->GetCaretPosi();
    echo->MouseLBDown(&down);
    echo->MouseLBDoubleClick(&down);
    EXPECT_EQ(echo->GetCaretPosi(), caret) << "the echo line takes no touch";
}

TEST_F(KeyboardEditTextTest, TheEnginesMessagesMoveTheEchoLine)
{
    // Both widgets get a text first, so that the clearing by the new bar shows.
    echo->SetCaption("old");
    line->SetCaption("cands");
    EXPECT_EQ(ToLine(UImeEditText::MSG_NEW_CN_BAR, 0, 0), 1);
    EXPECT_EQ(KetText(*echo), "");
    EXPECT_EQ(KetText(*line), "");

    // The lParam carries a plain pointer to the code, which must stay valid during the call. The
    // caret goes to the stored offset plus wParam, here 0 + 0.
    ToLine(UImeEditText::MSG_SHOW_CODE, 0, reinterpret_cast<intptr_t>("nihao"));
    EXPECT_EQ(KetText(*echo), "nihao");
    EXPECT_EQ(echo->GetCaretPosi(), 0);
    // A step of 1 goes right and 0xFFFF goes left. Five steps bring the caret from 0 to 5, the end
    // of "nihao".
    for (int i = 0; i < 5; ++i)
        ToLine(UImeEditText::MSG_MOVE_CARET, 0, 1);
    EXPECT_EQ(ToLine(UImeEditText::MSG_CARET_OFFSET, 0, 0), 5);
    EXPECT_EQ(echo->GetCaretPosi(), 5);
    ToLine(UImeEditText::MSG_MOVE_CARET, 0, 1);
    EXPECT_EQ(line->GetCaretOffset(), 5) << "at the end a step right only sets the offset to the length";
    ToLine(UImeEditText::MSG_MOVE_CARET, 0, 0xFFFF);
    EXPECT_EQ(line->GetCaretOffset(), 4);
    EXPECT_EQ(echo->GetCaretPosi(), 4);
    ToLine(UImeEditText::MSG_SHOW_CODE, 1, reinterpret_cast<intptr_t>("nihao"));
    EXPECT_EQ(echo->GetCaretPosi(), 5) << "the offset and wParam";

    // A step that is neither 1 nor 0xFFFF is reported as a failed assertion.
    ToLine(UImeEditText::MSG_MOVE_CARET, 0, 2);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});

    // Here offset and caret part: the offset takes the 3 from lParam while the caret stays behind
    // all five characters.
    ToLine(UImeEditText::MSG_PICKED, 0, 3);
    EXPECT_EQ(line->GetCaretOffset(), 3);
    EXPECT_EQ(echo->GetCaretPosi(), 5) << "the caret goes to the end";

    ToLine(UImeEditText::MSG_DESTROY_BAR, 0, 0);
    EXPECT_EQ(KetText(*echo), "");
    EXPECT_EQ(line->GetCaretOffset(), 0);
    for (int i = 0; i < 2; ++i)
        ToLine(UImeEditText::MSG_MOVE_CARET, 0, 0xFFFF);
    EXPECT_EQ(line->GetCaretOffset(), 0) << "never below 0";
    // A null candidate list shows nothing and answers 0.
    EXPECT_EQ(ToLine(UImeEditText::MSG_SET_CANDIDATES, 0, 0), 0);
}

// After an undo the offset counts the code left past the leading
// double-byte characters; more code than that stops the offset at 0.
TEST_F(KeyboardEditTextTest, TheUndoOffsetNeverGoesNegative)
{
    // Two GBK characters, then the letters of the code.
    const std::string text = "\xD6\xD0\xCE\xC4" "ab";
    // The offset is the two letters less the code length: 2 - 1 = 1, while 2 - 5 would be -3 and
    // is held at 0. 0xFFFF has to count as a large length; read as -1 it would give 3.
    const struct
    {
        long long codeLength;
        int offset;
    } cases[] = {{0, 2}, {1, 1}, {2, 0}, {5, 0}, {0xFFFF, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.codeLength);
        echo->SetCaption(text.c_str());
        ToLine(UImeEditText::MSG_UNDONE, 0, c.codeLength);
        EXPECT_EQ(line->GetCaretOffset(), c.offset);
        EXPECT_EQ(echo->GetCaretPosi(), c.offset);
    }
}

TEST_F(KeyboardEditTextTest, TheLineShowsTheCandidatesThatFit)
{
    const std::vector<std::string> words = {"hello", "help", "helmet", "helicopter", "hell"};
    UStringArray candidates;
    for (const std::string& w : words)
        candidates.insert(UString(w.c_str()));
    // texts[0] is the gap alone and texts[n] the caption with the first n candidates, each behind
    // its own gap. texts[2] is gap, "hello", gap, "help".
    std::vector<std::string> texts = {UImeEditText::kGap};
    std::string built;
    for (const std::string& w : words)
        texts.push_back(built += UImeEditText::kGap + w);
    const std::vector<int> widths = Widths(texts);
    ASSERT_EQ(widths.size(), texts.size());
    // One gap's width stays free at the right, so a caption that fills the whole line doesn't
    // count as fitting.
    const int room = line->GetWidth() - widths[0];
    int fit = 0;
    // widths[fit + 1] is the caption with one candidate more than already accepted. The loop ends
    // at the first that is too wide, or when the words run out.
    while (fit < static_cast<int>(words.size()) && widths[static_cast<size_t>(fit) + 1] <= room)
        ++fit;
    ASSERT_GT(fit, 0);
    ASSERT_LT(fit, static_cast<int>(words.size())) << "the line must be too short for all";

    line->SetEnable(false);
    EXPECT_EQ(ToLine(UImeEditText::MSG_SET_CANDIDATES, 0, reinterpret_cast<intptr_t>(&candidates)), fit);
    EXPECT_FALSE(line->IsDisabled()) << "showing candidates enables the line";
    EXPECT_EQ(KetText(*line), texts[static_cast<size_t>(fit)]);
    // The second argument is the index of the first candidate to show. From 4 only "hell" is left;
    // 5 and -1 lie outside the list, show nothing and empty the caption.
    EXPECT_EQ(line->ShowCandidates(candidates, 4), 1);
    EXPECT_EQ(line->ShowCandidates(candidates, 5), 0);
    EXPECT_EQ(line->ShowCandidates(candidates, -1), 0);
    EXPECT_EQ(KetText(*line), "");
}

TEST_F(KeyboardEditTextTest, ATouchPicksTheCandidateUnderIt)
{
    const std::vector<std::string> words = {"ab", "cd", "ef"};
    UStringArray candidates;
    for (const std::string& w : words)
        candidates.insert(UString(w.c_str()));
    ASSERT_EQ(line->ShowCandidates(candidates, 0), 3);
    // The start is asked from the line instead of computed, so the test doesn't depend on how the
    // caption is aligned.
    const int start = line->GetTextPosi(UString(line->GetCaption())).GetX();
    const std::string gap = UImeEditText::kGap;
    // Measured from the caption's start, widths[2] is the left edge of "cd" and widths[3] its
    // right edge.
    const std::vector<int> widths = Widths({gap, gap + "ab", gap + "ab" + gap, gap + "ab" + gap + "cd"});

    // Inside the second candidate.
    Touch(static_cast<short>(start + widths[2] + 2), true);
    EXPECT_EQ(line->GetHitIndex(), 1);
    EXPECT_STREQ(line->GetOverlayString().CStr(), "cd");
    // The overlay's x counts from the line's left edge, whereas the touch used the coordinates of
    // GetPosi, hence the subtraction.
    EXPECT_EQ(line->GetOverlayX(), start - line->GetPosi()->GetX() + widths[2]);
    // The release is at x 0, far from the candidate, and still sends the pick: what counts is the
    // hit stored by the press.
    Touch(0, false);
    EXPECT_EQ(TouchedRequests(), std::vector<long long>{1});
    EXPECT_EQ(line->GetHitIndex(), -1);
    EXPECT_STREQ(line->GetOverlayString().CStr(), "") << "cleared with the hit";

    // Left of the caption's start: nothing.
    Touch(static_cast<short>(start - 1), true);
    EXPECT_EQ(line->GetHitIndex(), -1);
    Touch(0, false);
    EXPECT_EQ(TouchedRequests().size(), 1u);
    // Past the last candidate: nothing either.
    Touch(static_cast<short>(start + widths[3] + 40), true);
    EXPECT_EQ(line->GetHitIndex(), -1);
    Touch(0, false);
    EXPECT_EQ(TouchedRequests().size(), 1u);
    // Three touches asked for three sounds although two of them hit no candidate.
    EXPECT_EQ(SoundRequests().size(), 3u);

    // A disabled line ignores touches.
    line->SetEnable(false);
    Touch(static_cast<short>(start + 2), true);
    Touch(0, false);
    EXPECT_EQ(TouchedRequests().size(), 1u);
    EXPECT_EQ(SoundRequests().size(), 3u);
    // A release without a press sends nothing.
    line->SetEnable(true);
    Touch(0, false);
    EXPECT_EQ(TouchedRequests().size(), 1u);
}

TEST_F(KeyboardEditTextTest, ANullPartnerIsReported)
{
    UImeEditText alone(nullptr, 0, 0, 0, 100, 30);
    // With no partner the messages below have no echo line to write to. The line must come through
    // them, and its offset stays at 0.
    alone.SetEditText(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"edit_text"});
    UMessage msg = WidgetMessages::Make(UImeEditText::MSG_SHOW_CODE, 0, reinterpret_cast<intptr_t>("x"));
    alone.HandleSyncMessage(&msg);
    msg = WidgetMessages::Make(UImeEditText::MSG_UNDONE, 0, 1);
    alone.HandleSyncMessage(&msg);
    EXPECT_EQ(alone.GetCaretOffset(), 0);
}
} // namespace

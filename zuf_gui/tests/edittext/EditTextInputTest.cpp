// The single-line edit driven by key scripts, composed text, the mouse,
// focus changes and time ticks: text, caret, selection and the mail and
// requests its parent sees; the clipboard; the input-method peers reached
// by id; password edits; double clicks on words.

#include "U0to9Verifier.h"
#include "UIntVerifier.h"
#include "UEditText.h"
#include "UFollowWidgetDisplayData.h"
#include "UGuiLogger.h"
#include "UMouseMessages.h"

#include "EditTestSupport.h"
#include "GuiLoggerTestAccess.h"
#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace EditKeys;
constexpr unsigned kShift = WidgetMessages::kShift, kCtrl = WidgetMessages::kCtrl;

// One character message of a script. With text set, the message carries that text and code,
// modifiers and count are ignored; otherwise those three make a key press. So {kClear, 0, 2} is
// kClear without modifiers and with a count of 2.
struct Step
{
    unsigned code;
    unsigned modifiers = 0;
    short count = 0;
    const char* text = nullptr; // composed text instead of a key
};

// A starting state, the steps applied to it and the state they must leave. changedMails counts the
// 0x1002012 mails over the whole script, not per step.
struct ScriptCase
{
    const char* name;
    const char* text;
    int caret;
    std::vector<Step> steps;
    const char* expectText;
    int expectCaret;
    bool expectSelecting;
    int expectAnchor; // checked while selecting
    int changedMails;
};

using EditTextInputTest = EditInputTest;
} // namespace

TEST_F(EditTextInputTest, KeyScripts)
{
    // Carets and anchors count characters, not bytes: the composed text adds four bytes at caret 1
    // but only two double-byte characters, so the caret ends at 3. kInsert toggles overwriting,
    // and a selection takes precedence over it: with "bc" of "abcd" selected, X gives "aXd" and
    // the d survives.
    const std::vector<ScriptCase> cases = {
        {"insert", "abc", 1, {{'X'}}, "aXbc", 2, false, 0, 1},
        {"overwrite", "abc", 0, {{kInsert}, {'X'}}, "Xbc", 1, false, 0, 1},
        {"overwrite replaces only the selection", "abcd", 1, {{kRight, kShift}, {kRight, kShift}, {kInsert}, {'X'}},
         "aXd", 2, false, 0, 1},
        {"overwrite twice toggles back", "abc", 0, {{kInsert}, {kInsert}, {'X'}}, "Xabc", 1, false, 0, 1},
        {"shift right twice selects", "hello", 1, {{kRight, kShift}, {kRight, kShift}}, "hello", 3, true, 1, 0},
        {"a plain right drops it", "hello", 1, {{kRight, kShift}, {kRight, kShift}, {kRight}}, "hello", 4, false, 0, 0},
        {"shift home and end", "hello", 2, {{kHome, kShift}}, "hello", 0, true, 2, 0},
        {"shift end", "hello", 2, {{kEnd, kShift}}, "hello", 5, true, 2, 0},
        {"ctrl moves keep the selection state", "hello", 2, {{kLeft, kCtrl}}, "hello", 1, false, 0, 0},
        {"shift left then typing replaces", "hello", 5, {{kLeft, kShift}, {kLeft, kShift}, {'!'}}, "hel!", 4, false, 0, 1},
        {"clear 2", "hello", 5, {{kClear, 0, 2}}, "hel", 3, false, 0, 1},
        {"clear 0", "hello", 1, {{kClear, 0, 0}}, "", 0, false, 0, 1},
        {"clear 9", "hello", 5, {{kClear, 0, 9}}, "", 0, false, 0, 1},
        {"clear 5", "hello", 0, {{kClear, 0, 5}}, "", 0, false, 0, 1},
        {"backspace", "hello", 3, {{kBack}}, "helo", 2, false, 0, 1},
        {"backspace at 0", "hello", 0, {{kBack}}, "hello", 0, false, 0, 0},
        {"backspace a selection", "hello", 1, {{kRight, kShift}, {kRight, kShift}, {kBack}}, "hlo", 1, false, 0, 1},
        {"delete", "hello", 0, {{kDelete}}, "ello", 0, false, 0, 1},
        {"delete at the end", "hello", 5, {{kDelete}}, "hello", 5, false, 0, 0},
        {"home end left right", "hello", 2, {{kHome}, {kRight}, {kEnd}, {kLeft}}, "hello", 4, false, 0, 0},
        {"composed text", "ab", 1, {{0, 0, 0, "\xD6\xD0\xCE\xC4"}}, "a\xD6\xD0\xCE\xC4" "b", 3, false, 0, 1},
        {"composed text over a selection", "abcd", 0, {{kRight, kShift}, {0, 0, 0, "Z"}}, "Zbcd", 1, false, 0, 1},
        {"composed text overwriting", "abcd", 0, {{kInsert}, {0, 0, 0, "Z"}}, "Zbcd", 1, false, 0, 1},
        {"ctrl and a letter other than c or v types it", "ab", 2, {{'x', kCtrl}}, "abx", 3, false, 0, 1},
        {"unprintable codes are ignored", "ab", 2, {{3}}, "ab", 2, false, 0, 0},
        {"framework symbols are typed", "ab", 2, {{7}}, "ab\x07", 3, false, 0, 1},
    };
    for (const ScriptCase& c : cases)
    {
        // A new edit for each case keeps an overwrite mode or a selection left by one script from
        // reaching the next.
        auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
        edit->SetCaption(c.text);
        ASSERT_TRUE(edit->RequestFocus());
        edit->SetCaretPos(static_cast<short>(c.caret));
        edit->SetSelecting(false);
        // Setting the caption, the focus and the caret may reach the parent too. Emptying its
        // record here makes the counts below cover the steps alone.
        Take();
        for (const Step& s : c.steps)
        {
            if (s.text != nullptr)
            {
                UMessage m = WidgetMessages::Text(s.text);
                edit->ProcessCharMsg(&m);
            }
            else
            {
                Press(edit, s.code, s.modifiers, s.count);
            }
        }
        const EditScript script = Take();
        EXPECT_STREQ(edit->GetCaption(), c.expectText) << c.name;
        EXPECT_EQ(edit->GetCaretPosi(), c.expectCaret) << c.name;
        EXPECT_EQ(edit->Selecting(), c.expectSelecting) << c.name;
        if (c.expectSelecting)
        {
            EXPECT_EQ(edit->GetSelStartIndex(), c.expectAnchor) << c.name;
        }
        // A key that both removes and inserts still counts as one change: '!' typed over the last
        // two characters of "hello" gives "hel!" and one mail. Caret moves, ignored codes and a
        // Backspace at 0 give none.
        EXPECT_EQ(std::count(script.begin(), script.end(), "M 0x1002012"), c.changedMails) << c.name;
        // Every character message asks the parent while the edit holds the focus.
        EXPECT_EQ(std::count(script.begin(), script.end(), "R 0x100209F"), static_cast<long>(c.steps.size())) << c.name;
        delete edit;
    }
}

TEST_F(EditTextInputTest, MessageResultsEnterAndRefusals)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24, new UIntVerifier(0, 999, true));
    ASSERT_TRUE(edit->RequestFocus());
    edit->SetCaption("12");
    edit->SetCaretPos(2);
    Take();
    // The message is built here instead of through Press, because Press keeps its message to
    // itself and the Result written into it would be lost. Result is 1 for the accepted digit, 0
    // for the refused letter and -1 for Backspace.
    UMessage key = WidgetMessages::Key('3');
    edit->ProcessCharMsg(&key);
    EXPECT_EQ(key.Result, 1);
    key = WidgetMessages::Key('a');
    edit->ProcessCharMsg(&key);
    EXPECT_EQ(key.Result, 0) << "refused by the verifier";
    EXPECT_STREQ(edit->GetCaption(), "123");
    EXPECT_EQ(edit->GetCaretPosi(), 3);
    key = WidgetMessages::Key(kBack);
    edit->ProcessCharMsg(&key);
    EXPECT_EQ(key.Result, -1);
    // The three requests belong to the three keys. Mail waits until Take delivers it, so the mails
    // follow as a block although they arose between the requests: the change by '3', the refusal
    // of 'a', the change by Backspace.
    EXPECT_EQ(Take(), (EditScript{"R 0x100209F", "R 0x100209F", "R 0x100209F", "M 0x1002012", "M 0x1002069",
                                  "M 0x1002012"}));
    // The parent now answers this request with 1. Enter then leaves two requests and no mail, so
    // the text has not changed.
    m_pParent->m_Answers[0x100201D] = 1;
    Press(edit, kEnter);
    EXPECT_EQ(Take(), (EditScript{"R 0x100201D", "R 0x100209F"}));
    // A read-only edit changes nothing; Backspace still moves the caret.
    edit->SetReadOnly(true);
    Press(edit, '4');
    Press(edit, kDelete);
    EXPECT_STREQ(edit->GetCaption(), "12");
    // The earlier Backspace left "12" with the caret at 2, and the refused keys did not move it,
    // so this one takes it to 1 while both digits stay.
    Press(edit, kBack);
    EXPECT_STREQ(edit->GetCaption(), "12");
    EXPECT_EQ(edit->GetCaretPosi(), 1);
}

TEST_F(EditTextInputTest, CopyWithTheCaretLeftOfTheAnchorAndPastesOfLines)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    ASSERT_TRUE(edit->RequestFocus());
    edit->SetCaption("hello");
    // The anchor comes first and the caret second, so (4, 1) covers characters 1 to 3, "ell", with
    // the caret at the left end.
    edit->SetSelected(4, 1);
    ASSERT_EQ(edit->GetCaretPosi(), 1);
    Press(edit, 'c', kCtrl);
    EXPECT_EQ(EditClipboardText(), "ell");
    EXPECT_EQ(edit->GetSelStartIndex(), 1) << "anchor and caret swap";
    EXPECT_EQ(edit->GetCaretPosi(), 4);
    // Without a selection nothing is copied.
    EditClipboardPut("kept");
    // The clipboard was given a different text first, since a leftover "ell" could not show
    // whether this second copy wrote anything.
    edit->SetSelecting(false);
    Press(edit, 'c', kCtrl);
    EXPECT_EQ(EditClipboardText(), "kept");

    // What stands before the first line break is inserted between X and Y. "ab\ncd" therefore adds
    // "ab", while "\nab" has nothing before the break and behaves like an empty clipboard.
    struct Paste
    {
        const char* clip;
        const char* expect;
    } pastes[] = {{"ab\ncd", "XabY"}, {"\nab", "XY"}, {"ab\r\ncd", "XabY"}, {"", "XY"}, {"q", "XqY"}};
    for (const Paste& p : pastes)
    {
        edit->SetCaption("XY");
        edit->SetCaretPos(1);
        EditClipboardPut(p.clip);
        Take();
        Press(edit, 'v', kCtrl);
        EXPECT_STREQ(edit->GetCaption(), p.expect) << p.clip;
        const EditScript s = Take();
        // "XY" is the starting text, so a paste that leaves it as it was must not report a change.
        EXPECT_EQ(std::count(s.begin(), s.end(), "M 0x1002012"), std::string(p.expect) != "XY" ? 1 : 0) << p.clip;
    }
    // A paste replaces the selection; a read-only edit takes none.
    edit->SetCaption("abcd");
    edit->SetSelected(1, 3);
    EditClipboardPut("Z");
    Press(edit, 'v', kCtrl);
    EXPECT_STREQ(edit->GetCaption(), "aZd");
    // The clipboard still holds "Z", so an accepted paste would show up as a second Z.
    edit->SetReadOnly(true);
    Press(edit, 'v', kCtrl);
    EXPECT_STREQ(edit->GetCaption(), "aZd");
}

TEST_F(EditTextInputTest, FocusByTabSelectsAllAClickPlacesTheCaretAndThePeersHearOfIt)
{
    IdRecorder ime(0x1001003);
    // The 1 given to this recorder is the value that turns up below as lParam in the last message
    // to the input-method peer.
    IdRecorder centre(0x1000001, 1);
    auto* first = Make<UEditText>(0, 10, 10, 200, 24);
    // Make hands out rising focus indexes, so the order of creation is the Tab order: Tab in the
    // first edit leads to this one.
    auto* second = Make<UEditText>(0, 10, 50, 200, 24);
    second->SetCaption("hello");
    ASSERT_TRUE(first->RequestFocus());
    EXPECT_TRUE(first->IsEditing());
    Take();
    // Focusing the first edit may already have sent messages to the peers. Both recorders are
    // emptied so that what follows stems from the Tab key alone.
    ime.m_Received.clear();
    centre.m_Received.clear();
    Press(first, 9);
    ASSERT_TRUE(second->IsFocusActive());
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(second->Selecting());
    EXPECT_EQ(second->GetSelStartIndex(), 0);
    EXPECT_EQ(second->GetCaretPosi(), 5);
    const EditScript script = Take();
    // The first edit's focus loss, then the second's gain; mail arrives
    // after the requests.
    EXPECT_EQ(script, (EditScript{"R 0x100201D", "R 0x1002010", "R 0x1002011", "R 0x100209C", "M 0x1002010",
                                  "M 0x1002011"}));
    // The centre is asked for the word-forming setting, which goes to the
    // input-method manager.
    ASSERT_EQ(centre.Messages(), std::vector<int>{0x1001194});
    // back() on an empty vector is undefined, so the test has to stop here if nothing arrived.
    ASSERT_FALSE(ime.m_Received.empty());
    EXPECT_EQ(ime.m_Received.back().message, 0x10000D5);
    EXPECT_EQ(ime.m_Received.back().lParam, 1);

    // A click keeps the caret where it lands.
    ASSERT_TRUE(first->RequestFocus());
    // One pixel right of boundary 2, so that 2 and not 3 is the nearest boundary. The y of 60 lies
    // inside the second edit, which starts at 50 and is 24 high.
    const int x = second->GetCharPosi(UString("hello"), 2).GetX() + 1;
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(x), 60);
    // The cursor is moved to the point the message names, so that both sources of the position
    // agree.
    m_pScreen->GetCursor()->SetPosi(static_cast<short>(x), 60);
    second->MouseLBDown(&press);
    ASSERT_TRUE(second->IsFocusActive());
    EXPECT_EQ(second->GetCaretPosi(), 2);
    // Unlike the Tab above, which selected 0 to 5, gaining the focus by a click puts anchor and
    // caret on the same character.
    EXPECT_EQ(second->GetSelStartIndex(), 2);
    UMessage release = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, static_cast<short>(x), 60);
    second->MouseLBUp(&release);
    EXPECT_FALSE(second->Selecting()) << "anchor equal to the caret";
}

TEST_F(EditTextInputTest, APasswordEditIsMaskedLoggedHiddenAndCopiesNothing)
{
    std::vector<std::string> metrics;
    UGuiLoggerTestAccess logger(&metrics);
    IdRecorder ime(0x1001003);
    IdRecorder centre(0x1000001);
    auto* other = Make<UEditText>(0, 10, 50, 200, 24);
    auto* pw = Make<UEditText>(0, 10, 10, 200, 24);
    pw->SetFillChar('*');
    pw->SetCaption("secret");
    // Here the mask has one star per character, and "secret" happens to have six, the same as the
    // log text. The one-character caption at the end of the test tells the two masks apart.
    EXPECT_STREQ(pw->GetCaptionImp().CStr(), "******");
    EXPECT_STREQ(pw->GetLogCaption().CStr(), "******");
    EXPECT_FALSE(pw->IsFocusInputable());
    ASSERT_TRUE(pw->RequestFocus());
    // The two messages are read by index below, so the test must stop if fewer arrived.
    ASSERT_GE(ime.m_Received.size(), 2u);
    EXPECT_EQ(ime.m_Received[0].message, 0x1001021);
    EXPECT_EQ(ime.m_Received[0].wParam, 1);
    EXPECT_EQ(ime.m_Received[0].lParam, 3);
    // This message carries the fill character in wParam: '*' when the password edit gains the
    // focus, and 0 further down when the plain edit takes over.
    EXPECT_EQ(ime.m_Received[1].message, 0x100106E);
    EXPECT_EQ(ime.m_Received[1].wParam, '*');
    EXPECT_TRUE(centre.m_Received.empty()) << "no word-forming question for a password";
    // Ctrl+C with everything selected leaves the clipboard alone.
    EditClipboardPut("before");
    // Without a selection Ctrl+C copies nothing in a plain edit either, so everything has to be
    // selected for the unchanged clipboard to mean something.
    pw->SetAllSelected();
    Press(pw, 'c', kCtrl);
    EXPECT_EQ(EditClipboardText(), "before");
    ime.m_Received.clear();
    ASSERT_TRUE(other->RequestFocus());
    // The message is searched for instead of read by index, so its place among the messages of
    // this focus change does not matter.
    EXPECT_NE(std::find_if(ime.m_Received.begin(), ime.m_Received.end(),
                           [](const IdRecorder::Received& r) { return r.message == 0x100106E && r.wParam == 0; }),
              ime.m_Received.end());
    // The centre had received nothing while the password edit held the focus; its first message
    // comes with the move to the plain edit.
    ASSERT_FALSE(centre.m_Received.empty());
    EXPECT_EQ(centre.m_Received[0].message, 0x10000D5);
    EXPECT_EQ(centre.m_Received[0].lParam, 1);
    const bool logged = std::any_of(metrics.begin(), metrics.end(), [](const std::string& m) {
        return m.find("<Text>******") != std::string::npos;
    });
    EXPECT_TRUE(logged);
    // Finding the masked text does not rule out the plain one in another line, so each recorded
    // line is searched as well.
    for (const std::string& m : metrics)
        EXPECT_EQ(m.find("secret"), std::string::npos) << m;
    // A plain edit with a hidden log is logged the same way.
    EXPECT_TRUE(other->IsFocusInputable());
    other->SetNeedHideLog(true);
    // The log text has six stars whatever the length, so a single "x" does not give its length
    // away. Only an empty caption stays recognisable, as an empty log text.
    other->SetCaption("x");
    EXPECT_STREQ(other->GetLogCaption().CStr(), "******");
    other->SetCaption("");
    EXPECT_STREQ(other->GetLogCaption().CStr(), "");
}

TEST_F(EditTextInputTest, TheCaretBlinksOnTicksOfTenMilliseconds)
{
    // The key is set before the edit is made, so that the edit comes up with an interval of 50.
    m_Keys.Set("EditorShineInterval", "50");
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    EXPECT_EQ(edit->GetShineInterval(), 50);
    // 60 is more than the interval, so with the focus this tick would have hidden the caret.
    UMessage tick = WidgetMessages::Tick(60);
    edit->HandleSyncMessage(&tick);
    EXPECT_TRUE(edit->CaretVisible()) << "no blinking without the focus";
    ASSERT_TRUE(edit->RequestFocus());
    // Pairs of elapsed time and expected visibility. Time adds up across ticks and the caret flips
    // when the sum reaches 50: 20 and 20 leave it visible, 10 more hides it, 49 changes nothing, 1
    // more shows it again and 70 hides it.
    const long long script[][2] = {{20, 1}, {20, 1}, {10, 0}, {49, 0}, {1, 1}, {70, 0}};
    for (const auto& step : script)
    {
        tick = WidgetMessages::Tick(step[0]);
        edit->HandleSyncMessage(&tick);
        EXPECT_EQ(edit->CaretVisible(), step[1] != 0) << step[0];
    }
    // Focus gained again starts visible.
    auto* other = Make<UEditText>(0, 10, 50, 200, 24);
    ASSERT_TRUE(other->RequestFocus());
    // The script left this caret hidden, so seeing it now shows that gaining the focus resets it
    // and not that it never changed.
    ASSERT_TRUE(edit->RequestFocus());
    EXPECT_TRUE(edit->CaretVisible());
    // Subclasses may edit without the focus.
    other->SetEditingEnable(true);
    EXPECT_TRUE(other->IsEditing());
    tick = WidgetMessages::Tick(50);
    other->HandleSyncMessage(&tick);
    EXPECT_FALSE(other->CaretVisible());
    other->SetEditingEnable(false);
    // If it still blinked, another full interval would bring the caret back; with editing off it
    // stays as the last flip left it.
    other->HandleSyncMessage(&tick);
    EXPECT_FALSE(other->CaretVisible());
}

TEST_F(EditTextInputTest, DoubleClicksSelectWordsNumbersSeparatorsAndDoubleByteCharacters)
{
    // caret is set before the double click; begin and end are the anchor and caret expected after
    // it, counted in characters. A word takes its trailing blank along, so caret 1 in "hello
    // world" gives 0 to 6. '.' and ':' stay inside a number, '_' and '\\' inside a word, while ','
    // and '-' end one. A double-byte character is selected alone, and a caret behind the last
    // letter takes the word before it.
    struct Case
    {
        const char* text;
        int caret;
        int begin, end;
    } cases[] = {
        {"hello world", 1, 0, 6},     {"hello world", 8, 6, 11},    {"at 12.5:30 now", 4, 3, 11},
        {"a,b", 1, 1, 2},             {"x-ray", 0, 0, 1},           {"x-ray", 3, 2, 5},
        {"end", 3, 0, 3},             {"ab\xD6\xD0\xCE\xC4" "cd", 3, 3, 4},
        {"\xD6\xD0\xCE\xC4", 0, 0, 1}, {"ab\\cd_e", 1, 0, 7},
    };
    for (const Case& c : cases)
    {
        auto* edit = Make<UEditText>(0, 10, 10, 300, 24);
        edit->SetCaption(c.text);
        ASSERT_TRUE(edit->RequestFocus());
        edit->SetCaretPos(static_cast<short>(c.caret));
        // The click point is the same for each case although the expected words differ: the word
        // is looked up from the caret set above, not from the mouse position. In "hello world"
        // caret 8 gives the second word.
        UMessage dbl = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 12, 20);
        edit->MouseLBDoubleClick(&dbl);
        EXPECT_TRUE(edit->Selecting()) << c.text;
        EXPECT_EQ(edit->GetSelStartIndex(), c.begin) << c.text << " @" << c.caret;
        EXPECT_EQ(edit->GetCaretPosi(), c.end) << c.text << " @" << c.caret;
        delete edit;
    }
}

TEST_F(EditTextInputTest, BlankDoubleClicksAndTransferKeys)
{
    auto* edit = Make<UEditText>(0, 10, 10, 200, 24);
    edit->SetCanReceiveBlankDoubleClick(true);
    ASSERT_TRUE(edit->RequestFocus());
    edit->SetCaption("end ");
    edit->SetCaretPos(4);
    // The caret stands behind the blank of "end ", which the key turns into ". ", so four
    // characters become five.
    Press(edit, 154);
    EXPECT_STREQ(edit->GetCaption(), "end. ") << "the space becomes a full stop and a space";
    edit->SetCanReceiveBlankDoubleClick(false);
    Press(edit, 154);
    EXPECT_STREQ(edit->GetCaption(), "end.  ") << "without blank double clicks one space";
    auto* digits = Make<UEditText>(0, 10, 50, 200, 24);
    digits->SetCanReceiveBlankDoubleClick(true);
    digits->SetVerifier(new U0to9Verifier);
    EXPECT_FALSE(digits->GetCanReceiveBlankDoubleClick()) << "a verifier refusing blanks switches them off";
    digits->SetVerifier(nullptr);
    EXPECT_FALSE(digits->GetCanReceiveBlankDoubleClick()) << "and nothing switches them on again";
    UMessage tab = WidgetMessages::Key(9);
    UMessage letter = WidgetMessages::Key('a');
    // The question depends on both key and focus: edit still holds the focus and says yes to Tab
    // only, while digits never asked for the focus and refuses even Tab.
    EXPECT_TRUE(edit->ToTransferFocus(&tab));
    EXPECT_FALSE(edit->ToTransferFocus(&letter));
    EXPECT_FALSE(digits->ToTransferFocus(&tab)) << "not focus-active";
}

TEST_F(EditTextInputTest, DraggingSelectsHoveringTakesOverAndTheLogNamesTheLabel)
{
    std::vector<std::string> metrics;
    UGuiLoggerTestAccess logger(&metrics);
    auto* edit = Make<UEditText>(0, 10, 10, 300, 24);
    edit->SetCaption("drag across");
    const UString text("drag across");
    // Gives an x one pixel right of boundary n, so that n is the nearest boundary for hit testing.
    auto xOf = [&](int n) { return static_cast<short>(edit->GetCharPosi(text, static_cast<short>(n)).GetX() + 1); };
    m_pScreen->GetCursor()->SetPosi(xOf(1), 20);
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, xOf(1), 20);
    edit->MouseLBDown(&press);
    ASSERT_TRUE(edit->IsFocusActive());
    // The anchor stays at 1, where the button went down, while the caret follows the moves to 2, 5
    // and 7.
    for (int n : {2, 5, 7})
    {
        m_pScreen->GetCursor()->SetPosi(xOf(n), 20);
        UMessage move = WidgetMessages::Mouse(MSG_MOUSE_MOVE, xOf(n), 20);
        edit->MouseMove(&move);
        EXPECT_EQ(edit->GetCaretPosi(), n);
        EXPECT_EQ(edit->GetSelStartIndex(), 1);
    }
    UMessage release = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, xOf(7), 20);
    edit->MouseLBUp(&release);
    EXPECT_TRUE(edit->Selecting());
    // CaretPosi includes the edit's own place on its parent and GetCharInputPosi does not, hence
    // the subtraction.
    EXPECT_EQ(edit->GetCharInputPosi().GetX(), edit->CaretPosi().GetX() - edit->GetPosi()->GetX());
    // An edit with text reports the small font with the focus, as here, and without it, as the
    // hovered edit does below. The empty edit at the end reports the big one.
    const UFollowWidgetDisplayData shown = edit->GetFollowWidgetDisplayData();
    EXPECT_STREQ(shown.GetFontName().CStr(), "MXLabelTextSmall");
    EXPECT_EQ(shown.GetWidgetState(), UWidget::STATE_ACTIVE);

    // The hover take-over: with the setting on, entering an unfocused edit
    // selects everything and takes the focus.
    auto* hover = Make<UEditText>(0, 10, 50, 300, 24);
    hover->SetCaption("all of it");
    UMessage enter = WidgetMessages::Mouse(0x1002008, 20, 60);
    hover->OnMouseIn(&enter);
    EXPECT_FALSE(hover->IsFocusActive()) << "off by default";
    EXPECT_STREQ(hover->GetFollowWidgetDisplayData().GetFontName().CStr(), "MXLabelTextSmall");
    hover->SetEditingEanbleOnMouseIn(true);
    hover->OnMouseIn(&enter);
    EXPECT_TRUE(hover->IsFocusActive());
    EXPECT_TRUE(hover->Selecting());
    EXPECT_EQ(hover->GetSelStartIndex(), 0);
    EXPECT_EQ(hover->GetCaretPosi(), 9);

    // Losing the focus logs the buddy label and the text.
    auto* label = Make<UWidget>(0, 400, 10, 60, 20);
    label->SetCaption("Name");
    hover->SetBuddyLabel(label);
    // Emptied just before the focus moves, so that the last line is the one the hovered edit
    // writes on losing it.
    metrics.clear();
    ASSERT_TRUE(edit->RequestFocus());
    ASSERT_FALSE(metrics.empty());
    EXPECT_NE(metrics.back().find("<Label>Name <Text>all of it"), std::string::npos) << metrics.back();
    auto* empty = Make<UEditText>(0, 10, 90, 300, 24);
    ASSERT_TRUE(empty->RequestFocus());
    // The focus was just taken from an edit that holds text, which may have been logged. Those
    // lines must go before the empty edit loses the focus in its turn.
    metrics.clear();
    ASSERT_TRUE(edit->RequestFocus());
    EXPECT_TRUE(metrics.empty()) << "an empty edit without a label logs nothing";
    EXPECT_STREQ(empty->GetFollowWidgetDisplayData().GetFontName().CStr(), "MXLabelTextBig");
}

TEST_F(EditTextInputTest, ADoubleClickWhileEditingBringsTheWordIntoView)
{
    // Eight measured character widths, and no margins below, leave room for eight characters. The
    // word runs from 6 to 23, so its 17 letters cannot all be in view.
    auto* edit = Make<UEditText>(0, 10, 10, static_cast<short>(8 * m_CharWidth), 24);
    edit->SetTextHMargin(0, 0);
    edit->SetCaption("short averyverylongword");
    ASSERT_TRUE(edit->RequestFocus());
    edit->SetCaretPos(0);
    // 7 is one character into the long word, so the double click must find its start at 6 and its
    // end at 23.
    edit->SetCaretPos(7);
    ASSERT_LT(edit->SubStringEndingNum(), 23) << "the long word runs out of view";
    UMessage dbl = WidgetMessages::Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 12, 20);
    edit->MouseLBDoubleClick(&dbl);
    EXPECT_EQ(edit->GetSelStartIndex(), 6);
    EXPECT_EQ(edit->GetCaretPosi(), 23);
    // The ending number is the index behind the last visible character, so 23, the length of the
    // caption, means its last letter is shown.
    EXPECT_GE(edit->SubStringEndingNum(), 23) << "the end of the word is visible";
}

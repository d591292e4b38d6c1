// The virtual console: its controls, a read echoed into the result box and
// the history, the history of 20 lines browsed with the up and down keys,
// output split at line feeds and a full result box, the "Clear" and
// "Exit" buttons, and the moves out of the on-screen keyboard's way.

#include "ConsoleTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UConsoleHistory.h"
#include "UVirtualConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kVirtualConsoleId = 0x7E41;
constexpr short kVirtualConsoleX = 100;
constexpr short kVirtualConsoleY = 200;
constexpr short kVirtualConsoleW = 600;
constexpr short kVirtualConsoleH = 400;

// A null line becomes the text "<null>", since building a std::string from a null pointer is
// undefined; a missing line then shows up as a plain mismatch.
std::vector<std::string> ResultLines(UVirtualConsole& console)
{
    std::vector<std::string> lines;
    UEditBox* box = console.GetResultCtrl();
    for (int i = 0; i < box->GetLineCount(); ++i)
        lines.push_back(box->GetLine(i) != nullptr ? box->GetLine(i) : "<null>");
    return lines;
}

// A null caption and an empty one both read as "", so callers can't tell them apart.
std::string InputText(UVirtualConsole& console)
{
    const char* text = console.GetInputCtrl()->GetCaption();
    return text != nullptr ? text : "";
}
} // namespace

class VirtualConsoleTest : public ConsoleTest
{
protected:
    // The caller owns the console through the pointer, so a test can destroy it part way and check
    // what happens afterwards.
    std::unique_ptr<UVirtualConsole> MakeConsole()
    {
        return std::make_unique<UVirtualConsole>(kVirtualConsoleId, kVirtualConsoleX, kVirtualConsoleY,
                                                 kVirtualConsoleW, kVirtualConsoleH);
    }
    // One read of the typed text, ended with Enter.
    static std::string Enter(UVirtualConsole& console, ModalDriver& driver, const std::string& typed)
    {
        // The steps are queued before ReadLine is called, because the read is what runs them;
        // queued afterwards they would come too late to end it. The text is set straight into the
        // input control, so this path doesn't exercise character keys.
        driver.Then([&console, typed](UBaseDialog*) { console.GetInputCtrl()->SetCaption(typed.c_str()); })
            .Then(PostKey(UGUIConsole::KEY_ENTER));
        const char* line = console.ReadLine("$ ");
        // The result is copied into a std::string, so it doesn't depend on the console's buffer
        // during later reads. A cancelled read comes back as "<null>", distinct from an empty
        // line.
        return line != nullptr ? line : "<null>";
    }
};

TEST_F(VirtualConsoleTest, TheControlsAreLaidOutFromTheSize)
{
    auto console = MakeConsole();
    // A null caption means the caption isn't checked, and focusable set to true means focus isn't
    // checked; only the value false leads to an expectation.
    struct ControlCase
    {
        UGraphObject* control;
        int id;
        short x, y, width, height;
        const char* caption;
        bool focusable;
    };
    // A dynamic_cast of null gives null, so the assertions below catch both a missing child and
    // one of the wrong type.
    UGraphObject* clear = dynamic_cast<UGraphObject*>(console->ChildWithId(UVirtualConsole::ID_CLEAR));
    UGraphObject* exit = dynamic_cast<UGraphObject*>(console->ChildWithId(UVirtualConsole::ID_EXIT));
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(console->GetPromptCtrl(), nullptr);
    ASSERT_NE(console->GetInputCtrl(), nullptr);
    ASSERT_NE(console->GetResultCtrl(), nullptr);
    // The input line's height is taken from the control itself and the result box is derived from
    // it. With a height of 30 the box would start at 30 + 26 = 56 and be 400 - 30 - 28 = 342 high,
    // ending at 398, 2 above the console's lower edge.
    const short inputHeight = console->GetInputCtrl()->GetHeight();
    const ControlCase cases[] = {
        {console->GetPromptCtrl(), 0, 2, 2, kVirtualConsoleW - 104, 20, nullptr, true},
        {clear, -2, kVirtualConsoleW - 104, 2, 50, 20, "Clear", false},
        {exit, -1, kVirtualConsoleW - 54, 2, 50, 20, "Exit", false},
        {console->GetInputCtrl(), 0, 2, 24, kVirtualConsoleW - 4, inputHeight, nullptr, true},
        {console->GetResultCtrl(), 0, 2, static_cast<short>(inputHeight + 26), kVirtualConsoleW - 4,
         static_cast<short>(kVirtualConsoleH - inputHeight - 28), nullptr, false},
    };
    for (const ControlCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.control->GetId(), c.id);
        UPoint at;
        c.control->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), c.x);
        EXPECT_EQ(at.GetY(), c.y);
        EXPECT_EQ(c.control->GetWidth(), c.width);
        EXPECT_EQ(c.control->GetHeight(), c.height);
        if (c.caption != nullptr)
        {
            EXPECT_STREQ(dynamic_cast<UWidget*>(c.control)->GetCaption(), c.caption);
        }
        if (!c.focusable)
        {
            EXPECT_FALSE(c.control->IsFocusEnabled());
        }
    }
    EXPECT_EQ(console->GetResultCtrl()->GetLimitLines(), UVirtualConsole::kResultLines);
    EXPECT_TRUE(console->GetResultCtrl()->GetReadOnly());
    EXPECT_EQ(console->GetHistory()->Size(), 0);
}

TEST_F(VirtualConsoleTest, AReadEchoesTheLineAndKeepsIt)
{
    auto console = MakeConsole();
    EXPECT_EQ(Enter(*console, m_Driver, "ls -l"), "ls -l");
    EXPECT_STREQ(console->GetPromptCtrl()->GetCaption(), "$ ");
    EXPECT_THAT(ResultLines(*console), ::testing::ElementsAre("ls -l"));
    // This must stop the test on failure, because At(0) needs an entry.
    ASSERT_EQ(console->GetHistory()->Size(), 1);
    EXPECT_STREQ(console->GetHistory()->At(0), "ls -l");
    // The answer empties the input line; the line read stays valid.
    const std::string second = Enter(*console, m_Driver, "pwd");
    console->WriteLine("answer");
    EXPECT_EQ(second, "pwd");
    EXPECT_EQ(InputText(*console), "");
    EXPECT_THAT(ResultLines(*console), ::testing::ElementsAre("ls -l", "pwd", "answer"));
}

TEST_F(VirtualConsoleTest, KeysTypedIntoAShownConsoleReachTheInputLine)
{
    auto console = MakeConsole();
    // With the console shown, the text arrives as key input instead of being set as a caption, so
    // this covers the route that Enter() skips.
    console->Show();
    m_Driver.Then(ModalDriver::Type("dir")).Then(PostKey(UGUIConsole::KEY_ENTER));
    EXPECT_STREQ(console->ReadLine("$ "), "dir");
    console->WriteLine("answer");
    // The second round shows that the input line still takes keys after output, and that it starts
    // empty: otherwise the read would give "dircd".
    m_Driver.Then(ModalDriver::Type("cd")).Then(PostKey(UGUIConsole::KEY_ENTER));
    EXPECT_STREQ(console->ReadLine("$ "), "cd");
    EXPECT_THAT(ResultLines(*console), ::testing::ElementsAre("dir", "answer", "cd"));
}

TEST_F(VirtualConsoleTest, TheHistoryKeepsTheLast20AndUpWalksThemToTheOldest)
{
    auto console = MakeConsole();
    // One read more than the history holds: "cmd 1" drops out, so index 0 is "cmd 2" and index 19
    // is "cmd 21".
    for (int i = 1; i <= 21; ++i)
        ASSERT_EQ(Enter(*console, m_Driver, "cmd " + std::to_string(i)), "cmd " + std::to_string(i));
    ASSERT_EQ(console->GetHistory()->Size(), 20);
    EXPECT_STREQ(console->GetHistory()->At(0), "cmd 2");
    EXPECT_STREQ(console->GetHistory()->At(19), "cmd 21");

    std::vector<std::string> shown;
    // Each Up is followed by a step that notes the input line, so every intermediate state is
    // seen. The lambdas capture by reference, which works because the read below runs them while
    // both objects still exist.
    for (int i = 0; i < 21; ++i)
        m_Driver.Then(PostKey(UVirtualConsole::KEY_UP)).Then([&](UBaseDialog*) { shown.push_back(InputText(*console)); });
    // Ending with Exit instead of Enter keeps the browsed line out of the history, so the read
    // itself doesn't shift the positions.
    m_Driver.Then(ModalDriver::Press(UVirtualConsole::ID_EXIT));
    EXPECT_EQ(console->ReadLine("$ "), nullptr);
    std::vector<std::string> expected;
    // Counting from 21 down to 2 gives 20 lines; the extra one below matches the 21st Up.
    for (int i = 21; i >= 2; --i)
        expected.push_back("cmd " + std::to_string(i));
    // A 21st Up leaves the oldest line shown.
    expected.push_back("cmd 2");
    EXPECT_EQ(shown, expected);
    // The browse position is an index into the history, where 0 is the oldest line.
    EXPECT_EQ(console->GetBrowsePosition(), 0);
    // The keys were the console's.
    EXPECT_TRUE(KeysPassedOn().empty());
}

TEST_F(VirtualConsoleTest, UpThenDownShowsTheNewestThenEmptiesTheInput)
{
    auto console = MakeConsole();
    Enter(*console, m_Driver, "first");
    Enter(*console, m_Driver, "second");
    std::vector<std::string> shown;
    const auto note = [&](UBaseDialog*) { shown.push_back(InputText(*console)); };
    // The history is "first" at 0 and "second" at 1. Up shows "second", Down passes the newest and
    // empties the input, and another Down changes nothing. Two Ups then reach "first", and Down
    // returns to "second", which leaves the position at 1. Only four of these states are noted, so
    // "first" isn't among them.
    m_Driver.Then(PostKey(UVirtualConsole::KEY_UP))
        .Then(note)
        .Then(PostKey(UVirtualConsole::KEY_DOWN))
        .Then(note)
        // Down with nothing shown stays empty.
        .Then(PostKey(UVirtualConsole::KEY_DOWN))
        .Then(note)
        .Then(PostKey(UVirtualConsole::KEY_UP))
        .Then(PostKey(UVirtualConsole::KEY_UP))
        .Then(PostKey(UVirtualConsole::KEY_DOWN))
        .Then(note)
        .Then(ModalDriver::Press(UVirtualConsole::ID_EXIT));
    EXPECT_EQ(console->ReadLine("$ "), nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"second", "", "", "second"}));
    EXPECT_EQ(console->GetBrowsePosition(), 1);
}

TEST_F(VirtualConsoleTest, OutputIsSplitAtLineFeeds)
{
    struct OutputCase
    {
        const char* text;
        std::vector<std::string> lines;
    };
    // A line feed at the end opens one more, empty line, so "a\nb\n" gives three. Only the line
    // feed separates: a carriage return stays in the text before it.
    const OutputCase cases[] = {
        {"a\nb\n", {"a", "b", ""}},
        {"single", {"single"}},
        {"x\r\ny", {"x\r", "y"}},
    };
    for (const OutputCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new console for each case keeps the lines of the previous case out of the comparison.
        auto console = MakeConsole();
        // Text is put in first so that the last check proves that output empties the input line,
        // not merely that it began empty.
        console->GetInputCtrl()->SetCaption("left over");
        console->WriteLine(c.text);
        EXPECT_EQ(ResultLines(*console), c.lines);
        EXPECT_EQ(InputText(*console), "");
    }
}

TEST_F(VirtualConsoleTest, AFullResultBoxLetsItsOldestLinesGo)
{
    auto console = MakeConsole();
    for (int i = 0; i < 85; ++i)
        console->WriteLine(("line " + std::to_string(i)).c_str());
    const std::vector<std::string> lines = ResultLines(*console);
    // The size is asserted first because front() and back() are undefined on an empty vector.
    ASSERT_EQ(lines.size(), static_cast<size_t>(UVirtualConsole::kResultLines));
    EXPECT_EQ(lines.front(), "line 5");
    EXPECT_EQ(lines.back(), "line 84");
    // A text of several lines into a full box keeps the newest 80 too.
    console->WriteLine("p\nq\nr");
    const std::vector<std::string> after = ResultLines(*console);
    ASSERT_EQ(after.size(), static_cast<size_t>(UVirtualConsole::kResultLines));
    EXPECT_EQ(after.front(), "line 8");
    EXPECT_THAT(std::vector<std::string>(after.end() - 3, after.end()), ::testing::ElementsAre("p", "q", "r"));
}

TEST_F(VirtualConsoleTest, ClearEmptiesTheResultBoxAndExitCancels)
{
    auto console = MakeConsole();
    console->WriteLine("old\nanswers");
    // Clear doesn't end the read, so the steps after it still run in the same one. A cleared box
    // holds one empty line, not zero lines.
    m_Driver.Then(ModalDriver::Press(UVirtualConsole::ID_CLEAR)).Then([&](UBaseDialog*) {
        EXPECT_THAT(ResultLines(*console), ::testing::ElementsAre(""));
    });
    m_Driver.Then([&](UBaseDialog*) { console->GetInputCtrl()->SetCaption("kept"); })
        .Then(PostKey(UGUIConsole::KEY_ENTER));
    // The echo takes the place of the empty line that Clear left: the box is later found to hold
    // "kept" alone, without an empty line before it.
    EXPECT_STREQ(console->ReadLine("$ "), "kept");
    // The check after Clear sits inside a step, so it would be skipped silently if the step never
    // ran; this makes sure that the whole script did.
    EXPECT_TRUE(m_Driver.ScriptDone());

    m_Driver.Then(ModalDriver::Press(UVirtualConsole::ID_EXIT));
    EXPECT_EQ(console->ReadLine("$ "), nullptr);
    // A cancelled read neither echoes nor keeps the line.
    EXPECT_THAT(ResultLines(*console), ::testing::ElementsAre("kept"));
    EXPECT_EQ(console->GetHistory()->Size(), 1);
}

TEST_F(VirtualConsoleTest, TheConsoleMovesAboveTheKeyboardAndBack)
{
    auto console = MakeConsole();
    // A plain object stands for the keyboard. Nothing here connects it to the console, so the
    // console must receive the message whoever publishes it.
    UObject keyboard(nullptr, 0);
    // Each call also checks that x hasn't changed, so every move is tested as purely vertical.
    const auto y = [&] {
        UPoint at;
        console->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), kVirtualConsoleX);
        return static_cast<int>(at.GetY());
    };
    ASSERT_EQ(y(), kVirtualConsoleY);
    // A height of 0 is no keyboard.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 0);
    EXPECT_EQ(y(), kVirtualConsoleY);
    // Hiding without an earlier move must not place the console anywhere else, as there is no
    // place to go back to.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_HIDDEN, 0, 0);
    EXPECT_EQ(y(), kVirtualConsoleY);

    // The console's lower edge goes to 1080 less the keyboard's height: 1080 - 300 - 400 = 380
    // here, and 480 for the height of 200 below.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 300);
    EXPECT_EQ(y(), 1080 - 300 - kVirtualConsoleH);
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 200);
    EXPECT_EQ(y(), 1080 - 200 - kVirtualConsoleH);
    // A height of 0 is ignored here too: the console stays at 480 and doesn't return.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 0);
    EXPECT_EQ(y(), 1080 - 200 - kVirtualConsoleH);
    // The return goes to 200, the place before the first move. Had the second message stored the
    // place again, the console would end at 380.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_HIDDEN, 0, 0);
    EXPECT_EQ(y(), kVirtualConsoleY);
    // A later keyboard remembers the place the console has then.
    console->SetPosi(kVirtualConsoleX, 50);
    // The console goes from 50 to 580 and must come back to 50, not to the 200 remembered the
    // first time.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 100);
    EXPECT_EQ(y(), 1080 - 100 - kVirtualConsoleH);
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_HIDDEN, 0, 0);
    EXPECT_EQ(y(), 50);
    // Gone, the console hears no more.
    console.reset();
    // There is no expectation here: if the console were still registered, the message would reach
    // a destroyed object.
    keyboard.PublishMessage(UVirtualConsole::MSG_KEYBOARD_SHOWN, 0, 100);
}

TEST_F(VirtualConsoleTest, WithoutControlsTheConsoleReportsAndStillReads)
{
    // The factory is removed before the console is made, because the controls are created, and
    // their absence reported, during construction.
    RudevUrudev::SetDlgCtrlFactory(nullptr);
    ScopedAssertRecorder asserts;
    auto console = MakeConsole();
    // A superset is enough, so further reports about other controls don't fail the test.
    EXPECT_THAT(asserts.Reported(), ::testing::IsSupersetOf({"mPromptCtrl", "mInputCtrl"}));
    console->WriteLine("nowhere\nto go");
    m_Driver.Then(PostKey(UVirtualConsole::KEY_UP)).Then(PostKey(UGUIConsole::KEY_ENTER));
    // Without an input control Enter still completes the read, with an empty line instead of the
    // null of a cancelled one, and that empty line is kept in the history.
    EXPECT_STREQ(console->ReadLine("$ "), "");
    EXPECT_EQ(console->GetHistory()->Size(), 1);
}

TEST(ConsoleHistoryTest, ARingOf20LinesDropsTheOldest)
{
    UConsoleHistory history;
    EXPECT_EQ(history.Size(), 0);
    // 45 additions go round the 20 places more than twice, so wrapping is tested repeatedly. After
    // the last one, i is 44 and size is 20: the oldest entry is "25" (44 + 1 - 20) and the newest
    // "44".
    for (int i = 0; i < 45; ++i)
    {
        history.Add(std::to_string(i).c_str());
        const int size = std::min(i + 1, UConsoleHistory::kCapacity);
        ASSERT_EQ(history.Size(), size);
        EXPECT_EQ(history.At(0), std::to_string(i + 1 - size));
        EXPECT_EQ(history.At(size - 1), std::to_string(i));
    }
    // The recorder starts after the loop, so it holds just the reports of the two calls below, one
    // past the last index and one before the first.
    ScopedAssertRecorder asserts;
    EXPECT_STREQ(history.At(20), "");
    EXPECT_STREQ(history.At(-1), "");
    EXPECT_THAT(asserts.Reported(), ::testing::Each(::testing::StrEq("pos >= 0 && pos < mSize")));
    // Each() also accepts an empty list, so the count is needed to prove that both calls reported.
    EXPECT_EQ(asserts.Reported().size(), 2u);
}

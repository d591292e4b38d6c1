// The shell: the command registry (case-blind names, the first entry of a
// name, reset, copies and moves), the line parser's cases, and the shell
// loop on a virtual console, including a parse that makes nothing and a
// console that never opened.

#include "ConsoleTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UCommandBuilder.h"
#include "UInvalidCommand.h"
#include "UShell.h"
#include "UShellCommand.h"
#include "UShellCommandManager.h"
#include "UVirtualConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Which creator made a command and from what text.
struct ShellCreatorLog
{
    // Each entry is the creator's tag with its argument text in brackets, such as help[me], so one
    // string shows both which creator ran and what it was given.
    std::vector<std::string> calls;
};

// Creators are registered as plain function pointers and cannot carry a reference to the test, so
// they report through this one shared log.
ShellCreatorLog& ShellCalls()
{
    static ShellCreatorLog log;
    return log;
}

// Holds its own copy of the answer. The pointer from Execute points into that copy, so it must be
// read before the command is deleted.
class AnswerCommand : public UShellCommand
{
public:
    explicit AnswerCommand(std::string answer) : m_Answer(std::move(answer)) {}
    const char* Execute() override { return m_Answer.c_str(); }

private:
    std::string m_Answer;
};

// The argument text is joined to a string and so must not be null; a line with no arguments has to
// arrive as "". The caller takes ownership of the command returned.
UShellCommand* MakeHelpCommand(const char* arguments)
{
    ShellCalls().calls.push_back(std::string("help[") + arguments + "]");
    return new AnswerCommand(std::string("help about '") + arguments + "'");
}

// Registered under a name already taken, its own tag and answer make it plain if a lookup ever
// reaches the later entry.
UShellCommand* MakeSecondHelpCommand(const char* arguments)
{
    ShellCalls().calls.push_back(std::string("help2[") + arguments + "]");
    return new AnswerCommand("second help");
}

// Logs before it returns null, which separates a creator that was called and made nothing from a
// name that was not found.
UShellCommand* MakeNoCommand(const char* arguments)
{
    ShellCalls().calls.push_back(std::string("none[") + arguments + "]");
    return nullptr;
}

const char* HelpText()
{
    return "help [topic]";
}

const char* SecondHelpText()
{
    return "the second help";
}

// The process's registry holds the test's commands for the scope.
class ScopedShellCommands
{
public:
    // Moving the entries out leaves the process's registry empty, so a test sees only the commands
    // it registers itself. The log is emptied at the same time.
    ScopedShellCommands() : m_Saved(std::move(*UShellCommandManager::Instance())) { ShellCalls().calls.clear(); }
    // The move assignment replaces whatever the test registered with the saved entries.
    ~ScopedShellCommands()
    {
        *UShellCommandManager::Instance() = std::move(m_Saved);
        ShellCalls().calls.clear();
    }
    // A second holder would write its own saved entries over the registry when it ended, so
    // copying is ruled out.
    ScopedShellCommands(const ScopedShellCommands&) = delete;
    ScopedShellCommands& operator=(const ScopedShellCommands&) = delete;

private:
    UShellCommandManager m_Saved;
};

// Known in advance so that a test can ask the object table whether the console still exists.
constexpr int kShellConsoleId = 0x1007E60;

// A shell on a virtual console; it notes the result box as the console
// closes, and can be told to open no console or to parse into nothing.
class TestShell : public UShell
{
public:
    enum class Mode
    {
        Normal,
        NoConsole,
        ParseNothing,
    };

    explicit TestShell(Mode mode = Mode::Normal) : UShell(nullptr, 0), m_Mode(mode) {}

    // OpenConsole is protected; this opens a console without Run, and hence without the closing
    // step that Run makes.
    void OpenNow() { OpenConsole(); }

    int opened = 0;
    int closed = 0;
    // Filled while the console is closing, since its result box is gone by the time Run returns.
    std::vector<std::string> shownAtClose;
    std::vector<std::string> parsed;

protected:
    void OpenConsole() override
    {
        // Counted before the mode is looked at, so an attempt that opens nothing is counted too.
        ++opened;
        if (m_Mode != Mode::NoConsole)
            SetConsole(new UVirtualConsole(kShellConsoleId, 10, 10, 600, 400));
    }
    void CloseConsole() override
    {
        // Run calls this even when no console was opened, so the count goes up first and the null
        // check below is needed.
        ++closed;
        auto* console = dynamic_cast<UVirtualConsole*>(GetConsole());
        if (console == nullptr)
            return;
        // The lines must be copied out before the delete below, which takes the result box with
        // it.
        for (int i = 0; i < console->GetResultCtrl()->GetLineCount(); ++i)
            shownAtClose.push_back(console->GetResultCtrl()->GetLine(i));
        delete console;
    }
    UShellCommand* ParseCommand(const char* line) override
    {
        // The line is noted in every mode, so a test can tell what was read from what was made of
        // it.
        parsed.push_back(line);
        return m_Mode == Mode::ParseNothing ? nullptr : UCommandBuilder::Parse(line);
    }
    const char* GetPrompt() override { return "shell> "; }

private:
    Mode m_Mode;
};
} // namespace

class ShellTest : public ConsoleTest
{
protected:
    // The user types each line and presses Enter, then leaves with "Exit".
    void ScriptLines(const std::vector<std::string>& lines)
    {
        // Each line becomes two script steps, filling the input box and pressing Enter, so three
        // lines give six steps and the exit a seventh. The steps run later, inside the shell's
        // modal loop, which is why each one captures its line by value.
        for (const std::string& line : lines)
            m_Driver
                .Then([line](UBaseDialog* dialog) {
                    // The driver passes the dialog that is running; the cast makes sure it is the
                    // shell's console before its input box is touched.
                    auto* console = dynamic_cast<UVirtualConsole*>(dialog);
                    ASSERT_NE(console, nullptr);
                    console->GetInputCtrl()->SetCaption(line.c_str());
                })
                .Then(PostKey(UGUIConsole::KEY_ENTER));
        // Without this last step the shell would go on asking for another line and Run would not
        // return.
        m_Driver.Then(ModalDriver::Press(UVirtualConsole::ID_EXIT));
    }

    ScopedShellCommands m_Commands;
};

TEST_F(ShellTest, TheRegistryFindsTheFirstEntryOfANameWithoutRegardToCase)
{
    UShellCommandManager manager;
    manager.Register("help", &MakeHelpCommand, &HelpText);
    manager.Register("Quit", &MakeNoCommand, nullptr);
    manager.Register("HELP", &MakeSecondHelpCommand, &SecondHelpText);
    // The duplicate is counted and listed, although a lookup never gets to it.
    EXPECT_EQ(manager.Count(), 3);
    EXPECT_THAT(manager.AllCommandName(), ::testing::ElementsAre(::testing::StrEq("help"), ::testing::StrEq("Quit"),
                                                                 ::testing::StrEq("HELP")));
    struct LookupCase
    {
        const char* name;
        UShellCommandManager::CreatorFunc creator;
        UShellCommandManager::HelpFunc helper;
    };
    // QUIT has a creator but no help function, so a null helper alone does not mean an unknown
    // name; the creator tells the two apart.
    const LookupCase cases[] = {
        {"help", &MakeHelpCommand, &HelpText},
        {"HeLp", &MakeHelpCommand, &HelpText},
        {"QUIT", &MakeNoCommand, nullptr},
        // Only the first letter differs; then one letter short and one over.
        {"kelp", nullptr, nullptr},
        {"hel", nullptr, nullptr},
        {"helpx", nullptr, nullptr},
        {"", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const LookupCase& c : cases)
    {
        SCOPED_TRACE(c.name != nullptr ? c.name : "<null>");
        EXPECT_EQ(manager.Creator(c.name), c.creator);
        EXPECT_EQ(manager.Helper(c.name), c.helper);
    }

    ScopedAssertRecorder asserts;
    // A null name is reported once and adds nothing, so the count stays at 3.
    manager.Register(nullptr, &MakeHelpCommand, &HelpText);
    EXPECT_EQ(manager.Count(), 3);
    EXPECT_EQ(asserts.Reported().size(), 1u);

    manager.Reset();
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_TRUE(manager.AllCommandName().empty());
    EXPECT_EQ(manager.Creator("help"), nullptr);
}

TEST_F(ShellTest, CopiesKeepTheEntriesAndMovesHandThemOver)
{
    UShellCommandManager source;
    source.Register("help", &MakeHelpCommand, &HelpText);
    UShellCommandManager copy(source);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(source.Count(), 1);
    // Adding to the copy must leave the source at one entry, which shows that the two do not share
    // their list.
    copy.Register("quit", &MakeNoCommand, nullptr);
    EXPECT_EQ(source.Count(), 1);

    UShellCommandManager moved(std::move(copy));
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(copy.Count(), 0); // NOLINT(bugprone-use-after-move): a move leaves the source empty
    UShellCommandManager assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Count(), 2);
    EXPECT_EQ(moved.Count(), 0); // NOLINT(bugprone-use-after-move)
    // The entry has passed through a copy and two moves by now, and is still found without regard
    // to case.
    EXPECT_EQ(assigned.Creator("QUIT"), &MakeNoCommand);
    // Assignment replaces the two entries held before and does not add to them, hence 1 and not 3.
    assigned = source;
    EXPECT_EQ(assigned.Count(), 1);
}

TEST_F(ShellTest, LinesBecomeTheCommandsTheyName)
{
    // The parser looks names up in the process's registry, so a local manager would not do here.
    // The fixture has emptied it beforehand.
    UShellCommandManager* manager = UShellCommandManager::Instance();
    manager->Register("HELP", &MakeHelpCommand, &HelpText);
    manager->Register("help", &MakeSecondHelpCommand, &SecondHelpText);
    manager->Register("none", &MakeNoCommand, nullptr);
    struct LineCase
    {
        const char* line;
        std::vector<std::string> calls;
        std::string answer;
    };
    // In the fourth line the leading tab is skipped, the word ends at the carriage return, and
    // both line-end characters count as white space before "next". White space inside or after the
    // arguments is kept, as the third line shows.
    const LineCase cases[] = {
        // The first registration of a name wins; the argument text is what
        // follows the white space after the word.
        {"  help   me", {"help[me]"}, "help about 'me'"},
        {"help", {"help[]"}, "help about ''"},
        {"Help a  b\t", {"help[a  b\t]"}, "help about 'a  b\t'"},
        {"\thelp\r\nnext", {"help[next]"}, "help about 'next'"},
        {"   ", {}, UInvalidCommand::kAnswer},
        {"", {}, UInvalidCommand::kAnswer},
        {nullptr, {}, UInvalidCommand::kAnswer},
        // Only the first letter differs.
        {"kelp me", {}, UInvalidCommand::kAnswer},
        {"helpme", {}, UInvalidCommand::kAnswer},
        // A creator that makes nothing gives the invalid command too.
        {"none at all", {"none[at all]"}, UInvalidCommand::kAnswer},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.line != nullptr ? c.line : "<null>");
        // Cleared for each case, so that an empty list of calls means no creator ran for this
        // line.
        ShellCalls().calls.clear();
        // The caller owns the parsed command. There is one even for null, blank or unknown lines,
        // so its answer can be asked for without a special case.
        std::unique_ptr<UShellCommand> command(UCommandBuilder::Parse(c.line));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(ShellCalls().calls, c.calls);
        EXPECT_EQ(command->Execute(), c.answer);
    }
}

TEST_F(ShellTest, TheShellRunsEachLineAndWritesItsAnswer)
{
    UShellCommandManager::Instance()->Register("help", &MakeHelpCommand, &HelpText);
    TestShell shell;
    // The script must be complete before Run, which does not return until the console has been
    // left.
    ScriptLines({"help me", "bogus", "   "});
    ScopedAssertRecorder asserts;
    shell.Run();
    EXPECT_EQ(shell.opened, 1);
    EXPECT_EQ(shell.closed, 1);
    EXPECT_EQ(shell.GetConsole(), nullptr);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(shell.parsed, (std::vector<std::string>{"help me", "bogus", "   "}));
    // The result box holds each line as typed, followed by its answer: three lines give six
    // entries. The blank line is echoed and answered like the others.
    EXPECT_EQ(shell.shownAtClose, (std::vector<std::string>{"help me", "help about 'me'", "bogus",
                                                            UInvalidCommand::kAnswer, "   ",
                                                            UInvalidCommand::kAnswer}));
    // The screens of the test report their own checks as the loop paints.
    EXPECT_THAT(asserts.Reported(), ::testing::Not(::testing::Contains("command")));
}

TEST_F(ShellTest, AParseThatMakesNothingIsAnsweredAsInvalid)
{
    TestShell shell(TestShell::Mode::ParseNothing);
    ScriptLines({"anything", "more"});
    ScopedAssertRecorder asserts;
    shell.Run();
    EXPECT_EQ(shell.parsed.size(), 2u);
    EXPECT_EQ(shell.shownAtClose, (std::vector<std::string>{"anything", UInvalidCommand::kAnswer, "more",
                                                            UInvalidCommand::kAnswer}));
    // One report for each line that parsed into nothing, and the loop goes on after the first:
    // "more" is still read and answered.
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "command"), 2);
}

TEST_F(ShellTest, AConsoleThatNeverOpenedEndsTheRunAtOnce)
{
    TestShell shell(TestShell::Mode::NoConsole);
    ScopedAssertRecorder asserts;
    shell.Run();
    // No lines are scripted, as no modal loop is expected to start. The missing console is
    // reported exactly once, and opening and closing are still called once each.
    EXPECT_THAT(asserts.Reported(), ::testing::ElementsAre("mConsole"));
    EXPECT_EQ(shell.opened, 1);
    EXPECT_EQ(shell.closed, 1);
    EXPECT_TRUE(shell.parsed.empty());
}

TEST_F(ShellTest, AShellDeletesAConsoleStillOpen)
{
    {
        TestShell shell;
        // Opened directly, so the test's CloseConsole, which would delete the console, is not
        // called. By the time the base destructor runs, that override is no longer in effect, so
        // the base class has to delete the console itself.
        shell.OpenNow();
        ASSERT_NE(shell.GetConsole(), nullptr);
        EXPECT_EQ(UObject::GetDestObj(kShellConsoleId), shell.GetConsole());
    }
    // The shell has gone out of scope; an id that still led to an object would mean the console
    // outlived it.
    EXPECT_EQ(UObject::GetDestObj(kShellConsoleId), nullptr);
}

// The line console: the keys that end a line (Enter with any modifier, key
// 122 with modifier 4), keys passed on, a cancelled read that asks for no
// input, and the prompt and output handed to the derived console.

#include "ConsoleTestSupport.h"

#include "UGUIConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A console that notes what the line console asks of it and answers reads
// with a fixed text.
class RecordingConsole : public UGUIConsole
{
public:
    RecordingConsole() : UGUIConsole(0x7E40, 10, 10, 400, 300) {}

    std::vector<std::string> prompts;
    std::vector<std::string> updates;
    int inputsAsked = 0;
    std::string answer = "typed line";

protected:
    const char* DoGetInput() override
    {
        ++inputsAsked;
        return answer.c_str();
    }
    void DoPrompt(const char* prompt) override { prompts.push_back(prompt); }
    void DoUpdate(const char* text) override { updates.push_back(text); }
};
} // namespace

class GUIConsoleTest : public ConsoleTest
{
};

TEST_F(GUIConsoleTest, EnterWithAnyModifierEndsTheLineWithOK)
{
    for (long long modifier : {0LL, 1LL, 2LL, 4LL, 8LL, 0x7FFFFFFFLL})
    {
        SCOPED_TRACE(modifier);
        RecordingConsole console;
        m_Driver.Then(PostKey(UGUIConsole::KEY_ENTER, modifier));
        const char* line = console.ReadLine("> ");
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line, "typed line");
        EXPECT_EQ(console.inputsAsked, 1);
        EXPECT_EQ(console.prompts, std::vector<std::string>{"> "});
        EXPECT_EQ(console.GetResult(), UBaseDialog::RTN_ID_OK);
        EXPECT_TRUE(m_Driver.ScriptDone());
    }
    EXPECT_TRUE(KeysPassedOn().empty());
}

TEST_F(GUIConsoleTest, OnlyKey122WithModifier4Cancels)
{
    // Key 122 with another modifier reaches the dialog's target; the line
    // then ends with Enter.
    for (long long modifier : {0LL, 1LL, 2LL, 5LL, 0x104LL})
    {
        SCOPED_TRACE(modifier);
        m_KeyTarget.m_Received.clear();
        RecordingConsole console;
        m_Driver.Then(PostKey(UGUIConsole::KEY_CANCEL, modifier)).Then(PostKey(UGUIConsole::KEY_ENTER));
        EXPECT_NE(console.ReadLine("> "), nullptr);
        EXPECT_EQ(KeysPassedOn(), std::vector<long long>{(modifier << 32) | UGUIConsole::KEY_CANCEL});
    }
    m_KeyTarget.m_Received.clear();
    RecordingConsole console;
    m_Driver.Then(PostKey(UGUIConsole::KEY_CANCEL, UGUIConsole::MODIFIER_CANCEL));
    EXPECT_EQ(console.ReadLine("again> "), nullptr);
    EXPECT_EQ(console.GetResult(), UBaseDialog::RTN_ID_CANCEL);
    // A cancelled read asks for no input.
    EXPECT_EQ(console.inputsAsked, 0);
    EXPECT_EQ(console.prompts, std::vector<std::string>{"again> "});
    EXPECT_TRUE(KeysPassedOn().empty());
}

TEST_F(GUIConsoleTest, OtherKeysGoToTheDialog)
{
    RecordingConsole console;
    UMessage key{};
    key.Message = UGUIConsole::MSG_KEY;
    key.LParam = 'a';
    EXPECT_FALSE(console.FilterMessage(&key));
    key.LParam = UGUIConsole::KEY_ENTER | (3LL << 32);
    EXPECT_TRUE(console.FilterMessage(&key));
    // Another message with the Enter code is no key.
    UMessage other{};
    other.Message = UGUIConsole::MSG_KEY + 1;
    other.LParam = UGUIConsole::KEY_ENTER;
    EXPECT_FALSE(console.FilterMessage(&other));
    EXPECT_FALSE(console.FilterMessage(nullptr));
}

TEST_F(GUIConsoleTest, AReadThatCannotRunGivesNoLine)
{
    RecordingConsole console;
    m_Driver.Then(PostKey(UGUIConsole::KEY_ENTER));
    ASSERT_NE(console.ReadLine("> "), nullptr);
    // With no message manager to run it the loop returns at once: the OK of
    // the line before does not stand for this one.
    m_Driver.ResetId(0x7E5F);
    const int asked = console.inputsAsked;
    const char* line = console.ReadLine("> ");
    m_Driver.ResetId(ModalDriver::kId);
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(console.inputsAsked, asked);
}

TEST_F(GUIConsoleTest, WriteLineHandsTheTextOn)
{
    RecordingConsole console;
    console.WriteLine("first");
    console.WriteLine("");
    EXPECT_EQ(console.updates, (std::vector<std::string>{"first", ""}));
}

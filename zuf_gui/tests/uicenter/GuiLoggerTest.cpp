// The GUI logger's key and UI event records.

#include "CaptureLogOutput.h"
#include "ScopedAssertRecorder.h"
#include "UFuncLogIdLibrary.h"
#include "UGuiLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The log-name registry is process-wide and only accumulates: each test
// puts back the names it found.
class GuiLoggerTest : public ::testing::Test
{
protected:
    // Some names belong to keys that must write nothing, such as 0x8003 and 150000. Their silence
    // therefore comes from the key and not from a missing name.
    void SetUp() override
    {
        const UStaticFuncId2NameItem names[] = {
            {1000042, UString("Freeze")}, {0x801E, UString("Pointer")}, {99999, UString("Outside")},
            {200000, UString("Big")},     {0x8003, UString("Typed")},   {150000, UString("Recorder")}};
        UFuncLogIdLibrary::GetInstance()->Initiate(static_cast<int>(std::size(names)), names);
    }
    // Assigns the saved copy over the shared instance, which also removes the names SetUp added.
    void TearDown() override { *UFuncLogIdLibrary::GetInstance() = m_Saved; }

    // Returns everything written since the test began, not just the latest record. Callers
    // therefore compare sizes before and after a call.
    std::vector<std::string> Written()
    {
        std::vector<std::string> out;
        for (const CapturedLine& line : m_Log.LinesOf("zuvavir.operation"))
        {
            EXPECT_EQ(line.level, "Info");
            out.push_back(line.text);
        }
        return out;
    }

    ScopedCaptureLog m_Log;

private:
    // Initialised while the fixture is constructed, which is before SetUp runs, so the copy holds
    // the registry without the names of this test.
    UFuncLogIdLibrary m_Saved = *UFuncLogIdLibrary::GetInstance();
};

struct KeyCase
{
    int key;
    const char* written; // null: nothing
};
} // namespace

TEST_F(GuiLoggerTest, KeysAreWrittenWithTheirNumberAndLogName)
{
    // The number is the key minus 1000000, padded to four digits: 1000042 gives 0042, 1012345
    // gives 12345, and 0x801E, which is 32798, gives -967202. Nothing is written for -10, for the
    // keys tried from 0x8003 to 0x801D, or for those from 100000 to 199999. The neighbours 0x8002,
    // 0x801E, 99999 and 200000 are written and pin the edges.
    const KeyCase cases[] = {
        {1000042, "[0042:Freeze]"}, {1000000, "[0000:]"},        {1012345, "[12345:]"},
        {0x801E, "[-967202:Pointer]"}, {99999, "[-900001:Outside]"}, {200000, "[-800000:Big]"},
        {0x8002, "[-967230:]"},     {0x8003, nullptr},           {0x8010, nullptr},
        {0x801D, nullptr},          {100000, nullptr},           {150000, nullptr},
        {199999, nullptr},          {-10, nullptr},              {-11, "[-1000011:]"},
    };
    for (const KeyCase& c : cases)
    {
        const size_t before = Written().size();
        UGuiLogger::LogKey(c.key);
        const std::vector<std::string> lines = Written();
        if (c.written == nullptr)
        {
            EXPECT_EQ(lines.size(), before) << c.key;
            continue;
        }
        // An ASSERT, because back() on an empty vector would be undefined behaviour.
        ASSERT_EQ(lines.size(), before + 1) << c.key;
        EXPECT_EQ(lines.back(), c.written) << c.key;
    }
}

TEST_F(GuiLoggerTest, UiEventsCarryTheParametersOfTheirMessage)
{
    struct Case
    {
        int funcId;
        short wParam;
        long long lParam;
        const char* written;
    };
    // The suffix is left out when both parameters are 0. That decision looks at the whole 64-bit
    // lParam: 0x100000000 still writes 0:0, although its lower 32 bits are 0.
    const Case cases[] = {
        {1000042, 0, 0, "[0042:Freeze]"},
        {1000042, 3, 7, "[0042:Freeze]3:7"},
        {1000042, 0, 9, "[0042:Freeze]0:9"},
        {1000042, -2, 0, "[0042:Freeze]-2:0"},
        // lParam is written as the 32-bit number it carries.
        {1000042, 1, 0x100000005LL, "[0042:Freeze]1:5"},
        {1000042, 0, 0x100000000LL, "[0042:Freeze]0:0"},
        {1000042, 0, -1, "[0042:Freeze]0:-1"},
        {0x801E, 4, 0, "[-967202:Pointer]4:0"},
        {0x8004, 4, 4, nullptr},
        {150000, 4, 4, nullptr},
        {-10, 4, 4, nullptr},
    };
    for (const Case& c : cases)
    {
        const size_t before = Written().size();
        UMessage msg = MakeMessage(nullptr, 0x1000123, 0x2000, c.wParam, c.lParam);
        // The key comes from the UI record and the parameters from the message. The record's own 2
        // and 77 appear in none of the expected lines.
        UGuiLogger::LogStandardUiWithMsg(UStandardUi{c.funcId, 2, 77}, &msg);
        const std::vector<std::string> lines = Written();
        if (c.written == nullptr)
        {
            EXPECT_EQ(lines.size(), before) << c.funcId;
            continue;
        }
        ASSERT_EQ(lines.size(), before + 1) << c.funcId;
        EXPECT_EQ(lines.back(), c.written) << c.funcId << " " << c.wParam << " " << c.lParam;
    }
}

TEST_F(GuiLoggerTest, AMissingMessageIsReportedAndTheKeyStillWritten)
{
    ScopedAssertRecorder asserts;
    UGuiLogger::LogStandardUiWithMsg(UStandardUi{1000042, 2, 0}, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"msg"});
    // Without a message the record looks like one whose parameters are both 0: no suffix.
    EXPECT_EQ(Written(), std::vector<std::string>{"[0042:Freeze]"});
}

// The UI event log: one readable line per event, mouse moves summed.

#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UFuncLibrary.h"
#include "UOperationLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kDepth = 0x9001;
constexpr int kLongName = 0x9002;
constexpr int kUnnamed = 0x9003;
// Not among the functions SetUp adds, yet its lines carry the name "Mouse Move".
constexpr int kMove = 0x800C;

// Keeps every finished line.
class CollectingLog : public UOperationLog
{
public:
    std::vector<std::string> lines;

protected:
    void WriteLine(const char* line) override
    {
        // Strictly less, which leaves room for the terminating zero within kLineSize.
        EXPECT_LT(std::strlen(line), static_cast<size_t>(kLineSize));
        lines.emplace_back(line);
    }
};

UStandardUi Ui(int funcId, int action, long long amount)
{
    return UStandardUi{funcId, action, amount};
}

// Packs a move the way the log reads it: dx in the low 16 bits, dy in the 16 above. Move(-1, -9)
// becomes 0xFFF7FFFF.
UStandardUi Move(int dx, int dy)
{
    // Each part is narrowed to 16 unsigned bits first. Otherwise the sign bits of a negative dx
    // would spill over dy.
    const auto packed = (static_cast<uint64_t>(static_cast<uint16_t>(dy)) << 16) | static_cast<uint16_t>(dx);
    return Ui(kMove, 0, static_cast<long long>(packed));
}

void AddFunction(int id, const std::string& caption)
{
    UFuncItem item;
    item.SetFuncItem(id, 8, 0, 0x1000123, 0x2000, 0, 0, 0, UString(caption.c_str()), 0, UString(""), false,
                     UString("id"));
    UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
}

// Longer than a whole log line can be, so the name alone forces the cut.
const std::string kLong(120, 'N');

// The function library is process-wide: each test starts with the library
// of a new process, holding the functions below, and leaves it empty.
class OperationLogTest : public ::testing::Test
{
protected:
    // The reset comes first so that functions left by an earlier test cannot supply a name here.
    void SetUp() override
    {
        UFuncLibrary::GetInstance()->ResetForTesting();
        AddFunction(kDepth, "Depth");
        AddFunction(kLongName, kLong);
        AddFunction(kUnnamed, "");
    }
    void TearDown() override { UFuncLibrary::GetInstance()->ResetForTesting(); }

    ScopedNlsTable m_Nls;
};

struct Case
{
    const char* what;
    std::vector<UStandardUi> events;
    std::vector<std::string> lines;
};
} // namespace

TEST_F(OperationLogTest, EventsBecomeLines)
{
    // The cut falls inside the name: five characters of "9002[" and 94 of the 120 N remain. The
    // closing bracket, the action and the line end are lost.
    const std::string cut = ("9002[" + kLong + "]\tClick\r\n").substr(0, 99);
    // The id is written in hexadecimal. For typed characters the low byte of the amount is the key
    // and the next byte its modifiers: (6 << 8) | 9 reads as Tab with Ctrl and Alt. For other
    // functions, Inc/Dec and Set Value show a signed amount and a click shows none. Moves are held
    // back and summed until another event arrives, and their line goes before it: five times (1,
    // 2) gives +5 and +10. A sum of zero in both directions writes nothing.
    const Case cases[] = {
        {"typed Enter", {Ui(0x8003, 2, 13)}, {"8003[Input Character]\tClick\t[Enter]\r\n"}},
        {"knob -3 on Depth", {Ui(kDepth, 4, -3)}, {"9001[Depth]\tInc/Dec\t-3\r\n"}},
        {"set value", {Ui(kDepth, 5, 12)}, {"9001[Depth]\tSet Value\t+12\r\n"}},
        {"five moves then a click",
         {Move(1, 2), Move(1, 2), Move(1, 2), Move(1, 2), Move(1, 2), Ui(kDepth, 2, 0)},
         {"800c[Mouse Move]\t\t+5\t+10\r\n", "9001[Depth]\tClick\r\n"}},
        {"moves of both signs", {Move(-3, 5), Move(-1, -9), Ui(kDepth, 2, 0)},
         {"800c[Mouse Move]\t\t-4\t-4\r\n", "9001[Depth]\tClick\r\n"}},
        {"function -10", {Ui(-10, 2, 0)}, {"fffffff6[dialog funcitem]\tClick\r\n"}},
        {"function without a name", {Ui(kUnnamed, 3, 0)}, {"9003[No Name]\tDouble Click\r\n"}},
        {"unknown character", {Ui(0x8003, 2, 'q')}, {"8003[Input Character]\tClick\t[q]\r\n"}},
        {"second typed-character function with a modifier", {Ui(0x800D, 0, (1 << 8) | 'a')},
         {"800d[Input Character]\tDown\t[a + Shift]\r\n"}},
        {"typed Tab with Ctrl + Alt", {Ui(0x8003, 1, (6 << 8) | 9)},
         {"8003[Input Character]\tUp\t[Tab + Ctrl + Alt]\r\n"}},
        {"typed character with an unknown second byte", {Ui(0x8003, 2, (0x41 << 8) | 'z')},
         {"8003[Input Character]\tClick\t[z]\r\n"}},
        {"Ctrl with the left button", {Ui(0x8004, 0, 4)}, {"8004[Mouse Left Button]\tDown\tCtrl\r\n"}},
        {"right button without a modifier", {Ui(0x8009, 1, 0x40)}, {"8009[Mouse Right Button]\tUp\r\n"}},
        {"speech command", {Ui(kDepth, 7, 1)}, {"9001[Depth]\t\r\n"}},
        {"item name of 120 characters", {Ui(kLongName, 2, 0)}, {cut}},
        {"a typed-character function shows its key whatever the action", {Ui(0x8003, 4, 13)},
         {"8003[Input Character]\tInc/Dec\t[Enter]\r\n"}},
        {"click carries no value", {Ui(kDepth, 2, 55)}, {"9001[Depth]\tClick\r\n"}},
        {"moves alone", {Move(1, 2), Move(3, 4)}, {}},
        {"moves summing to nothing", {Move(1, 2), Move(-1, -2), Ui(kDepth, 2, 0)}, {"9001[Depth]\tClick\r\n"}},
        {"a move line after each run", {Move(0, 7), Ui(kDepth, 2, 0), Move(2, 0), Ui(kDepth, 2, 0)},
         {"800c[Mouse Move]\t\t+0\t+7\r\n", "9001[Depth]\tClick\r\n", "800c[Mouse Move]\t\t+2\t+0\r\n",
          "9001[Depth]\tClick\r\n"}},
    };
    for (const Case& c : cases)
    {
        // A new log for each case, because moves still waiting at the end of one, as in "moves
        // alone", would otherwise be written in the next.
        CollectingLog log;
        for (const UStandardUi& ui : c.events)
            log.Log(ui);
        EXPECT_EQ(log.lines, c.lines) << c.what;
    }
}

TEST_F(OperationLogTest, TheCutLineKeepsNinetyNineCharacters)
{
    CollectingLog log;
    log.Log(Ui(kLongName, 2, 0));
    // ASSERT protects the indexing that follows from a log that wrote nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].size(), 99u);
    // A later short line is not left with the tail of the long one.
    log.Log(Ui(kDepth, 2, 0));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "9001[Depth]\tClick\r\n");
}

TEST_F(OperationLogTest, KeyNamesAreTranslated)
{
    // Pairs of source text and translation, each ended by a zero. sizeof counts the literal's
    // final zero, so the last entry is terminated as well.
    static const char kTable[] = "Ctrl\0Strg\0Enter\0Eingabe\0Shift\0Umschalt";
    NLSSetup(kTable, sizeof kTable);
    CollectingLog log;
    log.Log(Ui(0x8004, 0, 4));
    // The amount is 269: 13 for Enter in the low byte and 1 for Shift in the next. Key and
    // modifier are translated separately. "Click" and "Input Character" have no entry in the table
    // and stay as they are.
    log.Log(Ui(0x8003, 2, (1 << 8) | 13));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"8004[Mouse Left Button]\tDown\tStrg\r\n",
                                                   "8003[Input Character]\tClick\t[Eingabe + Umschalt]\r\n"}));
}

TEST_F(OperationLogTest, LongRunsOfMovesWrapInsteadOfOverflowing)
{
    CollectingLog log;
    // 70000 moves of 32767 exceed 32 bits; the sum wraps as unsigned adds do.
    const int n = 70000;
    for (int i = 0; i < n; ++i)
        log.Log(Move(32767, 0));
    log.Log(Ui(kDepth, 2, 0));
    // The product is 2293690000, which is beyond the signed maximum of 2147483647 and wraps to
    // -2001277296. It is computed unsigned because signed overflow would be undefined behaviour.
    const auto expected = static_cast<int32_t>(static_cast<uint32_t>(32767) * static_cast<uint32_t>(n));
    ASSERT_EQ(log.lines.size(), 2u);
    // to_string brings its own minus sign, so just the plus has to be added by hand.
    EXPECT_EQ(log.lines[0], "800c[Mouse Move]\t\t" + std::string(expected >= 0 ? "+" : "") + std::to_string(expected) +
                                "\t+0\r\n");
}

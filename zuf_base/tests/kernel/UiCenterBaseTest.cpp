#include "CaptureLogOutput.h"
#include "UFuncLibrary.h"
#include "UUiCenterBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Opens the protected builder to the tests.
class TestCenter : public UUiCenterBase
{
public:
    bool PeekUi1(UMessage*) override { return false; }
    bool PeekUi2(UMessage*) override { return false; }
    using UUiCenterBase::SynthesizeMessage;
};

constexpr int kDest = 0x1000123;
constexpr int kMsgIn = 0x2000;
constexpr int kItemW = 7;
constexpr long long kItemL = 100;

UFuncItem MakeItem(int type, bool on = true)
{
    UFuncItem item;
    item.SetFuncId(0x9001);
    item.SetType(type);
    item.SetDestId(kDest);
    item.SetMsgIn(kMsgIn);
    item.SetMsgWp(kItemW);
    item.SetMsgLp(kItemL);
    item.SetState(on ? 0 : FUNC_STATE_OFF);
    return item;
}

// A record with every field set to a marker, so that fields the builder
// leaves alone can be told apart.
UMessage Marked()
{
    UMessage m{};
    m.Message = 0x5555;
    m.WParam = 0x55;
    m.LParam = 0x5555;
    m.Count = 3;
    m.Result = 9;
    return m;
}

struct Case
{
    int type;
    bool on;
    int action;
    long long value;
    int message;
    int wParam;
    long long lParam;
    const char* assertion; // the reported condition, or null
};

std::string Describe(const Case& c)
{
    return "type " + std::to_string(c.type) + (c.on ? " on" : " off") + ", action " + std::to_string(c.action) +
           ", value " + std::to_string(c.value);
}
} // namespace

TEST(UiCenterBaseTest, TheItemTypeDecidesTheMessage)
{
    const Case cases[] = {
        // type 0: a switch
        {0, true, UA_CLICK, 0, kMsgIn, kItemW, kItemL - 1, nullptr},
        {0, false, UA_CLICK, 0, kMsgIn, kItemW, kItemL, nullptr},
        {0, true, UA_SR_CMD, 3, kMsgIn, kItemW, kItemL, nullptr},
        {0, true, UA_SR_CMD, -3, kMsgIn, kItemW, kItemL, nullptr},
        {0, false, UA_SR_CMD, 4, kMsgIn, kItemW, kItemL - 1, nullptr},
        {0, true, UA_SET_VALUE, 4, kMsgIn, kItemW, 0x5555, "(UA_CLICK == user_action) || (UA_SR_CMD == user_action)"},
        // type 1
        {1, true, UA_CLICK, 42, kMsgIn, kItemW, 42, nullptr},
        {1, true, UA_INC_DEC, 42, kMsgIn, kItemW, 42, "UA_CLICK == user_action"},
        // type 2: any action, the value as wParam
        {2, true, UA_INC_DEC, 0x12345, kMsgIn, 0x2345, 0, nullptr},
        {2, true, 99, -1, kMsgIn, -1, 0, nullptr},
        // type 3
        {3, true, UA_INC_DEC, -2, kMsgIn, 0, -2, nullptr},
        {3, true, UA_SET_VALUE, 8, kMsgIn, 2, 8, nullptr},
        {3, true, UA_CLICK, 8, kMsgIn, 2, 8, "UA_INC_DEC == user_action || UA_SET_VALUE==user_action"},
        // type 4: the action is added to the message id
        {4, true, UA_SET_VALUE, 77, 0x2005, kItemW, 0, nullptr},
        {4, true, UA_CLICK, 77, 0x2002, kItemW, 0, nullptr},
        // type 5
        {5, true, UA_SET_VALUE, 11, kMsgIn, kItemW, 11, nullptr},
        {5, true, UA_CLICK, 11, kMsgIn, kItemW, 11, "UA_SET_VALUE == user_action"},
        // type 6: any action
        {6, true, UA_SR_CMD, 12, kMsgIn, kItemW, 12, nullptr},
        // types 7 and 8: a parameter
        {7, true, UA_INC_DEC, 5, kMsgIn, 2, 5, nullptr},
        {7, true, UA_INC_DEC, -5, kMsgIn, 3, 5, nullptr},
        {8, true, UA_INC_DEC, 0, kMsgIn, 2, 0, nullptr},
        {8, true, UA_SET_VALUE, -9, kMsgIn, 4, -9, nullptr},
        {7, true, UA_CLICK, 30, kMsgIn, 2, 1, nullptr},
        {8, true, UA_SR_CMD, 30, kMsgIn, 0x55, 0x5555,
         "UA_INC_DEC == user_action || UA_SET_VALUE == user_action || UA_CLICK == user_action"},
        // type 9
        {9, true, UA_CLICK, 5, kMsgIn, kItemW, kItemL, nullptr},
        {9, false, UA_SET_VALUE, 5, kMsgIn, kItemW, kItemL, "UA_CLICK == user_action"},
        // beyond the table: only the receiver
        {10, true, UA_CLICK, 5, 0x5555, 0x55, 0x5555, "false"},
        {-1, true, UA_CLICK, 5, 0x5555, 0x55, 0x5555, "false"},
    };
    TestCenter center;
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        UMessage m = Marked();
        center.SynthesizeMessage(c.action, c.value, MakeItem(c.type, c.on), &m);
        EXPECT_EQ(m.ReceiverId(), kDest) << Describe(c);
        EXPECT_EQ(m.Message, c.message) << Describe(c);
        EXPECT_EQ(m.WParam, c.wParam) << Describe(c);
        EXPECT_EQ(m.LParam, c.lParam) << Describe(c);
        EXPECT_EQ(m.Count, 3) << Describe(c);
        EXPECT_EQ(m.Result, 9) << Describe(c);
        if (c.assertion)
        {
            EXPECT_EQ(log.AssertCount(c.assertion), 1) << Describe(c);
        }
        EXPECT_EQ(log.AssertCount(), c.assertion ? 1 : 0) << Describe(c);
    }
}

TEST(UiCenterBaseTest, TheStepOfTheMostNegativeValueHasADefinedMagnitude)
{
    TestCenter center;
    UMessage m{};
    center.SynthesizeMessage(UA_INC_DEC, LLONG_MIN, MakeItem(7), &m);
    EXPECT_EQ(m.WParam, 3);
    EXPECT_EQ(m.LParam, LLONG_MIN); // 2^63 in two's complement
}

TEST(UiCenterBaseTest, ANullMessageIsReportedAndNothingIsBuilt)
{
    ScopedCaptureLog log;
    TestCenter center;
    center.SynthesizeMessage(UA_CLICK, 0, MakeItem(0), nullptr);
    EXPECT_EQ(log.AssertCount("msg_p"), 1);
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(UiCenterBaseTest, TheCentreIsUsedThroughItsBase)
{
    // The loop holds the centre as a base pointer and deletes it through it.
    struct Counting : UUiCenterBase
    {
        explicit Counting(int* d) : deleted(d) {}
        ~Counting() override { ++*deleted; }
        bool PeekUi1(UMessage* m) override
        {
            m->Message = 1;
            return true;
        }
        bool PeekUi2(UMessage*) override { return false; }
        int* deleted;
    };
    int deleted = 0;
    UUiCenterBase* centre = new Counting(&deleted);
    UMessage m{};
    EXPECT_TRUE(centre->PeekUi1(&m));
    EXPECT_EQ(m.Message, 1);
    EXPECT_FALSE(centre->PeekUi2(&m));
    delete centre;
    EXPECT_EQ(deleted, 1);
}

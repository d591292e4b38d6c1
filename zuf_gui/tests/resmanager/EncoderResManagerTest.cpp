// The multi-encoder manager's delivery: acceleration by the holder's or the
// manager's strategy, the holder's filter, the application checker, and
// the request record that carries the strategies.

#include "ResManagerTestSupport.h"

#include "MultiEncoderResUserInfo.h"
#include "UMultiEncResManager.h"
#include "UMultiEncoderAcceleratorstrategy.h"
#include "UMultiEncoderDispatchStrategy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kManagerId = UMultiEncResManager::Id_TouchpadMultiEncResManager;
constexpr int kContextA = 0x2000C01;
constexpr int kContextB = 0x2000C02;
constexpr int kTableManagerId = 0x2000C10;

// Multiplies the step count; counts the live instances, so the tests see
// who clones and frees them.
class ScalingAccelerator : public UMultiEncoderAcceleratorstrategy
{
public:
    explicit ScalingAccelerator(int factor) : m_nFactor(factor) { ++live; }
    ScalingAccelerator(const ScalingAccelerator& other) : UMultiEncoderAcceleratorstrategy(other), m_nFactor(other.m_nFactor)
    {
        ++live;
    }
    ~ScalingAccelerator() override { --live; }
    int Accelerate(int steps) override { return steps * m_nFactor; }
    UMultiEncoderAcceleratorstrategy* Clone() override { return new ScalingAccelerator(*this); }

    inline static int live = 0;

private:
    int m_nFactor;
};

// Notes every message it sees and consumes them when told to; clones share
// the note list.
class NotingFilter : public UMultiEncoderDispatchStrategy
{
public:
    NotingFilter(bool consume, std::vector<UMessage>* seen) : m_bConsume(consume), m_pSeen(seen) { ++live; }
    NotingFilter(const NotingFilter& other)
        : UMultiEncoderDispatchStrategy(other), m_bConsume(other.m_bConsume), m_pSeen(other.m_pSeen)
    {
        ++live;
    }
    ~NotingFilter() override { --live; }
    bool Dispatch(UMessage* msg) override
    {
        m_pSeen->push_back(*msg);
        return m_bConsume;
    }
    UMultiEncoderDispatchStrategy* Clone() override { return new NotingFilter(*this); }

    inline static int live = 0;

private:
    bool m_bConsume;
    std::vector<UMessage>* m_pSeen;
};

UObject* g_pRefused = nullptr;
std::vector<UObject*> g_Checked;

bool RefuseOne(UObject* context)
{
    g_Checked.push_back(context);
    return context != g_pRefused;
}

class EncoderResManagerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        ScalingAccelerator::live = 0;
        NotingFilter::live = 0;
        g_pRefused = nullptr;
        g_Checked.clear();
    }
    void TearDown() override
    {
        g_pRefused = nullptr;
        g_Checked.clear();
        MainTaskTest::TearDown();
    }

    // An encoder message as the device sends it, with a stale handled
    // count; the manager's answer and the message are returned.
    UMessage Send(int message, short wParam, long long lParam)
    {
        UMessage msg = MakeMessage(nullptr, kManagerId, message, wParam, lParam);
        msg.Count = 3;
        manager.HandleSyncMessage(&msg);
        return msg;
    }

    std::vector<std::string> log;
    InputContext a{kContextA, "a", &log, kManagerId};
    InputContext b{kContextB, "b", &log, kManagerId};
    UMultiEncResManager manager{nullptr, kManagerId};
};

struct AccelCase
{
    const char* name;
    int holderFactor;  // 0: the holder brings no strategy
    int managerFactor; // 0: the manager keeps its identity default; -1: no default at all
    int message;
    short wParam;
    long long lParam;
    bool delivered;
    long long deliveredLParam;
};
} // namespace

TEST_F(EncoderResManagerTest, StepsAreAcceleratedByTheHoldersStrategyElseTheManagersDefault)
{
    const int step = UMultiEncResManager::MSG_ENCODER_STEP;
    const short up = UMultiEncResManager::ENCODER_INCREASE;
    const short down = UMultiEncResManager::ENCODER_DECREASE;
    const AccelCase cases[] = {
        {"identity default", 0, 0, step, up, 5, true, 5},
        {"the holder doubles", 2, 0, step, up, 5, true, 10},
        {"the holder's strategy wins over the manager's", 2, 3, step, down, 5, true, 10},
        {"the manager's default serves a holder without one", 0, 3, step, up, 5, true, 15},
        {"without any strategy the count stays", 0, -1, step, up, 5, true, 5},
        {"only the low 32 bits are the count", 2, 0, step, up, 0x100000005LL, true, 10},
        {"a negative count keeps its sign", 2, 0, step, up, -3, true, -6},
        {"0x1001109 is accelerated too", 2, 0, UMultiEncResManager::MSG_ENCODER_1109, 0, 4, true, 8},
        {"0x100110A is accelerated too", 0, 3, UMultiEncResManager::MSG_ENCODER_110A, 7, 4, true, 12},
        {"a step message of another wParam is dropped", 2, 0, step, 4, 5, false, 0},
        {"a step message with wParam 0 is dropped", 2, 0, step, 0, 5, false, 0},
        {"another message is dropped", 2, 0, 0x1001108, up, 5, false, 0},
    };
    for (const AccelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UMultiEncResManager m(nullptr, kTableManagerId);
        if (c.managerFactor > 0)
            m.SetAcceleratorstrategy(new ScalingAccelerator(c.managerFactor));
        else if (c.managerFactor < 0)
            m.SetAcceleratorstrategy(nullptr);
        EncoderApplicant app(&a, kTableManagerId);
        ASSERT_EQ(app.Capture(PRIORITY_NORMAL, c.holderFactor ? new ScalingAccelerator(c.holderFactor) : nullptr),
                  SHORTLY);
        a.inputs.clear();
        UMessage msg = MakeMessage(nullptr, kTableManagerId, c.message, c.wParam, c.lParam);
        msg.Count = 3;
        m.HandleSyncMessage(&msg);
        if (!c.delivered)
        {
            EXPECT_TRUE(a.inputs.empty());
            continue;
        }
        ASSERT_EQ(a.inputs.size(), 1u);
        const UMessage& got = a.inputs[0];
        EXPECT_EQ(got.Message, c.message);
        EXPECT_EQ(got.WParam, c.wParam);
        EXPECT_EQ(got.LParam, c.deliveredLParam);
        EXPECT_EQ(got.Sender, static_cast<UMail*>(&m));
        EXPECT_EQ(got.ReceiverObject(), &a);
        EXPECT_EQ(got.Count, 0);
    }
    // Every strategy went with its request or its manager.
    EXPECT_EQ(ScalingAccelerator::live, 0);
}

TEST_F(EncoderResManagerTest, WithoutAHolderNothingIsDelivered)
{
    Send(UMultiEncResManager::MSG_ENCODER_STEP, UMultiEncResManager::ENCODER_INCREASE, 1);
    EncoderApplicant app(&a, kManagerId);
    app.Capture(PRIORITY_NORMAL);
    app.ReleaseRes();
    Send(UMultiEncResManager::MSG_ENCODER_STEP, UMultiEncResManager::ENCODER_INCREASE, 1);
    EXPECT_TRUE(a.inputs.empty());
}

TEST_F(EncoderResManagerTest, AFilterThatConsumesKeepsTheMessageFromTheHolder)
{
    std::vector<UMessage> seen;
    EncoderApplicant consumer(&a, kManagerId), passer(&b, kManagerId);
    ASSERT_EQ(consumer.Capture(PRIORITY_NORMAL, new ScalingAccelerator(2), new NotingFilter(true, &seen)), SHORTLY);
    Send(UMultiEncResManager::MSG_ENCODER_STEP, UMultiEncResManager::ENCODER_INCREASE, 5);
    EXPECT_TRUE(a.inputs.empty());
    ASSERT_EQ(seen.size(), 1u);
    // The filter sees the message as the holder would: accelerated and
    // addressed.
    EXPECT_EQ(seen[0].LParam, 10);
    EXPECT_EQ(seen[0].ReceiverObject(), &a);
    EXPECT_EQ(seen[0].Sender, static_cast<UMail*>(&manager));

    // A filter that lets the message pass.
    ASSERT_EQ(passer.Capture(PRIORITY_HIGH, nullptr, new NotingFilter(false, &seen)), SHORTLY);
    Send(UMultiEncResManager::MSG_ENCODER_1109, 0, 6);
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_EQ(b.inputs.size(), 1u);
    EXPECT_EQ(b.inputs[0].LParam, 6);
    EXPECT_TRUE(a.inputs.empty());

    // Only the manager's clones remain; releasing frees them.
    EXPECT_EQ(NotingFilter::live, 2);
    EXPECT_EQ(ScalingAccelerator::live, 1);
    passer.ReleaseRes();
    consumer.ReleaseRes();
    EXPECT_EQ(NotingFilter::live, 0);
    EXPECT_EQ(ScalingAccelerator::live, 0);
}

TEST_F(EncoderResManagerTest, TheMessageGoesDownToTheSeniorsCurrentJunior)
{
    InputContext dialog(0x2000C03, "dialog", &log, kManagerId);
    EncoderApplicant senior(&dialog, kManagerId), junior(&a, kManagerId);
    junior.ResetSuperApplicant(&senior);
    senior.Capture(PRIORITY_NORMAL);
    junior.Capture(PRIORITY_NORMAL, new ScalingAccelerator(4));
    Send(UMultiEncResManager::MSG_ENCODER_STEP, UMultiEncResManager::ENCODER_INCREASE, 2);
    EXPECT_TRUE(dialog.inputs.empty());
    ASSERT_EQ(a.inputs.size(), 1u);
    // The senior asked with a clone of the junior's request, strategy
    // included; the receiver is the holder's context.
    EXPECT_EQ(a.inputs[0].LParam, 8);
    EXPECT_EQ(a.inputs[0].ReceiverObject(), &dialog);
    junior.ReleaseRes();
}

TEST_F(EncoderResManagerTest, TheCheckerRefusesACaptureWithoutQueueingIt)
{
    manager.SetAppChecker(&RefuseOne);
    g_pRefused = &b;
    EncoderApplicant allowed(&a, kManagerId), refused(&b, kManagerId);

    EXPECT_EQ(allowed.Capture(PRIORITY_LOW), SHORTLY);
    EXPECT_EQ(refused.Capture(PRIORITY_HIGHEST), NOT_SHORTLY);
    EXPECT_EQ(g_Checked, (std::vector<UObject*>{&a, &b}));
    EXPECT_EQ(refused.CapturingResStatus(), RES_NOT_CANDIDATE);
    EXPECT_EQ(allowed.CapturingResStatus(), RES_USING);
    // The holder was not even told of a waiting request.
    EXPECT_TRUE(log.empty());

    // When the holder goes, the refused applicant does not take over.
    allowed.ReleaseRes();
    UObject asker(nullptr, 0);
    EXPECT_EQ(asker.SendSyncMessage(kManagerId, MSG_RES_USER_CONTEXT_ID, 0, 0), 0);
    EXPECT_TRUE(log.empty());

    // Without a checker everybody may capture.
    manager.SetAppChecker(nullptr);
    EXPECT_EQ(refused.Capture(PRIORITY_LOW), SHORTLY);
    EXPECT_EQ(asker.SendSyncMessage(kManagerId, MSG_RES_USER_CONTEXT_ID, 0, 0), kContextB);
    refused.ReleaseRes();
}

TEST_F(EncoderResManagerTest, ReplacingTheDefaultStrategyFreesThePreviousOne)
{
    {
        UMultiEncResManager m(nullptr, 0);
        m.SetAcceleratorstrategy(new ScalingAccelerator(2));
        EXPECT_EQ(ScalingAccelerator::live, 1);
        m.SetAcceleratorstrategy(new ScalingAccelerator(3));
        EXPECT_EQ(ScalingAccelerator::live, 1);
    }
    EXPECT_EQ(ScalingAccelerator::live, 0);
}

TEST(MultiEncoderResUserInfoTest, CopiesCloneBothStrategiesAndFreeTheirOwn)
{
    ScalingAccelerator::live = 0;
    NotingFilter::live = 0;
    std::vector<UMessage> seen;
    {
        MultiEncoderResUserInfo empty;
        EXPECT_EQ(empty.m_nPriority, PRIORITY_NORMAL);
        EXPECT_FALSE(empty.m_bRefuse);
        EXPECT_EQ(empty.m_pApplicant, nullptr);
        EXPECT_EQ(empty.m_pAccelerator, nullptr);
        EXPECT_EQ(empty.m_pDispatchStrategy, nullptr);

        MultiEncoderResUserInfo original;
        original.m_nPriority = PRIORITY_HIGH;
        original.m_bRefuse = true;
        original.m_pAccelerator = new ScalingAccelerator(5);
        original.m_pDispatchStrategy = new NotingFilter(true, &seen);

        MultiEncoderResUserInfo copy(original);
        EXPECT_EQ(copy.m_nPriority, PRIORITY_HIGH);
        EXPECT_TRUE(copy.m_bRefuse);
        ASSERT_NE(copy.m_pAccelerator, nullptr);
        EXPECT_NE(copy.m_pAccelerator, original.m_pAccelerator);
        EXPECT_EQ(copy.m_pAccelerator->Accelerate(3), 15);
        ASSERT_NE(copy.m_pDispatchStrategy, nullptr);
        EXPECT_NE(copy.m_pDispatchStrategy, original.m_pDispatchStrategy);
        EXPECT_EQ(ScalingAccelerator::live, 2);
        EXPECT_EQ(NotingFilter::live, 2);

        std::unique_ptr<ResUserInfo> clone(original.Clone());
        auto* typed = dynamic_cast<MultiEncoderResUserInfo*>(clone.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->m_pAccelerator->Accelerate(2), 10);
        EXPECT_EQ(ScalingAccelerator::live, 3);

        // Assignment frees what the target held and clones the source's.
        MultiEncoderResUserInfo target;
        target.m_pAccelerator = new ScalingAccelerator(7);
        target = original;
        EXPECT_EQ(ScalingAccelerator::live, 4);
        EXPECT_EQ(NotingFilter::live, 4);
        EXPECT_EQ(target.m_pAccelerator->Accelerate(1), 5);
        EXPECT_EQ(target.m_nPriority, PRIORITY_HIGH);
        MultiEncoderResUserInfo& self = target;
        target = self;
        EXPECT_EQ(ScalingAccelerator::live, 4);
        EXPECT_EQ(target.m_pAccelerator->Accelerate(1), 5);

        // An empty source leaves the target empty.
        target = empty;
        EXPECT_EQ(target.m_pAccelerator, nullptr);
        EXPECT_EQ(target.m_pDispatchStrategy, nullptr);
        EXPECT_EQ(ScalingAccelerator::live, 3);

        copy.FreeRes();
        EXPECT_EQ(copy.m_pAccelerator, nullptr);
        EXPECT_EQ(copy.m_pDispatchStrategy, nullptr);
        EXPECT_EQ(ScalingAccelerator::live, 2);
        EXPECT_EQ(NotingFilter::live, 2);
    }
    EXPECT_EQ(ScalingAccelerator::live, 0);
    EXPECT_EQ(NotingFilter::live, 0);
}

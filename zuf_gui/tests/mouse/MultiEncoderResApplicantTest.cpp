// The multi-encoder applicant against the dialogs' encoder manager: its
// requests' strategies are cloned by the manager and freed with the request,
// and what the manager delivers reaches the context's HandleMessage.

#include "../resmanager/ResManagerTestSupport.h"

#include "UMultiEncResManager.h"
#include "UMultiEncoderAcceleratorstrategy.h"
#include "UMultiEncoderDispatchStrategy.h"
#include "UMultiEncoderResApplicant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kEncoderManager = UMultiEncResManager::Id_MultiEncResManager;

// Triples the step count; counts the live instances.
class EncoderTripler : public UMultiEncoderAcceleratorstrategy
{
public:
    EncoderTripler() { ++live; }
    EncoderTripler(const EncoderTripler& other) : UMultiEncoderAcceleratorstrategy(other) { ++live; }
    ~EncoderTripler() override { --live; }
    int Accelerate(int steps) override { return 3 * steps; }
    UMultiEncoderAcceleratorstrategy* Clone() override { return new EncoderTripler(*this); }
    inline static int live = 0;
};

// Consumes messages of one wParam; counts the live instances.
class EncoderSwallower : public UMultiEncoderDispatchStrategy
{
public:
    explicit EncoderSwallower(short wParam) : m_nWParam(wParam) { ++live; }
    EncoderSwallower(const EncoderSwallower& other) : UMultiEncoderDispatchStrategy(other), m_nWParam(other.m_nWParam)
    {
        ++live;
    }
    ~EncoderSwallower() override { --live; }
    bool Dispatch(UMessage* msg) override { return msg->WParam == m_nWParam; }
    UMultiEncoderDispatchStrategy* Clone() override { return new EncoderSwallower(*this); }
    inline static int live = 0;

private:
    short m_nWParam;
};

class MultiEncoderApplicantTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        EncoderTripler::live = 0;
        EncoderSwallower::live = 0;
    }
    void Step(short direction, long long steps)
    {
        UMessage msg = MakeMessage(nullptr, kEncoderManager, UMultiEncResManager::MSG_ENCODER_STEP, direction, steps);
        manager.HandleSyncMessage(&msg);
    }

    std::vector<std::string> log;
    InputContext context{0x2000C21, "dialog", &log, kEncoderManager};
    UMultiEncResManager manager{nullptr, kEncoderManager};
};
} // namespace

TEST_F(MultiEncoderApplicantTest, TheManagerKeepsClonesAndTheGivenStrategiesGoWithTheRequest)
{
    constexpr short up = UMultiEncResManager::ENCODER_INCREASE;
    constexpr short down = UMultiEncResManager::ENCODER_DECREASE;
    {
        UMultiEncoderResApplicant app(&context, kEncoderManager);
        ASSERT_EQ(app.CaptureRes(PRIORITY_NORMAL, new EncoderTripler, new EncoderSwallower(down)), SHORTLY);
        // The call's own objects are gone; the manager holds one clone each.
        EXPECT_EQ(EncoderTripler::live, 1);
        EXPECT_EQ(EncoderSwallower::live, 1);
        EXPECT_EQ(app.CapturingResStatus(), RES_USING);

        Step(up, 2);
        Step(down, 5); // consumed by the holder's filter
        ASSERT_EQ(context.inputs.size(), 1u);
        EXPECT_EQ(context.inputs[0].Message, UMultiEncResManager::MSG_ENCODER_STEP);
        EXPECT_EQ(context.inputs[0].WParam, up);
        EXPECT_EQ(context.inputs[0].LParam, 6);

        // A new capture replaces the stored request and its clones.
        ASSERT_EQ(app.CaptureRes(PRIORITY_HIGH, nullptr, nullptr), SHORTLY);
        EXPECT_EQ(EncoderTripler::live, 0);
        EXPECT_EQ(EncoderSwallower::live, 0);
        context.inputs.clear();
        Step(down, 4); // no filter, the manager's identity acceleration
        ASSERT_EQ(context.inputs.size(), 1u);
        EXPECT_EQ(context.inputs[0].LParam, 4);

        // A copy names the same context and manager.
        UMultiEncoderResApplicant copy(app);
        EXPECT_EQ(copy.Context(), &context);
        EXPECT_EQ(copy.GetResManagerId(), kEncoderManager);
        EXPECT_EQ(copy.GetResType(), UString("MULTIENCODER"));
    }
    // The applicant's end released the encoders.
    context.inputs.clear();
    Step(up, 1);
    EXPECT_TRUE(context.inputs.empty());
}

TEST_F(MultiEncoderApplicantTest, OnDispatchHandsTheMessageToTheContext)
{
    UMultiEncoderResApplicant app(&context, kEncoderManager);
    UMessage msg{};
    msg.Message = UMultiEncResManager::MSG_ENCODER_1109;
    msg.LParam = 7;
    app.OnDispatch(&msg);
    ASSERT_EQ(context.inputs.size(), 1u);
    EXPECT_EQ(context.inputs[0].Message, UMultiEncResManager::MSG_ENCODER_1109);
    EXPECT_EQ(context.inputs[0].LParam, 7);

    UMultiEncoderResApplicant orphan(nullptr, kEncoderManager);
    orphan.OnDispatch(&msg); // no context: nothing happens
}

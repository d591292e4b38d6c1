/*
 * Checks when the shadow controller tells the layer about a ruler's shadow and how the shadow
 * state is saved and loaded. Three layer hooks copy the records of the state, contrast and output
 * messages into vectors, which the tests then inspect. The on/off state is process-wide and
 * outlives a controller, so tests that depend on it set it before making one.
 */
#include "SpecialCtlHarness.h"

#include "UContrastShadowParam.h"
#include "UDoShadowParam.h"
#include "UFrmControllerData.h"
#include "UShadowController.h"

using namespace special_test;

namespace
{
// The shadow messages the layer got, with copies of their records.
class ShadowControllerTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        // The record arrives by address and is copied inside the hook, so the tests can read it
        // after the sender has finished with it.
        m_pLayer->Hook(UShadowController::s_nMsgShadowState,
                       [this](UMessage& m) { vecStates.push_back(*Param<UDoShadowParam>(m)); });
        m_pLayer->Hook(UShadowController::s_nMsgContrastShadow,
                       [this](UMessage& m) { vecShadows.push_back(*Param<UContrastShadowParam>(m)); });
        m_pLayer->Hook(UShadowController::s_nMsgOutputShadow,
                       [this](UMessage& m) { vecOutputs.push_back(*Param<UDoShadowParam>(m)); });
    }
    // The cast checks nothing, so T must be the record type that belongs to the message.
    template <class T> static T* Param(const UMessage& m)
    {
        return reinterpret_cast<T*>(static_cast<intptr_t>(m.LParam));
    }
    static void SetShadowState(bool b_on) { UMeasParamMng::GetInstance()->SetRulerShadowState(b_on); }
    static bool ShadowState() { return UMeasParamMng::GetInstance()->GetRulerShadowState(); }

    std::vector<UDoShadowParam> vecStates;
    std::vector<UContrastShadowParam> vecShadows;
    std::vector<UDoShadowParam> vecOutputs;
};

TEST_F(ShadowControllerTest, FinishedMeasurementMirrorsOrWithdrawsTheShadow)
{
    for (const bool b_on : {true, false})
    {
        SCOPED_TRACE(b_on);
        // The vectors and requests gather over both passes; without clearing, the second pass
        // would count the first one's messages.
        vecStates.clear();
        vecShadows.clear();
        m_pParent->vecRequests.clear();
        SetShadowState(b_on);
        UShadowController* p = Make<UShadowController>(ids::kShadowOp, 1);
        Ask(p, UMeasStepController::s_nReqRulerDone, 0, 0);
        if (b_on)
        {
            ASSERT_EQ(vecStates.size(), 1U);
            EXPECT_EQ(vecStates[0].m_nState, 1);
            EXPECT_EQ(vecStates[0].m_nRulerId, p->GetRulerId());
        }
        else
        {
            EXPECT_TRUE(vecStates.empty());
        }
        ASSERT_EQ(vecShadows.size(), 1U);
        // With the state off a message is still sent, with m_bShow false: that is how a shadow is
        // withdrawn. Only the state message is left out.
        EXPECT_EQ(vecShadows[0].m_bShow, b_on);
        EXPECT_EQ(vecShadows[0].m_nRulerId, p->GetRulerId());
        EXPECT_EQ(vecShadows[0].m_nChannel, kChannel);
        EXPECT_EQ(vecShadows[0].m_nKind, 0);
        EXPECT_NE(vecShadows[0].m_pRulerIdentify, nullptr);
        // The step controller's own finish reaches the study.
        EXPECT_EQ(m_pParent->Count(meas_test::ControllerParentFake::s_nReqFinished), 1U);
        EXPECT_EQ(Asserted("m_pRulerController"), 0);
        delete p;
    }
}

TEST_F(ShadowControllerTest, WithoutRulerControllerNothingNeedingTheRulerIsSent)
{
    SetShadowState(true);
    // Ruler type 0 gives a controller that has no ruler controller.
    UShadowController* p = Make<UShadowController>(ids::kShadowOp, 0);
    Ask(p, UMeasStepController::s_nReqRulerDone, 0, 0);
    // Only a lower bound, so the test does not fix how many steps of the finish check for the
    // ruler controller.
    EXPECT_GE(Asserted("m_pRulerController"), 1);
    // The step controller's own finish still runs.
    EXPECT_EQ(m_pParent->Count(meas_test::ControllerParentFake::s_nReqFinished), 1U);
    m_pAsserts->Clear();
    Ask(p, UShadowController::s_nReqOutputShadow, 1, 0);
    EXPECT_EQ(Asserted("m_pRulerController"), 1);
    m_pAsserts->Clear();
    // Unlike the two requests above, this call returns without an assertion when there is no ruler
    // controller, and it sends nothing.
    p->Shadow(true);
    EXPECT_EQ(Asserted("m_pRulerController"), 0);
    EXPECT_TRUE(vecStates.empty());
    EXPECT_TRUE(vecShadows.empty());
    EXPECT_TRUE(vecOutputs.empty());
    delete p;
}

TEST_F(ShadowControllerTest, OutputRequestCarriesTheSwitch)
{
    UShadowController* p = Make<UShadowController>(ids::kShadowOp, 1);
    Ask(p, UShadowController::s_nReqOutputShadow, 1, 0);
    Ask(p, UShadowController::s_nReqOutputShadow, 0, 0);
    ASSERT_EQ(vecOutputs.size(), 2U);
    // The request's wParam becomes m_bOutput in the record, so 1 and 0 arrive as true and false in
    // the order asked.
    EXPECT_TRUE(vecOutputs[0].m_bOutput);
    EXPECT_FALSE(vecOutputs[1].m_bOutput);
    EXPECT_EQ(vecOutputs[0].m_nRulerId, p->GetRulerId());
    EXPECT_EQ(vecOutputs[0].m_nChannel, kChannel);
    // The first request was the one with the switch on, yet the message's own wParam is 0: the
    // switch travels in the record alone.
    EXPECT_EQ(m_pLayer->Of(UShadowController::s_nMsgOutputShadow)[0].nWParam, 0);
    // Other requests still reach the step controller.
    EXPECT_EQ(Ask(p, UMeasStepController::s_nReqIsMeasuring), 0);
    delete p;
}

TEST_F(ShadowControllerTest, SaveCarriesTheStateAndTheShadowKind)
{
    // The shadow kind is saved only by a root controller, whatever the state; one that is not root
    // leaves 1000 in the record.
    const struct
    {
        bool b_state;
        bool b_root;
        int32_t n_kind;
    } cases[] = {{true, true, UShadowController::s_nShadowControllerKind},
                 {false, true, UShadowController::s_nShadowControllerKind},
                 {true, false, 1000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.b_state) + " root " + std::to_string(c.b_root));
        SetShadowState(c.b_state);
        UShadowController* p = Make<UShadowController>(ids::kShadowOp, 1, nullptr, kGroupId, c.b_root);
        UFrmControllerData data;
        // Starts at the opposite value, so a match afterwards proves that Save wrote the field.
        data.m_bShadow = !c.b_state;
        p->Save(data);
        EXPECT_EQ(data.m_bShadow, c.b_state);
        EXPECT_EQ(data.m_nRootControllerType, c.n_kind);
        delete p;
    }
}

TEST_F(ShadowControllerTest, LoadRestoresTheProcessWideState)
{
    for (const bool b_saved : {false, true})
    {
        SCOPED_TRACE(b_saved);
        vecShadows.clear();
        // The process starts in the opposite state, so only Load can bring it to the saved value.
        SetShadowState(!b_saved);
        UShadowController* p = Make<UShadowController>(ids::kShadowOp, 1);
        UFrmControllerData data;
        p->Save(data);
        // Has to come after Save, which has just written the current, opposite state into the
        // record.
        data.m_bShadow = b_saved;
        UShadowController* p_loaded = Make<UShadowController>(ids::kShadowOp, 1, nullptr, kGroupId + 1);
        p_loaded->Load(data);
        EXPECT_EQ(ShadowState(), b_saved);
        // Loading an on state shows the shadow for the loaded controller's ruler. Loading an off
        // state sends nothing, whereas finishing a measurement with the state off sends a
        // withdrawal.
        if (b_saved)
        {
            ASSERT_EQ(vecShadows.size(), 1U);
            EXPECT_TRUE(vecShadows[0].m_bShow);
            EXPECT_EQ(vecShadows[0].m_nRulerId, p_loaded->GetRulerId());
        }
        else
        {
            EXPECT_TRUE(vecShadows.empty());
        }
        EXPECT_STREQ(p_loaded->GetControllerName(), "ShadowController");
        delete p_loaded;
        delete p;
    }
}
} // namespace

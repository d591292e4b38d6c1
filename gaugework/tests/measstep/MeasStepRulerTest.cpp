// The measurement step controller with its ruler controller on the layer
// fake: what it forwards, the ruler deleted when a stored result is
// edited, and a frame record saved and loaded again.

#include "FakeMeasLayer.h"
#include "MeasStepTestSupport.h"
#include "RulerFake.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasStepController.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using measstep_test::RulerOutput;
using measstep_test::StepParentFake;

namespace
{
// Runs the step controller with a real URulerController whose counterpart is a FakeRuler held by
// FakeMeasLayer. Start makes the ruler appear on the layer, Measure sends values up as the ruler
// controller would, and RulerFake's Done finishes the item. The tests then look at the
// controller's answers, the messages the layer recorded and the groups that were published.
// Nothing is stored in a database here, as the controllers get no data strategy. The layer has to
// exist before a controller is started and has to outlive it.
constexpr int32_t kRulerStepOp = 165000;
constexpr int32_t kRulerStepRulerId = 17;

class MeasStepRulerTest : public measstep_test::MeasStepDefFixture
{
protected:
    void SetUp() override
    {
        measstep_test::MeasStepDefFixture::SetUp();
        m_pLayer = std::make_unique<meas_test::FakeMeasLayer>();
        m_pParent = std::make_unique<StepParentFake>();
    }
    void TearDown() override
    {
        // The controllers go with their parent while the layer is still there, so whatever they
        // send to it during deletion has a receiver.
        m_pParent.reset();
        m_pLayer.reset();
        measstep_test::MeasStepDefFixture::TearDown();
    }

    // A controller of the four-output op with a ruler controller of type 1.
    UMeasStepController* MakeWithRuler(int32_t n_group = 3)
    {
        auto* p = new UMeasStepController(m_pParent.get(), n_group, kRulerStepOp, "Dist4", 1, nullptr, nullptr, true,
                                          SKIP_DONE_MEAS_ITEM);
        // The four meanings are the output numbers that Measure sends. The count given to the
        // ruler controller has to match the length of this array.
        const UMeasResult::VALUE_MEANING outputs[] = {
            static_cast<UMeasResult::VALUE_MEANING>(1), static_cast<UMeasResult::VALUE_MEANING>(2),
            static_cast<UMeasResult::VALUE_MEANING>(3), static_cast<UMeasResult::VALUE_MEANING>(4)};
        p->SetRulerController(
            new URulerController(p, kRulerStepRulerId, 1, static_cast<RULER_TYPE>(1), 4, outputs, 0));
        return p;
    }

    // Sends four consecutive values as outputs 1 to 4, so a first value of 2 gives 2, 3, 4 and 5.
    // The request starts at the ruler controller, which makes the step controller its receiver.
    // The item is not finished by this; that takes a separate Done.
    static void Measure(UMeasStepController* p, float f_first)
    {
        std::vector<UMeasControllerResult> outputs = {RulerOutput(1, f_first), RulerOutput(2, f_first + 1.0f),
                                                      RulerOutput(3, f_first + 2.0f), RulerOutput(4, f_first + 3.0f)};
        p->GetRulerController()->RequestToParent(UMeasStepController::s_nReqRulerResult, 4,
                                                 reinterpret_cast<intptr_t>(outputs.data()));
    }

    std::unique_ptr<meas_test::FakeMeasLayer> m_pLayer;
    std::unique_ptr<StepParentFake> m_pParent;
};
} // namespace

TEST_F(MeasStepRulerTest, QuestionsGoToTheRulerOnTheLayer)
{
    UMeasStepController* p = MakeWithRuler();
    EXPECT_TRUE(p->HasSubMeasControllers());
    EXPECT_EQ(p->GetRulerId(), kRulerStepRulerId);
    EXPECT_TRUE(p->Start());
    // The fake ruler is looked up after Start, because starting is what puts it on the layer under
    // id 17.
    meas_test::FakeRuler* p_ruler = m_pLayer->Ruler(kRulerStepRulerId);
    ASSERT_NE(p_ruler, nullptr);
    EXPECT_EQ(p_ruler->nType, 1);
    // The ruler controller told the step controller that the item began.
    EXPECT_EQ(p->GetCurState(), UStepController::DOING_STATE);

    // Started but not measured: the item counts as temporary, and as neither valid nor completed.
    // The same three questions give the opposite answers after Done.
    EXPECT_FALSE(p->IsValidMeas());
    EXPECT_FALSE(p->IsCompleted());
    EXPECT_TRUE(p->IsTempMeas());
    // The flag is flipped on the fake alone, so the changed answer shows that the controller asks
    // the layer and keeps no copy of its own.
    p_ruler->bVisible = false;
    EXPECT_FALSE(p->IsVisibleMeas());
    p_ruler->bVisible = true;
    EXPECT_TRUE(p->IsVisibleMeas());
    p->ChangeRulerColor(0x123456);
    EXPECT_EQ(m_pLayer->Ruler(kRulerStepRulerId)->nColor, 0x123456u);

    // Values come before Done, so the item finishes with a result and HasValidValue can be true.
    Measure(p, 2.0f);
    meas_test::RulerFake(p->GetRulerController()).Done();
    EXPECT_EQ(p->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(p->IsValidMeas());
    EXPECT_TRUE(p->IsCompleted());
    EXPECT_FALSE(p->IsTempMeas());
    EXPECT_TRUE(p->HasValidValue());
    // Starting again after the finish is reported.
    m_pAsserts->Clear();
    p->Start();
    // The recorder was emptied just before, so the one assert counted belongs to the second Start.
    EXPECT_EQ(m_pAsserts->Count(), 1u);
}

TEST_F(MeasStepRulerTest, AnEditedResultDeletesTheLiveRulerOnce)
{
    UMeasStepController* p = MakeWithRuler();
    ASSERT_TRUE(p->Start());
    Measure(p, 2.0f);
    meas_test::RulerFake(p->GetRulerController()).Done();
    ASSERT_NE(m_pLayer->Ruler(kRulerStepRulerId), nullptr);

    // This is a copy of the record. Changing it leaves the stored result alone until DataChange
    // hands it back.
    UUnivMeasData edit = p->GetResult()[0];
    edit.m_vecData[0].m_value.fValue = 12.0f;
    EXPECT_TRUE(p->DataChange(edit, false));
    const std::vector<meas_test::RecordedMessage> deleted =
        m_pLayer->Of(meas_test::FakeMeasLayer::s_nMsgDeleteRuler);
    ASSERT_EQ(deleted.size(), 1u);
    // The finished ruler goes with its done flag.
    EXPECT_EQ(deleted[0].nWParam, 1);
    EXPECT_EQ(deleted[0].nLParam, kRulerStepRulerId);
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 12.0f);

    // The ruler went with the first edit. The second one still has to change the value, but the
    // total number of delete messages stays at 1.
    edit.m_vecData[0].m_value.fValue = 13.0f;
    EXPECT_TRUE(p->DataChange(edit, false));
    EXPECT_EQ(m_pLayer->Count(meas_test::FakeMeasLayer::s_nMsgDeleteRuler), 1u);
    EXPECT_FLOAT_EQ(p->GetResult()[0].m_vecData[0].m_value.fValue, 13.0f);
}

TEST_F(MeasStepRulerTest, AFrameRecordRestoresTheRulerAndTheResultGroup)
{
    // Has to be there before measuring, since the last group it catches is used below as the
    // content of the window.
    measstep_test::ResultGroupSink sink;
    UMeasStepController* p_saved = MakeWithRuler(8);
    ASSERT_TRUE(p_saved->Start());
    Measure(p_saved, 4.0f);
    meas_test::RulerFake(p_saved->GetRulerController()).Done();
    ASSERT_FALSE(sink.vecGroups.empty());
    // The layer fills the frame's group with what the window shows.
    m_pLayer->bFillFrameGroup = true;
    m_pLayer->frameGroup = sink.vecGroups.back();

    UFrmControllerData frame;
    p_saved->Save(frame);
    EXPECT_EQ(frame.m_nMeasId, kRulerStepOp);
    ASSERT_EQ(frame.m_vecRuler.size(), 1u);
    EXPECT_EQ(frame.m_vecRuler[0]->m_nLabel, kRulerStepRulerId);
    EXPECT_EQ(frame.m_vecRuler[0]->m_nRulerType, 1);
    ASSERT_FALSE(frame.m_resultGroup.m_vecItem.empty());
    // Kept as a separate copy, so the comparison at the end does not depend on what Load does with
    // the frame.
    const UMeasResultGroup saved_group = frame.m_resultGroup;
    // Controller, fake rulers and caught groups are all removed, so whatever is found afterwards
    // must come from Load.
    delete p_saved;
    m_pLayer->mapRulers.clear();
    sink.vecGroups.clear();

    // Uses group id 8 again, the same as the saved controller, so that the restored group can
    // equal the saved one.
    UMeasStepController* p_loaded = MakeWithRuler(8);
    p_loaded->Load(frame);
    // Done is reached from the record alone; no Start, Measure or Done is called on this
    // controller.
    EXPECT_EQ(p_loaded->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(p_loaded->IsValidMeas());
    meas_test::FakeRuler* p_ruler = m_pLayer->Ruler(kRulerStepRulerId);
    ASSERT_NE(p_ruler, nullptr);
    EXPECT_TRUE(p_ruler->bRestored);
    EXPECT_EQ(p_ruler->nType, 1);
    // The window is cleared, then shown the saved group.
    ASSERT_EQ(sink.vecGroups.size(), 2u);
    EXPECT_TRUE(sink.vecGroups[0].m_vecItem.empty());
    EXPECT_TRUE(sink.vecGroups[1] == saved_group);
}

TEST_F(MeasStepRulerTest, AFrameRecordWithoutRulersLoadsWithoutOne)
{
    UFrmControllerData frame;
    frame.m_nMeasId = kRulerStepOp;
    UMeasStepController* p = MakeWithRuler();
    p->Load(frame);
    // An empty ruler list is accepted: the controller still ends in the done state and no ruler is
    // created on the layer.
    EXPECT_EQ(p->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(m_pLayer->mapRulers.empty());
    // A record with a null ruler slot is reported and skipped.
    frame.m_vecRuler.push_back(nullptr);
    // A fresh controller in another group, so the null slot is not loaded into one that is already
    // done.
    UMeasStepController* p_other = MakeWithRuler(4);
    m_pAsserts->Clear();
    p_other->Load(frame);
    EXPECT_GE(m_pAsserts->Count(), 1u);
    EXPECT_TRUE(m_pLayer->mapRulers.empty());
}

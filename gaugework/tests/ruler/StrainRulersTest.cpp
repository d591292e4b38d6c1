// The strain rulers on an elastography view: the shell and its control,
// when results go out on shell changes and shadow copies, the labels, the
// freeze guard, the layer's notice on deletion, the circle's diameter
// command and the breast automatic trace before it has an outline.

#include "FakeMeasImgInterface.h"
#include "RecordingPrompts.h"
#include "RulerTestKit.h"
#include "UBaseEllipse.h"
#include "UDrawerTrace.h"
#include "UEllipseDrawer.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "URoundDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerPointLocate.h"
#include "URulerStrainEllipse.h"
#include "URulerStrainRound.h"
#include "URulerStrainTrace.h"
#include "UShapePersistObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// Counts the messages with number n_message that wait in the shared mail box for receiver 2469. It
// reads without removing, so a second call in the same test counts the earlier messages again and
// the test has to compare totals.
int StrainPostedToLayer(int n_message)
{
    int n_count = 0;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        n_count += m.ReceiverId() == 2469 && m.Message == n_message ? 1 : 0;
    }
    return n_count;
}

// Gives the tests a 640 by 480 pixel view on one image, with strain shadows off and elastography
// off until ElastoOn is called. Rulers made through MakeStrain belong to the fixture and are
// deleted in TearDown.
class StrainRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // The shadow switch sits in a singleton that outlives the test. Its value is kept here and
        // put back in TearDown, otherwise later tests would run with the setting this one left
        // behind.
        m_bShadowState = UMeasParamMng::GetInstance()->GetStrainShadowState();
        UMeasParamMng::GetInstance()->SetStrainShadowState(false);
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        // Centimetres a pixel: 0.05 cm is 0.5 mm, so a shell of 1 mm is 2 pixels thick and one of
        // 2 mm is 4 pixels.
        Img().fBDistanceScale = 0.05F;
        m_pView->region = URect(0, 0, 640, 480);
    }
    void TearDown() override
    {
        // The rulers were built on the base fixture's view, so they go before the base is torn
        // down.
        for (URuler* p : m_vecRulers)
            delete p;
        m_vecRulers.clear();
        UMeasParamMng::GetInstance()->SetStrainShadowState(m_bShadowState);
        RulerTest::TearDown();
    }
    // Builds a ruler of class T for the kind n_type with the wanted output meanings, gives it a
    // fresh recording port and the calculator the factory makes for it. m_pPort is replaced on
    // each call, so with two rulers in a test ShellControl speaks for the one made last.
    template <typename T> T* MakeStrain(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new T(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        // TearDown deletes what is listed here. A test that deletes a ruler itself must also take
        // it off the list, or it would be deleted twice.
        m_vecRulers.push_back(p_ruler);
        return p_ruler;
    }
    // Moves the cursor to each point before clicking there, as a hand would, so the ruler sees a
    // move ahead of each click.
    void Draw(URuler* p_ruler, const std::vector<UPoint>& clicks)
    {
        for (const UPoint& p : clicks)
        {
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
    // A finished ellipse: axis A 40 pixels across, B 20 pixels.
    URulerStrainEllipse* FinishedEllipse(std::vector<int32_t> outputs)
    {
        // The first two clicks fix axis A from x 100 to 140. The third lies 10 pixels off the
        // middle of A, which is half of B.
        auto* p_ruler = MakeStrain<URulerStrainEllipse>(103, std::move(outputs));
        Draw(p_ruler, {UPoint(100, 100), UPoint(140, 100), UPoint(120, 110)});
        EXPECT_TRUE(p_ruler->IsFinished());
        return p_ruler;
    }
    // What the port's shell control was last set to; null when never.
    const bool* ShellControl() const { return static_cast<const bool*>(m_pPort->GetGuiElement(50, nullptr)); }
    // Elastography counts as on for the images in this list. Clearing the list switches it off
    // again.
    void ElastoOn() { Img().elastoImgs = {m_pView->image}; }
    // Sets the sum and the pixel count that the fake image reports for a region; the strain is sum
    // over count. The entry is keyed by the shape's address, so the shape must exist first, and a
    // ruler that takes a new shape needs a new entry.
    void ScriptRegion(const UShape* p_shape, double d_sum, int n_count)
    {
        Img().mapEIStats[p_shape] = {d_sum, n_count, {}, 0.0, 0.0, 0.0};
    }
    size_t Sets() const { return m_controller.vecSets.size(); }

    std::vector<URuler*> m_vecRulers;
    bool m_bShadowState = false;
};

// Walks ApplyShell through a zero thickness, a real one and a shell switched off. The control and
// IsShellEmpty follow both the switch and the thickness, while the shape behind
// GetStrainShape(true) exists even at zero.
TEST_F(StrainRulerTest, AZeroThicknessHidesTheControlAndStillBuildsTheShellAtZero)
{
    URulerStrainEllipse* p_ruler = FinishedEllipse({78});
    // Taken after the ellipse is finished, so that sets sent while drawing do not count against
    // ApplyShell.
    const size_t n_sets = Sets();
    p_ruler->ApplyShell(true, 0.0F, 6);
    ASSERT_NE(ShellControl(), nullptr);
    EXPECT_FALSE(*ShellControl());
    EXPECT_TRUE(p_ruler->IsShellEmpty());
    const auto* p_main = dynamic_cast<const UBaseEllipse*>(p_ruler->GetStrainShape(false));
    const auto* p_shell = dynamic_cast<const UBaseEllipse*>(p_ruler->GetStrainShape(true));
    ASSERT_NE(p_main, nullptr);
    ASSERT_NE(p_shell, nullptr) << "the shell is rebuilt at 0 pixels";
    EXPECT_NEAR(p_shell->ALength(), p_main->ALength(), 1.0F);

    // 1 mm at 0.5 mm a pixel: 2 pixels on every side. Reason 7 outputs
    // nothing either.
    p_ruler->ApplyShell(true, 1.0F, 7);
    EXPECT_TRUE(*ShellControl());
    EXPECT_FALSE(p_ruler->IsShellEmpty());
    // The shell is fetched again because ApplyShell rebuilds it, and the earlier pointer may no
    // longer be its shape.
    p_shell = dynamic_cast<const UBaseEllipse*>(p_ruler->GetStrainShape(true));
    ASSERT_NE(p_shell, nullptr);
    // 2 pixels at both ends of A make 40 + 4 = 44 pixels, give or take one for whole-pixel points.
    EXPECT_NEAR(p_shell->ALength(), p_main->ALength() + 4.0F, 1.0F);
    EXPECT_EQ(Sets(), n_sets) << "reasons 6 and 7 output nothing";

    p_ruler->ApplyShell(false, 1.0F, 6);
    EXPECT_FALSE(*ShellControl());
    EXPECT_TRUE(p_ruler->IsShellEmpty());
}

// Reason 0 sends one set for an ordinary ruler while elastography is on. The mean is 40 / 8 = 5
// under meaning 78.
TEST_F(StrainRulerTest, ApplyingTheShellOutputsTheRegionsStrainWhenElastographyIsOn)
{
    URulerStrainEllipse* p_ruler = FinishedEllipse({78});
    ScriptRegion(p_ruler->GetStrainShape(false), 40.0, 8);
    ElastoOn();
    m_controller.vecSets.clear();
    p_ruler->ApplyShell(true, 1.0F, 0);
    ASSERT_EQ(Sets(), 1U);
    ASSERT_EQ(m_controller.vecSets.back().vecResults.size(), 1U);
    EXPECT_EQ(m_controller.vecSets.back().vecResults[0].nMeaning, 78);
    // A result without a value reads as -1 and fails the comparison.
    EXPECT_FLOAT_EQ(m_controller.vecSets.back().vecResults[0].fValue.value_or(-1.0F), 5.0F);

    // Elastography off while shadows are on: nothing.
    Img().elastoImgs.clear();
    UMeasParamMng::GetInstance()->SetStrainShadowState(true);
    p_ruler->ApplyShell(true, 1.0F, 0);
    EXPECT_EQ(Sets(), 1U);
}

// Checks the three gates of a shadow's output: elastography on its image, the reason of the change
// and the global shadow switch. CanOutputOnShadow takes the reason and whether the shell is copied
// along.
TEST_F(StrainRulerTest, AShadowOnAnImageWithElastographyOffNeverOutputs)
{
    URulerStrainEllipse* p_source = FinishedEllipse({78});
    URulerStrainEllipse* p_shadow = FinishedEllipse({78});
    p_shadow->SetShadowRuler(true);
    UMeasParamMng::GetInstance()->SetStrainShadowState(true);
    m_controller.vecSets.clear();
    for (int n_reason : {0, 1, 3, 5})
    {
        p_shadow->ApplyShell(true, 1.0F, n_reason);
        p_shadow->CopyStrainShadow(p_source, UPoint(200, 0), n_reason, false);
        EXPECT_FALSE(p_shadow->CanOutputOnShadow(n_reason, true));
    }
    EXPECT_FALSE(p_shadow->CanOutputStrainResult());
    EXPECT_EQ(Sets(), 0U);
    // The copy itself is made, shifted.
    const auto* p_copy = dynamic_cast<const UBaseEllipse*>(p_shadow->GetStrainShape(false));
    ASSERT_NE(p_copy, nullptr);
    // A starts at 100 in the source, and the offset of 200 gives 300. The copy was made four times
    // by now, so the offset is taken from the source and does not add up.
    EXPECT_EQ(p_copy->GetA().GetStart().GetX(), 300);

    // With elastography on the shadow outputs for reasons 3 and 5 only, and
    // for reason 1 only when the shell is copied.
    ElastoOn();
    // The copy brought a new shape, so the statistics are entered for that one.
    ScriptRegion(p_shadow->GetStrainShape(false), 12.0, 4);
    p_shadow->ApplyShell(true, 1.0F, 0);
    EXPECT_EQ(Sets(), 0U);
    p_shadow->ApplyShell(true, 1.0F, 3);
    EXPECT_EQ(Sets(), 1U);
    EXPECT_FALSE(p_shadow->CanOutputOnShadow(1, false));
    EXPECT_TRUE(p_shadow->CanOutputOnShadow(1, true));
    EXPECT_FALSE(p_shadow->CanOutputOnShadow(6, true));
    EXPECT_TRUE(p_shadow->CanOutputStrainResult());

    // A shadow while shadows are off contradicts the settings.
    UMeasParamMng::GetInstance()->SetStrainShadowState(false);
    EXPECT_FALSE(p_shadow->CanOutputStrainResult());
    // The contradiction is reported as a failed assertion with the text "false". The report is
    // expected here, so it is cleared once compared.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
    m_pAsserts->Clear();
}

// The arguments are kind, shadow and primed. Kinds 0 and 1 add A or B to the controller's
// identifier, kind 2 shows the identifier alone and kind 3 nothing. Priming turns kind 0 into a
// bare A', leaves kind 1 as it is and empties kind 2; a shadow has no text.
TEST_F(StrainRulerTest, LabelTextsByKind)
{
    m_controller.szIdentify = "R2";
    URulerStrainEllipse* p_ruler = MakeStrain<URulerStrainEllipse>(103, {78});
    struct Case
    {
        int nKind;
        bool bShadow;
        bool bPrimed;
        const char* szText;
    };
    for (const Case& c : {Case{0, false, false, "R2A"}, Case{0, false, true, "A'"}, Case{1, false, false, "R2B"},
                          Case{1, false, true, "R2B"}, Case{2, false, false, "R2"}, Case{2, false, true, ""},
                          Case{3, false, false, ""}, Case{1, true, false, ""}})
        EXPECT_EQ(p_ruler->MakeLabelText(c.nKind, c.bShadow, c.bPrimed), c.szText)
            << c.nKind << c.bShadow << c.bPrimed;
    EXPECT_EQ(p_ruler->GetLabelKind(), 2) << "the controller wrote nothing";
    // Stands for the kind the controller writes back; without it the ruler falls back to kind 2.
    m_controller.nValue = 0;
    EXPECT_EQ(p_ruler->GetLabelKind(), 0);
    p_ruler->ResetLabelName();
    EXPECT_TRUE(p_ruler->AreLabelsSet());
}

// An ordinary ruler posts message 26289 to the layer from its destructor. The total stays at 1
// after the shadow is deleted, since the first message is still in the box.
TEST_F(StrainRulerTest, DeletionTellsTheLayerUnlessAShadow)
{
    delete MakeStrain<URulerStrainRound>(143, {141});
    m_vecRulers.pop_back();
    EXPECT_EQ(StrainPostedToLayer(26289), 1);
    auto* p_shadow = MakeStrain<URulerStrainTrace>(104, {78});
    p_shadow->SetShadowRuler(true);
    delete p_shadow;
    m_vecRulers.pop_back();
    EXPECT_EQ(StrainPostedToLayer(26289), 1);
}

// The click goes straight to MouseLBDown so the message can be looked at afterwards: it is marked
// as processed although the ruler did not start.
TEST_F(StrainRulerTest, ALiveImageIsRefusedWithTheFreezeWarning)
{
    meas_test::ScopedRecordingPrompts prompts;
    // Binding 0 makes the view's image a live one.
    m_pView->nFrameBinding = 0;
    URulerStrainEllipse* p_ruler = MakeStrain<URulerStrainEllipse>(103, {78});
    UMessage msg = RulerMouse(100, 100);
    p_ruler->MouseLBDown(&msg);
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    EXPECT_FALSE(p_ruler->IsStarted());
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ(prompts.Prompts()[0].strText, "you should freeze the image");
    EXPECT_EQ(prompts.Prompts()[0].strCaption, "Warning");
}

// The command carries the diameter in the point's x. Both points have y 5, so an x of 0 leaving
// the diameter alone also shows that y is not taken for it.
TEST_F(StrainRulerTest, TheCircleCommandSetsAPositiveDiameterOnly)
{
    URulerStrainRound* p_ruler = MakeStrain<URulerStrainRound>(143, {141});
    const float f_before = p_ruler->GetMainDrawer()->GetRoundDiam();
    URulerPointLocate zero(UPoint(0, 5));
    p_ruler->ParseCommand(&zero);
    EXPECT_EQ(p_ruler->GetMainDrawer()->GetRoundDiam(), f_before);
    URulerPointLocate twelve(UPoint(12, 5));
    p_ruler->ParseCommand(&twelve);
    EXPECT_NE(p_ruler->GetMainDrawer()->GetRoundDiam(), f_before);
    EXPECT_TRUE(p_ruler->GetShellDrawer()->IsZero()) << "the ring starts as a zero circle";
}

// Before there is an outline, ApplyShell returns without touching the control. ShellControl is
// then null, which differs from a control that was set to false.
TEST_F(StrainRulerTest, ABreastAutoTraceWithoutAnOutlineIgnoresTheShell)
{
    URulerStrainTrace* p_ruler = MakeStrain<URulerStrainTrace>(149, {80, 78});
    EXPECT_FALSE(p_ruler->IsAutoTraceResultReady());
    p_ruler->ApplyShell(true, 1.0F, 0);
    EXPECT_EQ(ShellControl(), nullptr);
    EXPECT_TRUE(p_ruler->IsShellEmpty());
    EXPECT_TRUE(p_ruler->IsResultInstant());
    EXPECT_TRUE(p_ruler->GetShellDrawer()->IsShellOnly());

    // A free trace is no automatic one.
    URulerStrainTrace* p_free = MakeStrain<URulerStrainTrace>(104, {80});
    EXPECT_FALSE(p_free->IsResultInstant());
    EXPECT_FALSE(p_free->IsAutoTraceResultReady());
}

// Traces a slope from (100, 100) to (160, 130), goes on to (100, 140) and ends there with a click,
// then switches the edit between the two shapes and saves in both modes.
TEST_F(StrainRulerTest, TheTraceEditsItsShellAndSavesBothShapes)
{
    URulerStrainTrace* p_ruler = MakeStrain<URulerStrainTrace>(104, {78});
    Draw(p_ruler, {UPoint(100, 100)});
    for (int x = 100; x <= 160; x += 10)
        Move(p_ruler, x, 100 + (x - 100) / 2);
    Move(p_ruler, 100, 140);
    Click(p_ruler, 100, 140);
    ASSERT_TRUE(p_ruler->IsFinished());
    p_ruler->SetShellShown(true);
    p_ruler->ApplyShell(true, 2.0F, 6);
    ASSERT_NE(p_ruler->GetStrainShape(true), nullptr);

    // Editing the shell puts the shell's drawer in place of the main one as outliner 0, and
    // PrepareRulerEdit(false) puts the main one back.
    p_ruler->PrepareRulerEdit(true);
    EXPECT_EQ(p_ruler->GetOutliner(0), p_ruler->GetShellOutliner());
    EXPECT_TRUE(p_ruler->IsShellEdit());
    UShapePersistObject* shapes[2] = {nullptr, nullptr};
    int n_count = 0;
    // Save fills the array with new objects that the caller deletes, and sets n_count to their
    // number. The second call starts with n_count at 2 and ends at 1, so the count is not added
    // up.
    p_ruler->Save(shapes, n_count, SAVE_FOR_COPY);
    EXPECT_EQ(n_count, 2) << "the main shape and the shell";
    delete shapes[0];
    delete shapes[1];
    shapes[0] = shapes[1] = nullptr;
    // A record for storing holds the main shape only.
    p_ruler->Save(shapes, n_count, SAVE_FOR_RECORD);
    EXPECT_EQ(n_count, 1);
    delete shapes[0];
    shapes[0] = nullptr;
    // Without an array only the report.
    p_ruler->Save(nullptr, n_count, SAVE_FOR_COPY);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_shapes"});
    m_pAsserts->Clear();
    p_ruler->PrepareRulerEdit(false);
    EXPECT_EQ(p_ruler->GetOutliner(0), static_cast<UOutliner*>(p_ruler->GetMainDrawer()));
    // Deleted while the shell is edited: the base still deletes the main
    // drawer and the shell drawer goes with the ruler (the sanitizer
    // checks both).
    p_ruler->PrepareRulerEdit(true);
}
// RealTimeShadow takes the source, the offset and whether the shadow is shown. Shown, A starts at
// (100 + 200, 100 + 10). Hidden, the cursor's last place (130, 90) moves by the same offset to
// (330, 100).
TEST_F(StrainRulerTest, AHiddenRealTimeShadowShowsOnlyTheSimulatedCursor)
{
    URulerStrainEllipse* p_source = FinishedEllipse({78});
    URulerStrainEllipse* p_shadow = MakeStrain<URulerStrainEllipse>(103, {78});
    p_source->SetCursorLastPosi(UPoint(130, 90));
    p_shadow->RealTimeShadow(p_source, UPoint(200, 10), true);
    const auto* p_copy = dynamic_cast<const UBaseEllipse*>(p_shadow->GetStrainShape(false));
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->GetA().GetStart(), UPoint(300, 110));

    p_shadow->RealTimeShadow(p_source, UPoint(200, 10), false);
    EXPECT_EQ(p_shadow->GetStrainShape(false), nullptr) << "the ellipse is cleared";
    EXPECT_TRUE(p_shadow->GetMainDrawer()->IsErased());
    EXPECT_TRUE(p_shadow->GetMainDrawer()->IsSimulatedCursorShown());
    EXPECT_EQ(p_shadow->GetMainDrawer()->GetSimulatedCursorPos(), UPoint(330, 100));
}

// The circle sends a result when its first point is fixed, provided that an image related to the
// view's own has elastography. The view's image itself is not on the elastography list in this
// test.
TEST_F(StrainRulerTest, TheCircleOutputsOnceOnItsFirstPointWhenARelatedImageHasElastography)
{
    URulerStrainRound* p_ruler = MakeStrain<URulerStrainRound>(143, {141});
    const UGUID other = meas_test::FakeMeasImgInterface::MakeImg(9, 0).id;
    Img().relatedImgs[m_pView->image] = {other, meas_test::FakeMeasImgInterface::MakeImg(10, 0).id};
    m_controller.vecSets.clear();
    p_ruler->HandleFirstPointFixed();
    EXPECT_EQ(Sets(), 0U) << "no related image shows elastography";
    Img().elastoImgs = {other, meas_test::FakeMeasImgInterface::MakeImg(10, 0).id};
    // The calculator is left in its temporary state on purpose: the set that goes out must still
    // be a final one.
    p_ruler->GetRulerCalculator()->SetTempResult(true);
    p_ruler->HandleFirstPointFixed();
    ASSERT_EQ(Sets(), 1U) << "once, however many related images have it";
    EXPECT_FALSE(m_controller.vecSets.back().bTemp);
}
} // namespace

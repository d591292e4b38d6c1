// The measurement layer's messages that reach the rulers of its views
// without going through a controller: the follicle mode (26512 with
// wParam 0) switching the follicle ruler's edit mode, and the frame flag
// (26623) that makes the active colour pixel percentage region of every
// view count as finishing and marks the Keen calculate ruler's drawer.

#include "MeasViewTestKit.h"
#include "RecordingFLCInterface.h"
#include "ScopedClipRectPool.h"
#include "UKeenCalculateDrawer.h"
#include "UKeenFLCOutLineDrawer.h"
#include "UMeasLayer.h"
#include "UMeasParamMng.h"
#include "URulerCPP.h"
#include "URulerKeenCalculate.h"
#include "URulerKeenFLC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
constexpr int kFlagsFollicleType = 182;
constexpr int kFlagsKeenCalculateType = 179;

class FlagsLayer : public UMeasLayer
{
public:
    FlagsLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
    void SetMerged(UMeasView* p_view, bool b_merged)
    {
        m_pMergedView = p_view;
        m_bMerged = b_merged;
    }
};

class MeasLayerRulerFlagsTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_nShowNum = UMeasParamMng::GetInstance()->GetFLCResultShowNum();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        (*m_pImg)->pFLC = &m_flc;
        m_pMouse = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        // Type 1 is the tests' line; every other type is the real ruler.
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(new LineRulerProduct({1}));
        m_pLayer = std::make_unique<FlagsLayer>();
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
    }
    void TearDown() override
    {
        m_pLayer.reset();
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pScopedProduct.reset();
        m_pMouse.reset();
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
        UMeasParamMng::GetInstance()->SetFLCResultShowNum(m_nShowNum);
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        MainTaskTest::TearDown();
    }

    // A B view of an image of its own in the slot (or, with a negative
    // slot, kept by the test for the merged view).
    UMeasView* AddView(int n_slot)
    {
        meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(7 + (n_slot < 0 ? 40 : n_slot), 0);
        img.bound = URect(0, 0, 200, 150);
        (*m_pImg)->vecImgs.push_back(img);
        auto* p_view = WithRecordingPort(new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, img.id), MEAS_VIEW_B);
        p_view->SetImgActive(true);
        if (n_slot >= 0)
            m_pLayer->Put(n_slot, p_view);
        return p_view;
    }
    // The view's new active ruler of the type, with the label.
    URuler* Start(UMeasView* p_view, int n_type, int n_label)
    {
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        info.m_szChannelName = "";
        info.m_pOwner = &m_controller;
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        EXPECT_TRUE(p_view->CreateRuler(info));
        EXPECT_EQ(m_pAsserts->Reported(), CalculatorReports(n_type));
        m_pAsserts->Clear();
        return p_view->GetActiveRuler();
    }
    // A follicle ruler made on the view, found by its label.
    URulerKeenFLC* Follicle(UMeasView* p_view, int n_label)
    {
        Start(p_view, kFlagsFollicleType, n_label);
        return dynamic_cast<URulerKeenFLC*>(UMeasView::GetRuler(n_label));
    }
    static void Click(UMeasView* p_view, int x, int y)
    {
        UMessage move = RulerMouse(x, y);
        p_view->OnMouseMove(&move);
        UMessage msg = RulerMouse(x, y);
        p_view->OnMouseLBDown(&msg);
    }
    long long Send(int n_msg, short n_wparam = 0, long long n_lparam = 0)
    {
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, n_msg, n_wparam, n_lparam);
    }

    ScopedClipRectPool m_pool{16384};
    bool m_bResultWin = false;
    int m_nShowNum = 20;
    meas_test::RecordingFLCInterface m_flc;
    meas_test::RecordingRulerController m_controller;
    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouse;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<FlagsLayer> m_pLayer;
};
} // namespace

TEST_F(MeasLayerRulerFlagsTest, TheFollicleModeSwitchesTheFollicleRulersEditMode)
{
    // Detection on creation finishes the ruler's placing and leaves it in
    // its edit mode, among the view's finished rulers.
    UMeasView* p_view = AddView(3);
    URulerKeenFLC* p_follicle = Follicle(p_view, 31);
    ASSERT_NE(p_follicle, nullptr);
    ASSERT_TRUE(p_follicle->IsEditMode());
    EXPECT_EQ(Send(26512, 1), 0);

    // lParam 0 turns the mode on, any other value off.
    Send(26512, 0, 1);
    EXPECT_FALSE(p_follicle->IsEditMode());
    EXPECT_FALSE(p_follicle->CanProcessMsgWhenFinished());
    EXPECT_FALSE(p_follicle->GetFLCDrawer()->IsInEdit());
    Send(26512, 0, 0);
    EXPECT_TRUE(p_follicle->IsEditMode());
    EXPECT_TRUE(p_follicle->CanProcessMsgWhenFinished());
    EXPECT_TRUE(p_follicle->GetFLCDrawer()->IsInEdit());
    Send(26512, 0, 7);
    EXPECT_FALSE(p_follicle->IsEditMode());

    // The layer answers whether its view found the ruler in the mode
    // already.
    EXPECT_TRUE(m_pLayer->ChangeFLCMode(false));
    EXPECT_FALSE(p_follicle->IsEditMode());
    EXPECT_FALSE(m_pLayer->ChangeFLCMode(true));
    EXPECT_TRUE(p_follicle->IsEditMode());
    EXPECT_TRUE(m_pLayer->ChangeFLCMode(true));
    // A wParam other than 0 and 1 changes nothing.
    Send(26512, 2, 1);
    EXPECT_TRUE(p_follicle->IsEditMode());
}

TEST_F(MeasLayerRulerFlagsTest, WithoutAFollicleRulerTheModeChangesNothingAndAnswersFalse)
{
    UMeasView* p_view = AddView(0);
    URuler* p_line = Start(p_view, 1, 32);
    ASSERT_NE(p_line, nullptr);
    EXPECT_FALSE(m_pLayer->ChangeFLCMode(true));
    Send(26512, 0, 0);
    EXPECT_FALSE(p_line->CanProcessMsgWhenFinished());
    EXPECT_EQ(Send(26512, 1), 1);
}

TEST_F(MeasLayerRulerFlagsTest, AMergedViewIsAskedOnlyWhileTheViewsAreMerged)
{
    // The follicle ruler lies in the shared list whichever view holds it:
    // only the number of views asked shows in the answer.
    UMeasView* p_merged = AddView(-1);
    URulerKeenFLC* p_follicle = Follicle(p_merged, 33);
    ASSERT_NE(p_follicle, nullptr);
    AddView(0);
    m_pLayer->SetMerged(p_merged, false);
    // One view: it switches the ruler out of the mode it was in.
    EXPECT_FALSE(m_pLayer->ChangeFLCMode(false));
    EXPECT_FALSE(p_follicle->IsEditMode());
    m_pLayer->SetMerged(p_merged, true);
    // Two views: the second finds it switched already.
    EXPECT_TRUE(m_pLayer->ChangeFLCMode(true));
    EXPECT_TRUE(p_follicle->IsEditMode());
    m_pLayer->SetMerged(nullptr, false);
}

TEST_F(MeasLayerRulerFlagsTest, TheFrameFlagMakesTheActiveRegionOfEveryViewFinishing)
{
    struct Case
    {
        int nType;
        std::vector<UPoint> vecClicks; // one point short of a whole region
    };
    const Case cases[] = {
        {154, {UPoint(20, 20)}},
        {158, {UPoint(40, 40), UPoint(90, 40)}},
    };
    std::vector<URuler*> regions;
    int n_slot = 0;
    for (const Case& c : cases)
    {
        UMeasView* p_view = AddView(n_slot++);
        URuler* p_ruler = Start(p_view, c.nType, 40 + c.nType);
        ASSERT_NE(dynamic_cast<URulerCPP*>(p_ruler), nullptr) << c.nType;
        for (const UPoint& p : c.vecClicks)
            Click(p_view, p.GetX(), p.GetY());
        EXPECT_FALSE(p_ruler->IsFinished()) << c.nType;
        EXPECT_FALSE(p_ruler->IsFinishing()) << c.nType;
        regions.push_back(p_ruler);
    }
    Send(26623);
    for (URuler* p_ruler : regions)
        EXPECT_TRUE(p_ruler->IsFinishing()) << int(p_ruler->GetRulerType());
}

TEST_F(MeasLayerRulerFlagsTest, TheFrameFlagReachesOnlyTheActiveRulersDrawer)
{
    UMeasView* p_view = AddView(0);
    auto* p_calc = dynamic_cast<URulerKeenCalculate*>(Start(p_view, kFlagsKeenCalculateType, 51));
    ASSERT_NE(p_calc, nullptr);
    ASSERT_NE(p_calc->GetCalculateDrawer(), nullptr);
    EXPECT_FALSE(p_calc->GetCalculateDrawer()->GetFrmFlag());
    Send(26623);
    EXPECT_TRUE(p_calc->GetCalculateDrawer()->GetFrmFlag());

    // A region that is no longer the active ruler keeps its state.
    UMeasView* p_other = AddView(1);
    URuler* p_region = Start(p_other, 154, 52);
    Click(p_other, 20, 20);
    Click(p_other, 80, 70);
    ASSERT_TRUE(p_region->IsFinished());
    ASSERT_EQ(p_other->GetActiveRuler(), nullptr);
    Send(26623);
    auto* p_cpp = dynamic_cast<URulerCPP*>(p_region);
    ASSERT_NE(p_cpp, nullptr);
    EXPECT_FALSE(p_cpp->IsFinishing());
}

// The measurement layer's shadow rulers and strain coordination: where
// shadows are made and which labels they take, what the shadow state
// decides, and the shell-thickness label.

#include "FileTestSupport.h"
#include "MeasViewTestKit.h"
#include "ScopedClipRectPool.h"
#include "UContrastShadowParam.h"
#include "UDoShadowParam.h"
#include "UDoShellParam.h"
#include "UDoUpdateParam.h"
#include "UElasShellThickCtrl.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UMeasLayer.h"
#include "UMeasParamMng.h"
#include "UMeasSequenceIdGenerator.h"
#include "UEllipseDrawer.h"
#include "URulerStrainEllipse.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// Opens the layer's view slots to the tests, so that a view can sit at a chosen index without the
// layer having made it. Put neither checks the index nor deals with a view already in the slot.
class ShadowSlotLayer : public UMeasLayer
{
public:
    // No parent, but the layer's usual message id. The tests address their SendSyncMessage calls
    // to that id, so another id here would leave those messages without this receiver.
    ShadowSlotLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
};

// Answers 5491 with a non-zero field.
class ShellLabelKeeper : public UObject
{
public:
    // The subscription lasts exactly as long as the object: the destructor removes it. A test can
    // therefore switch the answer on and off with a block scope.
    ShellLabelKeeper() : UObject(nullptr, 0) { SubscribeMessage(5491); }
    ~ShellLabelKeeper() override { UnSubscribeAll(); }
    // LParam carries the address of a 32-bit integer owned by the sender. Writing 1 through it is
    // the whole answer, so the message must be dispatched synchronously while that integer is
    // still alive.
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        *reinterpret_cast<int32_t*>(static_cast<intptr_t>(p_msg->LParam)) = 1;
    }
};

// Each test gets a new layer over a fake image side. What the tests change in process-wide
// objects, namely the two shadow states and the layout info, is put back in TearDown so that it
// can't reach the next test.
class MeasLayerShadowTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Both states live in a singleton that outlasts the fixture, so they are read before a
        // test can change them.
        m_bRulerShadow = UMeasParamMng::GetInstance()->GetRulerShadowState();
        m_bStrainShadow = UMeasParamMng::GetInstance()->GetStrainShadowState();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pMouse = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        // Type 1 is the type that Line() asks for, so the line rulers of these tests come from
        // this product. The strain tests use type 103, which is not in its list.
        m_pProduct = new LineRulerProduct({1});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        // The layer is made last, once the text table, the recorders, the image side and the ruler
        // product are in place.
        m_pLayer = std::make_unique<ShadowSlotLayer>();
    }
    void TearDown() override
    {
        // The layer goes first, while the product, the mouse recorder and the image side that it
        // worked with still exist.
        m_pLayer.reset();
        m_pScopedProduct.reset();
        m_pMouse.reset();
        // Reloading with an empty file list drops the position keys that the shell label test
        // loads. Otherwise the next test expecting no label would find a position.
        ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->ReLoadLayoutInfoFile(UStringArray());
        UMeasParamMng::GetInstance()->SetRulerShadowState(m_bRulerShadow);
        UMeasParamMng::GetInstance()->SetStrainShadowState(m_bStrainShadow);
        // Checked after the layer is gone, so reports made while it is destroyed count too, and
        // before the recorder goes. A test that provokes a report has to clear it itself, or it
        // fails here.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        MainTaskTest::TearDown();
    }
    // The first dereference opens the unique_ptr, the second opens the ScopedImgInterface and
    // yields the fake.
    meas_test::FakeMeasImgInterface& Img() { return **m_pImg; }
    // Gives the slot a view with its own image. Image numbers start at 20 and views lie 210 apart
    // with a width of 200: slot 1 shows image 21 and starts at x = 210. The type is set after the
    // port is attached.
    UMeasView* AddView(int n_slot, MEAS_VIEW_TYPE e_type)
    {
        const meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(20 + n_slot, 0);
        // The image is also entered in the fake's list, not merely named by its id.
        Img().vecImgs.push_back(img);
        auto* p_view = new UMeasView(m_pLayer.get(), 0, int16_t(n_slot * 210), 0, 200, 150, img.id);
        auto* p_port = new RecordingMeasViewUIProxy();
        p_view->SetUIProxy(p_port);
        // View and port are linked in both directions; the line before this one sets just the
        // view's side.
        p_port->SetMeasView(p_view);
        p_view->InitMeasViewType(e_type);
        p_view->SetImgActive(true);
        m_pLayer->Put(n_slot, p_view);
        return p_view;
    }
    // Creates a line ruler and returns it as the view's active ruler, still without points. It is
    // therefore unfinished until a test clicks its points.
    URuler* Line(UMeasView* p_view, int n_label)
    {
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        EXPECT_TRUE(p_view->CreateRuler(info));
        // Drops what was reported up to here, including anything from before this call. A test
        // that wants to check earlier reports must do so before it calls Line().
        m_pAsserts->Clear();
        return p_view->GetActiveRuler();
    }
    // The ruler list is shared by the views, so a view's rulers are found by their parent. Sources
    // and shadows are both counted: a source view without shadows gives one, not zero.
    static std::vector<URuler*> RulersOn(UMeasView* p_view)
    {
        std::vector<URuler*> on;
        for (URuler* p : UMeasView::GetRulerList())
        {
            if (p->Parent() == p_view)
                on.push_back(p);
        }
        return on;
    }
    // Five views: the source's B view, a related colour and elastography
    // view, a related M view and an unrelated B view.
    void FiveViews()
    {
        // The order matters to the tests: indices 1 and 2 are the views that take shadows, 3 and 4
        // those that don't, and index 2 is where the last shadow is expected.
        m_apViews[0] = AddView(0, MEAS_VIEW_B);
        m_apViews[1] = AddView(1, MEAS_VIEW_C);
        m_apViews[2] = AddView(2, static_cast<MEAS_VIEW_TYPE>(7));
        m_apViews[3] = AddView(3, MEAS_VIEW_M);
        m_apViews[4] = AddView(4, MEAS_VIEW_B);
        // The relation is entered for the image of view 0 alone, and its list contains that image
        // itself. The layer must therefore skip the source's own view by its own rule. View 4 is
        // left out on purpose to be the unrelated one.
        Img().relatedImgs[m_apViews[0]->GetImgId()] = {m_apViews[0]->GetImgId(), m_apViews[1]->GetImgId(),
                                                        m_apViews[2]->GetImgId(), m_apViews[3]->GetImgId()};
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    ScopedClipRectPool m_pool{16384};
    bool m_bRulerShadow = false;
    bool m_bStrainShadow = false;
    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouse;
    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<ShadowSlotLayer> m_pLayer;
    UMeasView* m_apViews[5] = {};
};

// Separates the reasons for taking no shadow: the source's own view, a view type that takes none,
// and an image that isn't related. Two of the five views remain.
TEST_F(MeasLayerShadowTest, ShadowsGoOnlyToRelatedBColourAndElastographyViewsAndNeverTheSourcesOwn)
{
    FiveViews();
    URuler* p_source = Line(m_apViews[0], 7);
    ASSERT_NE(p_source, nullptr);
    // Read before the shadows are made, because making them moves the counter on. With a counter
    // at 40 the two shadows must get labels 40 and 41.
    const int n_next = UMeasSequenceIdGenerator::mNextId;
    m_pLayer->GetShadowRuler(p_source);

    EXPECT_EQ(RulersOn(m_apViews[0]).size(), 1U) << "no shadow in the source's own view";
    ASSERT_EQ(RulersOn(m_apViews[1]).size(), 1U);
    ASSERT_EQ(RulersOn(m_apViews[2]).size(), 1U);
    EXPECT_TRUE(RulersOn(m_apViews[3]).empty()) << "an M view takes no shadow";
    EXPECT_TRUE(RulersOn(m_apViews[4]).empty()) << "an unrelated image takes no shadow";

    // Every shadow takes the next labels of the process-wide counter.
    const std::vector<int>& labels = p_source->GetShadowLabelList();
    EXPECT_EQ(labels, (std::vector<int>{n_next, n_next + 1}));
    const std::set<int> distinct(labels.begin(), labels.end());
    EXPECT_EQ(distinct.size(), labels.size());
    for (UMeasView* p_view : {m_apViews[1], m_apViews[2]})
    {
        URuler* p_shadow = RulersOn(p_view)[0];
        EXPECT_TRUE(p_shadow->IsShadowRuler());
        // Just membership is checked, so the test doesn't fix which of the two views gets the
        // lower label.
        EXPECT_NE(std::find(labels.begin(), labels.end(), p_shadow->GetLabel()), labels.end());
    }

    // A ruler that has shadows gets none again.
    m_pLayer->GetShadowRuler(p_source);
    // The second call must leave the list at two labels. A repeated call that made new shadows
    // would give four labels and two shadows in view 1.
    EXPECT_EQ(p_source->GetShadowLabelList().size(), 2U);
    EXPECT_EQ(RulersOn(m_apViews[1]).size(), 1U);
}

TEST_F(MeasLayerShadowTest, TwoSourcesNeverShareAShadowLabel)
{
    FiveViews();
    // Makes view 4 a source as well. Its shadows go to views 0 and 1, so view 1 ends up with a
    // shadow from each source, which is where equal labels would collide.
    Img().relatedImgs[m_apViews[4]->GetImgId()] = {m_apViews[0]->GetImgId(), m_apViews[1]->GetImgId()};
    URuler* p_first = Line(m_apViews[0], 7);
    URuler* p_second = Line(m_apViews[4], 8);
    m_pLayer->GetShadowRuler(p_first);
    m_pLayer->GetShadowRuler(p_second);
    // A copy, so that the second source's labels can be appended without changing the first
    // ruler's own list.
    std::vector<int> all = p_first->GetShadowLabelList();
    all.insert(all.end(), p_second->GetShadowLabelList().begin(), p_second->GetShadowLabelList().end());
    EXPECT_EQ(all.size(), 4U);
    // The set drops duplicates, so equal sizes prove the labels distinct. The check for four
    // before it (two shadows for each source) keeps two empty lists from passing.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
}

TEST_F(MeasLayerShadowTest, TheCreationMessageAnswersTheLastShadowAndANullRecordIsReported)
{
    FiveViews();
    URuler* p_source = Line(m_apViews[0], 7);
    // A copy of the record: changing its label further down leaves the ruler itself under label 7.
    URulerInfo info = p_source->GetRulerInfo();
    // The message carries the record's address in lParam and answers with a ruler's address as an
    // integer, or 0 when no shadow is made.
    const long long n_answer =
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26283, 1, reinterpret_cast<intptr_t>(&info));
    ASSERT_NE(n_answer, 0);
    // Two shadows are made, in views 1 and 2. The answer belongs to view 2, the later of them.
    EXPECT_EQ(reinterpret_cast<URuler*>(static_cast<intptr_t>(n_answer))->Parent(), m_apViews[2]);
    EXPECT_EQ(m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26283, 1, 0), 0);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_ruler_info"});
    // The report was expected. Left in the recorder, it would fail the check in TearDown.
    m_pAsserts->Clear();
    info.m_nRulerId = 99;
    EXPECT_EQ(m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26283, 1, reinterpret_cast<intptr_t>(&info)), 0)
        << "no ruler of that label";
}

TEST_F(MeasLayerShadowTest, WithTheShadowStateOffOutputRemovesTheShadowsInsteadOfMovingThem)
{
    FiveViews();
    URuler* p_source = Line(m_apViews[0], 7);
    UMeasParamMng::GetInstance()->SetRulerShadowState(true);
    // No GetShadowRuler call comes before this: with the state on, OutputShadow makes the missing
    // shadows itself.
    m_pLayer->OutputShadow(7, true);
    ASSERT_EQ(p_source->GetShadowLabelList().size(), 2U) << "the state on makes them";
    EXPECT_EQ(RulersOn(m_apViews[1]).size(), 1U);

    UMeasParamMng::GetInstance()->SetRulerShadowState(false);
    // The same call with the same arguments as above. Just the state differs, so it alone decides
    // between making and removing.
    m_pLayer->OutputShadow(7, true);
    // Both sides of the link are checked: the source must forget the labels, and the views must
    // lose the rulers.
    EXPECT_TRUE(p_source->GetShadowLabelList().empty());
    EXPECT_TRUE(RulersOn(m_apViews[1]).empty());
    EXPECT_TRUE(RulersOn(m_apViews[2]).empty());
    EXPECT_EQ(RulersOn(m_apViews[0]).size(), 1U) << "the source stays";
}

// The source has no points and is itself unfinished here, so the finishing of the shadows comes
// from the message and not from the source's own state.
TEST_F(MeasLayerShadowTest, SettingTheRulerStateFinishesEveryShadow)
{
    FiveViews();
    URuler* p_source = Line(m_apViews[0], 7);
    m_pLayer->GetShadowRuler(p_source);
    for (int n_label : p_source->GetShadowLabelList())
        EXPECT_FALSE(m_pLayer->OnFindRuler(n_label)->IsFinished());
    UDoShadowParam param;
    // The block names the source's label, not a shadow's. The layer reaches the shadows through
    // the source.
    param.m_nRulerId = 7;
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26294, 0, reinterpret_cast<intptr_t>(&param));
    for (int n_label : p_source->GetShadowLabelList())
    {
        EXPECT_TRUE(m_pLayer->OnFindRuler(n_label)->IsFinished());
        EXPECT_FALSE(m_pLayer->OnFindRuler(n_label)->IsTemp());
    }
}

TEST_F(MeasLayerShadowTest, TheShellThicknessLabelNeedsItsPositionAndGoesNearZero)
{
    // The thickness travels in hundredths: 250 stands for 2.5. Without a configured position the
    // message creates no label.
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26288, 0, 250);
    EXPECT_EQ(m_pLayer->GetElasShellThickCtrl(), nullptr) << "no position keys";

    ScopedTempDir dir;
    const std::string path = dir.Path() + "/LayoutInfo.ini";
    // The stream is a temporary, destroyed at the end of this statement. The file is therefore
    // flushed and closed before it is reloaded below.
    std::ofstream(path) << "[LAYOUT]\nMEAS_ELAS_SHELL_CTRL_XPOS=100\nMEAS_ELAS_SHELL_CTRL_YPOS=40\n"
                           "MEAS_ELAS_SHELL_CTRL_COLOR=65280\n";
    UStringArray files;
    files.insert(UString(path.c_str()));
    ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->ReLoadLayoutInfoFile(files);

    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26288, 0, 250);
    UElasShellThickCtrl* p_label = m_pLayer->GetElasShellThickCtrl();
    ASSERT_NE(p_label, nullptr);
    EXPECT_FLOAT_EQ(p_label->GetShownThickness(), 2.5F);
    // The upper left corner is the configured 100 and 40. The label's own size adds 200 in width
    // and 35 in height, giving 300 and 75.
    EXPECT_EQ(p_label->GetBoundRect(), URect(100, 40, 300, 75));
    EXPECT_EQ(p_label->GetFgColor(), 65280U);

    // This call takes the thickness itself, not hundredths, so 0.01 is shown as 0.01.
    m_pLayer->OnElasShellDisplayChanged(0.01F);
    EXPECT_FLOAT_EQ(m_pLayer->GetElasShellThickCtrl()->GetShownThickness(), 0.01F);
    // 0.01 still keeps the label, 0.0000005 removes it. The test fixes just that the limit lies
    // somewhere between these two values.
    m_pLayer->OnElasShellDisplayChanged(0.0000005F);
    EXPECT_EQ(m_pLayer->GetElasShellThickCtrl(), nullptr);

    // The notice of a strain ruler's end keeps the label when someone
    // answers that it is wanted, and removes it otherwise.
    m_pLayer->OnElasShellDisplayChanged(1.0F);
    {
        // Lives to the end of the block. The identical notice sent after the block finds no one to
        // answer it, and the label goes.
        ShellLabelKeeper keeper;
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26289, 0, 0);
        EXPECT_NE(m_pLayer->GetElasShellThickCtrl(), nullptr);
    }
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26289, 0, 0);
    EXPECT_EQ(m_pLayer->GetElasShellThickCtrl(), nullptr);
}

TEST_F(MeasLayerShadowTest, AFinishedStrainRegionTakesFinishedShadowsShiftedByTheViewsAndDropsThemAfterwards)
{
    // Strain shadows are made only while their state is on.
    UMeasParamMng::GetInstance()->SetStrainShadowState(true);
    // The source is in slot 0 and the target in slot 1, which places the views 210 apart.
    UMeasView* p_source_view = AddView(0, MEAS_VIEW_B);
    UMeasView* p_b_view = AddView(1, MEAS_VIEW_C);
    // The port's bound has to agree with the view's place, since the shift of the shadow's points
    // is expected to equal its left edge, 210.
    static_cast<RecordingMeasViewUIProxy*>(p_b_view->GetUIProxy())->bound = URect(210, 0, 410, 150);
    // Frozen images: the strain statistics need them.
    p_source_view->SetImgActive(false);
    p_b_view->SetImgActive(false);
    Img().relatedImgs[p_source_view->GetImgId()] = {p_b_view->GetImgId()};

    URulerInfo info;
    info.m_nRulerId = 7;
    info.m_eRulerType = static_cast<RULER_TYPE>(103);
    info.m_vecOutputItem = {78};
    ASSERT_TRUE(p_source_view->CreateRuler(info));
    m_pAsserts->Clear();
    // The cast also checks that type 103 really gives a strain ellipse; any other ruler class
    // would yield null and stop the test.
    auto* p_source = dynamic_cast<URulerStrainEllipse*>(p_source_view->GetActiveRuler());
    ASSERT_NE(p_source, nullptr);
    // Three points complete the region: the first two lie 40 apart on one line, the third 10 below
    // their midpoint (70, 50). Each press follows a move to the same point. The events go straight
    // to the ruler, not through the view.
    for (const UPoint& p : {UPoint(50, 50), UPoint(90, 50), UPoint(70, 60)})
    {
        UMessage move = RulerMouse(p.GetX(), p.GetY());
        p_source->MouseMove(&move);
        UMessage click = RulerMouse(p.GetX(), p.GetY());
        p_source->MouseLBDown(&click);
    }
    // A precondition of what follows: the shadow is expected to come out finished because its
    // source is.
    ASSERT_TRUE(p_source->IsFinished());

    UDoShadowParam param;
    param.m_nRulerId = 7;
    param.m_bShadowOn = true;
    param.m_bKeepOutput = true;
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26291, 0, reinterpret_cast<intptr_t>(&param));
    ASSERT_EQ(p_source->GetShadowLabelList().size(), 1U);
    // The shadow is looked up by its label through the layer's strain lookup, then cast, so a
    // shadow of another ruler class would fail as well.
    auto* p_shadow =
        dynamic_cast<URulerStrainEllipse*>(m_pLayer->GetRelativeStrainRuler(p_source->GetShadowLabelList()[0]));
    ASSERT_NE(p_shadow, nullptr);
    EXPECT_EQ(p_shadow->Parent(), p_b_view);
    EXPECT_TRUE(p_shadow->IsShadowRuler());
    EXPECT_TRUE(p_shadow->IsFinished());
    EXPECT_FALSE(p_shadow->IsTemp());
    EXPECT_GE(p_shadow->GetShadowFrame(), 0);
    // References into the rulers' live point lists, not copies. The shadow's list is not to be
    // read after the shadow has been removed below.
    const std::vector<UPoint>& source_points = p_source->GetMainDrawer()->GetPoints();
    const std::vector<UPoint>& shadow_points = p_shadow->GetMainDrawer()->GetPoints();
    ASSERT_EQ(shadow_points.size(), source_points.size());
    for (size_t i = 0; i < source_points.size(); ++i)
    {
        // The shift is purely horizontal. The source point (50, 50), for example, must appear in
        // the shadow as (260, 50).
        EXPECT_EQ(shadow_points[i].GetX(), source_points[i].GetX() + 210) << i;
        EXPECT_EQ(shadow_points[i].GetY(), source_points[i].GetY()) << i;
    }

    // Shadows off: they go, and the shell data window hears the block.
    meas_test::MeasSubscriber shell_window({5369});
    // The same block is sent again with the shadow flag off, so from here on p_shadow must not be
    // used.
    param.m_bShadowOn = false;
    param.m_bHistogram = true;
    param.m_bShellOn = true;
    param.m_nGroupId = 5;
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26291, 0, reinterpret_cast<intptr_t>(&param));
    EXPECT_TRUE(p_source->GetShadowLabelList().empty());
    EXPECT_TRUE(RulersOn(p_b_view).empty());
    ASSERT_EQ(shell_window.vecMessages.size(), 1U);
    EXPECT_EQ(shell_window.vecMessages[0].nWParam, 1);
    // Compares addresses, not values: the notice points at the group id inside the caller's own
    // block. A receiver must read it during the call, because the block belongs to the sender.
    EXPECT_EQ(shell_window.vecMessages[0].nLParam, reinterpret_cast<intptr_t>(&param.m_nGroupId));
}

TEST_F(MeasLayerShadowTest, ContrastShadowsFollowAFinishedRulerAndGoWhenSwitchedOff)
{
    FiveViews();
    URuler* p_source = Line(m_apViews[0], 7);
    UMeasParamMng::GetInstance()->SetRulerShadowState(true);
    UContrastShadowParam param;
    param.m_nRulerId = 7;
    param.m_bShow = true;
    // Captures the block by reference, so that changes made to m_bShow between calls take effect
    // at the next send.
    const auto send = [&] {
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26295, 0, reinterpret_cast<intptr_t>(&param));
    };
    // Unfinished: the shadows only follow it, unfinished.
    send();
    // One message both makes the two shadows and lets them follow the source. They stay unfinished
    // because the source still has no points.
    ASSERT_EQ(p_source->GetShadowLabelList().size(), 2U);
    for (int n_label : p_source->GetShadowLabelList())
        EXPECT_FALSE(m_pLayer->OnFindRuler(n_label)->IsFinished());

    // Two points finish a line ruler. The shadows are not expected to finish through these clicks;
    // the test sends the message again before it looks.
    for (const UPoint& p : {UPoint(20, 20), UPoint(60, 20)})
    {
        UMessage move = RulerMouse(p.GetX(), p.GetY());
        p_source->MouseMove(&move);
        UMessage click = RulerMouse(p.GetX(), p.GetY());
        p_source->MouseLBDown(&click);
    }
    ASSERT_TRUE(p_source->IsFinished());
    send();
    for (int n_label : p_source->GetShadowLabelList())
    {
        URuler* p_shadow = m_pLayer->OnFindRuler(n_label);
        EXPECT_TRUE(p_shadow->IsFinished());
        EXPECT_FALSE(p_shadow->IsTemp());
    }
    param.m_bShow = false;
    send();
    EXPECT_TRUE(p_source->GetShadowLabelList().empty());
    EXPECT_TRUE(RulersOn(m_apViews[1]).empty());
}

// A finished strain region in a B view with its finished shadow in a
// colour view, both on elastography images, each region with its own
// scripted mean.
class MeasLayerStrainOrderTest : public MeasLayerShadowTest
{
protected:
    // Builds the source and its shadow with the same steps the layer uses in work, and then
    // scripts their statistics. A failed ASSERT here makes googletest skip the test body, so the
    // tests may use both pointers unchecked.
    void SetUp() override
    {
        MeasLayerShadowTest::SetUp();
        // The base SetUp has already saved the former state, and the base TearDown restores it.
        UMeasParamMng::GetInstance()->SetStrainShadowState(true);
        m_pSourceView = AddView(0, MEAS_VIEW_B);
        m_pShadowView = AddView(1, MEAS_VIEW_C);
        static_cast<RecordingMeasViewUIProxy*>(m_pShadowView->GetUIProxy())->bound = URect(210, 0, 410, 150);
        m_pSourceView->SetImgActive(false);
        m_pShadowView->SetImgActive(false);
        Img().relatedImgs[m_pSourceView->GetImgId()] = {m_pShadowView->GetImgId()};
        // Both images count as elastography images. The order test empties this list at its end to
        // see what still goes out without it.
        Img().elastoImgs = {m_pSourceView->GetImgId(), m_pShadowView->GetImgId()};
        URulerInfo info;
        info.m_nRulerId = 7;
        info.m_eRulerType = static_cast<RULER_TYPE>(103);
        info.m_vecOutputItem = {78};
        // The owner receives the ruler's results. Without it Means() would have nothing to read.
        info.m_pOwner = &m_controller;
        ASSERT_TRUE(m_pSourceView->CreateRuler(info));
        m_pAsserts->Clear();
        m_pSource = dynamic_cast<URulerStrainEllipse*>(m_pSourceView->GetActiveRuler());
        ASSERT_NE(m_pSource, nullptr);
        for (const UPoint& p : {UPoint(50, 50), UPoint(90, 50), UPoint(70, 60)})
        {
            UMessage move = RulerMouse(p.GetX(), p.GetY());
            m_pSource->MouseMove(&move);
            UMessage click = RulerMouse(p.GetX(), p.GetY());
            m_pSource->MouseLBDown(&click);
        }
        ASSERT_TRUE(m_pSource->IsFinished());
        UDoShadowParam param;
        param.m_nRulerId = 7;
        param.m_bShadowOn = true;
        param.m_bKeepOutput = true;
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26291, 0, reinterpret_cast<intptr_t>(&param));
        ASSERT_EQ(m_pSource->GetShadowLabelList().size(), 1U);
        m_pShadow =
            dynamic_cast<URulerStrainEllipse*>(m_pLayer->GetRelativeStrainRuler(m_pSource->GetShadowLabelList()[0]));
        ASSERT_NE(m_pShadow, nullptr);
        // Means 5 for the source's region, 3 for the shadow's.
        Img().mapEIStats[m_pSource->GetStrainShape(false)] = {40.0, 8, {}, 0.0, 0.0, 0.0};
        // The mean is the first number divided by the second: 40.0 / 8 = 5 and 30.0 / 10 = 3.
        // Different means let the tests tell from the output alone which ruler reported.
        Img().mapEIStats[m_pShadow->GetStrainShape(false)] = {30.0, 10, {}, 0.0, 0.0, 0.0};
        // Drops the results that arrived while the regions were being drawn, so the tests start
        // from an empty record.
        m_controller.vecSets.clear();
    }
    void TearDown() override
    {
        // The rulers go before the controller they report to.
        m_pLayer.reset();
        MeasLayerShadowTest::TearDown();
    }
    // The means output, in order.
    std::vector<float> Means() const
    {
        // Flattens the recorded sets into one list and keeps their order, so the result shows
        // which ruler reported first. Results of another meaning, or without a value, are left
        // out.
        std::vector<float> means;
        for (const auto& set : m_controller.vecSets)
        {
            for (const auto& r : set.vecResults)
            {
                if (r.nMeaning == 78 && r.fValue)
                    means.push_back(*r.fValue);
            }
        }
        return means;
    }
    void Update()
    {
        UDoUpdateParam update;
        // Just the label is filled in; the other fields keep their defaults. The label is the
        // source's, and the layer finds the shadow from it.
        update.m_nRulerId = 7;
        m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26293, 0, reinterpret_cast<intptr_t>(&update));
    }

    meas_test::RecordingRulerController m_controller;
    UMeasView* m_pSourceView = nullptr;
    UMeasView* m_pShadowView = nullptr;
    URulerStrainEllipse* m_pSource = nullptr;
    URulerStrainEllipse* m_pShadow = nullptr;
};

TEST_F(MeasLayerStrainOrderTest, TheUpdateOutputsTheShadowsInListOrderAndTheQualityMapImageFirst)
{
    // The baseline, without any quality map: the order {3, 5} is shadow, then source.
    Update();
    EXPECT_EQ(Means(), (std::vector<float>{3.0F, 5.0F})) << "shadows first, then the source";

    // The source's image is a quality map: it comes first.
    m_controller.vecSets.clear();
    // Now the mark is on the source, which turns the order round to {5, 3}.
    Img().qualityMapImgs = {m_pSourceView->GetImgId()};
    Update();
    EXPECT_EQ(Means(), (std::vector<float>{5.0F, 3.0F}));

    // Only the shadow's: it leads, the source follows.
    m_controller.vecSets.clear();
    // The result equals the baseline, because the shadow already came first there. The case shows
    // that marking it doesn't repeat or drop an output.
    Img().qualityMapImgs = {m_pShadowView->GetImgId()};
    Update();
    EXPECT_EQ(Means(), (std::vector<float>{3.0F, 5.0F}));

    // Without elastography nothing can go out, except the marked front.
    m_controller.vecSets.clear();
    // The quality map still names the shadow's image from the step before. That mark is why its
    // mean, 3, is output while the source's 5 is missing.
    Img().elastoImgs.clear();
    Update();
    EXPECT_EQ(Means(), (std::vector<float>{3.0F}));
}
} // namespace

namespace
{
// Fills the block for ruler 7 with publishing switched on. The group id 9 is the same in every
// block, so a test has to change the label or the publish flag by hand when it wants another case.
UDoShellParam ShellParam(bool b_on, bool b_ratio_side, float f_thickness, int n_mode)
{
    UDoShellParam param;
    param.m_nRulerId = 7;
    param.m_bShellOn = b_on;
    param.m_bRatioSide = b_ratio_side;
    param.m_fShellThickness = f_thickness;
    param.m_bHistogram = true;
    param.m_nGroupId = 9;
    param.m_ePath = static_cast<SpecialPath>(n_mode);
    return param;
}
} // namespace

TEST_F(MeasLayerStrainOrderTest, TheShellGoesOnTheRegionAndItsShadowsAndTheShellWindowHearsTheBlock)
{
    // Stays subscribed for the whole test and is not emptied between the steps, so the sizes
    // checked below are running totals.
    meas_test::MeasSubscriber shell_window({5369});
    // Mode 6: the rulers themselves output nothing, so every mean seen
    // comes from the layer's own front step.
    UDoShellParam param = ShellParam(true, false, 2.0F, 6);
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26292, 0, reinterpret_cast<intptr_t>(&param));
    for (URulerStrainEllipse* p : {m_pSource, m_pShadow})
    {
        EXPECT_TRUE(p->IsShellShown());
        EXPECT_FALSE(p->IsShellEmpty()) << "the shell was built";
    }
    ASSERT_EQ(shell_window.vecMessages.size(), 1U);
    EXPECT_EQ(shell_window.vecMessages[0].nWParam, 1);
    // The notice carries the address of the group id inside param. Later steps assign to the same
    // object, so its address stays the same throughout the test.
    EXPECT_EQ(shell_window.vecMessages[0].nLParam, reinterpret_cast<intptr_t>(&param.m_nGroupId));
    EXPECT_TRUE(Means().empty()) << "no front is marked without a quality-map image";

    // The reference side of a ratio keeps its shell hidden but built.
    param = ShellParam(true, true, 2.0F, 6);
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26292, 0, reinterpret_cast<intptr_t>(&param));
    for (URulerStrainEllipse* p : {m_pSource, m_pShadow})
    {
        // Hidden and empty are separate states: here the shell is not shown, yet it must have been
        // built.
        EXPECT_FALSE(p->IsShellShown());
        EXPECT_FALSE(p->IsShellEmpty());
    }

    // The quality-map image's ruler leads and alone outputs at once.
    Img().qualityMapImgs = {m_pShadowView->GetImgId()};
    param = ShellParam(true, false, 2.0F, 6);
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26292, 0, reinterpret_cast<intptr_t>(&param));
    // A single mean, the shadow's 3. The source's 5 doesn't follow, because mode 6 keeps the
    // rulers' own output silent.
    EXPECT_EQ(Means(), (std::vector<float>{3.0F}));

    // Off: both shells go; without the publish flag nothing is heard.
    param = ShellParam(false, false, 2.0F, 6);
    // Has to be cleared by hand, since ShellParam sets it.
    param.m_bHistogram = false;
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26292, 0, reinterpret_cast<intptr_t>(&param));
    for (URulerStrainEllipse* p : {m_pSource, m_pShadow})
    {
        EXPECT_FALSE(p->IsShellShown());
        EXPECT_TRUE(p->IsShellEmpty());
    }
    // Three of the four messages so far had the publish flag set: shell on, ratio side, and
    // quality map. The fourth, which switched the shells off, added none.
    EXPECT_EQ(shell_window.vecMessages.size(), 3U);

    // A label without a strain ruler changes and publishes nothing.
    param = ShellParam(true, false, 2.0F, 6);
    // The block asks for a shell and for publishing, so the unknown label alone is the reason why
    // nothing happens.
    param.m_nRulerId = 99;
    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 26292, 0, reinterpret_cast<intptr_t>(&param));
    EXPECT_TRUE(m_pSource->IsShellEmpty());
    EXPECT_EQ(shell_window.vecMessages.size(), 3U);
}

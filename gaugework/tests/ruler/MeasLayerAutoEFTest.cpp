// The measurement layer's automatic EF operations, its analysis windows
// and warnings: the two controls, the slice-type exchange, the tracking
// failure and its guard, the curve timer on the framework's interrupt
// queue, the hip warning, the outline analysis' prompts and the VTI graph.

#include "CommonTimerTestAccess.h"
#include "MeasDefFixture.h"
#include "MeasViewTestKit.h"
#include "RecordingPrompts.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "UButton.h"
#include "UCtrlAbstractFactory.h"
#include "RudevUrudev.h"
#include "SteppedClock.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UAutoEFAcceptCtrl.h"
#include "UAutoEFSliceTypeCtrl.h"
#include "UHIPWarningCtrl.h"
#include "UIntChecker.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UMail.h"
#include "UColorChangableWidget.h"
#include "UMeasKeenVTIGraph.h"
#include "UMeasKeenVTIGraphWidget.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMeasLayer.h"
#include "USelectionPromptManager.h"
#include "UUpdateAutoEFCurveTimer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// Opens the layer's view array to the tests, so a view can be set in a slot directly instead of
// through the layer's own layout handling.
class AutoEFSlotLayer : public UMeasLayer
{
public:
    AutoEFSlotLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    // Overwrites the slot without a range check and without releasing a view already there, so a
    // test uses each slot once and keeps the index inside the array.
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
};

// Counts the matching messages still waiting in the global mail box. This shows what was posted
// for later, as opposed to what was sent synchronously and reached a recorder. Nothing is removed,
// so a test clears the box before the step whose posts it wants to count.
int AutoEFPostedTo(int n_receiver, int n_message)
{
    int n_count = 0;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        n_count += m.ReceiverId() == n_receiver && m.Message == n_message ? 1 : 0;
    }
    return n_count;
}

// The dialog control factory: plain buttons.
class AutoEFButtonFactory : public UCtrlAbstractFactory
{
public:
    // The style is only what the base constructor needs; CreateButton below does not look at it.
    AutoEFButtonFactory() : UCtrlAbstractFactory(UUIStyleType(0)) {}
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
};

// Runs a real measurement layer against a fake image interface, with recorders registered under
// the ids the layer sends to. A test sends the layer a message, then checks its answer, the
// recorders, the mail box and the static control getters. SetUp and TearDown mirror each other,
// because the controls, the factory and the mail box are process-wide and would otherwise leak
// into the next test.
class MeasLayerAutoEFTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pNls = std::make_unique<ScopedNlsTable>();
        // Made before the screen, the product and the layer, so that asserts reported while those
        // are built are caught as well.
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        // The factory is a global pointer; the old one is kept because m_factory dies with the
        // fixture and must not stay installed.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_factory);
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471);
        m_pSoftkeys = std::make_unique<meas_test::MeasRecorder>(2474);
        // Type 130 is served by the tests' line ruler, which is why the tests below create their
        // automatic EF ruler with that type.
        m_pProduct = new LineRulerProduct({130});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        m_pLayer = std::make_unique<AutoEFSlotLayer>();
        // Drops whatever was posted while the fixture was being built, so that the counts in the
        // tests start from zero.
        UMail::TheMailBox.Clear();
    }
    void TearDown() override
    {
        // The two controls are reached through static getters and do not depend on the layer
        // object, so they are deleted explicitly, while the screen still exists.
        UMeasLayer::DeleteAutoEFControls();
        m_pLayer.reset();
        m_pScopedProduct.reset();
        m_pSoftkeys.reset();
        m_pManager.reset();
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        m_pScreen.reset();
        UMail::TheMailBox.Clear();
        // A test fails here if an assert was reported that it did not clear. Tests that expect
        // reports therefore check or clear them before they end. The check comes after the layer
        // and the screen are gone, so reports from their destruction count too.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        MainTaskTest::TearDown();
    }
    meas_test::FakeMeasImgInterface& Img() { return **m_pImg; }
    // Puts an active B view with an image of its own into the slot. The image number is 7 plus the
    // slot, so slot 0 shows image 7 and slot 1 image 8; the cine-loaded test rebuilds the same id
    // from the slot to mark an image as valid.
    UMeasView* AddBView(int n_slot)
    {
        const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0).id;
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0));
        auto* p_view = new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, img);
        auto* p_port = new RecordingMeasViewUIProxy();
        p_view->SetUIProxy(p_port);
        // View and port have to know each other before InitMeasViewType and SetImgActive are
        // called, so both links are set first.
        p_port->SetMeasView(p_view);
        p_view->InitMeasViewType(MEAS_VIEW_B);
        p_view->SetImgActive(true);
        m_pLayer->Put(n_slot, p_view);
        return p_view;
    }
    // The message is handled before this returns, and the result is the layer's answer. Work the
    // layer posts for later is not done by then; it only shows in the mail box.
    long long Send(int n_msg, short n_wparam = 0, long long n_lparam = 0)
    {
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, n_msg, n_wparam, n_lparam);
    }

    // Declared first, so it is built before and destroyed after every other member, including the
    // objects that may still hold clip rectangles.
    ScopedClipRectPool m_pool{16384};
    AutoEFButtonFactory m_factory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    std::unique_ptr<meas_test::MeasRecorder> m_pSoftkeys;
    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<AutoEFSlotLayer> m_pLayer;
};

TEST_F(MeasLayerAutoEFTest, TheSliceButtonIsMadeWithTheCurrentTypeAndWParamZeroDeletesIt)
{
    UMeasView* p_view = AddBView(0);
    Img().autoEFSliceTypes[p_view->GetImgId()] = 1;
    URect rect(1, 2, 3, 4);
    // wParam 0x101 gives an enabled control, while plain 1 further down gives a disabled one: the
    // 0x100 bit decides whether it is editable. The rectangle travels as an address in lParam,
    // which works because the call is synchronous and rect outlives it.
    Send(26193, 0x101, reinterpret_cast<intptr_t>(&rect));
    UAutoEFSliceTypeCtrl* p_ctrl = UMeasLayer::GetAutoEFSliceTypeCtrl();
    ASSERT_NE(p_ctrl, nullptr);
    EXPECT_TRUE(p_ctrl->IsEnabled());
    EXPECT_EQ(rect, p_ctrl->GetBoundRect());
    ASSERT_NE(p_ctrl->GetSliceButton(), nullptr);
    EXPECT_EQ(p_ctrl->GetSliceButton()->GetId(), 16793601);
    EXPECT_STREQ(p_ctrl->GetSliceButton()->TipText(), "Change AutoEF Slice Type");

    // Not editable: a new control in place of the old one.
    Send(26193, 1, 0);
    ASSERT_NE(UMeasLayer::GetAutoEFSliceTypeCtrl(), nullptr);
    EXPECT_FALSE(UMeasLayer::GetAutoEFSliceTypeCtrl()->IsEnabled());

    // Filled again so that the reset checked below is certain to come from the delete message,
    // which writes an empty rectangle back through lParam.
    rect = URect(1, 2, 3, 4);
    Send(26193, 0, reinterpret_cast<intptr_t>(&rect));
    EXPECT_EQ(UMeasLayer::GetAutoEFSliceTypeCtrl(), nullptr);
    EXPECT_EQ(rect, URect());
}

TEST_F(MeasLayerAutoEFTest, TheAcceptButtonComesAndGoesWithItsMessage)
{
    // For this message lParam decides, not wParam: 1 makes the control and 0 deletes it.
    Send(26192, 0, 1);
    UAutoEFAcceptCtrl* p_ctrl = UMeasLayer::GetAutoEFAcceptCtrl();
    ASSERT_NE(p_ctrl, nullptr);
    ASSERT_NE(p_ctrl->GetAcceptButton(), nullptr);
    EXPECT_STREQ(p_ctrl->GetAcceptButton()->TipText(), "Accept Results To End AutoEF");
    EXPECT_STREQ(p_ctrl->GetAcceptButton()->GetCaption(), "Accept#01");
    EXPECT_EQ(p_ctrl->GetAcceptButton()->GetId(), 16793601);
    Send(26192, 0, 0);
    EXPECT_EQ(UMeasLayer::GetAutoEFAcceptCtrl(), nullptr);

    // A control deleted by someone else (its parent layer going, say) is
    // no longer the layer's to delete.
    Send(26192, 0, 1);
    // Deleting the control directly must also clear the pointer behind the static getter. If it
    // stayed, the next message would work on freed memory instead of making a new control.
    delete UMeasLayer::GetAutoEFAcceptCtrl();
    EXPECT_EQ(UMeasLayer::GetAutoEFAcceptCtrl(), nullptr);
    Send(26192, 0, 1);
    EXPECT_NE(UMeasLayer::GetAutoEFAcceptCtrl(), nullptr);
}

TEST_F(MeasLayerAutoEFTest, TheSliceTypeExchangeSwapsZeroAndOneAndKeepsOtherTypes)
{
    struct Case
    {
        int nBefore;
        int nAsked;
    };
    // 0 and 1 swap; 2 and -1 come back as they are. An unchanged type is still handed to the image
    // interface and still leads to a recalculation, so each row expects exactly one change and one
    // post.
    const Case cases[] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}};
    UMeasView* p_view = AddBView(0);
    for (const Case& c : cases)
    {
        Img().autoEFSliceTypes[p_view->GetImgId()] = c.nBefore;
        Img().vecSliceChanges.clear();
        UMail::TheMailBox.Clear();
        // wParam 1 asks for the exchange, and the answer is the type after it: with 0 before, the
        // call returns 1.
        EXPECT_EQ(Send(26196, 1, 0), c.nAsked);
        ASSERT_EQ(Img().vecSliceChanges.size(), 1U);
        EXPECT_EQ(Img().vecSliceChanges[0].second, c.nAsked);
        EXPECT_EQ(AutoEFPostedTo(2469, 26201), 1) << "without an automatic EF ruler the results are recalculated later";
    }
    // Asking without the exchange changes nothing.
    Img().vecSliceChanges.clear();
    // The last row left the type at -1, so a plain query answers -1.
    EXPECT_EQ(Send(26196, 0, 0), -1);
    EXPECT_TRUE(Img().vecSliceChanges.empty());
}

TEST_F(MeasLayerAutoEFTest, WithoutABViewTheSliceTypeIsZero)
{
    // Even with the exchange asked for, there is no image whose type could change, so the answer
    // is 0 and the image interface is not called.
    EXPECT_EQ(Send(26196, 1, 0), 0);
    EXPECT_TRUE(Img().vecSliceChanges.empty());
}

TEST_F(MeasLayerAutoEFTest, AcceptEndsTheEditingOfTheActiveAutomaticEFRuler)
{
    Send(26194);
    EXPECT_TRUE(m_pSoftkeys->Of(26191).empty()) << "no ruler: nothing";
    UMeasView* p_view = AddBView(0);
    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    // Creating the ruler can report asserts that have nothing to do with this test; they are
    // cleared so that TearDown does not fail on them.
    m_pAsserts->Clear();
    ASSERT_NE(m_pLayer->FindAutoEFRuler(false), nullptr);
    Send(26194);
    EXPECT_EQ(m_pSoftkeys->Of(26191).size(), 1U);
}

// A failure prompt that reports the failure again while it is shown.
class ReportingAgainStrategy : public UAbstractSelectionPromptStrategy
{
public:
    explicit ReportingAgainStrategy(UObject* p_sender) : m_pSender(p_sender) {}
    std::vector<std::string> errors;
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return false; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    // Sends the failure message from inside the prompt, so the layer's handler is entered a second
    // time before the first call has returned. Without a guard in the layer, each prompt would
    // lead to another one without end.
    void RunErrorPrompt(const char* text) override
    {
        errors.emplace_back(text != nullptr ? text : "");
        m_pSender->SendSyncMessage(UMeasLayer::s_nLayerId, 26195, 0, 0);
    }

private:
    UObject* m_pSender;
};

TEST_F(MeasLayerAutoEFTest, ATrackingFailureRemovesTheControlsOnceEvenWhenReportedAgainMeanwhile)
{
    // The image interface does not say that the automatic EF was entered yet, so the report must
    // be ignored.
    Send(26195);
    EXPECT_TRUE(m_pManager->Of(26204).empty()) << "outside the automatic EF nothing happens";

    Img().bEnterAutoEF = true;
    Send(26192, 0, 1);
    Send(26193, 0x101, 0);
    auto* p_strategy = new ReportingAgainStrategy(m_pLayer.get());
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(p_strategy);
    Send(26195);
    // A single text proves that the nested report was swallowed. It is read before the strategy is
    // replaced on the next line, since the pointer is not used after that.
    EXPECT_EQ(p_strategy->errors, std::vector<std::string>{"AutoEF Tracking Failed"});
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
    EXPECT_EQ(UMeasLayer::GetAutoEFAcceptCtrl(), nullptr);
    EXPECT_EQ(UMeasLayer::GetAutoEFSliceTypeCtrl(), nullptr);
    EXPECT_EQ(m_pManager->Of(26204).size(), 1U);

    // The guard is cleared afterwards.
    meas_test::ScopedRecordingPrompts prompts;
    // The controls are gone already, yet the manager is told a second time. This shows that a
    // later failure is handled in full and not held back by the first.
    Send(26195);
    EXPECT_EQ(m_pManager->Of(26204).size(), 2U);
}

TEST_F(MeasLayerAutoEFTest, TheHipWarningIsMadeOnceAndDeletedWhenHidden)
{
    Send(26318, 1);
    UHIPWarningCtrl* p_label = m_pLayer->GetHIPWarningCtrl();
    ASSERT_NE(p_label, nullptr);
    EXPECT_EQ(p_label->GetBoundRect(), URect(1070, 925, 1570, 965));
    EXPECT_STREQ(p_label->GetCaption(), "Please check measure result");
    EXPECT_TRUE(p_label->GetMouseTransparent());
    // Any of the non-zero values used here shows the label; comparing pointers proves that the
    // second message keeps the existing label instead of making another.
    Send(26318, 2);
    EXPECT_EQ(m_pLayer->GetHIPWarningCtrl(), p_label) << "made once";
    Send(26318, 0);
    EXPECT_EQ(m_pLayer->GetHIPWarningCtrl(), nullptr);
}

TEST_F(MeasLayerAutoEFTest, TheOutlineAnalysisPromptsAndAsksOnlyWhenTheContourRulerHasNoOutline)
{
    meas_test::ScopedRecordingPrompts prompts;
    // wParam 0 reports that nothing was found, and lParam then picks the wording: 0 for masses, 1
    // for nodules. wParam 1 reports the end of the analysis.
    Send(26662, 0, 0);
    Send(26662, 0, 1);
    Send(26662, 1, 0);
    ASSERT_EQ(prompts.Prompts().size(), 3U);
    EXPECT_EQ(prompts.Prompts()[0].strText,
              "No masses were detected in the current image. Please outline the mass to be analyzed manually.");
    EXPECT_EQ(prompts.Prompts()[1].strText,
              "No nodules were detected in the current image. Please outline the nodule to be analyzed manually.");
    EXPECT_EQ(prompts.Prompts()[2], (meas_test::ScopedRecordingPrompts::Prompt{"message", "Analysis is finished.",
                                                                              "Information"}));
    prompts.Clear();
    // Registered only now, so that the one 26657 counted below belongs to the wParam 2 request and
    // not to the three prompts before it.
    meas_test::MeasRecorder contour(2492, 1);
    EXPECT_EQ(Send(26662, 2, 0), 0);
    EXPECT_EQ(contour.Of(26657).size(), 1U);
    EXPECT_EQ(Send(26662, 4, 0), 0) << "no view holds an outline ruler";
    EXPECT_TRUE(prompts.Prompts().empty());
}

TEST_F(MeasLayerAutoEFTest, TheThyroidWindowLivesFromItsEnterToItsExitAndTheBreastExitLeavesIt)
{
    meas_test::MeasRecorder panel(2494);
    Send(26227, 4);
    EXPECT_TRUE(panel.Of(26640).empty()) << "no window: no result shown";
    Send(26233);
    UKeenThyroidMassRadarWindow* p_first = m_pLayer->GetKeenThyroidRadarWindow();
    ASSERT_NE(p_first, nullptr);
    // The new window is checked only for being there. Its address could equal the old one's, so
    // the replacement itself is proved by the two assert reports at the end, one for each window
    // made.
    Send(26227, 1);
    EXPECT_NE(m_pLayer->GetKeenThyroidRadarWindow(), nullptr) << "a new enter replaces the window";
    Send(26228);
    EXPECT_NE(m_pLayer->GetKeenThyroidRadarWindow(), nullptr) << "the breast exit leaves the thyroid window";
    Send(26234);
    EXPECT_EQ(m_pLayer->GetKeenThyroidRadarWindow(), nullptr);
    // No form is installed here: each window made says so.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"m_pViewCreator", "m_pViewCreator"}));
    // The reports were expected and have just been checked; left in place they would fail
    // TearDown.
    m_pAsserts->Clear();
}

TEST_F(MeasLayerAutoEFTest, TheVTIGraphShowsItsGraphsOnlyWithValues)
{
    // Sent before the test puts its own widget into the slot, so both messages are also tried on
    // the slot as it was found.
    Send(26331, 1);
    Send(26332);
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // The parameter manager is a singleton, so the cine flag and the graph list are saved here and
    // put back at the end. The test uses only EXPECT checks, so a failed one does not return early
    // and skip the restore.
    const bool b_saved_cine = p_params->IsCinOpen();
    const std::vector<UVTIGraphData> saved_list = p_params->GetVTIGraphData();
    // With the cine file open the widget reads the host's list.
    p_params->SetCinIsOpen(true);
    p_params->SetVTIGraphData({});
    UColorChangableWidget parent(nullptr, 0, 0, 0, 1000, 800);
    parent.SetVisible(true);
    UMeasKeenVTIGraphWidget graph(&parent);
    UMeasKeenVTIGraphWidget** pp_slot = KeenVTIGraphWidgetSlot();
    // The graph below the parent lives on this function's stack. The old pointer is kept so that
    // it can go back into the slot before the graph is destroyed, or the slot would point at a
    // dead object.
    UMeasKeenVTIGraphWidget* p_before = *pp_slot;
    *pp_slot = &graph;
    Send(26331, 1);
    // With an empty list the widget itself is shown, but its graphs stay hidden.
    EXPECT_TRUE(graph.IsVisible());
    EXPECT_FALSE(graph.GetGraph(0)->IsVisible());
    UVTIGraphData measured;
    measured.SV = 60.0F;
    measured.CO = 4.0F;
    measured.VTI = 18.0F;
    measured.HR = 70;
    measured.Date = 20260101;
    measured.Time = 930;
    p_params->SetVTIGraphData({measured});
    Send(26331, 1);
    for (int i = 0; i < UMeasKeenVTIGraphWidget::s_nGraphs; ++i)
        EXPECT_TRUE(graph.GetGraph(i)->IsVisible()) << i;
    Send(26331, 0);
    EXPECT_FALSE(graph.IsVisible());
    // Hiding also takes away the permission to be visible, so showing again has to restore both;
    // the next send covers that.
    EXPECT_FALSE(graph.CanBeVisible());
    // Shown again after being hidden.
    Send(26331, 1);
    EXPECT_TRUE(graph.IsVisible());
    Send(26331, 0);
    // A refresh reads the list again.
    p_params->SetVTIGraphData({});
    Send(26332);
    EXPECT_FALSE(graph.IsKeenVTI());
    *pp_slot = p_before;
    p_params->SetCinIsOpen(b_saved_cine);
    p_params->SetVTIGraphData(saved_list);
}

TEST_F(MeasLayerAutoEFTest, TheRestartEndsTheRulerBeingPlacedAndAsksForANewOneOnlyInsideTheAutomaticEF)
{
    UMeasView* p_view = AddBView(0);
    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    m_pAsserts->Clear();
    ASSERT_NE(p_view->GetActiveRuler(), nullptr);

    // The same message is sent before and after bEnterAutoEF is set, so the flag alone explains
    // the difference in the results.
    Send(26198);
    EXPECT_TRUE(m_pManager->Of(26159).empty()) << "outside the automatic EF nothing happens";
    EXPECT_NE(p_view->GetActiveRuler(), nullptr);
    EXPECT_EQ(Send(26177), 0);

    Img().bEnterAutoEF = true;
    Send(26198);
    EXPECT_EQ(m_pManager->Of(26159).size(), 1U);
    EXPECT_EQ(p_view->GetActiveRuler(), nullptr) << "the ruler being placed is dropped";
    // 26177 reads whether the layer wants the next ruler to start by itself; it answered 0 before
    // the restart.
    EXPECT_EQ(Send(26177), 1) << "the next ruler starts by itself";
}

TEST_F(MeasLayerAutoEFTest, TheLayoutSwitchAsksForTheRulerOnlyWhenNoneIsThereInsideTheAutomaticEF)
{
    UMeasView* p_view = AddBView(0);
    Send(26197, 0);
    EXPECT_TRUE(m_pManager->Of(26159).empty()) << "outside the automatic EF";

    // A cine file goes the cine-loaded way, never asking for a new ruler.
    Img().bEnterAutoEF = true;
    Img().bAutoEFFromCine = true;
    Send(26197, 0);
    EXPECT_TRUE(m_pManager->Of(26159).empty());
    Img().bAutoEFFromCine = false;

    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    m_pAsserts->Clear();
    Send(26197, 0);
    EXPECT_TRUE(m_pManager->Of(26159).empty()) << "a ruler is there already";
    // wParam 9 does not switch anything; it asks whether a finished automatic EF ruler is there.
    EXPECT_EQ(Send(26197, 9), 0) << "the ruler is not finished";
    EXPECT_EQ(Send(26177), 0);

    // The ruler was never finished, so the layer has no finished measurement to remember, and the
    // next switch asks for a new ruler. The following test shows the opposite case.
    p_view->RemoveCurRuler();
    ASSERT_EQ(m_pLayer->FindAutoEFRuler(true), nullptr);
    Send(26197, 0);
    EXPECT_EQ(m_pManager->Of(26159).size(), 1U);
    EXPECT_EQ(Send(26177), 1);
}

TEST_F(MeasLayerAutoEFTest, AfterAFinishedRulerTheLayoutSwitchAsksForNoNewOne)
{
    UMeasView* p_view = AddBView(0);
    Img().bEnterAutoEF = true;
    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    m_pAsserts->Clear();
    // Passing true leaves the ruler finished without any clicks; passing false, as the cine play
    // test does, leaves it started but unfinished.
    p_view->GetActiveRuler()->MarkStartedByLayer(true);
    EXPECT_EQ(Send(26197, 9), 1);
    // The switch notes the finished ruler while it is there ...
    Send(26197, 0);
    // Removes the ruler behind the layer's back. What the layer noted in the switch before must
    // outlast the ruler, otherwise the next switch would ask for a new one.
    p_view->RemoveAllRuler(false, true, false);
    ASSERT_EQ(m_pLayer->FindAutoEFRuler(true), nullptr);
    EXPECT_EQ(Send(26197, 9), 0);
    // ... and, the ruler gone, still asks for no new one: the finished
    // measurement is accepted instead (here without its definition).
    Send(26197, 0);
    EXPECT_TRUE(m_pManager->Of(26159).empty());
    EXPECT_EQ(Send(26177), 0);
    m_pAsserts->Clear();
}

TEST_F(MeasLayerAutoEFTest, LeavingTheCinePlayTakesTheInputAndResumesOnlyAnUnfinishedRuler)
{
    // Counts the 5362 messages by which the layer takes the input; the count grows with each
    // 26199, whatever the state of the ruler.
    meas_test::MeasSubscriber resources({5362});
    Send(26199);
    EXPECT_EQ(resources.vecMessages.size(), 1U) << "the input is taken even without a ruler";

    UMeasView* p_view = AddBView(0);
    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    m_pAsserts->Clear();
    URuler* p_ruler = p_view->GetActiveRuler();
    ASSERT_NE(p_ruler, nullptr);
    ASSERT_FALSE(p_ruler->IsFinished());
    // Not yet started: a temporary ruler stays suspended.
    ASSERT_TRUE(p_ruler->IsTemp());
    // Suspended by hand, so that a ruler resumed by mistake would show in the check after the
    // message.
    p_ruler->Suspend();
    ASSERT_TRUE(p_ruler->IsSuspend());
    Send(26199);
    EXPECT_EQ(resources.vecMessages.size(), 2U);
    EXPECT_TRUE(p_ruler->IsSuspend());

    // Started and unfinished: resumed.
    p_ruler->MarkStartedByLayer(false);
    Send(26199);
    EXPECT_FALSE(p_ruler->IsSuspend()) << "resumed";
    EXPECT_TRUE(p_ruler->IsSelected());

    // A finished ruler stays as it is.
    p_ruler->Suspend();
    p_ruler->MarkStartedByLayer(true);
    ASSERT_TRUE(p_ruler->IsFinished());
    Send(26199);
    EXPECT_TRUE(p_ruler->IsSuspend());
    m_pAsserts->Clear();
}

// The definition file with the automatic-EF operation (170200) bound as the
// definition database for the life of the object; everything the
// definitions touch is put back afterwards.
class ScopedAutoEFDefinitions
{
public:
    // The old definition state is dropped first, then the database is built from the common
    // fixture plus the special rows, and last the profile naming it is bound. The checks are
    // EXPECT because ASSERT returns from the function and cannot be used in a constructor.
    ScopedAutoEFDefinitions()
    {
        meas_test::PutBackDefinitionState();
        const std::string str_db = m_folder.File("measdef.db");
        const std::string str_rows = meas_test::ReadTestScript("definition/special-items.sql");
        EXPECT_FALSE(str_rows.empty());
        const CliResult r = RunSqliteCli(str_db, meas_test::ReadDefinitionFixture() + str_rows);
        EXPECT_EQ(r.status, 0) << r.output;
        const std::string str_ini = m_folder.File("envconfig.ini");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the profile is bound and the file can be read.
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
    // The body runs before m_folder is destroyed, so the definitions are let go while their
    // database file still exists.
    ~ScopedAutoEFDefinitions() { meas_test::PutBackDefinitionState(); }
    ScopedAutoEFDefinitions(const ScopedAutoEFDefinitions&) = delete;
    ScopedAutoEFDefinitions& operator=(const ScopedAutoEFDefinitions&) = delete;

private:
    TempFolder m_folder;
};

// The id the manager is expected to receive in lParam of 26136 when the operation is started.
constexpr int64_t kAutoEFOpId = 170200;

TEST_F(MeasLayerAutoEFTest, TheFinishedMeasurementIsAcceptedOnTheLayoutSwitchWhenItsOperationIsDefined)
{
    ScopedAutoEFDefinitions defs;
    ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
    // Checked up front, so that missing definition rows stop the test here instead of looking like
    // a layer that failed to accept.
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemByUniqueName("MOPID.CAR.LV.AutoEF"), nullptr);
    UMeasView* p_view = AddBView(0);
    Img().bEnterAutoEF = true;
    URulerInfo info;
    info.m_nRulerId = 4;
    info.m_eRulerType = static_cast<RULER_TYPE>(130);
    ASSERT_TRUE(p_view->CreateRuler(info));
    m_pAsserts->Clear();
    p_view->GetActiveRuler()->MarkStartedByLayer(true);
    // While the finished ruler is there the switch only notes it.
    Send(26197, 0);
    EXPECT_TRUE(m_pManager->Of(26136).empty());
    EXPECT_EQ(AutoEFPostedTo(UMeasLayer::s_nLayerId, 26194), 0);

    p_view->RemoveAllRuler(false, true, false);
    ASSERT_EQ(m_pLayer->FindAutoEFRuler(true), nullptr);
    // Only the posts of the second switch may count, so those from creating and removing the ruler
    // are dropped.
    UMail::TheMailBox.Clear();
    Send(26197, 0);
    EXPECT_EQ(m_pManager->Of(26136), (std::vector<meas_test::RecordedMessage>{{26136, -1, kAutoEFOpId}}))
        << "the operation is started as from its soft key";
    EXPECT_EQ(AutoEFPostedTo(UMeasLayer::s_nLayerId, 26194), 1) << "and accepted later on the loop";
    EXPECT_TRUE(m_pManager->Of(26159).empty()) << "no new ruler is asked for";
    EXPECT_EQ(Send(26177), 0);
}

// The cine-loaded cases: how many B views, which of their images hold a cine
// the automatic EF can take, and whether the operation is defined.
struct CineLoadedCase
{
    const char* szName;
    // The views fill the slots from 0 upwards, so 2 means slots 0 and 1.
    int nBViews;
    // Slots, not image numbers: slot 1 marks image 8 as valid. A slot listed here must be below
    // nBViews for a view to show that image.
    std::vector<int> vecValidSlots;
    bool bDefined;
    bool bStarts;
};

class MeasLayerCineLoadedTest : public MeasLayerAutoEFTest, public ::testing::WithParamInterface<CineLoadedCase>
{
};

TEST_P(MeasLayerCineLoadedTest, TheOperationStartsInsideTheMeasuringStateOnlyForATakableCine)
{
    // The definitions are set up or cleared before anything else, so that a definition left over
    // from an earlier test cannot make the undefined case start.
    const CineLoadedCase& c = GetParam();
    std::unique_ptr<ScopedAutoEFDefinitions> p_defs;
    if (c.bDefined)
        p_defs = std::make_unique<ScopedAutoEFDefinitions>();
    else
        meas_test::PutBackDefinitionState();
    for (int i = 0; i < c.nBViews; ++i)
        AddBView(i);
    for (int n_slot : c.vecValidSlots)
        Img().autoEFValidCines[meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0).id] = true;
    // The result window starts off, so that entering the measuring state
    // shows in its switching on.
    UMeasParamMng::DelInstance();
    // The singleton was just recreated and its result window is switched off, so finding it on
    // after the message can only come from the measuring state.
    UMeasParamMng::GetInstance()->SetResultWinState(false);
    // The messages caused by the setup itself are dropped, otherwise they would appear in the
    // order checked below.
    m_pManager->vecMessages.clear();

    Send(26200);

    std::vector<int> order;
    // Keeps just the two messages whose order matters and leaves out the rest, so other traffic to
    // the manager does not disturb the comparison.
    for (const auto& m : m_pManager->vecMessages)
        if (m.nMessage == 26136 || m.nMessage == 5361)
            order.push_back(m.nMessage);
    if (c.bStarts)
    {
        // The measuring state is entered first: it switches the result
        // window on, which the manager hears before the operation starts.
        EXPECT_EQ(order, (std::vector<int>{5361, 26136}));
        EXPECT_EQ(m_pManager->Of(26136), (std::vector<meas_test::RecordedMessage>{{26136, -1, kAutoEFOpId}}));
        EXPECT_TRUE(UMeasParamMng::GetInstance()->GetResultWinState());
    }
    else
    {
        EXPECT_EQ(order, std::vector<int>{});
        EXPECT_FALSE(UMeasParamMng::GetInstance()->GetResultWinState());
    }
    EXPECT_EQ(m_pLayer->GetMeasureState(), 0) << "the measuring state is left again";
    // Drops the changed result window state, so the next test gets a fresh parameter manager.
    UMeasParamMng::DelInstance();
    // Released before the asserts are cleared, so that reports caused by putting the definition
    // state back are cleared with the others.
    p_defs.reset();
    // Without a definition file the manager reports that it has none, and
    // this layer has no result-view product for the measuring state to show.
    m_pAsserts->Clear();
}

// Two rows differ from the plain case in one respect each: a valid cine only in the second view,
// which requires the search to go past the first, and a valid cine without a definition, which
// must not start. The names become part of the test names, so they must be unique and contain no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasLayerCineLoadedTest,
    ::testing::Values(CineLoadedCase{"TakableAndDefined", 1, {0}, true, true},
                      CineLoadedCase{"OnlyTheSecondBViewTakable", 2, {1}, true, true},
                      CineLoadedCase{"NoTakableCine", 2, {}, true, false},
                      CineLoadedCase{"NoBView", 0, {}, true, false},
                      CineLoadedCase{"OperationNotDefined", 1, {0}, false, false}),
    [](const ::testing::TestParamInfo<CineLoadedCase>& info) { return std::string(info.param.szName); });

// The result view, reading the place it is sent while the call lasts.
class PlacedResultView : public meas_test::MeasRecorder
{
public:
    PlacedResultView() : MeasRecorder(2476) {}
    // Starts at a point no correct placement gives here, so a missing message shows up in the
    // comparison.
    UPoint place{-1, -1};
    // The point belongs to the sender and is only sure to exist during the call, so it is copied
    // here; the base class would record just the address. The message is still passed on, so it
    // also appears in the recorded order.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 26326 && msg->LParam != 0)
            place = *reinterpret_cast<const UPoint*>(static_cast<intptr_t>(msg->LParam));
        MeasRecorder::HandleSyncMessage(msg);
    }
};

// The preset's result window area.
class ScopeAccessor : public UMeasPresetInfoAccessor
{
public:
    URect scope;
    void GetResultWindowScope(URect& rect) override { rect = scope; }
};

TEST_F(MeasLayerAutoEFTest, TheResultViewGoesBesideTheBViewAboveTheBottomOfItsArea)
{
    PlacedResultView result_view;
    meas_test::MeasSubscriber moved({5422});
    // The holder owns the accessor and deletes it when replaced.
    auto* p_accessor = new ScopeAccessor();
    p_accessor->scope = URect(1200, 100, 1900, 900);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_accessor);
    UMeasView* p_view = AddBView(0);
    // The cast holds because AddBView installed a port of exactly this type. The bound gives the
    // view its right edge at 800.
    static_cast<RecordingMeasViewUIProxy*>(p_view->GetUIProxy())->bound = URect(40, 30, 800, 630);

    Send(26203);
    // Deregistered before the checks, so that a failing ASSERT cannot leave the accessor installed
    // for later tests.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);

    std::vector<int> order;
    for (const auto& m : result_view.vecMessages)
        order.push_back(m.nMessage);
    EXPECT_EQ(order, (std::vector<int>{26284, 26326, 26344}));
    ASSERT_EQ(moved.vecMessages.size(), 1U);
    EXPECT_EQ(moved.vecMessages[0].nLParam, 1);
    // The area ends at 900, and 900 - 60 gives 840; the x of 800 comes from the view and not from
    // the area, which starts at 1200.
    EXPECT_EQ(result_view.place, UPoint(800, 840)) << "the B view's right edge, 60 above the area's bottom";
}

// --- the curve timer on the interrupt queue ------------------------------------------

class CurveTimerTest : public MainTaskTest
{
protected:
    // The timer code runs on a clock the test moves by hand, so the results do not depend on real
    // time. The recorder takes the receiver id 2469, where the timer's message arrives.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_clock);
        UIntChecker::Reset();
        m_pLayer = std::make_unique<meas_test::MeasRecorder>(2469);
    }
    void TearDown() override
    {
        m_pLayer.reset();
        // The queue is emptied before the clock is detached, so no entry is left waiting on a
        // clock that is about to be destroyed.
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }
    // Moving the clock alone fires nothing; a due timer fires only when the queue is executed.
    void Pass(uint64_t n_ms)
    {
        m_clock.Advance(n_ms);
        UIntChecker::Execute();
    }

    SteppedClock m_clock;
    std::unique_ptr<meas_test::MeasRecorder> m_pLayer;
};

TEST_F(CurveTimerTest, StartedTwiceBeforeItFallsDueItFiresOnceAndItsCountReturnsToZero)
{
    UUpdateAutoEFCurveTimer timer;
    // Due at 50. The second start, at 30, moves this to 80, so nothing fires at 60 and the message
    // comes at 90, once for both starts.
    timer.Start(50);
    Pass(30);
    timer.Start(50);
    EXPECT_EQ(timer.GetStartCount(), 2);
    Pass(30);
    EXPECT_TRUE(m_pLayer->Of(26202).empty()) << "the second start counts from its own call";
    Pass(30);
    EXPECT_EQ(m_pLayer->Of(26202), (std::vector<meas_test::RecordedMessage>{{26202, 0, 1}}));
    // Both starts are cleared by the one firing: the count goes from 2 to 0, not to 1, and the
    // timer leaves the queue.
    EXPECT_EQ(timer.GetStartCount(), 0);
    EXPECT_FALSE(timer.BeRegistered());
    Pass(200);
    EXPECT_EQ(m_pLayer->Of(26202).size(), 1U) << "one-shot";

    timer.Start(10);
    Pass(15);
    EXPECT_EQ(m_pLayer->Of(26202).size(), 2U) << "each start after a firing fires again";
}
} // namespace

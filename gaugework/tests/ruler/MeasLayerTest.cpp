// The measurement layer: its answers with and without views, the input
// resources around measuring, a ruler controller that starts its ruler
// through the layer and receives the ruler's results, and the follicle
// mode and frame flag reaching the real rulers of its views.

#include "ControllerParentFake.h"
#include "MeasViewTestKit.h"
#include "UBMeasView.h"
#include "UMeasLayer.h"
#include "UVolumeMeasView.h"
#include "UMeasParamMng.h"
#include "UFrmRulerData.h"
#include "UMeasViewParser.h"
#include "URulerController.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UMeasLayerUIProxy.h"
#include "UMeasStepController.h"
#include "ScopedClipRectPool.h"
#include "RecordingFLCInterface.h"
#include "UKeenCalculateDrawer.h"
#include "UKeenFLCOutLineDrawer.h"
#include "URulerCPP.h"
#include "URulerKeenCalculate.h"
#include "URulerKeenFLC.h"

#include <gtest/gtest.h>

using namespace ruler_test;

namespace
{
// The layer with views put straight into its slots.
class SlotLayer : public UMeasLayer
{
public:
    SlotLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    // Stores the pointer as it is. A null takes a view out of the slot without deleting it, which
    // the merged view test relies on.
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
    UMeasView* Slot(int n_slot) const { return m_apMeasView[n_slot]; }
    // Sets view and flag separately, so a test can hand the layer a merged view while the views
    // don't count as merged. The former view is not deleted here.
    void SetMerged(UMeasView* p_view, bool b_merged)
    {
        m_pMergedView = p_view;
        m_bMerged = b_merged;
    }
};

// Publications seen, with how many messages the mouse resource manager
// had received at that moment.
class ResourceWatcher : public UObject
{
public:
    // Keeps a reference to the recorder, which therefore has to live at least as long as the
    // watcher.
    explicit ResourceWatcher(const meas_test::MeasRecorder& mouse) : UObject(nullptr, 0), m_mouse(mouse)
    {
        SubscribeMessage(5362);
        SubscribeMessage(5363);
    }
    ~ResourceWatcher() override { UnSubscribeAll(); }

    std::vector<std::pair<int, size_t>> seen;
    // Notes the message together with how much the mouse manager had received by then. The two
    // numbers give the order of announcement and mouse traffic without any clock.
    void HandleSubscribedMessage(UMessage* p_msg) override { seen.emplace_back(p_msg->Message, m_mouse.vecMessages.size()); }

private:
    const meas_test::MeasRecorder& m_mouse;
};

// The layer starts without views, and each test adds the ones it needs. Asserts reported by the
// code under test are collected, and whatever a test has not taken by the end makes it fail.
class MeasLayerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Process-wide, and changed by entering measurement, so it is saved here and restored in
        // TearDown.
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pMouse = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        // Types 130 and 182 are served by the line product as well, so tests that need just the
        // type of an automatic-EF or follicle ruler can do without the real classes.
        m_pProduct = new LineRulerProduct({1, 130, 182});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        m_pLayer = std::make_unique<SlotLayer>();
    }
    void TearDown() override
    {
        // The parent goes before the layer. It is set by a single test; in the others this resets
        // an empty pointer, which does nothing.
        m_pParent.reset();
        m_pLayer.reset();
        // After the layer's destruction and before the recorder's, so reports from the layer's end
        // are included.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pScopedProduct.reset();
        m_pMouse.reset();
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        MainTaskTest::TearDown();
    }

    UMeasView* AddView(int n_slot, MEAS_VIEW_TYPE e_type, RecordingMeasViewUIProxy** pp_port = nullptr)
    {
        // The id alone is taken from the fake image; the image is not entered in the fake's list.
        // Tests that need the layer to read image data add it themselves, for example with Img().
        auto* p_view = new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150,
                                     meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0).id);
        auto* p_port = new RecordingMeasViewUIProxy();
        p_view->SetUIProxy(p_port);
        p_port->SetMeasView(p_view);
        p_view->InitMeasViewType(e_type);
        p_view->SetImgActive(true);
        m_pLayer->Put(n_slot, p_view);
        // The port is handed out on request, so that a test can set its bound or read its mouse
        // state.
        if (pp_port != nullptr)
            *pp_port = p_port;
        return p_view;
    }
    // Sends to the layer itself and returns its answer. Addresses travel in n_lparam as integers,
    // so what they point at must outlive the call.
    long long Send(int n_msg, short n_wparam = 0, long long n_lparam = 0)
    {
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, n_msg, n_wparam, n_lparam);
    }
    // Compares the complete list in its order and then empties it. An empty expectation is useful
    // too: it proves that nothing was reported since the last call.
    void TakeReports(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    // A line ruler on the view with the label; the calculator factory's
    // report for a type without a calculator is taken.
    URuler* Line(UMeasView* p_view, int n_label, RULER_TYPE e_type = static_cast<RULER_TYPE>(1))
    {
        // The ruler has no points yet. Since the reports are compared exactly below, a caller must
        // have taken any earlier reports before it comes here.
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = e_type;
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        EXPECT_TRUE(p_view->CreateRuler(info));
        TakeReports(CalculatorReports(e_type));
        return p_view->GetActiveRuler();
    }
    // Just the button press, without a move before it, sent through the view and not to the ruler
    // directly.
    void Click(UMeasView* p_view, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_view->OnMouseLBDown(&msg);
    }

    bool m_bResultWin = false;
    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouse;
    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<SlotLayer> m_pLayer;
    std::unique_ptr<meas_test::ControllerParentFake> m_pParent;
};
} // namespace

TEST_F(MeasLayerTest, WithoutViewsTheImageAnswersAreEmpty)
{
    // Filled with -1; the address goes along so that the message has a valid place to write to.
    // Here the answer 0 is what counts.
    float range[2] = {-1, -1};
    EXPECT_EQ(Send(26132), 0);
    EXPECT_EQ(Send(26188, 0, static_cast<long long>(reinterpret_cast<intptr_t>(range))), 0);
    EXPECT_EQ(Send(26247), 0);
    EXPECT_FALSE(m_pLayer->HasMeasView());
    // Starts with one entry, and the check allows the layer to empty the list or leave one entry
    // in it.
    std::vector<MEAS_VIEW_TYPE> types{MEAS_VIEW_M};
    Send(26133, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&types)));
    EXPECT_TRUE(types.size() <= 1u);

    // A follicle ruler on a view the layer does not hold does not count.
    RequestNotingLayer outside;
    // This view belongs to another layer, so nothing is put into the slots of the layer under
    // test.
    auto* p_loose = new UMeasView(&outside, 0, 0, 0, 200, 150, meas_test::FakeMeasImgInterface::MakeImg(3, 0).id);
    auto* p_port = new RecordingMeasViewUIProxy();
    p_loose->SetUIProxy(p_port);
    p_loose->InitMeasViewType(MEAS_VIEW_B);
    ASSERT_NE(Line(p_loose, 5, static_cast<RULER_TYPE>(182)), nullptr);
    EXPECT_FALSE(m_pLayer->HasFLCRuler());
    // With wParam 1 the message answers 1 when no follicle ruler counts, and 0 when one does, the
    // reverse of HasFLCRuler().
    EXPECT_EQ(Send(26512, 1), 1);
    AddView(0, MEAS_VIEW_B);
    // The ruler is still the one on the outside view. Rulers lie in a list shared by the views, so
    // it starts to count as soon as this layer has a view at all.
    EXPECT_TRUE(m_pLayer->HasFLCRuler());
    EXPECT_EQ(Send(26512, 1), 0);
    EXPECT_EQ(Send(26132), 1);
}

TEST_F(MeasLayerTest, TheImageMaskHasOneBitPerViewKind)
{
    AddView(0, MEAS_VIEW_B);
    AddView(1, MEAS_VIEW_M);
    // Slot 5, not 2: the bit comes from the view's type, and neither the slot number nor a gap
    // between the slots matters.
    AddView(5, MEAS_VIEW_D);
    EXPECT_EQ(Send(26132), (1 << MEAS_VIEW_B) | (1 << MEAS_VIEW_M) | (1 << MEAS_VIEW_D));
    std::vector<MEAS_VIEW_TYPE> types;
    Send(26133, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&types)));
    std::vector<MEAS_VIEW_TYPE> expected;
    // The expected list comes from the parser itself, fed with the mask written as bits 0, 1 and
    // 3, that is 1 + 2 + 8 = 11. The test thus checks that the layer passes on the right mask, not
    // how the parser orders its types.
    UMeasViewParser::GetNativeViewTypesFromMask((1 << 0) | (1 << 1) | (1 << 3), expected);
    EXPECT_EQ(types, expected);
}

// Follows one ruler through its life with two queries. 26181 answers just finished or not; 26246
// tells the stages apart: 0 without points, 1 after the first, 2 finished, 3 when the label is
// unknown.
TEST_F(MeasLayerTest, OnlyAFinishedRulerCountsAsFinished)
{
    UMeasView* p_view = AddView(0, MEAS_VIEW_B);
    ASSERT_NE(Line(p_view, 8), nullptr);
    EXPECT_EQ(Send(26181, 0, 8), 0);
    EXPECT_EQ(Send(26246, 0, 8), 0);
    Click(p_view, 20, 30);
    EXPECT_EQ(Send(26181, 0, 8), 0);
    EXPECT_EQ(Send(26246, 0, 8), 1);
    // The second point completes the line, and both answers change at the same click.
    Click(p_view, 60, 70);
    EXPECT_EQ(Send(26181, 0, 8), 1);
    EXPECT_EQ(Send(26246, 0, 8), 2);
    EXPECT_EQ(Send(26181, 0, 9), 0);
    EXPECT_EQ(Send(26246, 0, 9), 3);
    // The layer deletes it in every view it holds.
    Send(26248, 1, 8);
    // After the deletion the label gives the same answer, 3, as label 9, which was never created.
    EXPECT_EQ(Send(26246, 0, 8), 3);
}

TEST_F(MeasLayerTest, TheResourcesAreAnnouncedAfterTheyAreTakenAndBeforeTheyGo)
{
    // The watcher is given the recorder that plays the mouse resource manager and is subscribed
    // before the first message goes out.
    ResourceWatcher watcher(*m_pMouse);
    Send(5364);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].first, 5362);
    const size_t n_after_capture = watcher.seen[0].second;
    // The manager had already been addressed when the announcement came, so the resources were
    // taken first.
    EXPECT_GT(n_after_capture, 0u);
    // Published and not sent to the layer: the layer has to pick this message up through its own
    // subscription.
    m_pLayer->PublishMessage(5365, 0, 0);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[1].first, 5363);
    // Announced while the mouse was still held: its release came after.
    EXPECT_GT(m_pMouse->vecMessages.size(), watcher.seen[1].second);
}

TEST_F(MeasLayerTest, EnteringAndLeavingSwitchTheViewsMouseAndTheState)
{
    RecordingMeasViewUIProxy* p_port = nullptr;
    AddView(0, MEAS_VIEW_B, &p_port);
    // Set to false first, so that the true found after entering can come just from the layer.
    UMeasParamMng::GetInstance()->SetResultWinState(false);
    // Listens in place of the manager with id 2471 and has to exist before measurement is entered.
    meas_test::MeasRecorder manager(2471);
    Send(5429);
    // Entering asks for two result views. No view product is registered, so each request leaves a
    // pair of reports, four in all.
    TakeReports({"m_pProduct", "m_pResultView", "m_pProduct", "m_pMeasResultView"});
    EXPECT_EQ(m_pLayer->GetMeasureState(), 1);
    EXPECT_FALSE(p_port->bMouseTransparent);
    EXPECT_TRUE(UMeasParamMng::GetInstance()->GetResultWinState());
    // The exact list also shows that the manager is told once and not twice.
    EXPECT_EQ(manager.Of(5361), (std::vector<meas_test::RecordedMessage>{{5361, 0, 1}}));
    m_pLayer->PublishMessage(5372, 0, 0);
    EXPECT_EQ(m_pLayer->GetMeasureState(), 0);
    // The views' mouse transparency is the counterpart of the state: off while measuring, so that
    // the views get the mouse, and on again afterwards.
    EXPECT_TRUE(p_port->bMouseTransparent);
}

TEST_F(MeasLayerTest, ARulerControllerStartsItsRulerThroughTheLayerAndGetsItsResults)
{
    RecordingMeasViewUIProxy* p_port = nullptr;
    UMeasView* p_view = AddView(0, MEAS_VIEW_B, &p_port);
    // Held by the fixture and not by the test, so that TearDown can destroy it before the layer.
    m_pParent = std::make_unique<meas_test::ControllerParentFake>();
    const UMeasResult::VALUE_MEANING outputs[] = {
        static_cast<UMeasResult::VALUE_MEANING>(meas_test::LineTestCalculator::s_nLength)};
    // Created with the parent fake as its parent, label 61 and a single output, the test
    // calculator's length.
    auto* p_controller = new URulerController(m_pParent.get(), 61, 2, static_cast<RULER_TYPE>(1), 1, outputs, 0);

    // Outside measurement the layer takes the start and makes nothing.
    EXPECT_TRUE(p_controller->Start());
    EXPECT_TRUE(UMeasView::GetRulerList().empty());

    m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 5429, 0, 0);
    // Entering measurement reports the missing result views. They are dropped here so that the
    // exact comparison two lines on sees the calculator's reports alone.
    m_pAsserts->Clear();
    ASSERT_TRUE(p_controller->Start());
    TakeReports(CalculatorReports(1));
    URuler* p_ruler = p_view->GetActiveRuler();
    ASSERT_NE(p_ruler, nullptr);
    // The owner is what leads the results back from the ruler to this controller; the label is the
    // one the controller was made with.
    EXPECT_EQ(p_ruler->GetRulerInfo().m_pOwner, p_controller);
    EXPECT_EQ(p_ruler->GetRulerInfo().m_nRulerId, 61);

    // Forgets the requests made while starting, so that those found below come from the two
    // clicks.
    m_pParent->vecRequests.clear();
    Click(p_view, 20, 30);
    Click(p_view, 50, 70);
    EXPECT_TRUE(p_ruler->IsFinished());
    EXPECT_FALSE(m_pParent->Of(26524).empty());
    EXPECT_EQ(Send(26181, 0, 61), 1);
}

// A round trip: a finished ruler is written to a record, the rulers are deleted, and the record
// brings the ruler back in the view that shows its image.
TEST_F(MeasLayerTest, FrameRecordsGoBackToTheViewOfTheirImage)
{
    UMeasView* p_first = AddView(0, MEAS_VIEW_B);
    UMeasView* p_second = AddView(1, MEAS_VIEW_B);
    // The first view is made inactive, and the ruler belongs to the second. A layer that simply
    // took its first view would be caught by the checks of the parent.
    p_first->SetImgActive(false);
    ASSERT_NE(Line(p_second, 31), nullptr);
    Click(p_second, 20, 30);
    Click(p_second, 70, 40);
    UFrmRulerData data;
    data.m_nLabel = 31;
    // The label selects the ruler; the layer fills in the rest of the record, including the image
    // id.
    Send(26172, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&data)));
    EXPECT_EQ(data.m_imageId, p_second->GetImgId());
    // Empties the shared list, so the ruler found further down can't be the original one.
    Send(26347);
    EXPECT_TRUE(UMeasView::GetRulerList().empty());

    const auto* p_ruler = reinterpret_cast<URuler*>(
        static_cast<intptr_t>(Send(26171, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&data)))));
    // The type is read from the record, because the expected reports depend on the type that was
    // restored.
    TakeReports(CalculatorReports(data.m_nRulerType));
    ASSERT_NE(p_ruler, nullptr);
    EXPECT_EQ(p_ruler->Parent(), p_second);
    // The ruler returns finished, without any click.
    EXPECT_EQ(Send(26181, 0, 31), 1);
    EXPECT_EQ(m_pLayer->GetViewByRulerId(31), p_second);
    // A record of an image without a view, and no record, recreate nothing.
    UFrmRulerData stray;
    // Label and type are valid, so just the image without a view is left as the reason for the
    // refusal.
    stray.m_nLabel = 32;
    stray.m_nRulerType = 1;
    stray.m_imageId = meas_test::FakeMeasImgInterface::MakeImg(40, 0).id;
    EXPECT_EQ(Send(26171, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&stray))), 0);
    EXPECT_EQ(Send(26171, 0, 0), 0);
    // A null record must be ignored quietly. No report is taken after this line, so one from here
    // would fail TearDown.
    Send(26172, 0, 0);
}

// In 26509 wParam is the edit flag and lParam says whether the mode is forced. A forced call
// leaves the stored value, which 26508 reads, as it was.
TEST_F(MeasLayerTest, AForcedMouseModeLeavesTheStoredEditFlag)
{
    EXPECT_EQ(Send(26508), 0);
    Send(26509, 1, 1);
    EXPECT_EQ(Send(26508), 0);
    // The same wParam as before, now unforced, and the stored flag changes to 1.
    Send(26509, 1, 0);
    EXPECT_EQ(Send(26508), 1);
    Send(26509, 0, 0);
    EXPECT_EQ(Send(26508), 0);
    // This pair carries its value in lParam, unlike 26509, which takes it in wParam.
    Send(26176, 0, 1);
    EXPECT_EQ(Send(26177), 1);
    Send(26176, 0, 0);
    EXPECT_EQ(Send(26177), 0);
    EXPECT_EQ(Send(26254), 1);
    EXPECT_EQ(Send(26317), static_cast<long long>(reinterpret_cast<intptr_t>(m_pLayer.get())));
    // Channel managers are made once and kept.
    const long long n_comm = Send(26186);
    // The first request makes the manager, and the second must give the same address. 26187 leads
    // to a different one.
    EXPECT_NE(n_comm, 0);
    EXPECT_EQ(Send(26186), n_comm);
    EXPECT_NE(Send(26187), n_comm);
}

TEST_F(MeasLayerTest, AViewsRulerInProgressIsWhatTheLayerReportsToItsViews)
{
    UMeasView* p_view = AddView(0, MEAS_VIEW_B);
    // Result starts at -1, a value the layer doesn't answer here, so the first 0 shows that the
    // layer has written it.
    UChildMessage ask{0, 26542, 0, 0, -1};
    m_pLayer->HandleChildRequest(&ask);
    EXPECT_EQ(ask.Result, 0);
    // A ruler without points is not yet in progress. The answer changes to 1 just after the first
    // click below.
    ASSERT_NE(Line(p_view, 4), nullptr);
    m_pLayer->HandleChildRequest(&ask);
    EXPECT_EQ(ask.Result, 0);
    Click(p_view, 10, 10);
    m_pLayer->HandleChildRequest(&ask);
    EXPECT_EQ(ask.Result, 1);
}

// A normal view gets its own bound. The merged view gets the bound of the active view instead, and
// no answer when none is active.
TEST_F(MeasLayerTest, ARulerAskingForItsImageRegionGetsItsViewsBoundOrForTheMergedViewTheActiveOnes)
{
    RecordingMeasViewUIProxy* p_left_port = nullptr;
    RecordingMeasViewUIProxy* p_right_port = nullptr;
    UMeasView* p_left = AddView(0, MEAS_VIEW_B, &p_left_port);
    UMeasView* p_right = AddView(1, MEAS_VIEW_B, &p_right_port);
    p_left_port->bound = URect(0, 0, 100, 150);
    p_right_port->bound = URect(100, 0, 200, 150);
    RecordingMeasViewUIProxy* p_merged_port = nullptr;
    UMeasView* p_merged = AddView(2, MEAS_VIEW_B, &p_merged_port);
    p_merged_port->bound = URect(0, 0, 200, 150);
    // AddView is used for its setup alone. Taking the view out of the slot again leaves the layer
    // with two ordinary views, and the next line makes this one the merged view.
    m_pLayer->Put(2, nullptr);
    m_pLayer->SetMerged(p_merged, true);
    // Leaves the right view as the single active one, so its bound is the expected answer for the
    // merged view. The left view still gets its own bound while inactive.
    p_left->SetImgActive(false);

    // The answer is the address of a rectangle or 0. Turning 0 into a rectangle of -1 values lets
    // both outcomes be compared in the same way.
    auto ask = [&](UMeasView* p_view) {
        UChildMessage request{0, 27076, 0, static_cast<long long>(reinterpret_cast<intptr_t>(p_view)), 0};
        m_pLayer->HandleChildRequest(&request);
        const auto* p_bound = reinterpret_cast<const URect*>(static_cast<intptr_t>(request.Result));
        return p_bound != nullptr ? *p_bound : URect(-1, -1, -1, -1);
    };
    EXPECT_EQ(ask(p_left), p_left_port->bound);
    EXPECT_EQ(ask(p_merged), p_right_port->bound);
    p_right->SetImgActive(false);
    EXPECT_EQ(ask(p_merged), URect(-1, -1, -1, -1));
    EXPECT_EQ(ask(nullptr), URect(-1, -1, -1, -1));
    // Detached before it is deleted, or the layer would keep a pointer to a destroyed view. Being
    // in no slot, the view is left to the test to delete.
    m_pLayer->SetMerged(nullptr, false);
    delete p_merged;
}

TEST_F(MeasLayerTest, LeavingMeasurementClearsThePanelEncoderState)
{
    m_pLayer->SetPanelEncoderState(true);
    EXPECT_TRUE(m_pLayer->GetPanelEncoderState());
    // Sent straight to the layer here, where another test publishes the same message; the layer
    // takes it either way.
    Send(5372);
    EXPECT_FALSE(m_pLayer->GetPanelEncoderState());
}

TEST_F(MeasLayerTest, PreparingTheViewsPreparesTheResultViewOnlyWhenAskedToo)
{
    // No view product is registered: the factory reports each result view
    // the layer asks for, and so does the layer.
    const std::vector<std::string> asked{"m_pProduct", "m_pResultView", "m_pProduct", "m_pMeasResultView"};
    Send(26301);
    // Empty expectation: 26301 prepares the views without asking for a result view, and the two
    // messages that follow do ask.
    TakeReports({});
    Send(26300);
    TakeReports(asked);
    Send(26304);
    TakeReports(asked);
}

namespace
{
// A step controller of one op that holds the ruler controller.
class OpStep : public UMeasStepController
{
public:
    // Apart from the measurement number the arguments are fixed, so two steps differ in that
    // number alone.
    explicit OpStep(int32_t n_meas)
        : UMeasStepController(nullptr, 1, n_meas, "", 0, nullptr, nullptr, false, static_cast<CALCITEMMEASMETHOD>(1))
    {
    }
};

// Answers the cursor point the layer's graphics would give.
class PointLayerPort : public UMeasLayerUIProxy
{
public:
    // Public and changeable, so that a test can move the cursor between two messages and see that
    // the layer asks again each time.
    UPoint point{77, 33};
    bool OnChildRequest(UChildMessage*) override { return false; }
    UPoint GetCurCursorPoint() override { return point; }
    void PopLayerToTop() override {}
    void PushLayerToBottom() override {}
    void ReAllocateMouse() override {}
};

// A second screen that notes where its located widget is put.
class LocatingScreen : public UAbstractScreen
{
public:
    LocatingScreen() : UAbstractScreen(nullptr, Id_SecondScreen, 0, 0, 320, 240) {}
    std::vector<std::string> vecCalls;
    void CaptureMouse() override {}
    void CaptureFocus() override {}
    void CreateGUILayers() override {}
    // Position and hiding are written to one list, so a test sees their order as well as their
    // values.
    void SetLocatedWidgetPos(int x, int y) override
    {
        vecCalls.push_back("at " + std::to_string(x) + "," + std::to_string(y));
    }
    void HideLocatedWidget() override { vecCalls.push_back("hide"); }
};
} // namespace

// Covers the three kinds of ruler the collection meets: one whose controller belongs to a step,
// one whose controller has no step, and one without any controller.
TEST_F(MeasLayerTest, TheStepControllersBehindTheRulersComeLatestFirst)
{
    UMeasView* p_view = AddView(0, MEAS_VIEW_B);
    const UMeasResult::VALUE_MEANING outputs[] = {
        static_cast<UMeasResult::VALUE_MEANING>(meas_test::LineTestCalculator::s_nLength)};
    // Steps without definitions report what they miss; those reports are
    // not what this test looks at.
    auto first = std::make_unique<OpStep>(11);
    auto second = std::make_unique<OpStep>(12);
    // The parent is the step, and that is how the layer can get from a ruler through its
    // controller to the step.
    auto* p_first = new URulerController(first.get(), 41, 2, static_cast<RULER_TYPE>(1), 1, outputs, 0);
    auto* p_second = new URulerController(second.get(), 42, 2, static_cast<RULER_TYPE>(1), 1, outputs, 0);
    // A controller of no step and a ruler of no controller add nothing.
    auto loose = std::make_unique<URulerController>(nullptr, 43, 2, static_cast<RULER_TYPE>(1), 1, outputs, 0);
    // Created in the order 41, 43, 44, 42. Latest first gives 42, 44, 43, 41; 44 and 43 drop out,
    // which leaves the second step and then the first.
    const std::pair<int, UBasicControllerInterface*> rulers[] = {
        {41, p_first}, {43, loose.get()}, {44, nullptr}, {42, p_second}};
    for (const auto& [n_label, p_owner] : rulers)
    {
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
        info.m_pOwner = p_owner;
        ASSERT_TRUE(p_view->CreateRuler(info));
        // The two clicks finish each ruler before the next is created on the same view.
        Click(p_view, 10, 10);
        Click(p_view, 40, 30);
    }
    std::vector<UMeasStepController*> steps;
    Send(26298, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&steps)));
    EXPECT_EQ(steps, (std::vector<UMeasStepController*>{second.get(), first.get()}));
    // A null list has to be accepted without effect.
    Send(26298, 0, 0);
    // The rulers hold pointers to their controllers as owners, so they are deleted before the
    // controllers and steps.
    Send(26347);
    loose.reset();
    second.reset();
    first.reset();
    // Takes all the reports gathered since the start in one go; this test doesn't compare them.
    m_pAsserts->Clear();
}

TEST_F(MeasLayerTest, TheSecondScreensLocatedWidgetGoesToTheCursorAndHidesWhenAsked)
{
    PointLayerPort port;
    m_pLayer->SetUIProxy(&port);
    // Without a second screen nothing is asked.
    Send(26259, 0, 1);
    // The second screen is process-wide. The former one is kept so that it can be put back below.
    UAbstractScreen* p_saved = RudevUrudev::GetSecondScreen();
    ScopedClipRectPool pool(64);
    {
        LocatingScreen screen;
        RudevUrudev::SetSecondScreen(&screen);
        Send(26259, 0, 0);
        EXPECT_EQ(screen.vecCalls, std::vector<std::string>{"at 77,33"});
        screen.vecCalls.clear();
        port.point = UPoint(5, 6);
        Send(26259, 0, 1);
        // With lParam 1 the widget is still moved to the cursor, and then hidden. The new point
        // (5, 6) shows that the position isn't remembered from the call before.
        EXPECT_EQ(screen.vecCalls, (std::vector<std::string>{"at 5,6", "hide"}));
        // Restored inside the block, before the local screen is destroyed; otherwise the global
        // pointer would be left pointing at a dead object.
        RudevUrudev::SetSecondScreen(p_saved);
    }
    // The port tells the layer when it goes.
}

namespace
{
// Rulers of the shared list whose view is the one given.
int RulersOn(const UMeasView* p_view)
{
    // The list is shared by the views, so the parent decides. A ruler counts here whether it is
    // finished or not.
    int n_count = 0;
    for (URuler* p_ruler : UMeasView::GetRulerList())
        n_count += p_ruler->Parent() == p_view ? 1 : 0;
    return n_count;
}

// Pairs a notice of the layer with the change of the fake image that belongs to it. The change has
// to come first, because the notice carries just the image id and the value is read from the image
// side.
struct GeometryCase
{
    const char* name;
    void (UMeasLayer::*notify)(const UGUID&);
    // The vertical flag is the interface's one for every image.
    void (*change)(meas_test::FakeMeasImgInterface&, meas_test::FakeImg&);
};
} // namespace

// For the platform's notices about an image. The pattern in these tests is to change the fake
// image, notify the layer with its id, and then look at which views reacted.
class MeasLayerImageChangeTest : public MeasLayerTest
{
protected:
    // A finished line ruler with the label on the view.
    void Finished(UMeasView* p_view, int n_label, RULER_TYPE e_type = static_cast<RULER_TYPE>(1), int n_dy = 0)
    {
        // An ASSERT returns from this helper alone, which is also why it returns void; the calling
        // test goes on.
        ASSERT_NE(Line(p_view, n_label, e_type), nullptr);
        // n_dy moves the whole line down, so that two rulers on one view don't lie on each other:
        // with 50 the points are (20, 80) and (60, 120).
        Click(p_view, 20, 30 + n_dy);
        Click(p_view, 60, 70 + n_dy);
    }
    // A merged view and an image the platform shows without any view.
    UMeasView* Merge(bool b_merged)
    {
        // The view shows image 60 and is put into no slot. The caller has to detach it with
        // SetMerged(nullptr, false) and then delete it.
        auto* p_merged = new UMeasView(m_pLayer.get(), 0, 0, 0, 400, 150,
                                       meas_test::FakeMeasImgInterface::MakeImg(60, 0).id);
        WithRecordingPort(p_merged, MEAS_VIEW_B);
        m_pLayer->SetMerged(p_merged, b_merged);
        return p_merged;
    }
    // A view of the 2-D family (the volume class for type 5) in the slot.
    UBMeasView* AddBView(int n_slot, int n_type)
    {
        const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0).id;
        // The class follows the type, so type 5 tests run against the volume view's own behaviour.
        UBMeasView* p_view = n_type == 5 ? new UVolumeMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, img)
                                         : new UBMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, img);
        WithRecordingPort(p_view, static_cast<MEAS_VIEW_TYPE>(n_type));
        m_pLayer->Put(n_slot, p_view);
        // Called for its side effect: it enters the image in the fake's list if it isn't there
        // yet.
        Img(7 + n_slot);
        return p_view;
    }
    // Finds the image by its number or adds a new one. The reference points into the fake's list,
    // so don't keep it across a call that may add another image; the tests fetch it anew each
    // time.
    meas_test::FakeImg& Img(int n_number)
    {
        for (meas_test::FakeImg& img : (*m_pImg)->vecImgs)
        {
            if (img.id == meas_test::FakeMeasImgInterface::MakeImg(n_number, 0).id)
                return img;
        }
        (*m_pImg)->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(n_number, 0));
        return (*m_pImg)->vecImgs.back();
    }
};

TEST_F(MeasLayerImageChangeTest, AFlipOrShiftOfAnyImageWipesTheMergedViewAndReachesOnlyItsOwnView)
{
    const GeometryCase cases[] = {
        {"horizontal flip", &UMeasLayer::OnImageHRevChanged, [](meas_test::FakeMeasImgInterface&, meas_test::FakeImg& i) { i.bHRev = true; }},
        {"vertical flip", &UMeasLayer::OnImageVRevChanged, [](meas_test::FakeMeasImgInterface& f, meas_test::FakeImg&) { f.bVRev = true; }},
        {"horizontal shift", &UMeasLayer::OnBImgHOffset, [](meas_test::FakeMeasImgInterface&, meas_test::FakeImg& i) { i.nHOffset = 12; }},
        {"vertical shift", &UMeasLayer::OnBImgVOffset, [](meas_test::FakeMeasImgInterface&, meas_test::FakeImg& i) { i.nVOffset = -7; }},
    };
    // Counts on through the cases and isn't reset, so each of the twelve rulers has a label of its
    // own.
    int n_label = 100;
    for (const GeometryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UMeasView* p_own = AddView(0, MEAS_VIEW_B);
        UMeasView* p_other = AddView(1, MEAS_VIEW_B);
        UMeasView* p_merged = Merge(true);
        // The three images are entered up front, so the calls below find them: 7 and 8 belong to
        // the two views, 40 to none.
        Img(7);
        Img(8);
        Img(40);
        Finished(p_own, ++n_label);
        Finished(p_other, ++n_label);
        Finished(p_merged, ++n_label);

        // An image without a view: only the merged view loses its rulers.
        c.change(*(*m_pImg), Img(40));
        (m_pLayer.get()->*c.notify)(Img(40).id);
        EXPECT_EQ(RulersOn(p_merged), 0);
        EXPECT_EQ(RulersOn(p_own), 1);
        EXPECT_EQ(RulersOn(p_other), 1);
        // The change was made to image 40, but the vertical flag applies to every image of the
        // fake. The own view must still not pick it up, because the notice was not about its
        // image.
        EXPECT_FALSE(p_own->GetHRevFlag() || p_own->GetVRevFlag() || p_own->GetHOffset() || p_own->GetVOffset());

        // The view's own image: the new value arrives at that view only.
        c.change(*(*m_pImg), Img(7));
        (m_pLayer.get()->*c.notify)(Img(7).id);
        // One condition serves the four cases. Each case changes a single property, so a single
        // term can become true.
        EXPECT_TRUE(p_own->GetHRevFlag() || p_own->GetVRevFlag() || p_own->GetHOffset() == 12 ||
                    p_own->GetVOffset() == -7);
        // What the view does with its own rulers is the view's business;
        // the other image's view is not touched.
        EXPECT_EQ(RulersOn(p_other), 1);

        // Detach, delete, then clear the slots: the next case builds its views anew. The images
        // and the vertical flag are reset after that, so no change is carried over.
        m_pLayer->SetMerged(nullptr, false);
        delete p_merged;
        m_pLayer->OnClearAllView();
        (*m_pImg)->vecImgs.clear();
        (*m_pImg)->bVRev = false;
        EXPECT_FALSE(m_pLayer->HasMeasView());
    }
}

TEST_F(MeasLayerImageChangeTest, AFrameChangeWhileMergedWipesTheMergedViewKeepingItsSpecialRulers)
{
    for (const bool b_merged : {true, false})
    {
        SCOPED_TRACE(b_merged ? "merged" : "not merged");
        UMeasView* p_view = AddView(0, MEAS_VIEW_B);
        // The merged view exists in both runs; just the flag differs, so the flag alone decides
        // whether the wipe happens.
        UMeasView* p_merged = Merge(b_merged);
        Img(7);
        Finished(p_merged, 201);
        // An automatic-EF ruler survives a wipe that keeps special rulers.
        Finished(p_merged, 202, static_cast<RULER_TYPE>(130), 50);
        // The notice names the image of the view in slot 0, not that of the merged view.
        m_pLayer->OnImageFrameChanged(p_view->GetImgId());
        EXPECT_EQ(RulersOn(p_merged), b_merged ? 1 : 2);
        EXPECT_NE(m_pLayer->OnFindRuler(202), nullptr);
        EXPECT_EQ(m_pLayer->OnFindRuler(201) != nullptr, !b_merged);

        // The frame of an image without a view changes nothing.
        Img(41);
        // Counted afresh, because the number differs between the two runs.
        const int n_before = RulersOn(p_merged);
        m_pLayer->OnImageFrameChanged(Img(41).id);
        EXPECT_EQ(RulersOn(p_merged), n_before);

        m_pLayer->SetMerged(nullptr, false);
        delete p_merged;
        m_pLayer->OnClearAllView();
        (*m_pImg)->vecImgs.clear();
    }
}

TEST_F(MeasLayerImageChangeTest, HidingActivityAndLiveStateReachOnlyTheImagesView)
{
    UMeasView* p_view = AddView(0, MEAS_VIEW_B);
    // Slot 3 shows image 10, since the images are numbered from 7 by slot. The empty slots between
    // the views must not disturb the search.
    UMeasView* p_other = AddView(3, MEAS_VIEW_B);
    // The fake already says inactive, while the view is still active. It may change just when a
    // notice for its own image arrives.
    Img(7).bActive = false;
    Img(10);
    Img(42).bImgRealTime = true;
    Finished(p_view, 301);

    // No view for the image: nothing happens anywhere.
    m_pLayer->OnImgActiveChanged(Img(42).id);
    m_pLayer->OnRealTimeChanged(Img(42).id);
    m_pLayer->OnImageHide(Img(42).id);
    EXPECT_TRUE(p_view->IsImgActive());
    EXPECT_EQ(RulersOn(p_view), 1);
    // Compares the pointers in the slots, so a view that had been replaced by a new one would be
    // noticed as well.
    EXPECT_EQ(m_pLayer->Slot(0), p_view);
    EXPECT_EQ(m_pLayer->Slot(3), p_other);

    m_pLayer->OnImgActiveChanged(p_view->GetImgId());
    EXPECT_FALSE(p_view->IsImgActive());
    EXPECT_TRUE(p_other->IsImgActive());
    // Going live drops the rulers drawn on the frozen image.
    Img(7).bImgRealTime = true;
    m_pLayer->OnRealTimeChanged(p_view->GetImgId());
    EXPECT_EQ(RulersOn(p_view), 0);

    // Hiding removes the view from its slot, so p_view must not be used after this line. The image
    // id is therefore taken from the fake below.
    m_pLayer->OnImageHide(p_view->GetImgId());
    EXPECT_EQ(m_pLayer->Slot(0), nullptr);
    EXPECT_EQ(m_pLayer->FindMatchedMeasView(Img(7).id), nullptr);
    EXPECT_EQ(m_pLayer->Slot(3), p_other);
}

TEST_F(MeasLayerImageChangeTest, ARotationReachesTheTwoDimensionalViewAndWipesTheMergedView)
{
    UBMeasView* p_view = AddBView(0, MEAS_VIEW_B);
    // The flag is false, and still the rotation wipes this view. That differs from a frame change,
    // which spares it unless the views are merged.
    UMeasView* p_merged = Merge(false);
    Img(40);
    Finished(p_merged, 401);
    (*m_pImg)->nRotation = 90;
    m_pLayer->OnBImgRotation(Img(40).id);
    EXPECT_EQ(RulersOn(p_merged), 0);
    // The fake rotates by 90 for every image, but the view keeps 0 until it is notified about its
    // own image.
    EXPECT_EQ(p_view->GetRotation(), 0);
    m_pLayer->OnBImgRotation(p_view->GetImgId());
    EXPECT_EQ(p_view->GetRotation(), 90);
    m_pLayer->SetMerged(nullptr, false);
    delete p_merged;
}

TEST_F(MeasLayerImageChangeTest, TheDistanceScaleComesFromTheSourceOfTheViewsKind)
{
    (*m_pImg)->fBDistanceScale = 0.3f;
    (*m_pImg)->fVolumeDistanceScale = 0.4f;
    // Types B, C and 4 take the B scale of 0.3, type 5 takes the volume scale of 0.4. Type 7
    // expects 0.2, which is neither of the two values set above, so a view using a wrong source is
    // caught.
    const std::pair<int, float> cases[] = {{MEAS_VIEW_B, 0.3f}, {MEAS_VIEW_C, 0.3f}, {4, 0.3f}, {5, 0.4f},
                                           {7, 0.2f}};
    for (const auto& [n_type, f_expected] : cases)
    {
        SCOPED_TRACE(n_type);
        UBMeasView* p_view = AddBView(0, n_type);
        m_pLayer->OnImgDistanceScaleChanged(p_view->GetImgId());
        EXPECT_FLOAT_EQ(p_view->GetDistanceScale(), f_expected);
        // Frees slot 0 for the view of the next type.
        m_pLayer->OnClearAllView();
    }
}

TEST_F(MeasLayerImageChangeTest, DepthAndColourVelocitiesReachTheirViews)
{
    UBMeasView* p_b = AddBView(0, MEAS_VIEW_B);
    UBMeasView* p_c = AddBView(1, MEAS_VIEW_C);
    (*m_pImg)->fBDepth = 14.0f;
    (*m_pImg)->fBDistanceScale = 0.15f;
    (*m_pImg)->fCLowSpeed = -20.0f;
    (*m_pImg)->fCHighSpeed = 30.0f;
    m_pLayer->OnBImgDepthChanged(p_b->GetImgId());
    EXPECT_FLOAT_EQ(p_b->GetDepth(), 14.0f);
    // The depth notice refreshes the distance scale too; no separate scale notice is sent.
    EXPECT_FLOAT_EQ(p_b->GetDistanceScale(), 0.15f);
    // Still the former depth. The colour view got no notice, although the fake's new depth applies
    // to both images.
    EXPECT_FLOAT_EQ(p_c->GetDepth(), 10.0f);

    // Only a colour view takes velocities; the B view is left alone.
    m_pLayer->OnBCImgSpeedScopeChanged(p_b->GetImgId());
    m_pLayer->OnBCImgSpeedScopeChanged(p_c->GetImgId());
    for (UBMeasView* p_view : {p_b, p_c})
    {
        // Starts at 1, so that the zeros expected from the B view show that they were written and
        // not simply left over.
        float range[2] = {1, 1};
        UChildMessage request{0, 27062, 0, static_cast<long long>(reinterpret_cast<intptr_t>(range)), 0};
        p_view->OnChildRequest(&request);
        EXPECT_EQ(range[0], p_view == p_c ? -20.0f : 0.0f);
        EXPECT_EQ(range[1], p_view == p_c ? 30.0f : 0.0f);
    }
    // The failed condition is that of the B view. Exactly one report is expected over the notices
    // and the queries together.
    TakeReports({"MEAS_VIEW_C == m_eViewType"});
}

TEST_F(MeasLayerImageChangeTest, NewVolumeParametersDropTheVolumeViewsRulersOnly)
{
    UBMeasView* p_volume = AddBView(0, 5);
    UBMeasView* p_b = AddBView(1, MEAS_VIEW_B);
    Finished(p_volume, 501);
    Finished(p_b, 502);
    // Image 42 has no view, so the volume view keeps its ruler at first.
    m_pLayer->OnVolumeImgParamChanged(Img(42).id);
    EXPECT_EQ(RulersOn(p_volume), 1);
    m_pLayer->OnVolumeImgParamChanged(p_volume->GetImgId());
    EXPECT_EQ(RulersOn(p_volume), 0);
    EXPECT_EQ(RulersOn(p_b), 1);
}

TEST_F(MeasLayerImageChangeTest, AColourModeRetypesATwoDimensionalViewAndTellsTheManager)
{
    meas_test::MeasRecorder manager(2471);
    // One row for each start type and colour mode, with the type expected afterwards and the kind
    // the manager should be told.
    struct Case
    {
        int nStartType;
        int nMode;
        int nType;          // after the change
        long long nToldKind; // -1: the manager hears nothing
    };
    // Modes 1 and 3 turn a B view into a colour view, and mode 0 turns it back. Mode 2 leaves B as
    // it is, yet the manager is still told, with kind 0. The D view and type 5 are neither changed
    // nor announced.
    const Case cases[] = {
        {MEAS_VIEW_B, 1, MEAS_VIEW_C, 2}, {MEAS_VIEW_B, 3, MEAS_VIEW_C, 2}, {MEAS_VIEW_B, 2, MEAS_VIEW_B, 0},
        {MEAS_VIEW_C, 0, MEAS_VIEW_B, 0}, {MEAS_VIEW_D, 1, MEAS_VIEW_D, -1}, {5, 1, 5, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nStartType) + " mode " + std::to_string(c.nMode));
        // The recorder outlives the cases, so it is emptied before each one.
        manager.vecMessages.clear();
        UMeasView* p_view = AddView(0, static_cast<MEAS_VIEW_TYPE>(c.nStartType));
        Img(7).nColourMode = c.nMode;
        Img(43).nColourMode = 1;
        m_pLayer->OnBImgColorChanged(Img(43).id); // no view: nothing
        m_pLayer->OnBImgColorChanged(p_view->GetImgId());
        EXPECT_EQ(static_cast<int>(p_view->GetMeasViewType()), c.nType);
        if (c.nToldKind < 0)
        {
            EXPECT_TRUE(manager.vecMessages.empty());
        }
        else
        {
            // Exactly one message also confirms that the notice for image 43, which has no view,
            // told the manager nothing.
            ASSERT_EQ(manager.vecMessages.size(), 1u);
            EXPECT_EQ(manager.vecMessages[0].nMessage, 26183);
            EXPECT_EQ(manager.vecMessages[0].nLParam, c.nToldKind);
        }
        m_pLayer->OnClearAllView();
        (*m_pImg)->vecImgs.clear();
    }
}

namespace
{
// Not in the product list of this fixture, unlike in MeasLayerTest, so this type gives the real
// follicle ruler here.
constexpr int kFlagsFollicleType = 182;
constexpr int kFlagsKeenCalculateType = 179;

// The layer over the real follicle, region and Keen calculate rulers (type
// 1 stays the tests' line), with the image side's follicle service: the
// messages that reach those rulers without a controller, the follicle mode
// (26512 with wParam 0) and the frame flag (26623).
class MeasLayerRulerFlagsTest : public MeasLayerTest
{
protected:
    void SetUp() override
    {
        MeasLayerTest::SetUp();
        m_nShowNum = UMeasParamMng::GetInstance()->GetFLCResultShowNum();
        (*m_pImg)->pFLC = &m_flc;
        // The former scope is ended before a new one begins. Assigning directly would construct
        // the new scope first and end the old one afterwards, so the old one's clean-up would run
        // on top of the new product.
        m_pScopedProduct.reset();
        m_pProduct = new LineRulerProduct({1});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        // The points are kept process-wide, so they are emptied before each test and again after
        // it.
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
    }
    void TearDown() override
    {
        // The base goes first: the layer and its rulers are destroyed before the process-wide
        // values are put back.
        MeasLayerTest::TearDown();
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
        UMeasParamMng::GetInstance()->SetFLCResultShowNum(m_nShowNum);
    }

    // A B view of an image of its own in the slot (or, with a negative
    // slot, kept by the test for the merged view).
    UMeasView* AddImageView(int n_slot)
    {
        // A negative slot gives image 47, well away from the numbers that the slots use.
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
    URuler* StartReal(UMeasView* p_view, int n_type, int n_label)
    {
        // Unlike Line(), this sets an owner, so that results go to the recording controller, and
        // takes any type. The expected reports follow from that type.
        URulerInfo info;
        info.m_nRulerId = n_label;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        info.m_szChannelName = "";
        info.m_pOwner = &m_controller;
        info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        EXPECT_TRUE(p_view->CreateRuler(info));
        TakeReports(CalculatorReports(n_type));
        return p_view->GetActiveRuler();
    }
    // A follicle ruler made on the view, found by its label.
    URulerKeenFLC* Follicle(UMeasView* p_view, int n_label)
    {
        StartReal(p_view, kFlagsFollicleType, n_label);
        // StartReal's return value isn't used: a follicle ruler has finished its placing on
        // creation and need not be the active ruler any more. The label finds it in the shared
        // list.
        return dynamic_cast<URulerKeenFLC*>(UMeasView::GetRuler(n_label));
    }
    // Moves to the point before pressing, where Click() just presses.
    static void Place(UMeasView* p_view, int x, int y)
    {
        UMessage move = RulerMouse(x, y);
        p_view->OnMouseMove(&move);
        UMessage msg = RulerMouse(x, y);
        p_view->OnMouseLBDown(&msg);
    }

    ScopedClipRectPool m_pool{16384};
    int m_nShowNum = 20;
    meas_test::RecordingFLCInterface m_flc;
    meas_test::RecordingRulerController m_controller;
};
} // namespace

TEST_F(MeasLayerRulerFlagsTest, TheFollicleModeSwitchesTheFollicleRulersEditMode)
{
    // Detection on creation finishes the ruler's placing and leaves it in
    // its edit mode, among the view's finished rulers.
    UMeasView* p_view = AddImageView(3);
    URulerKeenFLC* p_follicle = Follicle(p_view, 31);
    ASSERT_NE(p_follicle, nullptr);
    ASSERT_TRUE(p_follicle->IsEditMode());
    EXPECT_EQ(Send(26512, 1), 0);

    // lParam 0 turns the mode on, any other value off.
    Send(26512, 0, 1);
    EXPECT_FALSE(p_follicle->IsEditMode());
    // Edit mode, the handling of messages after finishing, and the drawer's own flag have to
    // change together; each of them is checked in both directions.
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
    // The return value is not a success flag. False here means that the ruler was not yet in the
    // wanted mode, and it has been switched all the same, as the next line shows.
    EXPECT_FALSE(m_pLayer->ChangeFLCMode(true));
    EXPECT_TRUE(p_follicle->IsEditMode());
    EXPECT_TRUE(m_pLayer->ChangeFLCMode(true));
    // A wParam other than 0 and 1 changes nothing.
    Send(26512, 2, 1);
    EXPECT_TRUE(p_follicle->IsEditMode());
}

TEST_F(MeasLayerRulerFlagsTest, WithoutAFollicleRulerTheModeChangesNothingAndAnswersFalse)
{
    UMeasView* p_view = AddImageView(0);
    URuler* p_line = StartReal(p_view, 1, 32);
    ASSERT_NE(p_line, nullptr);
    // Nothing is found to be in the mode, so the answer is false, the same value as after a real
    // switch. The answer alone can't tell the two apart.
    EXPECT_FALSE(m_pLayer->ChangeFLCMode(true));
    Send(26512, 0, 0);
    EXPECT_FALSE(p_line->CanProcessMsgWhenFinished());
    EXPECT_EQ(Send(26512, 1), 1);
}

TEST_F(MeasLayerRulerFlagsTest, AMergedViewIsAskedOnlyWhileTheViewsAreMerged)
{
    // The follicle ruler lies in the shared list whichever view holds it:
    // only the number of views asked shows in the answer.
    UMeasView* p_merged = AddImageView(-1);
    URulerKeenFLC* p_follicle = Follicle(p_merged, 33);
    ASSERT_NE(p_follicle, nullptr);
    AddImageView(0);
    // The layer knows the merged view, but the flag is off, so just the view in slot 0 is asked.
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
    // Two region types, each with one point fewer than it needs: type 154 gets one of two, type
    // 158 two of three.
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
        UMeasView* p_view = AddImageView(n_slot++);
        // The label is derived from the type, 194 and 198, so the two regions can't share one.
        URuler* p_ruler = StartReal(p_view, c.nType, 40 + c.nType);
        ASSERT_NE(dynamic_cast<URulerCPP*>(p_ruler), nullptr) << c.nType;
        for (const UPoint& p : c.vecClicks)
            Place(p_view, p.GetX(), p.GetY());
        EXPECT_FALSE(p_ruler->IsFinished()) << c.nType;
        // Checked before the message, so that the finishing state seen at the end comes from the
        // frame flag and not from the clicks.
        EXPECT_FALSE(p_ruler->IsFinishing()) << c.nType;
        regions.push_back(p_ruler);
    }
    // Sent once for both views: each of them has its own active region, and both must react.
    Send(26623);
    for (URuler* p_ruler : regions)
        EXPECT_TRUE(p_ruler->IsFinishing()) << int(p_ruler->GetRulerType());
}

TEST_F(MeasLayerRulerFlagsTest, TheFrameFlagReachesOnlyTheActiveRulersDrawer)
{
    UMeasView* p_view = AddImageView(0);
    auto* p_calc = dynamic_cast<URulerKeenCalculate*>(StartReal(p_view, kFlagsKeenCalculateType, 51));
    ASSERT_NE(p_calc, nullptr);
    // The drawer is checked before it is used, since the flag is read from the drawer and not from
    // the ruler.
    ASSERT_NE(p_calc->GetCalculateDrawer(), nullptr);
    EXPECT_FALSE(p_calc->GetCalculateDrawer()->GetFrmFlag());
    Send(26623);
    EXPECT_TRUE(p_calc->GetCalculateDrawer()->GetFrmFlag());

    // A region that is no longer the active ruler keeps its state.
    UMeasView* p_other = AddImageView(1);
    URuler* p_region = StartReal(p_other, 154, 52);
    Place(p_other, 20, 20);
    // The second point finishes the region, and with that the view has no active ruler any more.
    Place(p_other, 80, 70);
    ASSERT_TRUE(p_region->IsFinished());
    ASSERT_EQ(p_other->GetActiveRuler(), nullptr);
    // The first view's calculate ruler is still there. The check that follows concerns the
    // finished region, which must not be set back to finishing.
    Send(26623);
    auto* p_cpp = dynamic_cast<URulerCPP*>(p_region);
    ASSERT_NE(p_cpp, nullptr);
    EXPECT_FALSE(p_cpp->IsFinishing());
}

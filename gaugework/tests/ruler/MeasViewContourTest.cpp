// The breast and thyroid contour tool on a measurement view: the layer puts
// it on the view of the active image, the view passes it the mouse while it
// traces, and the view lets go of it when the rulers go, when a measurement
// is finished before the contour was begun, and when the view's graphics go
// first.

#include "MeasViewTestKit.h"
#include "RecordingPrompts.h"
#include "ScopedClipRectPool.h"
#include "UGraphGroup.h"
#include "UKeenBreastDrawerTrace.h"
#include "UMeasLayer.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UMeasViewUIAdapter.h"
#include "USelectionPromptManager.h"
#include "URulerWithoutType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
// A view port that is also the graphic group the contour tool hangs on.
class GraphicViewPort : public RecordingMeasViewUIProxy, public UGraphGroup
{
public:
    // The group has no parent and the same 200 by 150 size as the views that AddView makes.
    GraphicViewPort() : UGraphGroup(nullptr, 0, 0, 0, 200, 150) {}
    // The recording proxy's handler is named explicitly, so the graphic group's side of this class
    // takes no part in answering a view's request.
    bool OnChildRequest(UChildMessage* p_request) override { return RecordingMeasViewUIProxy::OnChildRequest(p_request); }
};

// Registers under the layer's regular id, so that messages sent to that id reach this object, and
// lets a test fill the view slots by hand. No test here deletes a view it has put into a slot.
class ContourSlotLayer : public UMeasLayer
{
public:
    ContourSlotLayer() : UMeasLayer(nullptr, UMeasLayer::s_nLayerId) {}
    // The slot number is not checked; it must be a valid index of the layer's view array. A view
    // already in the slot is overwritten, not released.
    void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
};

// Puts recorders at the ids the contour tool and the layer talk to, so their messages can be
// counted without the real controls. The rulers come from a product that knows kind 1 only.
class MeasViewContourTest : public MainTaskTest
{
protected:
    // The layer comes last because it and its views use everything set up before it. TearDown
    // undoes the steps in the opposite order.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pMouse = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        m_pBreast = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nBreastCtrlId);
        m_pThyroid = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nThyroidCtrlId);
        m_pHelpBar = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nHelpBarId);
        m_pClipPool = std::make_unique<ScopedClipRectPool>(256);
        m_pProduct = new LineRulerProduct({1});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        m_pLayer = std::make_unique<ContourSlotLayer>();
    }
    void TearDown() override
    {
        // The layer must go while the recorders, the clip pool and the ruler product still exist,
        // since views and tools may still use them as they are taken down.
        m_pLayer.reset();
        // Checked after the layer is gone, so that an assertion raised during its destruction
        // fails the test as well.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pScopedProduct.reset();
        m_pClipPool.reset();
        m_pHelpBar.reset();
        m_pThyroid.reset();
        m_pBreast.reset();
        m_pMouse.reset();
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        MainTaskTest::TearDown();
    }

    // Makes a view with a port that can carry graphics and puts it into a slot. The returned
    // pointer is for looking at the view, not for deleting it; pp_port may be left out.
    UMeasView* AddView(int n_slot, bool b_active, GraphicViewPort** pp_port = nullptr)
    {
        // The image number follows the slot, 7 for slot 0 and 8 for slot 1, so two views never
        // show the same image.
        auto* p_view = new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150,
                                     meas_test::FakeMeasImgInterface::MakeImg(7 + n_slot, 0).id);
        auto* p_port = new GraphicViewPort();
        // View and port must know each other before the view's kind is set: the view gets its port
        // here and the port gets its view on the next line.
        p_view->SetUIProxy(p_port);
        p_port->SetMeasView(p_view);
        p_view->InitMeasViewType(MEAS_VIEW_B);
        p_view->SetImgActive(b_active);
        m_pLayer->Put(n_slot, p_view);
        if (pp_port != nullptr)
            *pp_port = p_port;
        return p_view;
    }
    // Goes through the message system by id and not through a direct call, so the layer's own
    // dispatch is covered too. The send is synchronous, so the return value is the handler's
    // answer.
    long long Send(int n_msg, short n_wparam = 0, long long n_lparam = 0)
    {
        return m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, n_msg, n_wparam, n_lparam);
    }
    // Sends the button press alone. That is enough for the tool to take a point; no release is
    // needed.
    static void Click(UMeasView* p_view, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_view->OnMouseLBDown(&msg);
    }
    // The return value tells whether the view used the move: true while a contour is being traced,
    // false when the tool does not want it.
    static bool Move(UMeasView* p_view, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        return p_view->OnMouseMove(&msg);
    }
    // Counts the points of the contour drawn so far. The view must hold a tool, because the chain
    // is followed without a null check.
    static size_t Points(UMeasView* p_view)
    {
        return p_view->GetActiveRulerWithOutType()->GetDrawer()->GetContour().size();
    }

    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouse;
    std::unique_ptr<meas_test::MeasRecorder> m_pBreast;
    std::unique_ptr<meas_test::MeasRecorder> m_pThyroid;
    std::unique_ptr<meas_test::MeasRecorder> m_pHelpBar;
    std::unique_ptr<ScopedClipRectPool> m_pClipPool;
    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<ContourSlotLayer> m_pLayer;
};
} // namespace

// The ruler being placed sits on the idle view, not on the one that gets the tool. This shows that
// the layer clears all its views before it starts a contour.
TEST_F(MeasViewContourTest, TheLayerPutsTheToolOnTheActiveImagesViewAfterDroppingTheRulerBeingPlaced)
{
    UMeasView* p_idle = AddView(0, false);
    GraphicViewPort* p_port = nullptr;
    UMeasView* p_active = AddView(1, true, &p_port);
    URulerInfo info;
    info.m_nRulerId = 5;
    info.m_eRulerType = static_cast<RULER_TYPE>(1);
    ASSERT_TRUE(p_idle->CreateRuler(info));
    // Reports raised while the ruler was made are not the subject here and would fail the check in
    // TearDown.
    m_pAsserts->Clear();
    ASSERT_NE(p_idle->GetActiveRuler(), nullptr);

    // The first parameter chooses the kind (0 breast, 1 thyroid, 2 neither) and the second sets
    // the mode that IsReview tells.
    struct Case
    {
        const char* szName;
        short nWParam;
        long long nLParam;
        bool bBreast;
        bool bThyroid;
        bool bReview;
    };
    const Case cases[] = {
        {"breast, drawing", 0, 0, true, false, false},
        {"thyroid, review", 1, 1, false, true, true},
        {"neither", 2, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Emptied in each round, so that the cursor call looked for below must come from this
        // round's message.
        p_port->vecCalls.clear();
        // From the second round on, the view already holds a tool. The flags checked below differ
        // from round to round, so the old tool has to be replaced, not kept.
        Send(26630, c.nWParam, c.nLParam);
        EXPECT_EQ(p_idle->GetActiveRuler(), nullptr);
        EXPECT_TRUE(UMeasView::GetRulerList().empty());
        EXPECT_FALSE(p_idle->ExistsSBRuler());
        ASSERT_TRUE(p_active->ExistsSBRuler());
        URulerWithoutType* p_contour = p_active->GetActiveRulerWithOutType();
        EXPECT_EQ(p_contour->GetDrawer()->IsBreast(), c.bBreast);
        EXPECT_EQ(p_contour->GetDrawer()->IsThyroid(), c.bThyroid);
        EXPECT_EQ(p_contour->IsReview(), c.bReview);
        EXPECT_EQ(p_contour->GetRegion(), p_active->GetBoundRect());
        // The port has two base classes, and the pointer may differ depending on which one it is
        // taken through. The inner cast picks the graphic group, which is the part the tool hangs
        // on.
        EXPECT_EQ(p_contour->Parent(), static_cast<UObjectData*>(static_cast<UGraphGroup*>(p_port)));
        EXPECT_NE(std::find(p_port->vecCalls.begin(), p_port->vecCalls.end(), "cursor 4"), p_port->vecCalls.end());
    }

    m_pLayer->ReleaseSBRuler();
    EXPECT_FALSE(p_active->ExistsSBRuler());
}

TEST_F(MeasViewContourTest, WithoutAnActiveImageTheFirstSlotGetsTheToolAndWithoutViewsNothingHappens)
{
    // With all slots empty the message must pass without a crash; TearDown then confirms that no
    // assertion was raised either.
    Send(26630, 0, 0);
    UMeasView* p_first = AddView(0, false);
    UMeasView* p_second = AddView(1, false);
    // Neither view shows an active image, so the layer falls back to slot 0.
    Send(26630, 0, 0);
    EXPECT_TRUE(p_first->ExistsSBRuler());
    EXPECT_FALSE(p_second->ExistsSBRuler());
}

TEST_F(MeasViewContourTest, AViewWithoutGraphicsMakesNoTool)
{
    auto* p_view = new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, UGUID(0));
    RecordingMeasViewUIProxy* p_port = nullptr;
    // This port records calls but is not a graphic group, so there is nothing to hang the tool on.
    // The empty call list below shows that the cursor is not changed either.
    WithRecordingPort(p_view, MEAS_VIEW_B, &p_port);
    m_pLayer->Put(0, p_view);
    p_view->CreateSBRulerTrace(true, false, false, false);
    EXPECT_FALSE(p_view->ExistsSBRuler());
    EXPECT_TRUE(p_port->vecCalls.empty());
}

TEST_F(MeasViewContourTest, ATracingToolTakesTheViewsClicksAndMovesAndAFinishedOneNoMore)
{
    UMeasView* p_view = AddView(0, true);
    p_view->CreateSBRulerTrace(true, false, false, false);
    Click(p_view, 10, 10);
    EXPECT_TRUE(Move(p_view, 40, 10));
    // The second click closes the contour: the tool is finished and leaves its editing state. The
    // move before it was accepted because tracing had begun with the first click.
    Click(p_view, 40, 40);
    URulerWithoutType* p_contour = p_view->GetActiveRulerWithOutType();
    EXPECT_TRUE(p_contour->GetDrawer()->IsDrawerFinished());
    EXPECT_FALSE(p_contour->IsEditing());
    // Taken after the contour is finished, so that any point added by the later click or move
    // shows as a difference.
    const size_t n_points = Points(p_view);

    // A finished contour is taken up again by a click on itself, not by the
    // view's clicks and moves.
    Click(p_view, 20, 20);
    EXPECT_FALSE(Move(p_view, 60, 60));
    EXPECT_FALSE(p_contour->IsEditing());
    EXPECT_EQ(Points(p_view), n_points);
}

TEST_F(MeasViewContourTest, AMouseTransparentToolGetsNoMoves)
{
    UMeasView* p_view = AddView(0, true);
    p_view->CreateSBRulerTrace(true, false, false, false);
    Click(p_view, 10, 10);
    const size_t n_points = Points(p_view);
    // The contour has been begun and would normally follow the mouse. The flag alone must make the
    // view refuse the move and leave the number of points as it is.
    p_view->GetActiveRulerWithOutType()->SetMouseTransparent(true);
    EXPECT_FALSE(Move(p_view, 40, 10));
    EXPECT_EQ(Points(p_view), n_points);
}

TEST_F(MeasViewContourTest, FinishingTheMeasurementGivesUpOnlyAContourNotYetBegun)
{
    UMeasView* p_view = AddView(0, true);
    p_view->CreateSBRulerTrace(false, true, false, false);
    // No point has been placed yet, so finishing the measurement drops the tool.
    p_view->FinishDoingRuler(true);
    EXPECT_FALSE(p_view->ExistsSBRuler());

    p_view->CreateSBRulerTrace(false, true, false, false);
    // One click is enough to count as begun. From then on, finishing the measurement leaves the
    // contour on the view.
    Click(p_view, 10, 10);
    p_view->FinishDoingRuler(true);
    EXPECT_TRUE(p_view->ExistsSBRuler());
}

// Three separate ways to lose the tool. It is made afresh before each, because the step before has
// just removed it.
TEST_F(MeasViewContourTest, TheToolGoesWithTheRulersAndWhenTheImageIsFlipped)
{
    UMeasView* p_view = AddView(0, true);
    p_view->CreateSBRulerTrace(true, false, false, false);
    p_view->RemoveAllRuler(true, true, false);
    EXPECT_FALSE(p_view->ExistsSBRuler());

    p_view->CreateSBRulerTrace(true, false, false, false);
    p_view->SetHRevFlag(true);
    EXPECT_FALSE(p_view->ExistsSBRuler());

    p_view->CreateSBRulerTrace(true, false, false, false);
    p_view->ReleaseSBRuler();
    EXPECT_FALSE(p_view->ExistsSBRuler());
}

TEST_F(MeasViewContourTest, AViewPortGoingFirstTakesTheToolWithItAndTheViewLetsGo)
{
    auto* p_view = new UMeasView(m_pLayer.get(), 0, 0, 0, 200, 150, UGUID(0));
    // The real adapter is used here in place of a recorder, since the point is what its destructor
    // does to the tool and to the view.
    auto* p_adapter = new UMeasViewUIAdapter(nullptr, 0, 0, 0, 200, 150);
    p_view->SetUIProxy(p_adapter);
    p_adapter->SetMeasView(p_view);
    p_view->InitMeasViewType(MEAS_VIEW_B);
    m_pLayer->Put(0, p_view);
    p_view->CreateSBRulerTrace(true, false, false, false);
    ASSERT_TRUE(p_view->ExistsSBRuler());

    // The usual order is turned round: the graphics go while the view lives on. The view must
    // forget both the port and the tool, or the layer's destruction would later follow pointers to
    // freed objects.
    delete p_adapter;
    EXPECT_EQ(p_view->GetUIProxy(), nullptr);
    EXPECT_FALSE(p_view->ExistsSBRuler());
}

namespace
{
// The analysis objects answer 26663 (running); the contour tool, object
// 2492, answers 26657 with its review flag, and without a tool a stand-in
// answers with the case's value.
struct OutlineRestartCase
{
    const char* szName;
    bool bOutline;    // the tool is on the active view before the restart
    bool bReview;     // ... in review mode, so it answers 26657 with 1
    int64_t nBreast;  // breast analysis running
    int64_t nThyroid; // thyroid analysis running
    int64_t nContour; // the stand-in's answer without a tool
    bool bToolAfter;  // a fresh tool is on the view afterwards
    size_t nCleared;  // 5553 published
};
} // namespace

// Confirms every question and keeps what it was asked.
class ConfirmingStrategy : public UAbstractSelectionPromptStrategy
{
public:
    // Holds the last question only, in the order text, caption, OK label, Cancel label. Each new
    // confirmation overwrites the one before.
    std::vector<std::string> asked;
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char* text, const char* caption, const char* ok, const char* cancel) override
    {
        asked = {text, caption, ok, cancel};
        // True stands for the OK button, so the layer carries on with what it asked about.
        return true;
    }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 1; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}
};

TEST_F(MeasViewContourTest, TheOutlineQueriesSeeTheToolTheViewHolds)
{
    AddView(0, true);
    // Message 26662 with parameter 4 asks whether a view holds the contour tool. It is sent before
    // and after the tool is made, to see both answers.
    EXPECT_EQ(Send(26662, 4, 0), 0);
    Send(26630, 0, 0);
    EXPECT_EQ(Send(26662, 4, 0), 1) << "a view holds the contour tool";

    // A drawing tool (it answers 0) makes the layer ask before the outline goes.
    {
        // The recording prompts answer no, so the message gives 0. The block ends their scope
        // before another strategy is installed, so their clean-up cannot undo that one.
        meas_test::ScopedRecordingPrompts declined;
        EXPECT_EQ(Send(26662, 2, 0), 0);
        ASSERT_EQ(declined.Prompts().size(), 1U);
        EXPECT_EQ(declined.Prompts()[0],
                  (meas_test::ScopedRecordingPrompts::Prompt{"confirm", "Outline will lose if you click OK", "Confirm"}));
    }
    auto* p_confirming = new ConfirmingStrategy();
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(p_confirming);
    EXPECT_EQ(Send(26662, 2, 0), 1);
    // Read while the strategy is still installed. The test never deletes the object itself, so the
    // pointer should not be used after the manager has been given null.
    EXPECT_EQ(p_confirming->asked,
              (std::vector<std::string>{"Outline will lose if you click OK", "Confirm", "OK", "Cancel"}));
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);

    // A review tool answers 1: nothing is asked.
    Send(26630, 0, 1);
    meas_test::ScopedRecordingPrompts prompts;
    // The answer 0 is the same as after a refusal. Only the empty list of prompts shows that the
    // layer did not ask at all.
    EXPECT_EQ(Send(26662, 2, 0), 0);
    EXPECT_TRUE(prompts.Prompts().empty());
}

TEST_F(MeasViewContourTest, TheOutlineRestartRebuildsTheToolOnlyForAnOutlineTheToolDoesNotHold)
{
    // A contour object that answers 1 to 26657 ends the matter: no fresh tool and no 5553, as the
    // first and fifth rows show. A drawing tool that answers 0 is rebuilt, whichever analysis is
    // running, and 5553 is published once.
    const OutlineRestartCase cases[] = {
        {"review tool", true, true, 1, 0, 0, false, 0},
        {"outline, breast running", true, false, 1, 0, 0, true, 1},
        {"outline, thyroid running", true, false, 0, 1, 0, true, 1},
        {"outline, nothing running", true, false, 0, 0, 0, true, 1},
        {"no tool, the contour object says held", false, false, 1, 0, 1, false, 0},
        {"no tool, breast running", false, false, 1, 0, 0, false, 1},
        {"no tool, thyroid running", false, false, 0, 1, 0, false, 0},
        {"nothing at all", false, false, 0, 0, 0, false, 0},
    };
    UMeasView* p_view = AddView(0, true);
    for (const OutlineRestartCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // One object per id: the old recorder goes before its successor comes.
        m_pBreast.reset();
        m_pThyroid.reset();
        m_pBreast = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nBreastCtrlId, c.nBreast);
        m_pThyroid = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nThyroidCtrlId, c.nThyroid);
        // Drops the tool left by the round before. This must come before the recorder for the
        // contour object is made, because both use the same object id.
        m_pLayer->ReleaseSBRuler();
        std::unique_ptr<meas_test::MeasRecorder> p_contour;
        // The tool is made as neither breast nor thyroid. If the fresh tool later has a kind, it
        // can only come from the analysis that is running, not from the tool it replaces.
        if (c.bOutline)
            Send(26630, 2, c.bReview ? 1 : 0);
        else
            p_contour = std::make_unique<meas_test::MeasRecorder>(URulerWithoutType::s_nObjectId, c.nContour);
        // Making the tool may already have sent messages to the two controls. Emptying the records
        // here makes the first entry the first message of the restart.
        m_pBreast->vecMessages.clear();
        m_pThyroid->vecMessages.clear();
        // Subscribed just before the restart, so earlier publications of 5553 are not counted.
        meas_test::MeasSubscriber cleared({5553});

        EXPECT_EQ(Send(26662, 3, 0), 0);

        ASSERT_FALSE(m_pBreast->vecMessages.empty());
        EXPECT_EQ(m_pBreast->vecMessages[0].nMessage, 26649) << "the breast analysis is told first";
        EXPECT_NE(m_pBreast->vecMessages[0].nLParam, 0);
        // Both analyses are asked once in every case, even when the breast analysis has already
        // said that it is running.
        EXPECT_EQ(m_pBreast->Of(26663).size(), 1U);
        EXPECT_EQ(m_pThyroid->Of(26663).size(), 1U);
        // With a real tool on the view there is no recorder at that id, so the question can be
        // counted only in the cases without one.
        if (p_contour != nullptr)
        {
            EXPECT_EQ(p_contour->Of(26657).size(), 1U);
        }
        // Message 26627 with the parameters 0 and 1 goes only to an analysis that said it was
        // running; the other one must not receive it at all.
        EXPECT_EQ(m_pBreast->Of(26627), c.nBreast == 1 ? (std::vector<meas_test::RecordedMessage>{{26627, 0, 1}})
                                                        : std::vector<meas_test::RecordedMessage>{});
        EXPECT_EQ(m_pThyroid->Of(26627), c.nThyroid == 1 ? (std::vector<meas_test::RecordedMessage>{{26627, 0, 1}})
                                                          : std::vector<meas_test::RecordedMessage>{});
        EXPECT_EQ(cleared.vecMessages.size(), c.nCleared);
        // An ASSERT, because the block below follows the tool's pointer.
        ASSERT_EQ(p_view->ExistsSBRuler(), c.bToolAfter);
        if (c.bToolAfter)
        {
            URulerWithoutType* p_after = p_view->GetActiveRulerWithOutType();
            // The fresh tool takes its kind from the running analysis. With nothing running it is
            // neither breast nor thyroid.
            EXPECT_EQ(p_after->GetDrawer()->IsBreast(), c.nBreast == 1);
            EXPECT_EQ(p_after->GetDrawer()->IsThyroid(), c.nThyroid == 1);
            EXPECT_FALSE(p_after->IsReview());
        }
    }
}

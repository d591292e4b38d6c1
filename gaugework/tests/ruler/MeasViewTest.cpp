// The measurement view: which ruler types it takes, creating, routing and
// removing rulers, the rulers' questions it answers, and frame records.

#include "MeasViewTestKit.h"
#include "UFrmRulerData.h"
#include "UPersistPWSpline.h"
#include "UPersistSpline.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <gtest/gtest.h>

using namespace ruler_test;

namespace
{
// Returns the port's recorded calls that begin with the prefix, in the order they were made. An
// empty prefix would return the whole record.
std::vector<std::string> Calls(const RecordingMeasViewUIProxy& port, const std::string& prefix)
{
    std::vector<std::string> of;
    for (const std::string& call : port.vecCalls)
    {
        // Searching backwards from position 0 can match only at the start of the string, so
        // "cursor" picks "cursor 0" and passes over "strategy 0".
        if (call.rfind(prefix, 0) == 0)
            of.push_back(call);
    }
    return of;
}

// Looks the ruler up by address alone. The list is reached without a view, so it holds the rulers
// of every view, and a test that makes a second view must clear up after it.
bool InList(const URuler* p_ruler)
{
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    return std::find(rulers.begin(), rulers.end(), p_ruler) != rulers.end();
}
} // namespace

// The types are all ones that the product or another test uses, so each refusal comes from the
// view having no kind.
TEST_F(MeasViewTest, AViewWithoutKindAcceptsNoRulerType)
{
    m_pMeasView->InitMeasViewType(UNDEF_MEAS_VIEW);
    for (int n_type : {1, 5, 6, 22, 91, 93})
    {
        SCOPED_TRACE(n_type);
        EXPECT_FALSE(m_pMeasView->IsValidRulerType(static_cast<RULER_TYPE>(n_type)));
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        EXPECT_FALSE(m_pMeasView->CreateRuler(info));
        EXPECT_EQ(m_pMeasView->GetMeasState(), UMeasView::s_nStateIdle);
    }
    // No port made means the refusal comes before the factory is asked to build.
    EXPECT_EQ(m_pProduct->nPortsMade, 0);
    // Six refused types leave exactly six cursor calls, one for each attempt. The count is exact,
    // so a cursor call added to the set-up or to InitMeasViewType would break it too.
    EXPECT_EQ(Calls(*m_pViewPort, "cursor"), std::vector<std::string>(6, "cursor 0"));
}

TEST_F(MeasViewTest, AVolumeViewAsksTheCheckerOnlyForTheAutomaticTypesItsTableRefuses)
{
    m_pMeasView->InitMeasViewType(MEAS_VIEW_VOLUME);
    // Type 8 (an M-mode distance) is refused by the table; the checker is
    // never asked for it.
    ASSERT_FALSE(URulerLib::GetRulerProperty(8)->IsMatchWith(MEAS_VIEW_VOLUME));
    for (int n_type : {8, 91, 93})
    {
        // The answer 5 stands beside 1 because whatever is not zero counts as a yes.
        for (long long n_answer : {0LL, 1LL, 5LL})
        {
            SCOPED_TRACE(testing::Message() << n_type << " answer " << n_answer);
            // A type may have no property at all, and the test treats that like a table that
            // refuses it.
            const URulerProperty* p_property = URulerLib::GetRulerProperty(n_type);
            const bool b_table = p_property != nullptr && p_property->IsMatchWith(MEAS_VIEW_VOLUME);
            const bool b_automatic = n_type == 91 || n_type == 93;
            // A new recorder for each pass keeps the count below to the question asked in that
            // pass.
            meas_test::MeasRecorder checker(2485, n_answer);
            EXPECT_EQ(m_pMeasView->IsValidRulerType(static_cast<RULER_TYPE>(n_type)),
                      b_table || (b_automatic && n_answer != 0));
            // When the table refuses type 91, one question goes out whatever the answer is. For
            // type 8 the count stays 0 even with the answer 5, and a type the table accepts causes
            // no question either.
            EXPECT_EQ(checker.Of(26123).size(), (!b_table && b_automatic) ? 1u : 0u);
        }
    }
}

TEST_F(MeasViewTest, ADistanceRulerNeedsTheCursorInTheViewAKeyInOneDoesNot)
{
    m_pViewPort->bCursorIn = false;
    URulerInfo info = m_info;
    EXPECT_FALSE(m_pMeasView->CreateRuler(info));
    // The call fails, yet the view stays in the measuring state instead of going back to idle as
    // it does for a refused type. The missing ruler is therefore no sign of an idle view.
    EXPECT_EQ(m_pMeasView->GetMeasState(), UMeasView::s_nStateMeasuring);
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), nullptr);
    EXPECT_EQ(m_pProduct->nPortsMade, 0);

    ASSERT_TRUE(URulerLib::GetRulerProperty(22) != nullptr && URulerLib::GetRulerProperty(22)->IsMatchWith(MEAS_VIEW_B));
    // The cursor is still outside the view here, so this ruler can only be made if its type is
    // exempt from the cursor check.
    URuler* p_key_in = Start(m_pMeasView, 5, static_cast<RULER_TYPE>(22));
    ASSERT_NE(p_key_in, nullptr);
    EXPECT_EQ(p_key_in->Parent(), m_pMeasView);
    EXPECT_TRUE(InList(p_key_in));
}

TEST_F(MeasViewTest, ACreatedRulerIsActiveListedOnItsPortAndStartsTheCycle)
{
    URuler* p_ruler = Start(m_pMeasView, 9);
    ASSERT_NE(p_ruler, nullptr);
    EXPECT_EQ(p_ruler->GetUIProxy(), m_pProduct->pLastPort);
    EXPECT_EQ(p_ruler->GetRulerInfo().m_nRulerId, 9);
    EXPECT_EQ(m_pMeasView->GetMeasState(), UMeasView::s_nStateMeasuring);
    EXPECT_TRUE(InList(p_ruler));
    // State 0 belongs to a ruler that has had no click yet. The tests also see 2 for a finished
    // ruler and 3, as below for id 10, for an id that no ruler has.
    EXPECT_EQ(UMeasView::GetRulerState(9), 0);
    // The ruler asked the view for its image and kind; the view answered.
    EXPECT_EQ(p_ruler->GetRulerCalculator()->GetViewType(), MEAS_VIEW_B);
    EXPECT_EQ(p_ruler->GetRulerCalculator()->GetImgId(), m_pMeasView->GetImgId());
    EXPECT_EQ(UMeasView::GetRulerState(10), 3);
}

TEST_F(MeasViewTest, AFactoryThatBuildsNothingLeavesNoPortAndNoActiveRuler)
{
    URulerInfo info = m_info;
    // Type 95 passes the view's check but is not in the product's list, so CreateRawRuler falls
    // through to the base and returns no ruler.
    info.m_eRulerType = static_cast<RULER_TYPE>(95);
    ASSERT_TRUE(m_pMeasView->IsValidRulerType(info.m_eRulerType));
    EXPECT_FALSE(m_pMeasView->CreateRuler(info));
    // The failed build raises one report, which has to be taken here so that it is not left among
    // the reports of the test.
    TakeReports({"false"});
    // The port is made before the ruler, so a failed build has a port to get rid of. The watch
    // belongs to the product and outlives the port, which is why the deletion can still be read.
    ASSERT_EQ(m_pProduct->watches.size(), 1u);
    EXPECT_TRUE(m_pProduct->watches[0]->bDeleted);
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), nullptr);
    EXPECT_TRUE(UMeasView::GetRulerList().empty());
}

TEST_F(MeasViewTest, TheMouseGoesToTheActiveRulerAndFinishingClearsIt)
{
    URuler* p_ruler = Start(m_pMeasView, 3);
    ASSERT_NE(p_ruler, nullptr);
    // The cast holds because the product builds a TestLineRuler for type 1, the default type of
    // Start.
    auto* p_line = static_cast<TestLineRuler*>(p_ruler);
    UMessage move = RulerMouse(40, 45);
    EXPECT_TRUE(m_pMeasView->OnMouseMove(&move));
    ViewClick(m_pMeasView, 40, 45);
    // A line needs two clicks: the first sets its start, the second its end, and with the end the
    // ruler finishes and the view lets go of it.
    ViewClick(m_pMeasView, 80, 95);
    // The move came before both clicks, so it must be the first call the drawer noted.
    EXPECT_EQ(p_line->Drawer()->vecCalls.front(), "move 40,45");
    EXPECT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), nullptr);
    EXPECT_EQ(m_pMeasView->GetMeasState(), UMeasView::s_nStateIdle);
    EXPECT_EQ(UMeasView::GetRulerState(3), 2);
    EXPECT_TRUE(UMeasView::HasValidValue(3));

    // Without an active ruler the manager is asked whether movement starts
    // the item; it starts only when the cursor moved.
    meas_test::MeasRecorder manager(2471, 1);
    // The cursor is kept at (10, 10) and the message says (12, 10), which counts as a movement and
    // lets the question go out.
    m_pViewPort->cursor = UPoint(10, 10);
    UMessage idle = RulerMouse(12, 10);
    // The move is reported as not handled even though the manager answers 1, since no ruler took
    // it.
    EXPECT_FALSE(m_pMeasView->OnMouseMove(&idle));
    EXPECT_EQ(manager.Of(26177).size(), 1u);
}

TEST_F(MeasViewTest, TheViewAnswersTheRulersQuestionsAboutItsImage)
{
    struct Case
    {
        int nMessage;
        std::function<void(UMeasView&)> fnSet;
        long long nExpected;
    };
    // The view answers the image question with the address of its image id, carried as an integer,
    // so the expected value is built the same way.
    const long long n_image = static_cast<long long>(reinterpret_cast<intptr_t>(m_pMeasView->GetImgIdPtr()));
    // The cases share one view and run in order, so a setter's effect lasts: the image stays
    // active after the second case and the kind stays M after the fourth. A new case must allow
    // for what came before it.
    const std::vector<Case> cases = {
        {27061, [](UMeasView&) {}, 1},
        {27061, [](UMeasView& v) { v.SetImgActive(true); }, 1},
        {27066, [](UMeasView&) {}, 0},
        {27069, [](UMeasView& v) { v.SetMeasViewType(MEAS_VIEW_M); }, MEAS_VIEW_M},
        {27073, [](UMeasView&) {}, 0},
        {27077, [](UMeasView&) {}, n_image},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMessage);
        c.fnSet(*m_pMeasView);
        // The result starts at -7, which no case expects, so a request the view leaves unanswered
        // cannot pass by chance.
        UChildMessage request{0, c.nMessage, 0, 0, -7};
        m_pMeasView->HandleChildRequest(&request);
        EXPECT_EQ(request.Result, c.nExpected);
    }
    // Going live turns the answer to 27061 from 1 to 0, although the image is still set active
    // from the cases above.
    m_pMeasView->SetRealView(true);
    UChildMessage frozen{0, 27061, 0, 0, -7};
    m_pMeasView->HandleChildRequest(&frozen);
    EXPECT_EQ(frozen.Result, 0);
    // Flags, then the parent for what the view does not answer.
    m_pMeasView->SetHRevFlag(true);
    m_pMeasView->SetVRevFlag(true);
    // The same two requests were answered with 0 in the table above, before the flags were set.
    UChildMessage h_rev{0, 27066, 0, 0, -7};
    UChildMessage v_rev{0, 27073, 0, 0, -7};
    m_pMeasView->HandleChildRequest(&h_rev);
    m_pMeasView->HandleChildRequest(&v_rev);
    EXPECT_EQ(h_rev.Result, 1);
    EXPECT_EQ(v_rev.Result, 1);
    UChildMessage other{0, 26550, 0, 0, 0};
    m_pMeasView->HandleChildRequest(&other);
    ASSERT_FALSE(m_pParent->vecRequests.empty());
    EXPECT_EQ(m_pParent->vecRequests.back().nMessage, 26550);
}

// Each case starts with a new view and one finished ruler, then makes a single change. Setting a
// value the view already has, such as offset 0, must leave the ruler alone, while a real change of
// offset in either direction removes it.
TEST_F(MeasViewTest, FlipsReplaceFollowingRulersShiftsAndTurnsRemoveThemAll)
{
    struct Case
    {
        const char* szName;
        std::function<void(UMeasView&)> fnChange;
        bool bKept;
    };
    const std::vector<Case> cases = {
        {"same flip", [](UMeasView& v) { v.SetHRevFlag(false); }, true},
        {"same offset", [](UMeasView& v) { v.SetHOffset(0); }, true},
        {"horizontal offset", [](UMeasView& v) { v.SetHOffset(4); }, false},
        {"vertical offset", [](UMeasView& v) { v.SetVOffset(-4); }, false},
        {"lean angle", [](UMeasView& v) { v.SetLeanAngle(12); }, false},
        {"content", [](UMeasView& v) { v.OnImgContentChanged(); }, false},
        {"going live", [](UMeasView& v) { v.SetRealView(true); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        RecordingMeasViewUIProxy* p_port = nullptr;
        UMeasView* p_view = MakeView(m_pParent.get(), MEAS_VIEW_B, &p_port);
        Finished(p_view, 40, 20, 30);
        c.fnChange(*p_view);
        // A finished ruler that was kept still reports state 2. For a removed one the id is no
        // longer known, so the state differs.
        EXPECT_EQ(UMeasView::GetRulerState(40) == 2, c.bKept);
        // The view has to go before the next case because the ruler list is shared and every case
        // uses id 40 again. The check after it shows that a view takes its rulers out of that
        // list.
        delete p_view;
        EXPECT_TRUE(UMeasView::GetRulerList().empty());
    }
}

TEST_F(MeasViewTest, TwoFinishedRulersRoundTripThroughFrameRecords)
{
    Finished(m_pMeasView, 11, 20, 30);
    Finished(m_pMeasView, 12, 100, 40);
    UFrmRulerData saved[2];
    for (int i = 0; i < 2; ++i)
    {
        // The label is the one thing the caller fills in: SaveRuler finds the ruler by it and
        // writes the rest of the record.
        saved[i].m_nLabel = 11 + i;
        ASSERT_TRUE(m_pMeasView->SaveRuler(saved[i]));
        EXPECT_EQ(saved[i].m_nRulerType, 1);
        EXPECT_EQ(saved[i].m_nChannel, m_info.m_nChannel);
        EXPECT_EQ(saved[i].m_imageId, m_pMeasView->GetImgId());
        EXPECT_EQ(saved[i].m_vecOutputItem, m_info.m_vecOutputItem);
        ASSERT_EQ(saved[i].m_nShapeCount, 1);
        saved[i].m_pAttached = &m_controller;
    }
    UFrmRulerData missing;
    missing.m_nLabel = 13;
    // No ruler has id 13, so there is nothing to save and the call says so.
    EXPECT_FALSE(m_pMeasView->SaveRuler(missing));

    // The originals are removed first, so that the rulers made from the records do not share ids
    // 11 and 12 with live ones.
    m_pMeasView->RemoveAllRuler(true, true, false);
    ASSERT_TRUE(UMeasView::GetRulerList().empty());

    // Only the second record is hidden. The loop can then tell a restored visibility from a fixed
    // default: Hide is called 0 times for the first ruler and once for the second.
    saved[1].m_bVisible = false;
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        URuler* p_ruler = m_pMeasView->ReCreateRuler(saved[i]);
        TakeReports(CalculatorReports(saved[i].m_nRulerType));
        ASSERT_NE(p_ruler, nullptr);
        // A ruler from a record comes back complete: finished, closed to editing, in the inactive
        // colour and never made the active one, so the mouse does not go to it.
        EXPECT_TRUE(p_ruler->IsFinished());
        EXPECT_FALSE(p_ruler->IsRulerCanbeEdit());
        EXPECT_NE(p_ruler, m_pMeasView->GetActiveRuler());
        auto* p_port = static_cast<meas_test::RecordingRulerUIProxy*>(p_ruler->GetUIProxy());
        EXPECT_EQ(p_port->nColorType, RULER_COLOR_INACTIVE);
        EXPECT_EQ(p_port->Count("Hide"), i == 0 ? 0 : 1);

        // Saving the new ruler again and comparing the two records checks the whole way round. For
        // id 11 both must hold the line from (20, 30) to (50, 50).
        UFrmRulerData again;
        again.m_nLabel = saved[i].m_nLabel;
        ASSERT_TRUE(m_pMeasView->SaveRuler(again));
        ASSERT_EQ(again.m_nShapeCount, 1);
        const UShapePersistObject& a = *saved[i].m_apShape[0];
        const UShapePersistObject& b = *again.m_apShape[0];
        ASSERT_EQ(a.m_nPointNum, b.m_nPointNum);
        for (int p = 0; p < a.m_nPointNum; ++p)
        {
            EXPECT_EQ(a.m_pScreenPoints[p].x, b.m_pScreenPoints[p].x);
            EXPECT_EQ(a.m_pScreenPoints[p].y, b.m_pScreenPoints[p].y);
        }
        EXPECT_EQ(again.m_bVisible, i == 0);
    }
    // Without this the point loop could pass on two empty shapes.
    EXPECT_EQ(saved[0].m_apShape[0]->m_nPointNum, 2);
}

TEST_F(MeasViewTest, StepBackPicksTheLatestRulerThatIsNeitherActiveNorShadow)
{
    Finished(m_pMeasView, 21, 10, 10);
    URuler* p_shadow = Finished(m_pMeasView, 22, 60, 10);
    p_shadow->SetShadowRuler(true);
    Start(m_pMeasView, 23);
    UMessage back = RulerMouse(0, 0);
    // Going back from the newest, id 23 is passed over as active and id 22 as shadow, which leaves
    // 21. The view sends the delete request to the layer and marks the key message as processed.
    m_pMeasView->DeleteLatestRuler(&back);
    const auto deletes = m_pLayer->Of(26248);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0], (meas_test::RecordedMessage{26248, 1, 21}));
    EXPECT_TRUE(UMail::MessageBeenProcessed(&back));

    m_pMeasView->RemoveAllRuler(true, true, false);
    // The delete request from above must be cleared, because the next check compares the whole
    // list of messages.
    m_pLayer->vecMessages.clear();
    UMessage empty = RulerMouse(0, 0);
    m_pMeasView->DeleteLatestRuler(&empty);
    EXPECT_EQ(m_pLayer->vecMessages, (std::vector<meas_test::RecordedMessage>{{26662, 3, 0}}));
    // With no ruler left to delete the message stays unprocessed, so others may still act on it.
    EXPECT_FALSE(UMail::MessageBeenProcessed(&empty));
}

TEST_F(MeasViewTest, LeavingTheViewDropsARulerNotYetStartedAndASuspendedViewStartsNone)
{
    URuler* p_ruler = Start(m_pMeasView, 51);
    ASSERT_NE(p_ruler, nullptr);
    ASSERT_TRUE(p_ruler->IsTemp());
    UMessage out = RulerMouse(0, 0);
    // The ruler has had no click and is still temporary, so leaving the view removes it altogether
    // and not just from the active place.
    m_pMeasView->OnMouseOut(&out);
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), nullptr);
    EXPECT_TRUE(UMeasView::GetRulerList().empty());

    URuler* p_started = Start(m_pMeasView, 52);
    // One click is enough to make the ruler more than temporary. The same mouse-out then leaves it
    // active and half drawn.
    ViewClick(m_pMeasView, 30, 30);
    m_pMeasView->OnMouseOut(&out);
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), p_started);

    m_pMeasView->Suspend();
    EXPECT_EQ(m_pMeasView->GetMeasState(), UMeasView::s_nStateSuspended);
    EXPECT_TRUE(p_started->IsSuspend());
    EXPECT_TRUE(m_pViewPort->bMouseTransparent);
    EXPECT_FALSE(m_pMeasView->CreateRuler(m_info));
    // A suspended ruler gets no moves.
    UMessage move = RulerMouse(44, 44);
    m_pMeasView->OnMouseMove(&move);
    const std::vector<std::string>& calls = static_cast<TestLineRuler*>(p_started)->Drawer()->vecCalls;
    // Counts this one move only, since the drawer's list may hold calls from before the
    // suspension.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "move 44,44"), 0);
}

// The limit comes from the stored shape and goes to a different field for each kind: 17 from the
// spline becomes the trace limit, 41 from the other kind the automatic one. When type and shape do
// not match, both limits stay 0.
TEST_F(MeasViewTest, ARecreatedSplineKeepsTheControlPointLimitItWasDrawnWith)
{
    struct Case
    {
        int nType;
        UShapePersistObject* pShape;
        int32_t nTraceLimit;
        int32_t nAutoTraceLimit;
    };
    const Case cases[] = {
        {30, new UPersistSpline(17, true), 17, 0},
        {33, new UPersistPWSpline(41, false), 0, 41},
        // A record of the other kind tells nothing.
        {30, new UPersistPWSpline(41, false), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        UFrmRulerData data;
        data.m_nLabel = 70;
        data.m_nRulerType = c.nType;
        data.m_nShapeCount = 1;
        data.m_apShape[0] = c.pShape;
        data.m_apShape[0]->AllocPoints(2);
        URuler* p_ruler = m_pMeasView->ReCreateRuler(data);
        TakeReports(CalculatorReports(c.nType));
        ASSERT_NE(p_ruler, nullptr);
        EXPECT_EQ(p_ruler->GetRulerInfo().m_nTraceCtrlPointLimit, c.nTraceLimit);
        EXPECT_EQ(p_ruler->GetRulerInfo().m_nAutoTraceCtrlPointLimit, c.nAutoTraceLimit);
        // Every case uses label 70, so the ruler must be gone before the next one is made.
        m_pMeasView->RemoveAllRuler(true, true, false);
    }
}

TEST_F(MeasViewTest, OnlyAContinuousTraceWithinTheRangeIsKeptForIt)
{
    struct Case
    {
        const char* szName;
        int nType;
        std::vector<Vect2d> points;
        bool bExpected;
    };
    // The range is 5 to 40. Two neighbouring points with the same x make the vertical line, so
    // (10, 0) and (10, 5) give a line at 10, and the point at x 30 ends the slope inside. With 50
    // the slope ends too late, and with 2 the line starts too early. The slope end may also stand
    // before the line in the list.
    const Case cases[] = {
        {"line and slope end inside", 37, {{10, 0}, {10, 5}, {30, 2}}, true},
        {"slope end after the range", 37, {{10, 0}, {10, 5}, {50, 2}}, false},
        {"line before the range", 37, {{2, 0}, {2, 5}, {30, 2}}, false},
        {"no vertical line", 37, {{10, 0}, {12, 5}, {30, 2}}, false},
        {"a point at x 0 is no slope end", 37, {{10, 0}, {10, 5}, {0, 3}, {30, 2}}, true},
        {"the line found later in the list", 37, {{30, 2}, {10, 0}, {10, 5}}, true},
        {"only the line", 37, {{10, 0}, {10, 5}}, false},
        {"another ruler type", 1, {{10, 0}, {10, 5}, {30, 2}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(UMeasView::NeedSave(static_cast<RULER_TYPE>(c.nType), c.points.data(),
                                      static_cast<int>(c.points.size()), 5.0, 40.0),
                  c.bExpected);
    }
    // A null list is refused even when the count claims three points.
    EXPECT_FALSE(UMeasView::NeedSave(static_cast<RULER_TYPE>(37), nullptr, 3, 5.0, 40.0));

    // The stamps are out of order on purpose: the left one is the smallest x, 10 from the middle
    // entry, and the right one the largest, 30 from the first.
    const Vect2d stamps[] = {{30, 0}, {10, 4}, {20, 8}};
    EXPECT_EQ(UMeasView::GetTheLeftTimeStamp(3, stamps), 10);
    EXPECT_EQ(UMeasView::GetTheRightTimeStamp(3, stamps), 30);
}

TEST_F(MeasViewTest, AShadowRulerIsShownOrHiddenByItsIdAndStopsBeingTheActiveOne)
{
    Finished(m_pMeasView, 21, 10, 10);
    // The port must be kept now, because the next Start overwrites pLastPort.
    meas_test::RecordingRulerUIProxy* p_finished_port = m_pProduct->pLastPort;
    // Shown first, so that the hide request has something to change.
    p_finished_port->Show();
    URuler* p_active = Start(m_pMeasView, 22);
    meas_test::RecordingRulerUIProxy* p_active_port = m_pProduct->pLastPort;

    // The fields after the message number say whether to show, here 0, and which ruler id is
    // meant, here 21.
    UChildMessage hide{0, 27084, 0, 21, 0};
    EXPECT_TRUE(m_pMeasView->OnChildRequest(&hide));
    EXPECT_FALSE(p_finished_port->bVisible);
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), p_active);

    UChildMessage show_active{0, 27084, 1, 22, 0};
    // Turning the active ruler into a shadow takes it from the active place even when it is being
    // shown.
    EXPECT_TRUE(m_pMeasView->OnChildRequest(&show_active));
    EXPECT_EQ(m_pMeasView->GetActiveRuler(), nullptr);
    EXPECT_TRUE(p_active_port->bVisible);
    m_pMeasView->ChangeShadowRulerVisible(false, 22);
    EXPECT_FALSE(p_active_port->bVisible);
    // Hiding by id also bars the port from being shown, yet the ruler itself stays in the list.
    EXPECT_FALSE(p_active_port->bCanBeVisible);
    EXPECT_TRUE(InList(p_active));
    // An id no ruler has changes nothing.
    m_pMeasView->ChangeShadowRulerVisible(true, 99);
    EXPECT_FALSE(p_active_port->bVisible);
    m_pMeasView->RemoveAllRuler(true, true, false);
}

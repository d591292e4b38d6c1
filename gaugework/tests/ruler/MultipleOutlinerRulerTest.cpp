// Rulers of several drawers: the hand-over from a finished drawer to the
// next, stepping back across drawers, the drawer count, the cursor marks
// and the first binding on a live image.

#include "RulerTestKit.h"

#include "UMeasCursorShapeMng.h"

#include <typeinfo>

namespace ruler_test
{
namespace
{
// Two scripted drawers of two points each, or the drawers a test gives.
class TwoLineRuler : public UMultipleOutlinerRuler
{
public:
    // With b_bind false the ruler starts without drawers, so that a test can call BindDrawers with
    // a set of its own. Otherwise two scripted drawers are bound before the calculator is
    // attached.
    TwoLineRuler(UObject* p_view, const URulerInfo& info, URulerUIProxy* p_port, bool b_bind = true)
        : UMultipleOutlinerRuler(p_view, info, p_port)
    {
        if (b_bind)
            BindDrawers(new meas_test::ScriptedOutliner(this), new meas_test::ScriptedOutliner(this), nullptr, nullptr);
        SetRulerCauculator(new meas_test::LineTestCalculator(&m_info));
        PrepareTestCalculator(this);
    }
    using UMultipleOutlinerRuler::BindDrawers;
    UOutliner* Current() const { return m_pOutliner; }
    // The cast is unchecked. It holds because the constructor installs a LineTestCalculator, so a
    // ruler given another calculator must not be read through this.
    meas_test::LineTestCalculator* Calculator() const
    {
        return static_cast<meas_test::LineTestCalculator*>(GetRulerCalculator());
    }
};

enum TwoLineInput
{
    kTwoLineClick,
    kTwoLineBack
};
} // namespace

class MultipleOutlinerRulerTest : public RulerTest
{
protected:
    // Each call replaces m_pPort, so that member belongs to the ruler made last.
    TwoLineRuler* MakeTwoLine()
    {
        m_pPort = new meas_test::RecordingRulerUIProxy();
        return new TwoLineRuler(m_pView.get(), m_info, m_pPort);
    }
    void Run(TwoLineRuler* p_ruler, const std::vector<TwoLineInput>& inputs)
    {
        // Counts clicks only, so the clicks land on (20, 30), (30, 35), (40, 40) and (50, 45). A
        // step back does not lower it, and each Run starts again at (20, 30).
        int n = 0;
        for (TwoLineInput input : inputs)
        {
            if (input == kTwoLineClick)
            {
                Click(p_ruler, 20 + 10 * n, 30 + 5 * n);
                ++n;
            }
            else
            {
                Back(p_ruler);
            }
        }
    }
};

TEST_F(MultipleOutlinerRulerTest, HandOverAndStepBackAcrossDrawers)
{
    struct Case
    {
        const char* szName;
        std::vector<TwoLineInput> vecInputs;
        // 1 or 2, 0 for none.
        int nCurrent;
        // Not checked when nCurrent is 0, as there is then no drawer to ask.
        int nCurrentState;
        bool bStarted;
        bool bFinished;
        // Both drawers are selected before the inputs; only the row that finishes the ruler
        // expects the selection to be gone.
        bool bDrawersSelected;
        // Going back from the second drawer to the first is not reported to the controller; only
        // the step that cancels the ruler is.
        int nBacked;
    };
    // A scripted drawer goes through states 0 and 1 and is finished by its second click. Two
    // clicks therefore finish drawer 1 and leave drawer 2 in state 0. A step back from there
    // reopens drawer 1 in state 1, and one more click finishes it again.
    const std::vector<Case> cases = {
        {"first drawer placing", {kTwoLineClick}, 1, 1, true, false, true, 0},
        {"first drawer finished hands over", {kTwoLineClick, kTwoLineClick}, 2, 0, true, false, true, 0},
        {"second drawer finished finishes the ruler",
         {kTwoLineClick, kTwoLineClick, kTwoLineClick, kTwoLineClick}, 0, 0, true, true, false, 0},
        {"back past the second's first state resumes the first in its last",
         {kTwoLineClick, kTwoLineClick, kTwoLineBack}, 1, 1, true, false, true, 0},
        {"and on from there", {kTwoLineClick, kTwoLineClick, kTwoLineBack, kTwoLineClick}, 2, 0, true, false, true, 0},
        {"back within the first", {kTwoLineClick, kTwoLineBack}, 1, 0, true, false, true, 0},
        {"back past the first's first state cancels", {kTwoLineClick, kTwoLineBack, kTwoLineBack}, 1, 0, false,
         false, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        TwoLineRuler* p_ruler = MakeTwoLine();
        for (int k = 1; k <= 2; ++k)
            p_ruler->GetDrawer(k)->SetSelected(true);
        Run(p_ruler, c.vecInputs);
        UOutliner* p_expected = c.nCurrent == 0 ? nullptr : p_ruler->GetDrawer(c.nCurrent);
        EXPECT_EQ(p_expected, p_ruler->Current());
        if (p_expected != nullptr)
        {
            EXPECT_EQ(c.nCurrentState, p_expected->GetCurState());
            EXPECT_FALSE(p_expected->IsFinished());
        }
        EXPECT_EQ(c.bStarted, !p_ruler->IsTemp());
        EXPECT_EQ(c.bFinished, p_ruler->IsFinished());
        EXPECT_EQ(c.bDrawersSelected, p_ruler->GetDrawer(1)->IsSelected());
        EXPECT_EQ(c.bDrawersSelected, p_ruler->GetDrawer(2)->IsSelected());
        EXPECT_EQ(c.nBacked, m_controller.Count("OnRulerBacked"));
        // Deleted before Forget, so that calls recorded while the ruler goes away are not carried
        // into the next row.
        delete p_ruler;
        m_controller.Forget();
    }
}

TEST_F(MultipleOutlinerRulerTest, IsFinishingOnlyInTheLastDrawerPastItsFirstState)
{
    TwoLineRuler* p_ruler = MakeTwoLine();
    EXPECT_FALSE(p_ruler->IsFinishing());
    Run(p_ruler, {kTwoLineClick});
    // Drawer 1 is past its first state here, but it is not the last drawer.
    EXPECT_FALSE(p_ruler->IsFinishing());
    Run(p_ruler, {kTwoLineClick});
    // The second click handed over: drawer 2 is the last one, yet it is still in state 0.
    EXPECT_FALSE(p_ruler->IsFinishing());
    Click(p_ruler, 50, 50);
    EXPECT_TRUE(p_ruler->IsFinishing());
    Click(p_ruler, 60, 60);
    // The fourth point finished the ruler, and a finished ruler no longer counts as finishing.
    EXPECT_FALSE(p_ruler->IsFinishing());
}

TEST_F(MultipleOutlinerRulerTest, TheCalculatorGetsTheShapesOfEveryDrawer)
{
    TwoLineRuler* p_ruler = MakeTwoLine();
    Run(p_ruler, {kTwoLineClick, kTwoLineClick, kTwoLineClick});
    Move(p_ruler, 90, 90);
    // One shape comes from the finished drawer 1 and one from drawer 2, which has one point placed
    // and is still being drawn.
    EXPECT_EQ(2, p_ruler->Calculator()->nLastShapeCount);
}

TEST_F(MultipleOutlinerRulerTest, TheDrawerCountStopsAtTheFirstEmptyEntry)
{
    m_pPort = new meas_test::RecordingRulerUIProxy();
    auto* p_ruler = new TwoLineRuler(m_pView.get(), m_info, m_pPort, false);
    auto* p_first = new meas_test::ScriptedOutliner(p_ruler);
    auto* p_third = new meas_test::ScriptedOutliner(p_ruler);
    // The gap is in the second place. The count ends there at 1, while GetLastDrawer still finds
    // the third entry, so the count must not be used as the index of the last drawer when a set
    // has a gap.
    p_ruler->BindDrawers(p_first, nullptr, p_third, nullptr);
    // The report is the text of the failed condition. Binding goes on after it, which is why the
    // state can be checked below.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_drawer1 && p_drawer2"});
    m_pAsserts->Clear();
    EXPECT_EQ(1, p_ruler->GetDrawerCount());
    EXPECT_EQ(p_third, p_ruler->GetLastDrawer());
    EXPECT_EQ(p_first, p_ruler->Current());
    delete p_ruler;
}

TEST_F(MultipleOutlinerRulerTest, CursorMarksFollowTheNumberAndTheName)
{
    struct Case
    {
        const char* szName;
        int16_t nNumber;
        // When set, this number is used in place of the channel's: channel 10 alone gives 2, but
        // with 13 current it gives 5.
        std::optional<int32_t> nCurrent;
        int nShape;
    };
    // The positive numbers come out 8 lower, 9 as 1, 10 as 2 and 13 as 5, while -3 is passed
    // through unchanged.
    const std::vector<Case> cases = {
        {"LA", 9, std::nullopt, 1}, {"", 9, std::nullopt, 1}, {"", 10, std::nullopt, 2}, {"", 10, 13, 5},
        {"", -3, std::nullopt, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.szName) + " " + std::to_string(c.nNumber));
        m_info.m_szChannelName = c.szName;
        m_info.m_nChannel = c.nNumber;
        m_controller.nCurRulerNum = c.nCurrent;
        // The drawer has no ruler: the static call works from the drawer and the info alone.
        meas_test::ScriptedOutliner drawer(nullptr);
        URuler::ApplyCursorShapeMng(&drawer, m_info);
        ASSERT_NE(nullptr, drawer.GetCursorShapeMng());
        EXPECT_EQ(c.nShape, drawer.GetCursorShapeMng()->GetShape());
        // No preset accessor: the preset's size 0, the small mark.
        EXPECT_EQ(2, drawer.GetCursorShapeMng()->GetSize());
    }
}

TEST_F(MultipleOutlinerRulerTest, DistancePenNeedsALengthScale)
{
    TwoLineRuler* p_ruler = MakeTwoLine();
    meas_test::ScriptedOutliner drawer(nullptr);
    URuler::ApplyDistancePenStyle(p_ruler, &drawer);
    EXPECT_EQ((std::vector<int16_t>{8, 8, 1}),
              (std::vector<int16_t>{drawer.GetDotsLen(), drawer.GetSpaceLen(), drawer.GetWidth()}));
    EXPECT_TRUE(m_pAsserts->Reported().empty());
    // The scale is asked for on each call, so the same ruler and drawer now meet the zero.
    m_pView->fDistanceScale = 0.0F;
    URuler::ApplyDistancePenStyle(p_ruler, &drawer);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"!FLOAT_EQUAL(0.0, dis_scale)"});
    m_pAsserts->Clear();
}

TEST_F(MultipleOutlinerRulerTest, BoundOnALiveImageEveryRecordBelongsToAllFrames)
{
    // Set before the clicks, because the records are expected to be bound once the last click has
    // finished the ruler.
    Img().bCanBind = true;
    Img().nCurrentFrame = 5;
    TwoLineRuler* p_ruler = MakeTwoLine();
    Run(p_ruler, {kTwoLineClick, kTwoLineClick, kTwoLineClick, kTwoLineClick});
    ASSERT_TRUE(p_ruler->IsFinished());
    ASSERT_TRUE(p_ruler->IsPersistObjectsBound());
    ASSERT_EQ(2, p_ruler->GetPersistObjectCount());
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(nullptr, p_ruler->GetPersistObjects()[i]);
        // The image stands at frame 5, but a live image gives its records the all-frames mark
        // instead of that number.
        EXPECT_EQ(UShapePersistObject::kAllFrames, p_ruler->GetPersistObjects()[i]->m_nFrmNo);
        EXPECT_EQ(2, p_ruler->GetPersistObjects()[i]->m_nPointNum);
    }
}

TEST_F(MultipleOutlinerRulerTest, BoundOnAFrozenImageTheRecordsKeepTheirFrame)
{
    Img().bCanBind = true;
    Img().nCurrentFrame = 5;
    // The layer reports the image frozen.
    m_pLayer.reset();
    // The old recorder is reset first because a plain assignment would construct the new one while
    // the old one still lives.
    m_pLayer = std::make_unique<meas_test::MeasRecorder>(2469, 1);
    TwoLineRuler* p_ruler = MakeTwoLine();
    Run(p_ruler, {kTwoLineClick, kTwoLineClick, kTwoLineClick, kTwoLineClick});
    ASSERT_NE(nullptr, p_ruler->GetPersistObjects()[1]);
    EXPECT_EQ(5, p_ruler->GetPersistObjects()[1]->m_nFrmNo);
}

TEST_F(MultipleOutlinerRulerTest, SavedRecordsLoadBackIntoBothDrawers)
{
    Img().bCanBind = true;
    TwoLineRuler* p_source = MakeTwoLine();
    Run(p_source, {kTwoLineClick, kTwoLineClick, kTwoLineClick, kTwoLineClick});
    // All four start as null. Save fills two, and the loop at the end can delete every entry
    // because deleting null does nothing. The saved records belong to this test.
    UShapePersistObject* records[4] = {};
    int n_count = 0;
    p_source->Save(records, n_count, SAVE_FOR_RECORD);
    ASSERT_EQ(2, n_count);
    TwoLineRuler* p_target = MakeTwoLine();
    // Drops the results of drawing both rulers' setup, so that the single set counted below comes
    // from Load: two drawers are filled, but the results are sent once.
    m_controller.Forget();
    // The cast is needed because C++ does not convert a T** to a const T** by itself.
    p_target->Load(const_cast<const UShapePersistObject**>(records), n_count, LOAD_FROM_STORED, 0);
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(p_source->GetDrawer(k)->GetPoints(), p_target->GetDrawer(k)->GetPoints());
    EXPECT_EQ(1u, m_controller.vecSets.size());
    for (UShapePersistObject* p_record : records)
        delete p_record;
}

TEST_F(MultipleOutlinerRulerTest, HostileCountsLoadNothing)
{
    TwoLineRuler* p_ruler = MakeTwoLine();
    // This record lives on the stack and is listed twice below, so nothing may delete it through
    // the array.
    UShapePersistObject record;
    record.AllocPoints(2);
    const UShapePersistObject* records[8] = {&record, &record};
    struct Case
    {
        int nCount;
        const char* szReport;
    };
    // Two records are present and the other six entries are null. Both 3 and 9 exceed the two, and
    // 9 is also more than the array holds; they must give the same report.
    for (const Case& c : {Case{-1, "n_count >= 0"}, Case{3, "n_count <= records present"},
                          Case{9, "n_count <= records present"}})
    {
        SCOPED_TRACE(c.nCount);
        p_ruler->Load(records, c.nCount, LOAD_FROM_STORED, 0);
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{c.szReport});
        m_pAsserts->Clear();
        EXPECT_TRUE(m_controller.vecSets.empty());
    }
}
TEST_F(MultipleOutlinerRulerTest, AFlipMirrorsEveryDrawersRecord)
{
    Img().bCanBind = true;
    m_pView->nViewType = 4;
    TwoLineRuler* p_ruler = MakeTwoLine();
    Run(p_ruler, {kTwoLineClick, kTwoLineClick, kTwoLineClick, kTwoLineClick});
    // Mirrors x about 100, so x becomes 200 - x: 20 turns into 180 and 50 into 150. The y values
    // stay.
    p_ruler->HRevert(100);
    EXPECT_EQ((std::vector<UPoint>{UPoint(180, 30), UPoint(170, 35)}), p_ruler->GetDrawer(1)->GetPoints());
    EXPECT_EQ((std::vector<UPoint>{UPoint(160, 40), UPoint(150, 45)}), p_ruler->GetDrawer(2)->GetPoints());
    // Mirrors y about 50, so 30 becomes 70 and 35 becomes 65. The x values keep the first flip, as
    // the two calls add up.
    p_ruler->VRevert(50);
    EXPECT_EQ((std::vector<UPoint>{UPoint(180, 70), UPoint(170, 65)}), p_ruler->GetDrawer(1)->GetPoints());
}
} // namespace ruler_test


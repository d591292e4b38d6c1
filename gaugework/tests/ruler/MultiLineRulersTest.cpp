// The two-line, parallel-line and fold-line rulers on a view fake, with their real
// drawers and the calculators the factory binds: the number of lines their
// result meanings need, the shared angle handed from ruler to ruler, the
// stable results of each click and the values their controllers receive.

#include "RulerTestKit.h"
#include "UBLineDrawer.h"
#include "URulerBiLine.h"
#include "URulerLinesLocate.h"
#include "UFoldLineDrawer.h"
#include "UParallelDrawer.h"
#include "URulerCalculatorFactory.h"
#include "URulerFoldLine.h"
#include "URulerParallel.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>

using namespace ruler_test;

namespace
{
// Shared ground for the rulers of several lines. The tests compare lengths in pixels with results
// directly, which works only because of the image scale set here.
class MultiLineRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // The angle is a static of the drawer and outlives each test. It is saved here and put
        // back in TearDown, or a rotation in one test would reach the next.
        m_nSavedAngle = UParallelDrawer::m_ncurAngle;
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.1F; // 1 mm a pixel
        // The region holds every line the tests draw. A line that goes beyond its 480 rows counts
        // as outside, which the command test relies on.
        m_pView->region = URect(0, 0, 640, 480);
    }
    void TearDown() override
    {
        UParallelDrawer::m_ncurAngle = m_nSavedAngle;
        RulerTest::TearDown();
    }

    // Builds a ruler of the given type with its result meanings and the calculator the factory
    // binds to it. It changes the shared m_info and m_pPort, so after a second call m_pPort
    // belongs to the newer ruler.
    template <typename T> std::unique_ptr<T> Make(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        std::unique_ptr<T> ruler;
        // The two-line ruler's constructor lacks the extra argument the others take. The choice
        // must be made at compile time, since both calls would otherwise have to compile for every
        // T.
        if constexpr (std::is_same_v<T, URulerBiLine>)
            ruler = std::make_unique<T>(m_pView.get(), m_info, m_pPort);
        else
            ruler = std::make_unique<T>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // Moves to each point before clicking it, as a real mouse would, so the drawer has the
    // position before the button goes down.
    void Draw(URuler* p_ruler, const std::vector<UPoint>& clicks)
    {
        for (const UPoint& p : clicks)
        {
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
    // Gives the first result with this meaning. An absent meaning comes back as no value and so
    // cannot be taken for a measured 0.
    std::optional<float> Value(const meas_test::RecordedSet& set, int32_t n_meaning) const
    {
        for (const meas_test::RecordedResult& r : set.vecResults)
        {
            if (r.nMeaning == n_meaning)
                return r.fValue;
        }
        return std::nullopt;
    }

    int16_t m_nSavedAngle = 0;
};

TEST_F(MultiLineRulersTest, TheResultMeaningsDecideTheNumberOfLinesAndPoints)
{
    struct Case
    {
        std::vector<int32_t> vecOutputs;
        int nPoints;
    };
    // The highest of the meanings 0 to 3 sets the count, plus two: {3, 0} gives 5 in whatever
    // order they are listed, and {2} gives 4. Meaning 87 asks for the full 6, while 127 adds no
    // line, so it gets the same 2 as an empty list.
    for (const Case& c : {Case{{1, 87}, 6}, Case{{0, 1}, 3}, Case{{127}, 2}, Case{{}, 2}, Case{{3, 0}, 5},
                          Case{{2}, 4}})
    {
        auto parallel = Make<URulerParallel>(13, c.vecOutputs);
        ASSERT_NE(nullptr, parallel->GetParallelDrawer());
        EXPECT_EQ(c.nPoints, parallel->GetParallelDrawer()->GetLineCount());
        // States count from 0, so the last one is one below the number of lines.
        EXPECT_EQ(c.nPoints, parallel->GetParallelDrawer()->GetLastState() + 1);
        auto fold = Make<URulerFoldLine>(83, c.vecOutputs);
        ASSERT_NE(nullptr, fold->GetFoldLineDrawer());
        // The fold line follows the same rule, with points in place of lines.
        EXPECT_EQ(c.nPoints, fold->GetFoldLineDrawer()->GetPointCount());
    }
    // The signed distance is wanted only when listed.
    EXPECT_TRUE(Make<URulerParallel>(12, {0, 127})->GetParallelDrawer()->IsBSD());
    EXPECT_FALSE(Make<URulerParallel>(12, {0})->GetParallelDrawer()->IsBSD());
    EXPECT_TRUE(Make<URulerParallel>(126, {0})->GetParallelDrawer()->IsType126());
    EXPECT_TRUE(Make<URulerFoldLine>(125, {0})->GetFoldLineDrawer()->IsType125());
}

TEST_F(MultiLineRulersTest, TheAngleGoesFromRulerToRulerThroughTheController)
{
    m_controller.nParallelAngle = 35;
    {
        // The inner block ends the ruler's life before the controller is read. The angle goes 35
        // from the controller into the shared static, 45 after the turn, and back to the
        // controller on destruction.
        auto rotatable = Make<URulerParallel>(12, {0});
        EXPECT_EQ(35, UParallelDrawer::m_ncurAngle);
        EXPECT_TRUE(rotatable->GetParallelDrawer()->CanRotate());
        EXPECT_TRUE(rotatable->GetParallelDrawer()->OnRotate(10));
        EXPECT_EQ(45, UParallelDrawer::m_ncurAngle);
    }
    // Handed back when the ruler goes.
    EXPECT_EQ(45, m_controller.nParallelAngle);
    // These types do not turn. Making one sets the shared angle to 0 whatever the ruler before it
    // left, here 45, and a turn is refused without changing it.
    for (int n_type : {13, 126})
    {
        auto fixed = Make<URulerParallel>(n_type, {0});
        EXPECT_EQ(0, UParallelDrawer::m_ncurAngle) << n_type;
        EXPECT_FALSE(fixed->GetParallelDrawer()->OnRotate(10));
        EXPECT_EQ(0, UParallelDrawer::m_ncurAngle);
    }
    // The fixed rulers hand their angle back as well, so the 45 in the controller is replaced by
    // 0.
    EXPECT_EQ(0, m_controller.nParallelAngle);
}

TEST_F(MultiLineRulersTest, EachClickHandsOverStableGaps)
{
    auto ruler = Make<URulerParallel>(13, {0, 1});
    // The lines lie at y 100, 110 and 125. At 1 mm a pixel the gaps are 10 and 15, and the third
    // click finishes the ruler.
    Draw(ruler.get(), {UPoint(100, 100), UPoint(100, 110)});
    EXPECT_FALSE(ruler->IsFinished());
    Draw(ruler.get(), {UPoint(100, 125)});
    EXPECT_TRUE(ruler->IsFinished());
    const std::vector<meas_test::RecordedSet> stable = m_controller.Stable();
    // At least one stable set for each of the three clicks.
    ASSERT_GE(stable.size(), 3U);
    const meas_test::RecordedSet& last = stable.back();
    ASSERT_TRUE(Value(last, 0).has_value());
    EXPECT_NEAR(10.0F, *Value(last, 0), 1e-4F);
    ASSERT_TRUE(Value(last, 1).has_value());
    EXPECT_NEAR(15.0F, *Value(last, 1), 1e-4F);
    EXPECT_FALSE(ruler->IsCursorAutoReposit());
    EXPECT_TRUE(ruler->IsInRect(URect(0, 0, 640, 480)));
    // The ruler must lie wholly within the rectangle. This one ends at y 100, and the lines at 110
    // and 125 are below it.
    EXPECT_FALSE(ruler->IsInRect(URect(0, 0, 100, 100)));

    UPoint where(-1, -1);
    m_pPort->bound = URect(33, 44, 60, 70);
    // The call returns false but still fills in the place, which is the top left corner of the
    // port's rectangle. The start value of (-1, -1) shows that it was written.
    EXPECT_FALSE(ruler->OnGetValue(0, &where));
    EXPECT_EQ(UPoint(33, 44), where);
}

TEST_F(MultiLineRulersTest, AFoldLineMeasuresEachSegment)
{
    auto ruler = Make<URulerFoldLine>(83, {2});
    ASSERT_EQ(4, ruler->GetFoldLineDrawer()->GetPointCount());
    // The segments are 50, 30 and 60 pixels long, all different, so a result taken from the wrong
    // segment would show.
    Draw(ruler.get(), {UPoint(10, 10), UPoint(40, 50), UPoint(40, 80), UPoint(100, 80)});
    EXPECT_TRUE(ruler->IsFinished());
    const std::vector<meas_test::RecordedSet> stable = m_controller.Stable();
    ASSERT_FALSE(stable.empty());
    // Only the third segment is listed.
    EXPECT_EQ(std::vector<int32_t>{2}, stable.back().Meanings());
    EXPECT_NEAR(60.0F, *Value(stable.back(), 2), 1e-4F);
}

TEST_F(MultiLineRulersTest, StoredLinesComeBackAndDamagedRecordsAreRefused)
{
    auto ruler = Make<URulerParallel>(13, {0, 1});
    Draw(ruler.get(), {UPoint(5, 5), UPoint(5, 25), UPoint(5, 45)});
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(ruler->GetParallelDrawer()->Save(p_stored));
    // Save hands out a new object through its argument and the caller has to free it, hence the
    // owner taken at once.
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    auto again = Make<URulerParallel>(13, {0, 1});
    ASSERT_TRUE(again->GetParallelDrawer()->Load(stored.get()));
    EXPECT_EQ(ruler->GetParallelDrawer()->GetPoints(), again->GetParallelDrawer()->GetPoints());
    // A record of more lines than the drawer has is refused.
    auto two = Make<URulerParallel>(13, {0});
    EXPECT_FALSE(two->GetParallelDrawer()->Load(stored.get()));
    // The refused record must not have put its points into the drawer: it is either empty or
    // differs from the source.
    EXPECT_TRUE(two->GetParallelDrawer()->GetPoints().empty() ||
                two->GetParallelDrawer()->GetPoints() != ruler->GetParallelDrawer()->GetPoints());

    auto fold = Make<URulerFoldLine>(83, {1});
    Draw(fold.get(), {UPoint(1, 2), UPoint(3, 4), UPoint(5, 6)});
    UShapePersistObject* p_fold = nullptr;
    ASSERT_TRUE(fold->GetFoldLineDrawer()->Save(p_fold));
    std::unique_ptr<UShapePersistObject> fold_stored(p_fold);
    auto fold_again = Make<URulerFoldLine>(83, {1});
    ASSERT_TRUE(fold_again->GetFoldLineDrawer()->Load(fold_stored.get()));
    EXPECT_EQ(fold->GetFoldLineDrawer()->GetPoints(), fold_again->GetFoldLineDrawer()->GetPoints());
    // A missing record is refused as well, without a crash.
    EXPECT_FALSE(fold_again->GetFoldLineDrawer()->Load(nullptr));
}
// Reads a drawer's line. A null drawer gives a line at -1, which none of the tests expects, so a
// missing drawer fails the comparison instead of crashing.
static ULine LineOf(UBLineDrawer* p_drawer)
{
    ULine line(-1, -1, -1, -1);
    if (p_drawer != nullptr)
        p_drawer->GetLine(line);
    return line;
}

TEST_F(MultiLineRulersTest, TwoLinesDrawnOneAfterTheOtherGiveTheirAngle)
{
    auto ruler = Make<URulerBiLine>(2, {0, 1, 4});
    Draw(ruler.get(), {UPoint(10, 10), UPoint(50, 10)});
    // The first two clicks complete only the first line, and the ruler goes on to the second.
    EXPECT_FALSE(ruler->IsFinished());
    Draw(ruler.get(), {UPoint(100, 100), UPoint(100, 160)});
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_EQ(ULine(10, 10, 50, 10), LineOf(ruler->GetLineDrawer1()));
    EXPECT_EQ(ULine(100, 100, 100, 160), LineOf(ruler->GetLineDrawer2()));
    ASSERT_FALSE(m_controller.vecSets.empty());
    const meas_test::RecordedSet& last = m_controller.vecSets.back();
    // Meanings 0 and 1 are the lengths of the first and second line, 40 and 60 pixels here, and
    // meaning 4 is the angle between them: one is level and the other upright, so 90. A missing
    // value reads as -1 and fails.
    EXPECT_NEAR(40.0F, Value(last, 0).value_or(-1.0F), 1e-4F);
    EXPECT_NEAR(60.0F, Value(last, 1).value_or(-1.0F), 1e-4F);
    EXPECT_EQ(90.0F, Value(last, 4).value_or(-1.0F));
    EXPECT_TRUE(ruler->IsInRect(URect(0, 0, 640, 480)));
    EXPECT_FALSE(ruler->IsInRect(URect(0, 0, 80, 80)));
}

TEST_F(MultiLineRulersTest, ReActivatingEditsTheNearerLineAndFinishesAtOnce)
{
    auto ruler = Make<URulerBiLine>(2, {0, 1});
    Draw(ruler.get(), {UPoint(10, 10), UPoint(10, 50), UPoint(30, 10), UPoint(30, 50)});
    ASSERT_TRUE(ruler->IsFinished());
    // Equally far from both: the second line.
    ruler->ReActive(20, 30);
    EXPECT_TRUE(ruler->IsReActived());
    // The edited line's last point goes to the cursor.
    EXPECT_EQ(ULine(10, 10, 10, 50), LineOf(ruler->GetLineDrawer1()));
    EXPECT_EQ(ULine(30, 10, 20, 30), LineOf(ruler->GetLineDrawer2()));
    auto near_first = Make<URulerBiLine>(2, {0, 1});
    Draw(near_first.get(), {UPoint(10, 10), UPoint(10, 50), UPoint(30, 10), UPoint(30, 50)});
    // Here the first line is 2 away and the second 18, so the first is edited and its end moves
    // from (10, 50) to the cursor.
    near_first->ReActive(12, 30);
    EXPECT_EQ(ULine(10, 10, 12, 30), LineOf(near_first->GetLineDrawer1()));
    EXPECT_EQ(ULine(30, 10, 30, 50), LineOf(near_first->GetLineDrawer2()));
    // Finishing the edit finishes the ruler without deselecting the lines.
    near_first->OnOutlinerFinished(near_first->GetLineDrawer1());
    EXPECT_TRUE(near_first->IsFinished());
}

TEST_F(MultiLineRulersTest, ALinesCommandDrawsTheFirstLineAndLeavesTheSecondToTheUser)
{
    auto ruler = Make<URulerBiLine>(2, {0, 1});
    URulerLinesLocate command(new ULine[2]{ULine(10, 10, 60, 10), ULine(100, 20, 100, 90)}, 2);
    ruler->ParseCommand(&command);
    EXPECT_EQ(ULine(10, 10, 60, 10), LineOf(ruler->GetLineDrawer1()));
    EXPECT_EQ(ULine(100, 20, 100, 90), LineOf(ruler->GetLineDrawer2()));
    // Both lines are in place after the command, but the ruler still waits for the user's click to
    // confirm the second one.
    EXPECT_FALSE(ruler->IsFinished());
    Click(ruler.get(), 100, 90);
    EXPECT_TRUE(ruler->IsFinished());

    // Lines off the region or of no length are ignored.
    for (const ULine& second : {ULine(100, 20, 100, 900), ULine(100, 20, 100, 20)})
    {
        auto ignored = Make<URulerBiLine>(2, {0, 1});
        URulerLinesLocate ignored_command(new ULine[2]{ULine(10, 10, 60, 10), second}, 2);
        ignored->ParseCommand(&ignored_command);
        EXPECT_FALSE(ignored->IsStarted());
    }
}
TEST_F(MultiLineRulersTest, TheLineMovedAsAWholeBecomesTheFirst)
{
    auto ruler = Make<URulerBiLine>(2, {0, 1});
    Draw(ruler.get(), {UPoint(10, 10), UPoint(10, 50), UPoint(30, 10), UPoint(30, 70)});
    UBLineDrawer* p_first = ruler->GetLineDrawer1();
    UBLineDrawer* p_second = ruler->GetLineDrawer2();
    // Moving the line that is already first changes nothing.
    ruler->OnShapeAllAnchorChanged(p_first);
    EXPECT_EQ(p_first, ruler->GetLineDrawer1());
    // Moving the second exchanges the two. GetDrawer counts from 1 and follows the new order, so
    // code that kept a drawer by its place must ask again.
    ruler->OnShapeAllAnchorChanged(p_second);
    EXPECT_EQ(p_second, ruler->GetLineDrawer1());
    EXPECT_EQ(p_first, ruler->GetLineDrawer2());
    EXPECT_EQ(p_second, ruler->GetDrawer(1));
    EXPECT_EQ(p_first, ruler->GetDrawer(2));
    // The lengths follow the exchanged order.
    ASSERT_FALSE(m_controller.vecSets.empty());
    // Meaning 0 belongs to whichever line is first. It was 40 for the line at x 10 and is now 60,
    // from y 10 to 70 on the line at x 30.
    EXPECT_NEAR(60.0F, Value(m_controller.vecSets.back(), 0).value_or(-1.0F), 1e-4F);
}
} // namespace

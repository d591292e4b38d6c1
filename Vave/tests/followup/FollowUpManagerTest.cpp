/*
 * Checks the follow-up manager without any window: loading exams by path, the order of the
 * parameters, the controllers and the region states they hold. The manager is one shared instance,
 * so each test starts from a reset, and loops over cases reset it again for each case. Exams are
 * written to a temporary folder first, then loaded by path, and the results are read back through
 * the manager and its controllers. Wrong calls are expected to be reported as asserts, which a
 * recorder counts, and to leave the state unchanged.
 */
#include "FollowUpTestSupport.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UVaveFUChartController.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartController.h"

#include <gtest/gtest.h>

using vave_followup_test::HandRoi;
using vave_followup_test::WriteHandPair;

namespace
{
// A fresh follow-up manager before and after, and a folder of exams.
class FollowUpManagerTest : public testing::Test
{
protected:
    void SetUp() override { UVaveFUManager::ResetForTesting(); }
    void TearDown() override { UVaveFUManager::ResetForTesting(); }
    // Fetches the instance at each use, so no pointer is kept across a reset.
    static UVaveFUManager* Manager() { return UVaveFUManager::GetInstance(); }
    std::string Path(const std::string& name) const { return m_Dir.Path() + "/" + name; }
    // Loads the exams of the names, indexed from 1.
    void Load(const std::vector<std::string>& names)
    {
        std::vector<int32_t> indices;
        std::vector<std::string> paths;
        for (const std::string& n : names)
        {
            // The index follows the order in which the names are given, not the order by date. In
            // the test of the given paths "c.joint" comes first and keeps index 1, although it is
            // listed last.
            indices.push_back(int32_t(indices.size() + 1));
            paths.push_back(Path(n));
        }
        Manager()->LoadFiles(indices, paths);
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const std::string& p : Manager()->GetFilePaths())
            names.push_back(p.substr(m_Dir.Path().size() + 1));
        return names;
    }

    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(FollowUpManagerTest, FreshManager)
{
    // A fresh manager counts as modified, so the first save of a new comparison does write.
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_FALSE(Manager()->IsSaved());
    // The types are not consecutive: 13 to 16 are missing. A later test uses 13 as a type that
    // cannot be moved.
    EXPECT_EQ(Manager()->GetParamOrder(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19}));
    EXPECT_EQ(Manager()->GetActiveController(), nullptr);
}

// Exams listed by date; other endings left out; paths differing in case are
// two exams; the same path twice is reported and listed twice.
TEST_F(FollowUpManagerTest, ExamsOfTheGivenPaths)
{
    ASSERT_TRUE(WriteHandPair(Path("c.joint"), 3000, {}));
    ASSERT_TRUE(WriteHandPair(Path("a.joint"), 1000, {}));
    ASSERT_TRUE(WriteHandPair(Path("b.joint"), 2000, {}));
    // The date lies between those of "b.joint" and "c.joint", so its place in the list shows that
    // it was read as its own exam. The folder must be on a file system that tells upper and lower
    // case apart.
    ASSERT_TRUE(WriteHandPair(Path("B.joint"), 2500, {}));
    ScopedAssertRecorder asserts;
    Load({"c.joint", "a.joint", "notes.txt", "b.joint", "B.joint"});
    // "notes.txt" was never written and still nothing is reported, so it is sorted out by its
    // ending before anything is read.
    EXPECT_EQ(asserts.Count(), 0U);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.joint", "b.joint", "B.joint", "c.joint"}));
    EXPECT_EQ(Manager()->GetFiles().size(), 4U);
    UVaveFUFileInfo info;
    ASSERT_TRUE(Manager()->GetFileInfo(Path("c.joint"), info));
    EXPECT_EQ(info.nSeriesIndex, 1);
    EXPECT_EQ(info.nSavedDateTime, 3000);
    EXPECT_FALSE(Manager()->GetFileInfo(Path("notes.txt"), info));
    EXPECT_EQ(asserts.Count(), 1U);

    UVaveFUManager::ResetForTesting();
    Load({"a.joint", "a.joint"});
    // The recorder still holds the one report from the failed lookup above, so a total of 2 means
    // one report for the repeated path.
    EXPECT_EQ(asserts.Count(), 2U);
    EXPECT_EQ(Manager()->GetFiles().size(), 1U);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.joint", "a.joint"}));
}

// A ".cfu" among the paths is the comparison: later paths are not looked
// at and earlier ones are not listed.
TEST_F(FollowUpManagerTest, SavedComparisonAmongThePaths)
{
    ASSERT_TRUE(WriteHandPair(Path("a.dcm"), 1000, {}));
    Load({"a.dcm", "F/G.cfu", "c.dcm"});
    EXPECT_EQ(Manager()->GetFollowUpFilePath(), Path("F/G.cfu"));
    EXPECT_EQ(Manager()->GetRawDataFilePath(), Path("F/G/G.bin"));
    // The exam read before the ".cfu" stays among the files, while the list of paths is empty.
    // Code that needs the exams of the comparison has to go by the list.
    EXPECT_NE(Manager()->FindFile(Path("a.dcm")), nullptr);
    EXPECT_EQ(Manager()->FindFile(Path("c.dcm")), nullptr);
    EXPECT_TRUE(Manager()->GetFilePaths().empty());
    // Its raw data are missing: nothing read, not saved.
    EXPECT_FALSE(Manager()->IsSaved());
}

TEST_F(FollowUpManagerTest, ActiveControllerAfterDeletion)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> charted;
        int32_t deleted;
        int32_t active; // 0: none
        bool modified;
    };
    // Type 7 is the active one except in the last case. With 1, 7 and 10 charted, deleting 7 makes
    // 10 active; with 1 and 7 there is nothing after it, so 1 takes over.
    const Case cases[] = {
        {"next in the order", {1, 7, 10}, 7, 10, true},
        {"none after: the one before", {1, 7}, 7, 1, true},
        {"the only one", {7}, 7, 0, true},
        {"not the active one", {7, 1}, 7, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UVaveFUManager::ResetForTesting();
        for (int32_t type : c.charted)
            ASSERT_NE(Manager()->CreateController(type), nullptr);
        Manager()->SetActiveController(Manager()->FindController(7));
        if (std::string(c.name) == "not the active one")
            Manager()->SetActiveController(Manager()->FindController(1));
        // Cleared after the set-up, so that the flag shows what the deletion alone does. Deleting
        // a controller that is not active is expected to leave it false.
        Manager()->SetModified(false);
        Manager()->DeleteController(c.deleted);
        EXPECT_EQ(Manager()->FindController(c.deleted), nullptr);
        EXPECT_EQ(Manager()->GetActiveController(), c.active ? Manager()->FindController(c.active) : nullptr);
        EXPECT_EQ(Manager()->IsModified(), c.modified);
    }
    ScopedAssertRecorder asserts;
    EXPECT_NE(Manager()->CreateController(19), nullptr);
    EXPECT_NE(dynamic_cast<UVaveFUTICChartController*>(Manager()->FindController(19)), nullptr);
    // A second controller of the same type is refused with one report, and the caller gets null.
    // The first one stays registered.
    EXPECT_EQ(Manager()->CreateController(19), nullptr);
    EXPECT_EQ(asserts.Count(), 1U);
    // A controller that is not registered changes nothing.
    UVaveFUChartController stranger(Manager(), 19);
    Manager()->DeleteController(&stranger);
    EXPECT_NE(Manager()->FindController(19), nullptr);
}

TEST_F(FollowUpManagerTest, ParameterMovesAtBothEnds)
{
    struct Case
    {
        bool down;
        int32_t type;
        std::vector<int32_t> order;
        size_t asserts;
    };
    // The first type moved down and the last one moved nowhere are plain ends and report nothing.
    // Type 13 is not in the order, which is a wrong call and reports once. Type 18 moved up
    // changes places with 17.
    const Case cases[] = {
        {true, 1, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19}, 0},
        {true, 19, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19}, 0},
        {false, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19}, 0},
        {false, 18, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 17, 19}, 0},
        {false, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19}, 1},
    };
    for (const Case& c : cases)
    {
        UVaveFUManager::ResetForTesting();
        Manager()->SetModified(false);
        ScopedAssertRecorder asserts;
        if (c.down)
            Manager()->MoveParamDown(c.type);
        else
            Manager()->MoveParamUp(c.type);
        EXPECT_EQ(Manager()->GetParamOrder(), c.order) << c.type;
        // Even a move that changes nothing marks the comparison as modified, so a save after it
        // writes again.
        EXPECT_TRUE(Manager()->IsModified()) << c.type;
        EXPECT_EQ(asserts.Count(), c.asserts) << c.type;
    }
}

// Two exams with regions 1, 2 and 2, 3 (the second without a value of type
// 4 for region 2).
TEST_F(FollowUpManagerTest, CheckStatesOfTwoExams)
{
    ASSERT_TRUE(WriteHandPair(Path("one.joint"), 1000, {{1, {{4, 1.5F}}}, {2, {{4, 2.5F}}}}));
    ASSERT_TRUE(WriteHandPair(Path("two.joint"), 2000, {{2, {{5, 9.0F}}}, {3, {{4, 3.5F}}}}));
    Load({"one.joint", "two.joint"});
    UVaveFUChartController* param = Manager()->CreateController(4);
    ASSERT_NE(param, nullptr);
    // The states cover the regions of both exams together, and all start ticked. Region 2 appears
    // once although both exams have it.
    EXPECT_EQ(param->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, true}, {2, true}, {3, true}}));
    EXPECT_EQ(param->GetValues().at(Path("one.joint")), (std::map<int32_t, float>{{1, 1.5F}, {2, 2.5F}}));
    // Region 2 of this exam has no value of type 4, so it has no entry at all; a zero would be
    // drawn as a measured value.
    EXPECT_EQ(param->GetValues().at(Path("two.joint")), (std::map<int32_t, float>{{3, 3.5F}}));
    auto* tic = dynamic_cast<UVaveFUTICChartController*>(Manager()->CreateController(19));
    ASSERT_NE(tic, nullptr);
    EXPECT_FALSE(tic->IsTICChecked());
    EXPECT_TRUE(tic->IsFITChecked());
    // The curve chart starts with the lowest region alone ticked, unlike the parameter chart
    // above.
    EXPECT_EQ(tic->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, true}, {2, false}, {3, false}}));
    ASSERT_EQ(tic->GetCurves().size(), 2U);
    // The hand-written curves start with the number of their region, so a first sample of 3 shows
    // that region 3's own curve was taken.
    EXPECT_EQ(tic->GetCurves().at(Path("two.joint")).at(3).pTIC[0], 3.0F);

    // One region shown at a time in the curve chart.
    Manager()->SetModified(false);
    // Ticking 3 clears 1, which was shown before. Clearing 3 afterwards does not bring 1 back, so
    // no region at all is a valid state.
    tic->SetRoiChecked(3, true);
    EXPECT_EQ(tic->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, true}}));
    EXPECT_TRUE(Manager()->IsModified());
    tic->SetRoiChecked(3, false);
    EXPECT_EQ(tic->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}}));
    ScopedAssertRecorder asserts;
    // Region 8 is in neither exam. The call is reported and must not add an entry, since the size
    // of the states is checked again below.
    param->SetRoiChecked(8, false);
    EXPECT_EQ(asserts.Count(), 1U);
    EXPECT_EQ(param->GetRoiCheckStates().count(8), 0U);
    param->SetRoiChecked(2, false);
    EXPECT_FALSE(param->GetRoiCheckStates().at(2));

    // An exam left out: its values and curves go, the states stay.
    Manager()->SetFileChecked(Path("two.joint"), false);
    // The values go but the states keep all three regions, so ticking the exam again does not lose
    // what the user chose for them.
    EXPECT_EQ(param->GetValues().count(Path("two.joint")), 0U);
    EXPECT_EQ(tic->GetCurves().count(Path("two.joint")), 0U);
    EXPECT_EQ(param->GetRoiCheckStates().size(), 3U);
    Manager()->SetFileChecked(Path("missing.joint"), false);
    EXPECT_EQ(asserts.Count(), 2U);
}

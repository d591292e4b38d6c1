// Assigning the automatic calculation's results: the current study makes a
// copy (asked with the draw-mean-line flag), the records move onto it, the
// copy is assigned while the automatic calculation keeps its records, and
// then the automatic-calculation rulers and window are cleared; without
// records nothing is assigned and no copy stays. A refused assignment
// removes the copy and clears nothing. The result window's answer gates
// the assignment to the automatic calculation. Ruler colours of a group.

#include "AssignControlFixture.h"
#include "UMeasDBData.h"
#include "UMeasResultAssignControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace assign_test;


namespace
{
using Access = UMeasResultAssignControlTestAccess;
constexpr int32_t kFlowTraceOp = 165976;
constexpr int32_t kVFDiamOp = 161001;
constexpr int32_t kVFDiam = 161011;

class AutoCalcAssignTest : public AssignControlFixture
{
protected:
    int PublishedCount(int n_message, int16_t n_wparam) const
    {
        return static_cast<int>(std::count_if(
            m_pNews->vecMessages.begin(), m_pNews->vecMessages.end(),
            [&](const meas_test::RecordedMessage& m) { return m.nMessage == n_message && m.nWParam == n_wparam; }));
    }
};

TEST_F(AutoCalcAssignTest, CopyOfTheAutomaticCalculationIsAssigned)
{
    AssignCtl* p_auto = Measured(1, 101, kDist, 2.0f, 3001);

    ASSERT_TRUE(UMeasResultAssignControl::SaveResult(1, 1, {}, Op(kDistOp), Op(kLenOp), {}));

    ASSERT_EQ(m_pStudy->vecAutoCalcRequests.size(), 1u);
    EXPECT_EQ(m_pStudy->vecAutoCalcRequests[0], (std::pair<int16_t, int32_t>{0, 101}));
    AssignCtl* p_copy = m_pStudy->pAutoCalcCopy;
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->GetMeasId(), kLenOp);
    ASSERT_EQ(p_copy->GetResult().size(), 1u);
    EXPECT_EQ(p_copy->GetResult()[0].m_nItemId, kLen);
    // The automatic calculation keeps its records; its rulers and window
    // are cleared.
    EXPECT_EQ(p_auto->GetMeasId(), 101);
    ASSERT_EQ(p_auto->GetResult().size(), 1u);
    EXPECT_EQ(p_auto->GetResult()[0].m_nItemId, kDist);
    EXPECT_EQ(p_auto->nWindowClears, 1);
    EXPECT_GE(PublishedCount(5444, 1), 1);
    ASSERT_EQ(StoredRows(kLen).size(), 1u);
    EXPECT_FLOAT_EQ(StoredRows(kLen)[0].GetFloatValue(), 2.0f);
}

TEST_F(AutoCalcAssignTest, AutomaticCalculationWithoutRecordsAssignsNothing)
{
    auto* p_auto = new AssignCtl(m_pStudy, 1, 101, 1, &m_saveStrategy);

    EXPECT_FALSE(UMeasResultAssignControl::SaveResult(1, 1, {}, Op(kDistOp), Op(kLenOp), {}));

    EXPECT_EQ(p_auto->nWindowClears, 0);
    EXPECT_EQ(PublishedCount(5444, 1), 0);
    // The study was asked for a copy, which does not stay behind.
    EXPECT_EQ(m_pStudy->vecAutoCalcRequests.size(), 1u);
    EXPECT_EQ(StudyChildren(), std::vector<UObjectData*>{p_auto});
    EXPECT_TRUE(StoredRows(kLen).empty());
}

TEST_F(AutoCalcAssignTest, DrawMeanLineFollowsTheTameanResults)
{
    struct Case
    {
        int32_t nSrc;
        int32_t nDst;
        bool bDraw;
    };
    const Case cases[] = {
        {kDistOp, kFlowOp, false},     // no TAMEAN in the source
        {kVFMeanOp, -1, true},         // TAMEAN and no target
        {kVFMeanOp, kFlowOp, true},    // a TAMEAN result in the target
        {kVFMeanOp, kFlowTraceOp, true}, // a volume-flow TAMEAN item in the target
        {kVFMeanOp, kLenOp, false},
        {-1, kFlowOp, false},
    };
    for (const Case& c : cases)
    {
        UBaseMeasOpDef* p_src = c.nSrc < 0 ? nullptr : Op(c.nSrc);
        UBaseMeasOpDef* p_dst = c.nDst < 0 ? nullptr : Op(c.nDst);
        EXPECT_EQ(Access::ShouldDrawMeanLine(p_src, p_dst), c.bDraw) << c.nSrc << " " << c.nDst;
    }
    // The flag rides on the request for the copy.
    Measured(1, 101, kVFMean, 20.0f, 5001);
    UMeasResultAssignControl::SaveResult(1, 1, {}, Op(kVFMeanOp), Op(kFlowOp), {});
    ASSERT_EQ(m_pStudy->vecAutoCalcRequests.size(), 1u);
    EXPECT_EQ(m_pStudy->vecAutoCalcRequests[0].first, 1);
}

TEST_F(AutoCalcAssignTest, ResultWindowGatesTheAutomaticCalculation)
{
    // The window (recorder answering 0) holds nothing assignable.
    EXPECT_FALSE(UMeasResultAssignControl::CanAssignToAutoCalc(101));
    EXPECT_FALSE(UMeasResultAssignControl::SaveAutoCalcResult(101));
    EXPECT_EQ(m_pResultWindow->Of(26311).size(), 2u);
    EXPECT_TRUE(m_pManager->Of(26306).empty());

    m_pResultWindow.reset();
    m_pResultWindow = std::make_unique<MeasRecorder>(2477, 1);
    // An id naming an item, not an op.
    EXPECT_FALSE(UMeasResultAssignControl::CanAssignToAutoCalc(kDist));
    EXPECT_EQ(m_pResultWindow->Of(26311).size(), 1u);
}

TEST_F(AutoCalcAssignTest, ColourGoesToTheGroupsControllerUnlessAutomatic)
{
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    AssignCtl* p_auto = Measured(12, 101, kDist, 2.0f, 3001);

    UMeasResultAssignControl::ChangeColor(11, 3);
    UMeasResultAssignControl::ChangeColor(12, 4);
    UMeasResultAssignControl::ChangeColor(13, 5);

    EXPECT_EQ(p_ctl->vecColors, std::vector<int>{3});
    EXPECT_TRUE(p_auto->vecColors.empty());
}

// The automatic calculation op exists, the result window holds an
// assignable group and the automatic calculation has measured a peak
// velocity and a volume flow.
class AutoCalcSaveTest : public AutoCalcAssignTest
{
protected:
    static constexpr int32_t kAutoPS = 100136;
    static constexpr int32_t kAutoFlow = 114184;
    static constexpr int32_t kPwOp = 165977;
    static constexpr int32_t kPwPS = 165989;
    static constexpr int32_t kPwFlow = 165990;

    // The automatic calculation as the control tree finds it.
    class AutoCalcCtl : public AssignCtl
    {
    public:
        using AssignCtl::AssignCtl;
        const char* GetClassName() const override { return "UAutoCalcController"; }
    };

    void SetUp() override
    {
        AutoCalcAssignTest::SetUp();
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->CheckAutoCalcOp(), nullptr);
        m_pResultWindow.reset();
        m_pResultWindow = std::make_unique<MeasRecorder>(2477, 1);
        m_refusing.SetDataSource(m_pDb);
    }
    void TearDown() override
    {
        m_pStudy->pAssignSave = nullptr;
        AutoCalcAssignTest::TearDown();
    }

    AutoCalcCtl* MeasuredAutoCalc(int32_t n_group)
    {
        auto* p_auto = new AutoCalcCtl(m_pStudy, n_group, 101, 1, &m_saveStrategy);
        StoredRecord(p_auto, kAutoPS, 0.8f, 5002);
        StoredRecord(p_auto, kAutoFlow, 3.0f, 7001);
        return p_auto;
    }

    // How many rows each item of the automatic calculation and the target
    // has in the store.
    std::vector<size_t> RowCounts() const
    {
        std::vector<size_t> vec_counts;
        for (int32_t n_item : {kAutoPS, kAutoFlow, kPwPS, kPwFlow})
            vec_counts.push_back(StoredRows(n_item).size());
        return vec_counts;
    }

    RefusingSaveStrategy m_refusing;
};

TEST_F(AutoCalcSaveTest, AutomaticCalculationMovesOntoTheTarget)
{
    AutoCalcCtl* p_auto = MeasuredAutoCalc(1);
    // A peak velocity the target op had before.
    StoreValue(kPwPS, "", 0, 0.5f, 5002);
    m_pGroups->vecGroups.clear();

    EXPECT_TRUE(UMeasResultAssignControl::CanAssignToAutoCalc(kPwOp));
    ASSERT_TRUE(UMeasResultAssignControl::SaveAutoCalcResult(kPwOp));

    EXPECT_EQ(m_pManager->Of(26306).size(), 1u);
    // The automatic calculation shows no mean line of a TAMEAN.
    ASSERT_EQ(m_pStudy->vecAutoCalcRequests.size(), 1u);
    EXPECT_EQ(m_pStudy->vecAutoCalcRequests[0], (std::pair<int16_t, int32_t>{0, 101}));
    AssignCtl* p_copy = m_pStudy->pAutoCalcCopy;
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->GetMeasId(), kPwOp);
    ASSERT_EQ(p_copy->GetResult().size(), 2u);
    EXPECT_EQ(p_copy->GetResult()[0].m_nItemId, kPwPS);
    EXPECT_EQ(p_copy->GetResult()[0].m_nMeasSequence, 1);
    EXPECT_EQ(p_copy->GetResult()[1].m_nItemId, kPwFlow);
    EXPECT_EQ(p_copy->GetResult()[1].m_nMeasSequence, 0);

    // New rows after the ones stored before.
    const std::vector<UMeasDBData> vec_ps = StoredRows(kPwPS);
    ASSERT_EQ(vec_ps.size(), 2u);
    EXPECT_FLOAT_EQ(vec_ps[0].GetFloatValue(), 0.5f);
    EXPECT_EQ(vec_ps[1].GetIndex(), 1);
    EXPECT_FLOAT_EQ(vec_ps[1].GetFloatValue(), 0.8f);
    const std::vector<UMeasDBData> vec_flow = StoredRows(kPwFlow);
    ASSERT_EQ(vec_flow.size(), 1u);
    EXPECT_EQ(vec_flow[0].GetIndex(), 0);
    EXPECT_FLOAT_EQ(vec_flow[0].GetFloatValue(), 3.0f);
    EXPECT_FALSE(m_pDb->IsDBInTransaction());

    // The copy's group is published under the target op.
    const auto it_group = std::find_if(m_pGroups->vecGroups.rbegin(), m_pGroups->vecGroups.rend(),
                                       [&](const auto& e) { return e.group.m_nMeasId == kPwOp; });
    ASSERT_NE(it_group, m_pGroups->vecGroups.rend());
    std::vector<int32_t> vec_published;
    for (const UMeasResultItem& item : it_group->group.m_vecItem)
        vec_published.push_back(item.GetItemId());
    EXPECT_EQ(vec_published, (std::vector<int32_t>{kPwPS, kPwFlow}));

    // The automatic calculation's rulers and window are cleared; it keeps
    // its records.
    EXPECT_EQ(PublishedCount(5444, 1), 1);
    EXPECT_EQ(p_auto->nWindowClears, 1);
    ASSERT_EQ(p_auto->GetResult().size(), 2u);
    EXPECT_EQ(p_auto->GetResult()[0].m_nItemId, kAutoPS);
    EXPECT_EQ(p_auto->GetMeasId(), 101);
    EXPECT_EQ(StudyChildren().size(), 2u);
}

TEST_F(AutoCalcSaveTest, WithoutTheAutomaticCalculationNothingIsAssigned)
{
    EXPECT_FALSE(UMeasResultAssignControl::SaveAutoCalcResult(kPwOp));
    EXPECT_EQ(m_pManager->Of(26306).size(), 1u);
    EXPECT_TRUE(m_pStudy->vecAutoCalcRequests.empty());
    EXPECT_EQ(PublishedCount(5444, 1), 0);
    EXPECT_TRUE(StoredRows(kPwPS).empty());
}

// A refused assignment from the copy: the copy leaves the study, the
// automatic calculation keeps its rulers, window and records, and the
// store is as it was.
TEST_F(AutoCalcSaveTest, RefusedAssignmentRemovesTheCopyAndClearsNothing)
{
    struct Case
    {
        const char* szWhat;
        bool bRefusingStore;
        int32_t nTarget;
        bool bThroughGroup;
    };
    const Case cases[] = {
        {"store refuses, automatic entry", true, kPwOp, false},
        {"store refuses, group entry", true, kPwOp, true},
        {"nothing matches, group entry", false, kAreaOp, true},
    };
    int32_t n_group = 30;
    for (const Case& c : cases)
    {
        AutoCalcCtl* p_auto = MeasuredAutoCalc(++n_group);
        const std::vector<size_t> vec_rows = RowCounts();
        m_pStudy->pAssignSave = c.bRefusingStore ? &m_refusing : nullptr;
        m_pStudy->vecAutoCalcRequests.clear();
        m_pNews->vecMessages.clear();

        const bool b_saved =
            c.bThroughGroup
                ? UMeasResultAssignControl::SaveResult(n_group, 1, {}, Op(101), Op(c.nTarget), {})
                : UMeasResultAssignControl::SaveAutoCalcResult(c.nTarget);

        EXPECT_FALSE(b_saved) << c.szWhat;
        EXPECT_EQ(m_pStudy->vecAutoCalcRequests.size(), 1u) << c.szWhat;
        EXPECT_EQ(StudyChildren(), std::vector<UObjectData*>{p_auto}) << c.szWhat;
        EXPECT_EQ(PublishedCount(5444, 1), 0) << c.szWhat;
        EXPECT_EQ(p_auto->nWindowClears, 0) << c.szWhat;
        ASSERT_EQ(p_auto->GetResult().size(), 2u) << c.szWhat;
        EXPECT_TRUE(p_auto->GetResult()[0].m_bValid) << c.szWhat;
        EXPECT_EQ(RowCounts(), vec_rows) << c.szWhat;
        EXPECT_FALSE(m_pDb->IsDBInTransaction()) << c.szWhat;
        delete p_auto;
    }
}

TEST_F(AutoCalcAssignTest, DiameterOpsKeepTheirRows)
{
    AssignCtl* p_diam = Measured(11, kVFDiamOp, kVFDiam, 0.4f, 3001);
    AssignCtl* p_dist = Measured(12, kDistOp, kDist, 2.0f, 3001);

    Access::UpdateRestData(p_diam);
    Access::UpdateRestData(p_dist);

    EXPECT_EQ(StoredRows(kVFDiam).size(), 1u);
    EXPECT_TRUE(StoredRows(kDist).empty());
}
} // namespace

// Assigning the automatic calculation's results: the current study makes a
// copy (asked with the draw-mean-line flag), the records move onto it, the
// automatic-calculation rulers and window are cleared and the copy is
// assigned while the automatic calculation keeps its records; without
// records nothing is assigned. The result window's answer gates the
// assignment to the automatic calculation. Ruler colours of a group.

#include "AssignControlFixture.h"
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
    ASSERT_NE(m_pStudy->pAutoCalcCopy, nullptr);
    EXPECT_EQ(m_pStudy->pAutoCalcCopy->GetMeasId(), 101);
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

// Assigning the general volume-flow study: the study shown for the group
// is found through the control root (26157), the current study builds the
// assignment controller (26611); the records of the three sub controllers
// move onto it, each once with a new GUID, are stored under the target's
// items, and the sub controllers go, leaving their channel to it. A match
// of nothing asks the study for nothing and a refused save puts everything
// back. The walk over the sub ops of a calculation assignment.

#include "AssignControlFixture.h"
#include "UBaseMeasOpDef.h"
#include "UMeasResultAssignControl.h"
#include "UMeasResultAssignStrategy.h"
#include "UTravelExeHelper.h"
#include "UVolFlowMeasResultAssignStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using namespace assign_test;

namespace
{
class VolFlowAssignTest : public AssignControlFixture
{
protected:
    void SetUp() override
    {
        AssignControlFixture::SetUp();
        m_pArea = Measured(51, kVFAreaOp, kVFArea, 0.5f, 4001, 3);
        m_pMean = Measured(51, kVFMeanOp, kVFMean, 20.0f, 5001, 4);
        m_pMax = Measured(51, kVFMaxOp, kVFMax, 30.0f, 5001, 6);
        m_pGroups->vecGroups.clear();
    }

    std::vector<UStepController*> StepControllersOfStudy() const
    {
        std::vector<UStepController*> vec_out;
        if (!m_pStudy->HasChildren())
            return vec_out;
        for (Level_Iterator it = m_pStudy->LBegin(); it != m_pStudy->LEnd(); ++it)
        {
            if (auto* p = dynamic_cast<UStepController*>(*it))
                vec_out.push_back(p);
        }
        return vec_out;
    }

    // The sub controllers keep their records and the store its rows; the
    // study holds n_controllers step controllers.
    void ExpectSubsUntouched(size_t n_controllers = 3)
    {
        EXPECT_EQ(StepControllersOfStudy().size(), n_controllers);
        for (AssignCtl* p_sub : {m_pArea, m_pMean, m_pMax})
        {
            ASSERT_EQ(p_sub->GetResult().size(), 1u);
            EXPECT_TRUE(p_sub->GetResult()[0].m_bValid);
        }
        for (int32_t n_item : {kFlowArea, kFlowMean, kFlowMax})
            EXPECT_TRUE(StoredRows(n_item).empty()) << n_item;
        for (int32_t n_item : {kVFArea, kVFMean, kVFMax})
            EXPECT_EQ(StoredRows(n_item).size(), 1u) << n_item;
        EXPECT_FALSE(m_pDb->IsDBInTransaction());
    }

    AssignCtl* m_pArea = nullptr;
    AssignCtl* m_pMean = nullptr;
    AssignCtl* m_pMax = nullptr;
    RefusingSaveStrategy m_refusing;
};

TEST_F(VolFlowAssignTest, SubControllersAreFoundForTheStudyOfTheGroup)
{
    const std::vector<UBaseMeasController*> vec_subs =
        UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(51, Op(kVolFlowStudy));
    EXPECT_EQ(vec_subs, (std::vector<UBaseMeasController*>{m_pArea, m_pMean, m_pMax}));
    EXPECT_TRUE(UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(52, Op(kVolFlowStudy)).empty());
    EXPECT_TRUE(UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(51, Op(kDistOp)).empty());
}

TEST_F(VolFlowAssignTest, StudyRecordsMoveOntoTheAssignmentController)
{
    EXPECT_TRUE(UMeasResultAssignControl::CanExecuteAssignAction(51, 3, {}, Op(kVolFlowStudy), Op(kFlowOp)));
    const std::set<UGUID> set_sub_uids = {m_pArea->GetUID(), m_pMean->GetUID(), m_pMax->GetUID()};
    m_pStudy->m_bBaseOpDone = true;
    m_pStudy->m_bFirstTraceSeen = true;
    m_pStudy->m_bSecondTraceSeen = true;
    m_pStudy->m_bFirstTraceDone = true;

    ASSERT_TRUE(UMeasResultAssignControl::SaveResult(51, 3, {}, Op(kVolFlowStudy), Op(kFlowOp), {}));
    // The study heard of the assignment: its base op and both traces are to
    // be measured anew; what was done unpaired stays.
    EXPECT_FALSE(m_pStudy->m_bBaseOpDone);
    EXPECT_FALSE(m_pStudy->m_bFirstTraceSeen);
    EXPECT_FALSE(m_pStudy->m_bSecondTraceSeen);
    EXPECT_TRUE(m_pStudy->m_bFirstTraceDone);

    ASSERT_EQ(m_pStudy->vecAssignRequests.size(), 1u);
    const auto& request = m_pStudy->vecAssignRequests[0];
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request.begin()->first, kFlowOp);
    EXPECT_EQ(request.begin()->second, (std::vector<UStepController*>{m_pArea, m_pMean, m_pMax}));

    AssignCtl* p_assign = m_pStudy->pAssignController;
    ASSERT_NE(p_assign, nullptr);
    EXPECT_EQ(p_assign->GetMeasId(), kFlowOp);
    // Each record once, under a GUID of its own.
    const struct
    {
        int32_t nItem;
        float fValue;
    } expected[] = {{kFlowArea, 0.5f}, {kFlowMean, 20.0f}, {kFlowMax, 30.0f}};
    ASSERT_EQ(p_assign->GetResult().size(), 3u);
    std::set<UGUID> set_record_uids;
    for (const auto& e : expected)
    {
        UUnivMeasData record;
        ASSERT_TRUE(p_assign->GetResult(e.nItem, record)) << e.nItem;
        EXPECT_EQ(set_sub_uids.count(record.m_uid), 0u);
        set_record_uids.insert(record.m_uid);
        const std::vector<UMeasDBData> vec_rows = StoredRows(e.nItem);
        ASSERT_EQ(vec_rows.size(), 1u) << e.nItem;
        EXPECT_FLOAT_EQ(vec_rows[0].GetFloatValue(), e.fValue);
        EXPECT_EQ(vec_rows[0].GetIndex(), 0);
    }
    EXPECT_EQ(set_record_uids.size(), 3u);

    // The sub controllers are gone and their channel is the controller's.
    EXPECT_EQ(StepControllersOfStudy(), std::vector<UStepController*>{p_assign});
    EXPECT_EQ(p_assign->GetChannel(), 6);
    std::vector<int32_t> vec_published;
    for (const meas_test::RecordedMessage& m : m_pNews->vecMessages)
        vec_published.push_back(m.nMessage);
    EXPECT_EQ(std::count(vec_published.begin(), vec_published.end(), 5504), 1);
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    EXPECT_EQ(m_pGroups->vecGroups.back().group.m_nMeasId, kFlowOp);
    EXPECT_FALSE(m_pDb->IsDBInTransaction());
}

TEST_F(VolFlowAssignTest, NothingMatchedAsksTheStudyForNothing)
{
    EXPECT_FALSE(UMeasResultAssignControl::SaveResult(51, 3, {}, Op(kVolFlowStudy), Op(kLenOp), {}));
    EXPECT_TRUE(m_pStudy->vecAssignRequests.empty());
    ExpectSubsUntouched();

    // The strategy alone leaves its controller as it was too.
    auto* p_assign = new AssignCtl(m_pStudy, 90, kLenOp, 2, &m_saveStrategy);
    EXPECT_FALSE(UVolFlowMeasResultAssignStrategy().SaveVolFlowResult(
        p_assign, {m_pArea, m_pMean, m_pMax}, Op(kVolFlowStudy), Op(kLenOp)));
    EXPECT_TRUE(p_assign->GetResult().empty());
    delete p_assign;
    ExpectSubsUntouched();
}

TEST_F(VolFlowAssignTest, RefusedSaveKeepsTheSubControllers)
{
    m_refusing.SetDataSource(m_pDb);
    m_pStudy->pAssignSave = &m_refusing;
    m_pStudy->m_bBaseOpDone = true;
    m_pStudy->m_bFirstTraceSeen = true;

    EXPECT_FALSE(UMeasResultAssignControl::SaveResult(51, 3, {}, Op(kVolFlowStudy), Op(kFlowOp), {}));
    // Nothing was assigned: the study's progress stands.
    EXPECT_TRUE(m_pStudy->m_bBaseOpDone);
    EXPECT_TRUE(m_pStudy->m_bFirstTraceSeen);

    ASSERT_NE(m_pStudy->pAssignController, nullptr);
    EXPECT_TRUE(m_pStudy->pAssignController->GetResult().empty());
    // The study's assignment controller stays in the tree, beside the subs.
    ExpectSubsUntouched(4);
}

// Notes the steps of the walk and answers them from a script.
class WalkRecorder : public UTravelExeHelper
{
public:
    WalkRecorder(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                 std::vector<bool> vec_answers)
        : UTravelExeHelper(nullptr, p_controller, p_src, p_dst, -2), m_vecAnswers(std::move(vec_answers))
    {
    }
    bool ExecuteImp(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) override
    {
        vecSteps.emplace_back(p_controller, p_src->GetNodeId(), p_dst->GetNodeId());
        return m_vecAnswers.at(vecSteps.size() - 1);
    }
    std::vector<std::tuple<UBaseMeasController*, int32_t, int32_t>> vecSteps;

private:
    std::vector<bool> m_vecAnswers;
};

TEST_F(VolFlowAssignTest, SubOpWalkStopsAtTheShortestAndAnswersTheLastStep)
{
    auto* p_calc = new UCalcStepController(m_pStudy, 61, kGenThree, "", 1, nullptr, &m_saveStrategy, true,
                                           static_cast<CALCITEMMEASMETHOD>(1));
    std::vector<UStepController*> vec_subs;
    for (int32_t n_op : {kDistOp, kAreaOp, 165005})
    {
        vec_subs.push_back(new AssignCtl(p_calc, 61, n_op, 1, &m_saveStrategy, false));
        p_calc->AddSubMeasController(vec_subs.back());
    }
    for (const std::vector<bool>& answers : {std::vector<bool>{true, false}, std::vector<bool>{false, true}})
    {
        WalkRecorder walk(p_calc, Op(kGenThree), Op(kCarPair), answers);
        EXPECT_EQ(walk.Execute(), answers.back());
        const std::vector<std::tuple<UBaseMeasController*, int32_t, int32_t>> vec_expected = {
            {vec_subs[0], kDistOp, kLenOp}, {vec_subs[1], kAreaOp, kCarAreaOp}};
        EXPECT_EQ(walk.vecSteps, vec_expected);
    }
    // Only a calculation controller is walked.
    WalkRecorder none(m_pArea, Op(kGenThree), Op(kCarPair), {});
    EXPECT_FALSE(none.Execute());
    EXPECT_TRUE(none.vecSteps.empty());
}
} // namespace

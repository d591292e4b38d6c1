// Whole assignments through the assignment control over a working database
// with stored rows under the real control root: a measure op and a
// calculation op move their rows to the target (old rows deleted, the
// rows left renumbered in the store and in their live controller, new rows
// at the store's next index, the group published again); a group without a
// live controller is assigned from a controller built for the call; the
// measurement wall and angle properties; a match of nothing and a refused
// save leave store and controllers as they were.

#include "AssignControlFixture.h"
#include "UCompositeMeasResultAssignStrategy.h"
#include "UMeasResultAssignControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace assign_test;

namespace
{
// A save strategy whose store refuses every record.
class ControlRefusingStrategy : public UDataBaseDataStrategy
{
public:
    bool SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) override { return false; }
    UDataStrategyBase* Clone() const override { return new ControlRefusingStrategy(*this); }
};

class AssignControlTest : public AssignControlFixture
{
protected:
    // A live calculation controller of the general pair (distance and
    // area) with one stored record on each sub controller, which save
    // through the given strategies.
    UCalcStepController* MeasuredPair(int32_t n_group, UDataStrategyBase* p_first_save,
                                      UDataStrategyBase* p_second_save)
    {
        auto* p_calc = new UCalcStepController(m_pStudy, n_group, kGenPair, "", 1, nullptr, &m_saveStrategy, true,
                                               static_cast<CALCITEMMEASMETHOD>(1));
        auto* p_dist = new AssignCtl(p_calc, n_group, kDistOp, 1, p_first_save, false);
        auto* p_area = new AssignCtl(p_calc, n_group, kAreaOp, 1, p_second_save, false);
        p_calc->AddSubMeasController(p_dist);
        p_calc->AddSubMeasController(p_area);
        StoredRecord(p_dist, kDist, 2.0f, 3001);
        StoredRecord(p_area, kArea, 5.0f, 4001);
        return p_calc;
    }

    void ExpectPairUndone(int32_t n_target, UDataStrategyBase* p_first_save, UDataStrategyBase* p_second_save)
    {
        UCalcStepController* p_calc = MeasuredPair(21, p_first_save, p_second_save);
        const std::vector<UStepController*> vec_subs = p_calc->SubControllers();

        EXPECT_FALSE(UMeasResultAssignControl::SaveResult(21, 1, {}, Op(kGenPair), Op(n_target), {}));

        EXPECT_EQ(p_calc->GetMeasId(), kGenPair);
        EXPECT_EQ(vec_subs[0]->GetMeasId(), kDistOp);
        EXPECT_EQ(vec_subs[1]->GetMeasId(), kAreaOp);
        for (UStepController* p_sub : vec_subs)
        {
            ASSERT_EQ(p_sub->GetResult().size(), 1u);
            EXPECT_TRUE(p_sub->GetResult()[0].m_bValid);
        }
        EXPECT_EQ(vec_subs[0]->GetResult()[0].m_nItemId, kDist);
        EXPECT_EQ(vec_subs[1]->GetResult()[0].m_nItemId, kArea);
        EXPECT_EQ(StoredRows(kDist).size(), 1u);
        EXPECT_EQ(StoredRows(kArea).size(), 1u);
        EXPECT_TRUE(StoredRows(kLen).empty());
        EXPECT_TRUE(StoredRows(kCarArea).empty());
        EXPECT_FALSE(m_pDb->IsDBInTransaction());
    }

    ControlRefusingStrategy m_refusing;
};

TEST_F(AssignControlTest, MeasureOpMovesRowsRenumbersAndPublishes)
{
    // Another distance of the same item after ours, still live.
    AssignCtl* p_other = new AssignCtl(m_pStudy, 12, kDistOp, 3, &m_saveStrategy);
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    StoredRecord(p_other, kDist, 3.0f, 3001, 1);
    StoreValue(kLen, "", 0, 9.0f);
    m_pGroups->vecGroups.clear();

    EXPECT_TRUE(UMeasResultAssignControl::CanExecuteAssignAction(11, 1, {}, Op(kDistOp), Op(kLenOp)));
    ASSERT_TRUE(UMeasResultAssignControl::SaveResult(11, 1, {}, Op(kDistOp), Op(kLenOp), {}));

    EXPECT_EQ(p_ctl->GetMeasId(), kLenOp);
    const std::vector<UMeasDBData> vec_old = StoredRows(kDist);
    ASSERT_EQ(vec_old.size(), 1u);
    EXPECT_EQ(vec_old[0].GetIndex(), 0);
    EXPECT_EQ(vec_old[0].GetGUID(), p_other->GetUID());
    // The live owner of the renumbered row follows the store.
    ASSERT_EQ(p_other->GetResult().size(), 1u);
    EXPECT_EQ(p_other->GetResult()[0].m_nMeasSequence, 0);

    const std::vector<UMeasDBData> vec_new = StoredRows(kLen);
    ASSERT_EQ(vec_new.size(), 2u);
    EXPECT_EQ(vec_new[1].GetIndex(), 1);
    EXPECT_FLOAT_EQ(vec_new[1].GetFloatValue(), 2.0f);
    ASSERT_EQ(p_ctl->GetResult().size(), 1u);
    EXPECT_EQ(p_ctl->GetResult()[0].m_nMeasSequence, 1);

    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    const UMeasResultGroup& published = m_pGroups->vecGroups.back().group;
    EXPECT_EQ(published.m_nMeasId, kLenOp);
    ASSERT_EQ(published.m_vecItem.size(), 1u);
    EXPECT_EQ(published.m_vecItem[0].GetItemId(), kLen);
    EXPECT_FALSE(m_pDb->IsDBInTransaction());
}

TEST_F(AssignControlTest, GroupWithoutLiveControllerIsAssignedFromTheShownResults)
{
    UMeasResultItem shown;
    shown.SetKey(kDistOp, kDist);
    shown.m_nUnit = 3001;
    shown.m_nMeasSequence = 0;
    shown.m_bValid = true;
    shown.SetValue(new UFloatMeasValue(4.5f));

    ASSERT_TRUE(UMeasResultAssignControl::SaveResult(77, 1, {shown}, Op(kDistOp), Op(kLenOp), {}));

    const std::vector<UMeasDBData> vec_rows = StoredRows(kLen);
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_FLOAT_EQ(vec_rows[0].GetFloatValue(), 4.5f);
    EXPECT_EQ(vec_rows[0].GetIndex(), 0);
    // The controller built for the call is gone; none was left in the tree.
    EXPECT_FALSE(m_pStudy->HasChildren());
}

TEST_F(AssignControlTest, NothingMatchedLeavesStoreAndController)
{
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);

    EXPECT_FALSE(UMeasResultAssignControl::CanExecuteAssignAction(11, 1, {}, Op(kDistOp), Op(kAreaOp)));
    EXPECT_FALSE(UMeasResultAssignControl::SaveResult(11, 1, {}, Op(kDistOp), Op(kAreaOp), {}));

    EXPECT_EQ(p_ctl->GetMeasId(), kDistOp);
    ASSERT_EQ(p_ctl->GetResult().size(), 1u);
    EXPECT_TRUE(p_ctl->GetResult()[0].m_bValid);
    EXPECT_EQ(StoredRows(kDist).size(), 1u);
    EXPECT_TRUE(StoredRows(kArea).empty());
}

TEST_F(AssignControlTest, WallIsRestoredAndAngleTakenOnlyForOpsWithTheParameter)
{
    struct Case
    {
        int32_t nSrcOp;
        std::vector<UMeasResultItemProperty> properties;
        int nAngle;
    };
    const Case cases[] = {
        {kImtOp, {{4, 20}, {3, 5}}, 12},
        {kImtOp, {{3, 1}, {4, 0}}, 1},
        {kImtOp, {{4, 7}, {9, 3}}, 7},
        {kDistOp, {{4, 5}, {3, 1}}, -1},
    };
    for (const Case& c : cases)
    {
        UMeasParamMng::DelInstance();
        UMeasParamMng::GetInstance()->SetMeasWall(2);
        // A group without controller or results: nothing is assigned.
        EXPECT_FALSE(UMeasResultAssignControl::SaveResult(55, 1, {}, Op(c.nSrcOp), Op(kLenOp), c.properties));
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasWallQualifier(), 2) << c.nSrcOp;
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetMeasAngleQualifier(), c.nAngle) << c.nSrcOp;
    }
}

TEST_F(AssignControlTest, CalculationOpMovesEveryPair)
{
    UCalcStepController* p_calc = MeasuredPair(21, &m_saveStrategy, &m_saveStrategy);
    const std::vector<UStepController*> vec_subs = p_calc->SubControllers();

    EXPECT_TRUE(UMeasResultAssignControl::CanExecuteAssignAction(21, 1, {}, Op(kGenPair), Op(kCarPair)));
    ASSERT_TRUE(UMeasResultAssignControl::SaveResult(21, 1, {}, Op(kGenPair), Op(kCarPair), {}));

    EXPECT_EQ(p_calc->GetMeasId(), kCarPair);
    EXPECT_EQ(vec_subs[0]->GetMeasId(), kLenOp);
    EXPECT_EQ(vec_subs[1]->GetMeasId(), kCarAreaOp);
    EXPECT_TRUE(StoredRows(kDist).empty());
    EXPECT_TRUE(StoredRows(kArea).empty());
    const std::vector<UMeasDBData> vec_len = StoredRows(kLen);
    ASSERT_EQ(vec_len.size(), 1u);
    EXPECT_FLOAT_EQ(vec_len[0].GetFloatValue(), 2.0f);
    const std::vector<UMeasDBData> vec_area = StoredRows(kCarArea);
    ASSERT_EQ(vec_area.size(), 1u);
    EXPECT_FLOAT_EQ(vec_area[0].GetFloatValue(), 5.0f);
    EXPECT_FALSE(m_pDb->IsDBInTransaction());
}

// Each pair that ran must be assigned: otherwise the op would be left half
// assigned, so everything is put back.
TEST_F(AssignControlTest, CalculationOpWhoseSecondPairMatchesNothingIsUndone)
{
    ExpectPairUndone(kCarMixed, &m_saveStrategy, &m_saveStrategy);
}

// The last pair's success does not hide the refusal of an earlier one.
TEST_F(AssignControlTest, CalculationOpWhoseFirstPairIsRefusedIsUndone)
{
    m_refusing.SetDataSource(m_pDb);
    ExpectPairUndone(kCarPair, &m_refusing, &m_saveStrategy);
}
} // namespace

// Saving a step controller to a frame record and loading it back. Frame
// records come from files: a record that does not fit the controller is
// taken as far as it fits and breaks nothing.

#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StepTestController.h"
#include "UFrmControllerData.h"
#include "UMeasQualifier.h"
#include "UMeasResultItemProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using meas_test::CrossRecord;
using meas_test::StepControllerHarness;
using step_test::StepTestController;
namespace ids = meas_test::step_ids;

namespace
{
// Differs from kFrameChannel, so a record that mixed up group and channel fails the id checks in
// the save tests.
constexpr int32_t kFrameGroup = 31;
constexpr int16_t kFrameChannel = 2;

// Builds one saved output of kCrossOp. It sets a key and properties but no measured value, so a
// test that loads such an item first gives the controller its values through SetResult.
UMeasResultItem FrameItem(int32_t n_item, std::vector<UMeasResultItemProperty> properties = {})
{
    UMeasResultItem item;
    item.SetKey(ids::kCrossOp, n_item);
    item.m_vecProperty = std::move(properties);
    return item;
}

// Reads back the qualifier text the controller now holds for an item. The return value of
// GetResult is dropped, so a missing result cannot be told from one with no qualifier; callers set
// a result for the item first.
std::string FrameQualifierOf(StepTestController& controller, int32_t n_item)
{
    UUnivMeasData data;
    controller.GetResult(n_item, data);
    return data.m_strQualifier;
}

// Lets UMeasQualifier write the text, so tests can set and compare qualifiers without spelling out
// the string format.
std::string FrameQualifier(UQualifierCategory e_category, int n_value)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.CreateQualifierString();
}
} // namespace

// Controllers made here talk to the harness's fakes for parent, layer, groups and asserts. Tests
// call Clear or Forget on a recorder before the step they check, so that what they count
// afterwards comes from that step and not from construction or SetResult.
class StepFrameTest : public StepControllerHarness
{
protected:
    // Hands out a raw pointer. The tests that loop over cases delete the controller at the end of
    // each pass, so the next case does not meet an older one on the same group. With b_root false
    // the result is a sub controller, which leaves a frame record unwritten.
    StepTestController* Make(int32_t n_meas_id = ids::kCrossOp, bool b_root = true)
    {
        return new StepTestController(m_pParent.get(), kFrameGroup, n_meas_id, "Frame", kFrameChannel,
                                      &m_saveStrategy, b_root);
    }
};

TEST_F(StepFrameTest, SaveWritesTheControllerAndLetsTheLayerFillTheGroup)
{
    StepTestController* p_root = Make();
    // The controller's own result is kCrossD1 while the layer offers kCrossD2, so the one item
    // found in the saved group tells which source was used.
    p_root->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    UMeasResultGroup layer_group;
    layer_group.m_bState = true;
    layer_group.m_vecItem.push_back(FrameItem(ids::kCrossD2));
    m_pLayer->frameGroup = layer_group;
    m_pLayer->bFillFrameGroup = true;

    UFrmControllerData data;
    p_root->Save(data);
    EXPECT_EQ(data.m_nMeasId, ids::kCrossOp);
    EXPECT_EQ(data.m_nChannel, kFrameChannel);
    // 3 is also what a record holds that Save leaves alone, as SubControllerWritesNothing shows.
    // Without a data handler the root controller reports the null pointer and goes on with the
    // rest of the record.
    EXPECT_EQ(data.m_nDataHandleType, 3);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"m_pDataHandler"});
    m_pAsserts->Clear();
    EXPECT_FALSE(data.m_bVFDiamOp);
    EXPECT_EQ(data.m_vecResultList, p_root->GetResultListIds());
    EXPECT_TRUE(data.m_strGuid.empty());
    ASSERT_EQ(m_pLayer->Count(26339), 1u);
    // The layer gets the address of the group inside the record and fills it in place, so the
    // record has to outlive the request.
    EXPECT_EQ(m_pLayer->Of(26339)[0].nLParam,
              static_cast<int64_t>(reinterpret_cast<intptr_t>(&data.m_resultGroup)));
    // No id is given to the layer's group above, yet the saved one must carry the controller's 31.
    EXPECT_EQ(data.m_resultGroup.m_nGroupId, kFrameGroup);
    ASSERT_EQ(data.m_resultGroup.m_vecItem.size(), 1u);
    // The layer's item stands alone: once the layer has filled the group, the controller's own
    // kCrossD1 is not added.
    EXPECT_EQ(data.m_resultGroup.m_vecItem[0].GetItemId(), ids::kCrossD2);
}

TEST_F(StepFrameTest, AnEmptyLayerGroupIsFilledFromBackupOrResultsUnlessVisible)
{
    struct Case
    {
        bool bVisible;
        bool bBackup;
        // 0 stays empty, 1 the backup's item, 2 the controller's results.
        int nExpected;
    };
    // bFillFrameGroup is not set here, so the layer leaves the group empty and the fallback
    // decides. Hidden with a backup gives the backup, which wins over the live result; hidden
    // without one gives the live result. A visible controller saves an empty group even when a
    // backup exists.
    const Case cases[] = {{false, false, 2}, {false, true, 1}, {true, false, 0}, {true, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bVisible << c.bBackup);
        StepTestController* p_root = Make();
        p_root->bVisible = c.bVisible;
        p_root->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
        if (c.bBackup)
        {
            UMeasResultGroup backup;
            backup.m_bState = true;
            backup.m_vecItem.push_back(FrameItem(ids::kCrossCirc));
            p_root->BackUpAssignResult(backup);
        }
        UFrmControllerData data;
        p_root->Save(data);
        m_pAsserts->Clear();
        // Indexed by nExpected. Each source has different contents, so {false, true, 1} must yield
        // kCrossCirc from the backup and not the kCrossD1 set as a result.
        const std::vector<int32_t> expected[] = {{}, {ids::kCrossCirc}, {ids::kCrossD1}};
        std::vector<int32_t> vec_items;
        for (const UMeasResultItem& item : data.m_resultGroup.m_vecItem)
            vec_items.push_back(item.GetItemId());
        EXPECT_EQ(vec_items, expected[c.nExpected]);
        delete p_root;
    }
}

TEST_F(StepFrameTest, SaveNamesThePseudoOpsContextAndTheStoredGuid)
{
    struct Case
    {
        int32_t nOp;
        int32_t nSaved;
        std::string strGuid;
        bool bVFDiam;
    };
    // The pseudo op is saved under kHistOp, the same id kHistOp itself gets; the other ids go out
    // unchanged, even 999999. The guid is filled for 10000030 alone, and the flag is set for
    // kVFDiamOp alone.
    const Case cases[] = {
        {ids::kHistPseudoOp, ids::kHistOp, "", false},
        {ids::kHistOp, ids::kHistOp, "", false},
        {10000030, 10000030, "{0F1E2D3C-0000-0000-0000-000010000030}", false},
        {ids::kVFDiamOp, ids::kVFDiamOp, "", true},
        {999999, 999999, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nOp);
        StepTestController* p_root = Make(c.nOp);
        UFrmControllerData data;
        p_root->Save(data);
        m_pAsserts->Clear();
        EXPECT_EQ(data.m_nMeasId, c.nSaved);
        EXPECT_EQ(data.m_strGuid, c.strGuid);
        EXPECT_EQ(data.m_bVFDiamOp, c.bVFDiam);
        delete p_root;
    }
}

TEST_F(StepFrameTest, SubControllerWritesNothing)
{
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    p_sub->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    UFrmControllerData data;
    // A preset marker: if Save wrote the id, 77 would turn into kCrossOp.
    data.m_nMeasId = 77;
    p_sub->Save(data);
    EXPECT_EQ(data.m_nMeasId, 77);
    EXPECT_EQ(data.m_nChannel, 0);
    EXPECT_EQ(data.m_nDataHandleType, 3);
    EXPECT_TRUE(data.m_vecResultList.empty());
    EXPECT_TRUE(data.m_resultGroup.m_vecItem.empty());
    EXPECT_EQ(m_pLayer->Count(26339), 0u);
    // The root controller reports its missing data handler during Save. Silence here shows that a
    // sub controller returns before it gets that far.
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(StepFrameTest, RoundTripRepublishesTheSavedGroupAndRecalculates)
{
    StepTestController* p_saved = Make();
    p_saved->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    p_saved->SetResult(CrossRecord(ids::kCrossD2, 4.0f));
    UFrmControllerData data;
    p_saved->Save(data);
    m_pAsserts->Clear();
    ASSERT_EQ(data.m_resultGroup.m_vecItem.size(), 2u);

    StepTestController* p_loaded = Make();
    // The second controller receives the same two values itself before the load; the sum checked
    // at the end is built from them.
    p_loaded->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    p_loaded->SetResult(CrossRecord(ids::kCrossD2, 4.0f));
    m_pGroups->vecGroups.clear();
    // Subscribed after the results are set and right before Load, so the single 5422 expected
    // below belongs to the load.
    meas_test::MeasSubscriber done({5422});
    p_loaded->Load(data);

    EXPECT_EQ(p_loaded->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(p_loaded->IsLoadedFromFrame());
    // The window of the group is cleared, then the saved group shown.
    ASSERT_EQ(m_pGroups->vecGroups.size(), 2u);
    EXPECT_FALSE(m_pGroups->vecGroups[0].group.m_bState);
    EXPECT_EQ(m_pGroups->vecGroups[0].group.m_nGroupId, data.m_resultGroup.m_nGroupId);
    EXPECT_TRUE(m_pGroups->vecGroups[0].group.m_vecItem.empty());
    // The republished group has to equal the record's group as a whole, not just in its id.
    EXPECT_EQ(m_pGroups->vecGroups[1].group, data.m_resultGroup);
    ASSERT_EQ(done.vecMessages.size(), 1u);
    EXPECT_EQ(done.vecMessages[0].nLParam, 0);
    // The relatives were computed from the loaded results.
    EXPECT_EQ(p_loaded->GetRelativeControllers().size(), 5u);
    UUnivMeasData sum;
    ASSERT_TRUE(p_loaded->GetResult(ids::kCrossSum, sum));
    ASSERT_FALSE(sum.m_vecData.empty());
    // 3.0 from kCrossD1 plus 4.0 from kCrossD2 gives 7.0, with a tolerance for float rounding.
    EXPECT_NEAR(sum.m_vecData[0].m_value.fValue, 7.0, 1e-4);
}

TEST_F(StepFrameTest, UnsetFetusIsTheOnlyFetusWhenThereIsOne)
{
    for (const short n_fetuses : {short{1}, short{2}})
    {
        SCOPED_TRACE(n_fetuses);
        UMeasParamMng::GetInstance()->SetFetusNum(n_fetuses);
        StepTestController* p_root = Make();
        p_root->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
        UFrmControllerData data;
        // -1 stands for a fetus that was not set. With a fetus count of 1 it is loaded as 1; with
        // 2 the choice would be ambiguous and it stays -1. The location 1 must come through
        // untouched in both cases.
        data.m_resultGroup.m_vecItem.push_back(FrameItem(ids::kCrossD1, {{QUAL_FETUS, -1}, {QUAL_LOC, 1}}));
        p_root->Load(data);
        UMeasQualifier loaded(FrameQualifierOf(*p_root, ids::kCrossD1));
        // The text has to parse first, since the getters below read what the parse stored.
        ASSERT_TRUE(loaded.ParseQualifierString());
        EXPECT_EQ(loaded.GetFetusQualifier(), n_fetuses == 1 ? 1 : -1);
        EXPECT_EQ(loaded.GetLocationQualifier(), 1);
        delete p_root;
    }
}

TEST_F(StepFrameTest, BadRecordsAreTakenAsFarAsTheyFit)
{
    struct Case
    {
        const char* szName;
        std::vector<UMeasResultItem> vecItems;
        std::vector<UFrmRulerData*> vecRulers;
    };
    // Far more items than the controller has outputs. The ids cycle through seven values from
    // kCrossD1 and the locations through 0 to 2, so the same item returns with different
    // qualifiers: n = 0 and n = 7 are both kCrossD1, with locations 0 and 1.
    std::vector<UMeasResultItem> many;
    for (int n = 0; n < 300; ++n)
        many.push_back(FrameItem(ids::kCrossD1 + n % 7, {{QUAL_LOC, n % 3}}));
    const Case cases[] = {
        {"no items", {}, {}},
        {"unknown items", {FrameItem(424242, {{QUAL_LOC, 1}}), FrameItem(-1)}, {}},
        {"categories out of the table", {FrameItem(ids::kCrossD1, {{999, 1}, {QUAL_LOC, 12345}, {-4, 2}})}, {}},
        {"300 outputs", many, {}},
        {"extra ruler records", {FrameItem(ids::kCrossD1)}, {new UFrmRulerData(), new UFrmRulerData()}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        StepTestController* p_root = Make();
        // Starts with a valid location, so the check after the load shows whether a bad property
        // left a qualifier behind that no longer parses.
        p_root->SetResult(CrossRecord(ids::kCrossD1, 3.0f, FrameQualifier(QUAL_LOC, 2)));
        UFrmControllerData data;
        // Not the id of the controller being loaded. The load must still run to DONE_STATE.
        data.m_nMeasId = 123456;
        data.m_resultGroup.m_bState = true;
        data.m_resultGroup.m_vecItem = c.vecItems;
        data.m_vecRuler = c.vecRulers;
        m_pGroups->vecGroups.clear();
        p_root->Load(data);
        EXPECT_EQ(p_root->GetCurState(), UStepController::DONE_STATE);
        // The own results stay, with a qualifier the table knows.
        ASSERT_EQ(p_root->GetResult().size() >= 1, true);
        UMeasQualifier qualifier(FrameQualifierOf(*p_root, ids::kCrossD1));
        EXPECT_TRUE(qualifier.ParseQualifierString());
        // One clearing and one showing of the group, as in the round trip, even when the record
        // has no items.
        EXPECT_EQ(m_pGroups->vecGroups.size(), 2u);
        delete p_root;
    }
    // Reports raised by the bad records are dropped here, not checked: the test pins the resulting
    // state, not which asserts fire.
    m_pAsserts->Clear();
}

TEST_F(StepFrameTest, SubControllerLoadsQualifiersButPublishesNothing)
{
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    p_sub->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    p_sub->SetResult(CrossRecord(ids::kCrossD2, 3.0f));
    UFrmControllerData data;
    // kCrossD1 is saved without properties and kCrossD2 with a location, so each must get its own
    // item's qualifier: an empty one and location 1.
    data.m_resultGroup.m_vecItem.push_back(FrameItem(ids::kCrossD1));
    data.m_resultGroup.m_vecItem.push_back(FrameItem(ids::kCrossD2, {{QUAL_LOC, 1}}));
    m_pParent->Forget();
    p_sub->Load(data);
    EXPECT_EQ(p_sub->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(FrameQualifierOf(*p_sub, ids::kCrossD1), "");
    EXPECT_EQ(FrameQualifierOf(*p_sub, ids::kCrossD2), FrameQualifier(QUAL_LOC, 1));
    EXPECT_TRUE(m_pGroups->vecGroups.empty());
    // Its relatives are asked of the parent instead: the five of D1; the
    // one of D2 takes no side qualifier.
    EXPECT_EQ(m_pParent->Count(26563), 5u);
    // A root controller sends 26565 when it works out a relative item itself. None here means that
    // the sub controller left that work to its parent.
    EXPECT_EQ(m_pParent->Count(26565), 0u);
}

TEST_F(StepFrameTest, LoadKeepsABackupOnlyWhenTheControllerWantsOne)
{
    for (const bool b_backup : {false, true})
    {
        SCOPED_TRACE(b_backup);
        StepTestController* p_root = Make();
        p_root->bBackupOnLoad = b_backup;
        // A backup with id 5 exists before the load, so the id read afterwards tells whether the
        // record's group, id 6, replaced it. With bBackupOnLoad false the older backup must
        // survive rather than be cleared.
        UMeasResultGroup earlier;
        earlier.m_nGroupId = 5;
        p_root->BackUpAssignResult(earlier);
        UFrmControllerData data;
        data.m_resultGroup.m_nGroupId = 6;
        data.m_resultGroup.m_bState = true;
        data.m_resultGroup.m_vecItem.push_back(FrameItem(ids::kCrossD2));
        p_root->Load(data);
        ASSERT_NE(p_root->GetBackupResultGroup(), nullptr);
        EXPECT_EQ(p_root->GetBackupResultGroup()->m_nGroupId, b_backup ? 6 : 5);
        delete p_root;
    }
}

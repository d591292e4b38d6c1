// Renaming a result group: the name texts (old name kept or not, the wall
// and angle captions of intima-media results, the elastography ratio ops),
// the value texts written to the assigned data, the rows under the current
// report template (none under the two excluded templates), and the answer:
// true when at least one result got its new name.

#include "AssignControlFixture.h"
#include "UMeasDBAssignData.h"
#include "UMeasResultAssignControl.h"
#include "URulerController.h"
#include "UMeasResultGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace assign_test;


namespace
{
using Access = UMeasResultAssignControlTestAccess;

// Checks renaming at two levels: single steps through Access, and the whole way through
// UMeasResultAssignControl::Rename. A full rename sets the live controller's op id to a negative
// marker, removes its stored rows, publishes the renamed group and writes assigned rows that are
// tied to the published items by their result uid. The fixture's recorders hold the published
// groups, messages and layer calls, and m_pDb holds the rows. Tests that look at published groups
// clear the recorder right before Rename, so what they read comes from the rename.
constexpr int32_t kIMTGeneralOp = 165980;
// Rows of this op go under "IMTReportTemplate" even while another report template is current.
constexpr int32_t kIMTReportOp = 114001;
// Renaming a group of either ratio op leaves the marker -122 in it, where other ops leave -1.
constexpr int32_t kSWEIRatioOp = 165981;
constexpr int32_t kSTERatioOp = 165982;

// The name may be null, which stands for a result that never had one. The item starts out valid,
// so an invalid item in a result was made so by the rename.
UMeasResultItem NamedItem(int32_t n_op, int32_t n_item, const char* sz_name,
                          std::vector<UMeasResultItemProperty> properties = {})
{
    UMeasResultItem item;
    item.SetKey(n_op, n_item);
    item.SetName(sz_name);
    item.m_bValid = true;
    item.m_resultUID = UGUID();
    item.m_vecProperty = std::move(properties);
    return item;
}

class RenameTest : public AssignControlFixture
{
protected:
    // Returns the assigned rows of the whole store, not of one group; a test that expects one row
    // relies on nothing else having been written before.
    std::vector<UMeasDBAssignData> AssignedRows()
    {
        std::vector<UMeasDBAssignData> vec_rows;
        m_pDb->GetAllAssignedData(vec_rows);
        return vec_rows;
    }
    // Counts over the whole test so far, since the message recorder is not cleared in between.
    int PublishedCount(int n_message) const
    {
        return static_cast<int>(std::count_if(m_pNews->vecMessages.begin(), m_pNews->vecMessages.end(),
                                              [&](const meas_test::RecordedMessage& m) { return m.nMessage == n_message; }));
    }
};

TEST_F(RenameTest, NameTexts)
{
    // nMarker is the op id the group must have afterwards; bOwnName is the expected m_bMarked, set
    // here for the intima-media cases only.
    struct Case
    {
        const char* szWhat;
        int32_t nOp;
        const char* szOld;
        std::vector<UMeasResultItemProperty> properties;
        bool bKeep;
        const char* szExpected;
        int32_t nMarker;
        bool bOwnName;
    };
    // For "IMT Post" the captions go in at the first blank: "IMT", then "Near Posterior", then
    // "Post". With the old name "IMT" there is no blank, so they stand in front of it. The second
    // list gives property 4 before 3 and still yields "Near 120", so the wall comes first whatever
    // the order. With the old name dropped, the captions stay and a blank remains before the
    // asterisk.
    const Case cases[] = {
        {"old name kept", kDistOp, "Dist", {}, true, "Abc Dist*", -1, false},
        {"old name not kept", kDistOp, "Dist", {}, false, "Abc*", -1, false},
        {"no old name", kDistOp, nullptr, {}, true, "Abc*", -1, false},
        {"IMT: captions after the first blank", kIMTGeneralOp, "IMT Post", {{3, 1}, {4, 12}}, true,
         "Abc IMT Near Posterior Post*", -1, true},
        {"IMT: no blank, captions in front", kIMTGeneralOp, "IMT", {{4, 3}, {3, 1}}, true, "Abc Near 120 IMT*", -1,
         true},
        {"IMT: old name not kept", kIMTGeneralOp, "IMT Post", {{3, 1}}, false, "Abc Near *", -1, true},
        {"elastography STE ratio op", kSTERatioOp, "Ratio", {}, true, "Abc Ratio*", -122, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UMeasResultGroup group;
        group.m_nMeasId = c.nOp;
        group.m_vecItem.push_back(NamedItem(c.nOp, kDist, c.szOld, c.properties));
        // Kept because the rename must give the result a new uid; the old one is compared below.
        const UGUID old_uid = group.m_vecItem[0].m_resultUID;

        // The answer is the number of results that got the new name.
        EXPECT_EQ(Access::ModifyGroupData(group, c.bKeep, "Abc"), 1);

        EXPECT_EQ(group.m_nMeasId, c.nMarker);
        ASSERT_EQ(group.m_vecItem.size(), 1u);
        ASSERT_NE(group.m_vecItem[0].m_szName, nullptr);
        EXPECT_STREQ(group.m_vecItem[0].m_szName, c.szExpected);
        EXPECT_EQ(group.m_vecItem[0].m_bMarked, c.bOwnName);
        EXPECT_NE(group.m_vecItem[0].m_resultUID, old_uid);
        EXPECT_NE(group.m_vecItem[0].m_resultUID, UGUID(0));
    }
}

TEST_F(RenameTest, ElastographyRatioGroupKeepsTheImageElasticityType)
{
    // With type 1, item 115737 is kept of the three elasticity items, and 115355 and 115739 are
    // removed from the group.
    m_pImg->nSWEIElasType = 1;
    for (bool b_keep : {true, false})
    {
        UMeasResultGroup group;
        group.m_nMeasId = kSWEIRatioOp;
        // The group is rebuilt in each round because ModifyGroupData changes it in place. The
        // depth item is not one of the three elasticity items and has to survive.
        group.m_vecItem = {NamedItem(kSWEIRatioOp, 115355, "E"), NamedItem(kSWEIRatioOp, 115737, "Cs"),
                           NamedItem(kSWEIRatioOp, 115739, "G"), NamedItem(kSWEIRatioOp, kDist, "Depth")};

        EXPECT_EQ(Access::ModifyGroupData(group, b_keep, "T"), 2);

        EXPECT_EQ(group.m_nMeasId, -122);
        ASSERT_EQ(group.m_vecItem.size(), 2u);
        EXPECT_EQ(group.m_vecItem[0].GetItemId(), 115737);
        // Without the old names both remaining results end up as "T*" and can no longer be told
        // apart, which is why ops showing several results keep them.
        EXPECT_STREQ(group.m_vecItem[0].m_szName, b_keep ? "T Cs*" : "T*");
        EXPECT_EQ(group.m_vecItem[1].GetItemId(), kDist);
        EXPECT_STREQ(group.m_vecItem[1].m_szName, b_keep ? "T Depth*" : "T*");
    }
}

TEST_F(RenameTest, OldNameIsKeptForOpsShowingSeveralResults)
{
    // Without an op the number of shown results is unknown, and the old name is kept.
    EXPECT_TRUE(Access::NeedAddOldName(nullptr));
    EXPECT_TRUE(Access::NeedAddOldName(Op(kGenPair)));
    EXPECT_TRUE(Access::NeedAddOldName(Op(kTwoResultOp)));
    EXPECT_FALSE(Access::NeedAddOldName(Op(kDistOp)));
    // Its only result is not shown.
    EXPECT_FALSE(Access::NeedAddOldName(Op(165009)));
}

TEST_F(RenameTest, ValueTexts)
{
    struct Case
    {
        const char* szWhat;
        int32_t nItem;
        int32_t nUnit;
        UMeasValue* pValue;
        const char* szValue;
        int32_t nRowUnit;
    };
    // 25.0 in unit 3002 becomes 2.50 in 3001, a factor of ten. 20000.0 is out of range and gives
    // "?", while 2e15 gives an empty text. The same 1.2345 becomes "1.23" for item 114003 and
    // "1.2" for 114007, so the number of decimals depends on the item and not only on the unit.
    const Case cases[] = {
        {"converted to the item's user unit", kDist, 3002, new UFloatMeasValue(25.0f), "2.50", 3001},
        {"outside the unit's range", kDist, 3002, new UFloatMeasValue(20000.0f), "?", 3001},
        {"too large to be a value", kDist, 3001, new UFloatMeasValue(2e15f), "", 3001},
        {"integer, cut to a whole number", kDist, 3001, new UIntMeasValue(7), "7.00", 3001},
        {"heart rate", 999999, 13000, new UHRValueMeasValue(72, 3), "72(3)", 13000},
        {"two decimals for the fixed items", 114003, 3002, new UFloatMeasValue(1.2345f), "1.23", 3002},
        {"the unit's decimals otherwise", 114007, 3002, new UFloatMeasValue(1.2345f), "1.2", 3002},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhat);
        UMeasResultItem item = NamedItem(kDistOp, c.nItem, "N");
        item.m_nUnit = c.nUnit;
        item.SetValue(c.pValue);
        UMeasDBAssignData::Data row;
        // Success means that some text came out: "?" still counts, only the empty text is a
        // failure.
        EXPECT_EQ(Access::ExtractResultData(item, row), c.szValue[0] != '\0');
        EXPECT_EQ(row.m_strValue, c.szValue);
        EXPECT_EQ(row.m_nUnit, c.nRowUnit);
        UMeasDBAssignData::Data named;
        // ExtractResult adds the name to the value, and it does so even in the case where the
        // value text fails.
        EXPECT_EQ(Access::ExtractResult(item, named), c.szValue[0] != '\0');
        EXPECT_EQ(named.m_strName, "N");
    }
    // Without a value nothing is extracted, and that is no failure.
    UMeasResultItem bare = NamedItem(kDistOp, kDist, "N");
    // A fresh row, so the empty name below shows that nothing was written to it.
    UMeasDBAssignData::Data row;
    EXPECT_TRUE(Access::ExtractResult(bare, row));
    EXPECT_TRUE(row.m_strName.empty());
}

TEST_F(RenameTest, RenamedMeasurementIsPublishedAndStoredAsAssignedData)
{
    AssignCtl* p_ctl = Measured(11, kDistOp, kDist, 2.0f, 3001);
    m_pGroups->vecGroups.clear();

    // kDistOp shows a single result, so the old name is dropped and the new one is "Abc*" instead
    // of "Abc Dist*".
    EXPECT_TRUE(UMeasResultAssignControl::Rename(11, 1, {}, Op(kDistOp), "Abc"));

    EXPECT_EQ(p_ctl->GetMeasId(), -1);
    // The row stored under the old item is deleted; the value lives on only as assigned data.
    EXPECT_TRUE(StoredRows(kDist).empty());
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    const UMeasResultGroup& published = m_pGroups->vecGroups.back().group;
    EXPECT_EQ(published.m_nMeasId, -1);
    ASSERT_EQ(published.m_vecItem.size(), 1u);
    EXPECT_STREQ(published.m_vecItem[0].m_szName, "Abc*");

    const std::vector<UMeasDBAssignData> vec_rows = AssignedRows();
    ASSERT_EQ(vec_rows.size(), 1u);
    const UMeasDBAssignData::Data& row = vec_rows[0].GetData();
    // The uid ties the row to the published item. It is the new one given during the rename, so
    // both sides must be written after that step.
    EXPECT_EQ(row.mItemId, published.m_vecItem[0].m_resultUID);
    EXPECT_EQ(row.m_strName, "Abc*");
    EXPECT_EQ(row.m_strValue, "2.00");
    EXPECT_EQ(row.m_nUnit, 3001);
    EXPECT_EQ(row.m_strRptName, "AbdReport");
    EXPECT_FALSE(row.m_bEdit);
    // The row also names its controller, which lets it be traced back to the measurement.
    EXPECT_EQ(row.m_uControllerUID, p_ctl->GetUID());

    // The controller keeps the renamed group for reloading.
    ASSERT_NE(p_ctl->GetBackupResultGroup(), nullptr);
    ASSERT_EQ(p_ctl->GetBackupResultGroup()->m_vecItem.size(), 1u);
    EXPECT_STREQ(p_ctl->GetBackupResultGroup()->m_vecItem[0].m_szName, "Abc*");
    EXPECT_EQ(PublishedCount(5422), 1);
    // Message 5504 goes with volume-flow ops, as the test for those shows, so a distance must not
    // send it.
    EXPECT_EQ(PublishedCount(5504), 0);
    // Without a ruler there is nothing to lock on the layer.
    EXPECT_TRUE(m_pLayer->Of(26511).empty());
    // Measured() attaches no ruler, so the attempt to lock one is reported. The test expects that
    // report and then clears it.
    EXPECT_NE(std::find(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), "m_pRulerController"),
              m_pAsserts->Reported().end());
    m_pAsserts->Clear();
}

TEST_F(RenameTest, ReportTemplatesDecideWhereRowsGo)
{
    struct Case
    {
        const char* szTemplate;
        int32_t nOp;
        const char* szRowsUnder;
    };
    // The one case that writes a row comes last. AssignedRows() reads the whole store, so a row
    // left by an earlier case would break the counts of those after it.
    const Case cases[] = {
        {"SEReportTemplate", kDistOp, nullptr},
        {"IVFReportTemplate", kDistOp, nullptr},
        {nullptr, kDistOp, nullptr},
        {"AbdReport", kIMTReportOp, "IMTReportTemplate"},
    };
    int32_t n_group = 30;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szTemplate != nullptr ? c.szTemplate : "no template");
        // The current template is set before the rename, which looks it up while writing the rows.
        m_pService->bHasTemplate = c.szTemplate != nullptr;
        m_pService->reportTemplate.SetName(c.szTemplate != nullptr ? c.szTemplate : "");
        // A new group per case, because the controllers of earlier cases stay in the study and
        // have already lost their op id.
        ++n_group;
        AssignCtl* p_ctl = Measured(n_group, c.nOp, kDist, 2.0f, 3001);

        EXPECT_TRUE(UMeasResultAssignControl::Rename(n_group, 1, {}, Op(c.nOp), "Abc"));

        // The rename itself goes through even where no row may be written; the template decides
        // only about the rows.
        EXPECT_EQ(p_ctl->GetMeasId(), -1);
        const std::vector<UMeasDBAssignData> vec_rows = AssignedRows();
        if (c.szRowsUnder == nullptr)
        {
            EXPECT_TRUE(vec_rows.empty());
        }
        else
        {
            ASSERT_EQ(vec_rows.size(), 1u);
            EXPECT_EQ(vec_rows[0].GetData().m_strRptName, c.szRowsUnder);
        }
    }
    m_pAsserts->Clear();
}

TEST_F(RenameTest, AnswerTellsWhetherAnythingGotTheName)
{
    // No live controller and no shown results: nothing is renamed.
    EXPECT_FALSE(UMeasResultAssignControl::Rename(99, 1, {}, Op(kDistOp), "Abc"));
    // A null op is answered with false as well.
    EXPECT_FALSE(UMeasResultAssignControl::Rename(99, 1, {}, nullptr, "Abc"));
    EXPECT_TRUE(AssignedRows().empty());
    m_pAsserts->Clear();
}

TEST_F(RenameTest, VolumeFlowOpsAndStudy)
{
    AssignCtl* p_area = Measured(51, kVFAreaOp, kVFArea, 0.5f, 4001, 3);
    EXPECT_TRUE(UMeasResultAssignControl::Rename(51, 3, {}, Op(kVFAreaOp), "V"));
    EXPECT_EQ(p_area->GetMeasId(), -1);
    // One message for the single volume-flow measurement. The count runs on, so the study further
    // down must bring it to 2.
    EXPECT_EQ(PublishedCount(5504), 1);

    // The study renames its sub controllers, keeping their old names.
    AssignCtl* p_mean = Measured(52, kVFMeanOp, kVFMean, 20.0f, 5001, 4);
    AssignCtl* p_max = Measured(52, kVFMaxOp, kVFMax, 30.0f, 5001, 6);
    m_pGroups->vecGroups.clear();
    EXPECT_TRUE(UMeasResultAssignControl::Rename(52, 4, {}, Op(kVolFlowStudy), "W"));
    EXPECT_EQ(p_mean->GetMeasId(), -1);
    EXPECT_EQ(p_max->GetMeasId(), -1);
    // Names are gathered across all published groups, so the check does not depend on whether the
    // two results arrive in one group or in two.
    std::vector<std::string> vec_names;
    for (const meas_test::ResultGroupRecorder::Entry& e : m_pGroups->vecGroups)
    {
        for (const UMeasResultItem& item : e.group.m_vecItem)
            vec_names.emplace_back(item.m_szName != nullptr ? item.m_szName : "");
    }
    EXPECT_EQ(vec_names, (std::vector<std::string>{"W TAMEAN*", "W TAMAX*"}));
    // Only one more than before, although two sub controllers were renamed: the message is sent
    // once for the study.
    EXPECT_EQ(PublishedCount(5504), 2);
    // Renaming works on the controllers directly and does not ask the study to assign anything.
    EXPECT_TRUE(m_pStudy->vecAssignRequests.empty());
    m_pAsserts->Clear();
}
TEST_F(RenameTest, RulerOfTheRenamedMeasurementIsLocked)
{
    AssignCtl* p_meas = Measured(81, kDistOp, kDist, 2.0f, 3001);
    // The ruler is attached and started before the rename, since the lock goes to the ruler the
    // controller holds at that moment.
    auto* p_ruler = new URulerController(p_meas, 7, 1, static_cast<RULER_TYPE>(1), 0, nullptr, 0);
    p_meas->SetRulerController(p_ruler);
    ASSERT_TRUE(p_ruler->Start());
    // Clears what the setup may have reported, so a ruler report found later would come from the
    // rename.
    m_pAsserts->Clear();

    EXPECT_TRUE(UMeasResultAssignControl::Rename(81, 1, {}, Op(kDistOp), "R"));

    const std::vector<meas_test::RecordedMessage> vec_locks = m_pLayer->Of(26511);
    ASSERT_EQ(vec_locks.size(), 1u);
    // The lock message names the ruler by its id in LParam; with the ruler present, the report
    // seen in the test without one must not appear.
    EXPECT_EQ(vec_locks[0].nLParam, p_meas->GetRulerId());
    EXPECT_EQ(std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(), "m_pRulerController"), 0);
    EXPECT_EQ(p_meas->GetMeasId(), -1);
}

TEST_F(RenameTest, ElastographyRatioWindowKeepsTheOtherTypesUnshown)
{
    m_pImg->nSWEIElasType = 1;
    // Built by hand rather than with Measured(), because this controller needs three records of
    // different items.
    AssignCtl* p_ctl = new AssignCtl(m_pStudy, 71, kSWEIRatioOp, 1, &m_saveStrategy);
    StoredRecord(p_ctl, 115355, 10.0f, 9001);
    StoredRecord(p_ctl, 115737, 3.0f, 5001);
    StoredRecord(p_ctl, 115739, 12.0f, 9001);
    m_pGroups->vecGroups.clear();

    EXPECT_TRUE(UMeasResultAssignControl::Rename(71, 1, {}, Op(kSWEIRatioOp), "T"));

    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    const UMeasResultGroup& published = m_pGroups->vecGroups.back().group;
    EXPECT_EQ(published.m_nMeasId, -122);
    // All three results are published although only one was renamed. It comes first; the two of
    // the other types follow with their old names and marked invalid, so the window holds them
    // without showing them.
    ASSERT_EQ(published.m_vecItem.size(), 3u);
    EXPECT_EQ(published.m_vecItem[0].GetItemId(), 115737);
    EXPECT_STREQ(published.m_vecItem[0].m_szName, "T Cs*");
    EXPECT_TRUE(published.m_vecItem[0].m_bValid);
    EXPECT_EQ(published.m_vecItem[1].GetItemId(), 115355);
    EXPECT_STREQ(published.m_vecItem[1].m_szName, "E");
    EXPECT_FALSE(published.m_vecItem[1].m_bValid);
    EXPECT_EQ(published.m_vecItem[2].GetItemId(), 115739);
    EXPECT_FALSE(published.m_vecItem[2].m_bValid);
    // Only the renamed result is assigned data.
    const std::vector<UMeasDBAssignData> vec_rows = AssignedRows();
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_EQ(vec_rows[0].GetData().m_strName, "T Cs*");
    m_pAsserts->Clear();
}
} // namespace

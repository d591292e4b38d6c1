// Clearing the data a report template shows, per display module, and
// changing value methods by template and from the method selector.

#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UClearMeasDataByTemplateProxy.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasDefManagerEx.h"
#include "UModifyMeasMethodByTemplateProxy.h"
#include "UModifyMeasMethodByTemplateProxy_Report.h"
#include "UReportDataMethodSwitchImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using handler_test::FetusQualifier;
using handler_test::kFetusItem;
using handler_test::kPlainItem;
using handler_test::kRAPItem;
using handler_test::kSTEItem;
using handler_test::kStrainItem;

// DISTINCT lists an item once however many rows it has, so the two fetus rows look the same as
// one. A test that cares which fetus is left must query the qualifiers as well.
constexpr const char* kItemsLeftSql = "SELECT DISTINCT ItemId FROM MeasData ORDER BY ItemId;";

// Supplies one stored value for each kind of item a display module may show, with the fetus item
// stored for two fetuses so that clearing by fetus can be told from clearing by item.
class TemplateClearTest : public handler_test::ReportHandlerFixture
{
protected:
    // Must stay void, because googletest's ASSERT macros return from the function they stand in. A
    // failure therefore leaves only this helper, not the calling test.
    void SaveEveryItem()
    {
        ASSERT_TRUE(Save(kPlainItem, 1.0F));
        ASSERT_TRUE(Save(kFetusItem, 2.0F, FetusQualifier(1)));
        ASSERT_TRUE(Save(kFetusItem, 2.5F, FetusQualifier(2)));
        ASSERT_TRUE(Save(kSTEItem, 4.0F));
        ASSERT_TRUE(Save(kStrainItem, 5.0F));
    }
};

class MethodSwitchTest : public handler_test::ReportHandlerFixture
{
};
} // namespace

// Module 1 takes the plain item and the current fetus's value, module 5 the STE item, module 6 the
// strain item. Every pass starts from a full store, so what is left after Execute belongs to that
// one module.
TEST_F(TemplateClearTest, EachModuleClearsOnlyTheItemsItShows)
{
    const struct
    {
        int32_t nModule;
        // The exact text sqlite3 prints, one id to a line in ascending order. For module 1 that is
        // 97002, 97004, 97005: the fetus item is still listed because fetus 2's row remains.
        std::string strLeft;
    } cases[] = {
        // The main report: the plain item and fetus 1's value; fetus 2's stays.
        {1, std::to_string(kFetusItem) + "\n" + std::to_string(kSTEItem) + "\n" + std::to_string(kStrainItem) + "\n"},
        {5, std::to_string(kPlainItem) + "\n" + std::to_string(kFetusItem) + "\n" + std::to_string(kStrainItem) +
                "\n"},
        {6, std::to_string(kPlainItem) + "\n" + std::to_string(kFetusItem) + "\n" + std::to_string(kSTEItem) + "\n"},
    };
    for (const auto& c : cases)
    {
        SaveEveryItem();
        UReportDataManagerV2* p_report = OpenReport(1);
        UClearMeasDataByTemplateProxy proxy(p_report->GetCurReportTemplate(), p_report->GetDBInterface(), 1,
                                            c.nModule);
        proxy.Execute();
        EXPECT_EQ(Dump(kItemsLeftSql), c.strLeft) << c.nModule;
        EXPECT_EQ(Dump("SELECT Qualifier FROM MeasData WHERE ItemId=" + std::to_string(kFetusItem) + ";"),
                  c.nModule == 1 ? FetusQualifier(2) + "\n" : FetusQualifier(1) + "\n" + FetusQualifier(2) + "\n")
            << c.nModule;
        // The report works over the live store, so it is closed before the store is emptied for
        // the next module.
        CloseReport();
        m_pLive->ClearAllData();
    }
}

// Clears through the data handler instead of the proxy, once with a plain template and once with
// one that has breast analysis. Rows of both templates' finding group and the thyroid nodules go
// in both passes; the breast rows go only in the second.
TEST_F(TemplateClearTest, TheReportsFindingsAndAnalysisGroupsAreClearedWithIt)
{
    // One finding group of the template with a per-side item and a
    // per-fetus item; a third finding item belongs to no group.
    const UGUID group_id;
    // The test relies on default-built ids differing from each other, since they serve as keys for
    // the items, the group and the stored rows.
    const UGUID side_id;
    const UGUID fetus_id;
    const UGUID other_id;
    UMeasFindGroupDef group;
    group.m_Data.guidId = group_id;
    m_service.groups.push_back(group);
    for (const auto& [id, b_side] : {std::pair<UGUID, bool>{side_id, true}, {fetus_id, false}, {other_id, false}})
    {
        UMeasFindItemDef item;
        item.m_Data.guidId = id;
        item.m_Data.bHasLeftRight = b_side;
        item.m_Data.bHasMultiFetus = !b_side;
        m_service.items.push_back(item);
    }
    // The third item is known to the service but not listed here, which is why its row survives
    // both clears.
    m_service.groupItems[group_id] = {side_id, fetus_id};
    UReportTemplate breast = reportmgr_test::MakeTemplate("BRE", 1, 1, handler_test::kHandlerStudy);
    // Apart from its id this is the only difference from "GEN", so any difference between the two
    // passes comes from this flag.
    breast.SetBreastAnalysisFlags(1);
    m_service.templates.push_back(breast);
    for (const char* sz_template : {"GEN", "BRE"})
        m_service.templateGroups[sz_template] = {group_id};

    // Analysis rows are keyed by text, so a finding item is stored under the string form of its
    // id.
    const auto guid_key = [](const UGUID& id) {
        char sz_key[UGUID::mStrBufSize + 2] = {};
        id.GetString(sz_key);
        return std::string(sz_key);
    };
    // Builds the qualifier text from category and value pairs. A negative n_property, the default,
    // means that no position property is set.
    const auto qualifier = [](std::initializer_list<std::pair<UQualifierCategory, int32_t>> values,
                              int32_t n_property = -1) {
        UMeasQualifier q;
        for (const auto& value : values)
            q.SetValueByCategory(value.first, value.second);
        if (n_property >= 0)
            q.SetPositionPropertyQualifier(n_property);
        return q.CreateQualifierString();
    };
    // Rows are chosen around the edges of what is cleared. A per-side item stored without a side
    // stays, as does the per-fetus item of fetus 2 while fetus 1 is current. Nodule number 10 is
    // cleared but 11 is kept, and 9063 stays even with breast analysis on.
    const struct
    {
        std::string strKey;
        std::string strQualifier;
        bool bKeptByPlain;
        bool bKeptByBreast;
    } rows[] = {
        {guid_key(side_id), qualifier({{QUAL_LOC, 1}}), false, false},
        {guid_key(side_id), qualifier({{QUAL_LOC, 2}}), false, false},
        {guid_key(side_id), "", true, true},
        {guid_key(fetus_id), qualifier({{QUAL_FETUS, 1}}), false, false},
        {guid_key(fetus_id), qualifier({{QUAL_FETUS, 2}}), true, true},
        {guid_key(other_id), "", true, true},
        // Breast lesions and per-side values, then the further ones.
        {"9005", qualifier({{QUAL_LOC, 1}, {QUAL_MASS_NO, 3}}), true, false},
        {"9012", qualifier({{QUAL_LOC, 2}}), true, false},
        {"9050", qualifier({{QUAL_LOC, 1}, {QUAL_MASS_NO, 10}}), true, false},
        {"9031", qualifier({{QUAL_LOC, 2}}), true, false},
        {"9063", qualifier({{QUAL_LOC, 1}, {QUAL_MASS_NO, 1}}), true, true},
        // Thyroid nodules go with every main report.
        {"9552", qualifier({{QUAL_POSITION, 31}, {QUAL_MASS_NO, 2}}, 14), false, false},
        {"9555", qualifier({{QUAL_POSITION, 31}, {QUAL_MASS_NO, 10}}, 30), false, false},
        {"9552", qualifier({{QUAL_POSITION, 31}, {QUAL_MASS_NO, 11}}, 14), true, true},
    };
    for (const char* sz_template : {"GEN", "BRE"})
    {
        const bool b_breast = std::string(sz_template) == "BRE";
        std::vector<std::string> vec_kept;
        for (const auto& row : rows)
        {
            ASSERT_TRUE(m_pLive->SaveAnalysisData("x", row.strKey, row.strQualifier)) << row.strKey;
            if (b_breast ? row.bKeptByBreast : row.bKeptByPlain)
                vec_kept.push_back(row.strKey + "|" + row.strQualifier);
        }
        // Sorted to match the query's ORDER BY: both compare the joined "id|qualifier" text byte
        // by byte, so the two strings can be compared whole.
        std::sort(vec_kept.begin(), vec_kept.end());
        std::string str_kept;
        for (const std::string& str_row : vec_kept)
            str_kept += str_row + "\n";
        UReportDataManagerV2* p_report = OpenReport(1);
        // The template is chosen before the handler is created and asked to clear, since the clear
        // follows the report's current template.
        p_report->SetCurReportTemplate(sz_template);
        std::unique_ptr<UMeasDataHandler> p_handler(
            static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
        p_handler->ClearMeasDataByTemplate();
        EXPECT_EQ(Dump("SELECT ItemId || '|' || Qualifier FROM MeasAnalysis ORDER BY 1;"), str_kept) << sz_template;
        // The handler works on the open report, so it is freed before the report is closed.
        p_handler.reset();
        CloseReport();
        m_pLive->ClearAllData();
    }
}

// RAP is held in the patient information and not as a measurement row, so clearing has to reset it
// there. The proxy keeps the old value in a record: 12 goes in, the patient information then reads
// -1, and the record still carries 12, marked valid and edited.
TEST_F(TemplateClearTest, RAPIsClearedInThePatientInformationAndHandedBack)
{
    UReportDataManagerV2* p_report = OpenReport(1);
    p_report->GetDBInterface()->SetPatientInfoById(kRAPItem, 12);
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    UClearMeasDataByTemplateProxy proxy(p_report->GetCurReportTemplate(), p_report->GetDBInterface(), 1, 1);
    proxy.Execute();
    // Starts at 0 so that the -1 expected below can only have come from the lookup.
    int32_t n_value = 0;
    int32_t n_unit = 0;
    p_report->GetDBInterface()->GetPatientInfoById(kRAPItem, n_value, n_unit);
    EXPECT_EQ(n_value, -1);
    const UUnivMeasData& rap = proxy.GetRAPRecord();
    EXPECT_EQ(rap.m_nItemId, kRAPItem);
    EXPECT_EQ(rap.m_nMeasSequence, 0);
    EXPECT_EQ(rap.m_nEdited, 1);
    EXPECT_TRUE(rap.m_bValid);
    ASSERT_EQ(rap.m_vecData.size(), 1U);
    EXPECT_EQ(rap.m_vecData[0].m_value.nValue, 12);
}

TEST_F(TemplateClearTest, WithoutRAPTheRecordStaysInvalid)
{
    UReportDataManagerV2* p_report = OpenReport(1);
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    // Module 5 does not show the plain item, so its row must survive, and with no RAP value set
    // there is nothing to hand back.
    UClearMeasDataByTemplateProxy proxy(p_report->GetCurReportTemplate(), p_report->GetDBInterface(), 1, 5);
    proxy.Execute();
    EXPECT_FALSE(proxy.GetRAPRecord().m_bValid);
    EXPECT_EQ(Dump(kItemsLeftSql), std::to_string(kPlainItem) + "\n");
}

// Method 2 is applied to the whole template for fetus 1. Both the item without a qualifier and the
// one stored under fetus 1 must then report the maximum, so the method is kept per item and
// qualifier.
TEST_F(MethodSwitchTest, ApplyingOneMethodStoresItUnderEveryQualifierWithAValue)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    ASSERT_TRUE(Save(kPlainItem, 3.0F, "", 1));
    ASSERT_TRUE(Save(kFetusItem, 2.0F, FetusQualifier(1)));
    UReportDataManagerV2* p_report = OpenReport(1);
    UModifyMeasMethodByTemplateProxy proxy(p_report->GetDBInterface(), p_report->GetCurReportTemplate(), 1, 2, 1);
    proxy.Execute();
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MAX);
    UMeasQualifier fetus1(FetusQualifier(1));
    // The qualifier was built from text and is parsed before it serves as the lookup key.
    fetus1.ParseQualifierString();
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kFetusItem, &fetus1), MEAN_USE_MAX);
}

TEST_F(MethodSwitchTest, MethodGroupsOfStoredMethods)
{
    // Methods 0, 2 and 3 share group 1, method 1 stands alone in group 2, and 4 and 5 form group
    // 3. Any other code here, including -1 and the selector's 10, gives 0. Switching from maximum
    // to minimum thus stays in one group, while averaging leaves it.
    const std::vector<std::pair<int32_t, int32_t>> groups = {{0, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 3}, {5, 3},
                                                             {6, 0}, {9, 0}, {10, 0}, {-1, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(UModifyMeasMethodByTemplateProxy_Report::GroupOfMethod(g.first), g.second) << g.first;
}

TEST_F(MethodSwitchTest, GroupNeverSwitchedListsNoCommonMethodFirst)
{
    UReportDataMethodSwitchImpl selector(OpenReport());
    std::vector<std::string> captions;
    std::vector<int> methods;
    // A value no method uses, so the test can tell whether GetMethodList wrote to it.
    int n_current = -5;
    selector.GetMethodList(1, captions, methods, n_current);
    // Method 10, shown as "*", stands for a group with no common method and is offered only until
    // the group has been switched.
    EXPECT_EQ(n_current, 10);
    EXPECT_EQ(captions, (std::vector<std::string>{"*", "Last", "Avg", "Max", "Min"}));
    EXPECT_EQ(methods, (std::vector<int>{10, 0, 1, 2, 3}));
    // No value is stored in this test, yet the switch counts as a change: the selector remembers
    // the group's method apart from the values it reaches.
    EXPECT_TRUE(selector.HandleMethodSwitch(1, 2));
    captions.clear();
    methods.clear();
    selector.GetMethodList(1, captions, methods, n_current);
    EXPECT_EQ(n_current, 2);
    EXPECT_EQ(methods, (std::vector<int>{0, 1, 2, 3}));
    UReportDataMethodSwitchImpl without(nullptr);
    n_current = -5;
    without.GetMethodList(1, captions, methods, n_current);
    // Without a report manager the call returns before touching the current method, so the marker
    // is still there.
    EXPECT_EQ(n_current, -5);
}

// Follows one group through several switches. Group 1 reaches the plain item but not the averaging
// fetus item, repeating a method returns false, and after the display report changes, the stored
// method no longer moves.
TEST_F(MethodSwitchTest, SwitchChangesTheGroupsValuesAndRemembersTheItems)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    ASSERT_TRUE(Save(kFetusItem, 2.0F, FetusQualifier(1)));
    UReportDataManagerV2* p_report = OpenReport(1);
    UMeasQualifier fetus1(FetusQualifier(1));
    fetus1.ParseQualifierString();
    // The fetus item averages: group 2, not touched by a switch of group 1.
    p_report->GetDBMeasManage()->SaveMeasMethod(kFetusItem, &fetus1, MEAN_USE_AVERAGE);
    UReportDataMethodSwitchImpl selector(p_report);
    EXPECT_TRUE(selector.HandleMethodSwitch(1, 3));
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MIN);
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kFetusItem, &fetus1), MEAN_USE_AVERAGE);
    // The same method again changes nothing; another changes the same values.
    EXPECT_FALSE(selector.HandleMethodSwitch(1, 3));
    // The plain item now uses the minimum, which is still in group 1, so this second switch finds
    // it again and moves it to the maximum.
    EXPECT_TRUE(selector.HandleMethodSwitch(1, 2));
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MAX);
    // Only the main group of modules switches.
    p_report->SetCurDisplayReport(2);
    // True here means only that the group's chosen method changed. Module 2 is not a main one, so
    // the stored method stays at the maximum, as the next check shows.
    EXPECT_TRUE(selector.HandleMethodSwitch(1, 0));
    EXPECT_EQ(p_report->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MAX);
    EXPECT_TRUE(selector.IsMethodChange(0));
    EXPECT_FALSE(selector.IsMethodChange(10));
}

// Writes the chosen method into the item's definition, which uses codes of its own: 2 becomes -7,
// 3 becomes -6 and 0 becomes -2. The return value says whether any definition changed.
TEST_F(MethodSwitchTest, MethodAsDefaultGivesTheChangedItemsTheDefinitionCode)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    UReportDataManagerV2* p_report = OpenReport(1);
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(kPlainItem);
    ASSERT_NE(p_item, nullptr);
    // Definitions are shared by the whole process, so the old method is kept and put back at the
    // end. The checks in between are EXPECTs, so a failing one does not skip the restore.
    const int n_before = p_item->GetMeasMethod();
    UReportDataMethodSwitchImpl selector(p_report);
    // 10 stands for no common method and so cannot become a default.
    EXPECT_FALSE(selector.HandleMethodAsDefault(1, 10));
    const struct
    {
        int nMethod;
        int nCode;
    } cases[] = {{2, -7}, {3, -6}, {0, -2}};
    // Each step asks for a method other than the one just written, so the first call must change
    // the definition and the repeat must not.
    for (const auto& c : cases)
    {
        EXPECT_TRUE(selector.HandleMethodAsDefault(1, c.nMethod)) << c.nMethod;
        EXPECT_EQ(p_item->GetMeasMethod(), c.nCode) << c.nMethod;
        // Already the default: nothing changes.
        EXPECT_FALSE(selector.HandleMethodAsDefault(1, c.nMethod)) << c.nMethod;
    }
    // A group whose switches reached no item changes nothing.
    EXPECT_FALSE(selector.HandleMethodAsDefault(2, 1));
    p_item->SetMeasMethod(n_before);
}

TEST_F(MethodSwitchTest, SelectorIsDeletedThroughItsInterface)
{
    // Deleting through the interface runs the selector's destructor; the
    // maps it holds are freed (the leak checker reports them otherwise).
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    UReportDataMethodSwitchInterface* p_switch = new UReportDataMethodSwitchImpl(OpenReport(1));
    // The switch comes before the delete so that the selector has remembered a method and an item,
    // giving the destructor something to free.
    EXPECT_TRUE(p_switch->HandleMethodSwitch(1, 2));
    delete p_switch;
}

TEST_F(MethodSwitchTest, SavePresetMethodAsksThePresetServiceToSave)
{
    UReportDataMethodSwitchImpl selector(OpenReport());
    // Messages sent while the report was being opened are dropped, so the comparison covers only
    // what SavePresetMethod sends.
    m_service.vecOtherMessages.clear();
    selector.SavePresetMethod();
    EXPECT_EQ(m_service.vecOtherMessages, std::vector<int>{26360});
}

// Each emergency template owns a range of analysis numbers and clears only that. Rows just outside
// the range, and rows from another template's range, are stored as well to show that they stay.
TEST_F(TemplateClearTest, EmergencyTemplatesClearTheirOwnNumbersAndTheCurrentFetusOnly)
{
    for (const char* sz_id : {"EM_OB", "EM_ABD", "EM_FAST"})
    {
        m_service.templates.push_back(reportmgr_test::MakeTemplate(sz_id, 16, 16, handler_test::kHandlerStudy));
    }
    const struct
    {
        const char* szTemplate;
        std::vector<std::pair<const char*, std::string>> vecStored;
        // One "id|qualifier" line per remaining row, in id order; a row without a qualifier ends
        // right after the bar.
        std::string strLeft;
    } cases[] = {
        // Obstetric numbers 2100 to 2109; the first five per fetus.
        {"EM_OB",
         {{"2100", FetusQualifier(2)}, {"2104", FetusQualifier(2)}, {"2104", FetusQualifier(1)}, {"2105", ""},
          {"2109", FetusQualifier(1)}, {"2110", ""}, {"2099", ""}, {"2001", ""}},
         "2001|\n2099|\n2104|" + FetusQualifier(1) + "\n2110|\n"},
        {"EM_ABD", {{"2199", ""}, {"2200", ""}, {"2207", FetusQualifier(1)}, {"2208", ""}}, "2199|\n2208|\n"},
        // Any other emergency template: 2001 to 2007.
        {"EM_FAST", {{"2000", ""}, {"2001", ""}, {"2007", ""}, {"2008", ""}, {"2100", ""}}, "2000|\n2008|\n2100|\n"},
    };
    for (const auto& c : cases)
    {
        for (const auto& row : c.vecStored)
        {
            ASSERT_TRUE(m_pLive->SaveAnalysisData("5", row.first, row.second)) << row.first;
        }
        // Fetus 2 is current, so in the obstetric case 2104 goes for fetus 2 and stays for fetus
        // 1. 2109 goes although it is stored under fetus 1, because from 2105 on the fetus is not
        // considered; the same holds for 2207 in the abdominal case.
        UReportDataManagerV2* p_report = OpenReport(2);
        p_report->SetCurReportTemplate(c.szTemplate);
        // The fetus number passed here matches the one the report was opened with.
        UClearMeasDataByTemplateProxy proxy(p_report->GetCurReportTemplate(), p_report->GetDBInterface(), 2, 1);
        proxy.Execute();
        EXPECT_EQ(Dump("SELECT ItemId || '|' || Qualifier FROM MeasAnalysis ORDER BY ItemId, Qualifier;"), c.strLeft)
            << c.szTemplate;
        CloseReport();
        m_pLive->ClearAllData();
    }
}

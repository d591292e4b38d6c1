// The tables beside the report tree: the RIMT and QAS tables with their
// number texts, the composite mean IMT, and the emergency-medicine group.

#include "ReportOrganiseSupport.h"

#include "UDBData.h"
#include "UEMReportData.h"
#include "UMeasBasicUtils.h"
#include "UReportIMTData.h"
#include "UReportViewData.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;

// Each constant is the first id of a run of four: array, mean, SD and ROI length, as StoreSet
// writes them. The displacement set thus takes 115993 to 115996 and the diameter set 115997 to
// 116000, directly behind it without overlap.
constexpr int32_t kQIMTArray = 116101;
constexpr int32_t kDispArray = 115993;
constexpr int32_t kDiamArray = 115997;

// The stored text form of a qualifier that carries only a side, as Store expects it.
std::string Side(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.GetQualifier();
}

// A table as "caption|type" then one line per row (name|max|mean|sd|
// length|view) and per routine value (caption=value).
std::string TableText(UReportIMTData* p_table)
{
    // Empty fields keep their separators, so a row without a maximum shows as "name||mean", and a
    // column that moves changes the text.
    std::string str_text = p_table->GetCaption() + "|" + std::to_string(p_table->GetIMTType()) + "\n";
    for (const UReportQIMTData& row : p_table->GetIMTDataList())
        str_text += row.m_strName + "|" + row.m_strMax + "|" + row.m_strMean + "|" + row.m_strSD + "|" +
                    row.m_strLength + "|" + row.m_strView + "\n";
    for (const UIMTSpecialData& value : p_table->GetSpecialData())
        str_text += value.m_strCaption + "=" + value.m_strValue + "\n";
    return str_text;
}

class SpecialDataTest : public OrganiseFixture
{
protected:
    // Hides the base suite's setup in order to load the vascular item definitions next to the
    // common rows; the RIMT and QAS ids used here need both to be in place before the first test
    // runs.
    static void SetUpTestSuite() { MakeSuiteDefinitions({kOrganiseRows, "definition/vascular-items.sql"}); }
    void TearDown() override
    {
        // Releases the view before the base class tears down. Left to the member's own destructor,
        // it would live until the test object is destroyed, which is after TearDown.
        m_pView.reset();
        OrganiseFixture::TearDown();
    }

    // One stored value: a float, or an array text.
    void Store(int32_t n_item, const std::string& str_qualifier, float f_value, int32_t n_unit,
               const std::vector<float>* p_array = nullptr)
    {
        // Builds one record with a single result value. With p_array the value type is 3 and the
        // numbers go into the text; without it the type is 0 and fValue carries the number.
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = 0;
        data.m_bValid = true;
        data.m_nEdited = 0;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = p_array != nullptr ? 3 : 0;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        if (p_array != nullptr)
            UMeasBasicUtils::ConvertFloatArrToString(*p_array, value.m_strText);
        data.m_vecData.push_back(value);
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // goes on and fails again on its table text.
        ASSERT_TRUE(m_pLive->SaveData(&data, false, nullptr));
    }
    // A set: array, mean, SD and ROI length of one side.
    void StoreSet(int32_t n_array, int32_t n_side, float f_mean, float f_sd, float f_roi, int32_t n_unit)
    {
        // The array holds just the mean as its one element, and its own float is stored as 0.
        const std::vector<float> vec_values = {f_mean};
        Store(n_array, Side(n_side), 0.0f, n_unit, &vec_values);
        Store(n_array + 1, Side(n_side), f_mean, n_unit);
        Store(n_array + 2, Side(n_side), f_sd, n_unit);
        // The length has the fixed unit 3002 whatever the unit of the set, so a displacement set
        // stored in 3005 still shows its length in mm.
        Store(n_array + 3, Side(n_side), f_roi, 3002);
    }
    // Chooses the sub-modules before the filter is made, then keeps the view it returns. The view
    // outlives the local filter and belongs to m_pView, so the returned pointer holds only until
    // the next Build or TearDown. Each test calls Open first.
    UReportViewData* Build(const std::vector<REPORT_SUB_MODULE_TYPE>& vec_modules)
    {
        m_pManager->SetAllSubRptModule(vec_modules);
        UReportDataFilterV2 filter(m_pManager.get(), 1);
        m_pView.reset(filter.GetRptViewData());
        return m_pView.get();
    }
    // Joins the tables in the order the view holds them, so one comparison covers their number,
    // order and content.
    std::string Tables()
    {
        std::string str_text;
        for (UReportIMTData* p_table : m_pView->GetIMTData())
            str_text += TableText(p_table);
        return str_text;
    }

    std::unique_ptr<UReportViewData> m_pView;
};

TEST_F(SpecialDataTest, RIMTTableHasItsHeaderAndOneRowPerSide)
{
    Open(MakeTemplate("GEN", 1, 1, 0));
    // Left is stored first, yet the right side is expected first: the row order does not follow
    // the order of storing. Mean and SD get three decimals, so 0.0504 becomes 0.050mm. The length
    // gets one, and 9.25, which a float holds exactly, must round up to 9.3.
    StoreSet(kQIMTArray, QUAL_LOC_LEFT, 0.5f, 0.0504f, 10.0f, 3002);
    StoreSet(kQIMTArray, QUAL_LOC_RIGHT, 0.8f, 0.08f, 9.25f, 3002);
    Build({3});
    EXPECT_EQ(Tables(), "RIMT Measurement|1\n"
                        "Vessel||RIMT Mean|RIMT SD|ROI Length|\n"
                        "Right RIMT||0.800mm|0.080mm|9.3mm|\n"
                        "Left RIMT||0.500mm|0.050mm|10.0mm|\n");
}

TEST_F(SpecialDataTest, QASTableOfTheLeftSideOnly)
{
    Open(MakeTemplate("GEN", 1, 1, 0));
    // Diameters in 3002 print with three decimals and displacements in 3005 with none, so 125.6
    // becomes 126um and 10.4 becomes 10um. The diameter row precedes the displacement row, and the
    // side without a set gets no empty rows.
    StoreSet(kDiamArray, QUAL_LOC_LEFT, 6.25f, 0.125f, 12.0f, 3002);
    StoreSet(kDispArray, QUAL_LOC_LEFT, 125.6f, 10.4f, 12.0f, 3005);
    Build({4});
    EXPECT_EQ(Tables(), "QAS Measurement|2\n"
                        "Vessel||QAS Mean|QAS SD|ROI Length|\n"
                        "QAS Diameter(Left)||6.250mm|0.125mm|12.0mm|\n"
                        "QAS Displacement(Left)||126um|10um|12.0mm|\n");
}

TEST_F(SpecialDataTest, QASRoutineValuesOfASideWithItsPressures)
{
    // Only the left side has blood pressures: only it gets the stiffness
    // coefficient and the pulse-wave velocity (their stored texts).
    m_info.m_nBPLLow = 80;
    m_info.m_nBPLHigh = 120;
    Open(MakeTemplate("GEN", 1, 1, 0));
    // Both sides get identical sets, so the two extra lines of the left side can only come from
    // its pressures.
    for (const int32_t n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
    {
        StoreSet(kDiamArray, n_side, 8.0f, 0.0f, 6.0f, 3002);
        StoreSet(kDispArray, n_side, 400.0f, 0.0f, 6.0f, 3005);
    }
    Build({4});
    // The velocity is read back from the database after Build instead of being spelled out. The
    // test therefore checks that the table shows the same text as the database, not the number
    // itself; the assertion rules out comparing with a missing value.
    UDBStrData velocity;
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    Db()->GetQASPWVData(velocity, &left);
    ASSERT_TRUE(velocity.HasValue());
    EXPECT_EQ(Tables(), std::string("QAS Measurement|2\n"
                                    "Vessel||QAS Mean|QAS SD|ROI Length|\n"
                                    "QAS Diameter(Right)||8.000mm|0.000mm|6.0mm|\n"
                                    "QAS Displacement(Right)||400um|0um|6.0mm|\n"
                                    "QAS Diameter(Left)||8.000mm|0.000mm|6.0mm|\n"
                                    "QAS Displacement(Left)||400um|0um|6.0mm|\n"
                                    "QAS Hardness coefficient(Left)=3.75\n"
                                    "QAS PWV(Left)=") +
                            velocity.GetValue() + "\n");
}

// Asks for modules 3 and 4, which yield tables in the tests above when sets are stored, together
// with 2 and 7. With nothing stored, one table of type 0 is left.
TEST_F(SpecialDataTest, NoSetsGiveNoRIMTOrQASTableButTheCompositeMean)
{
    Open(MakeTemplate("GEN", 1, 1, 0));
    Build({3, 4, 2, 7});
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(m_pView->GetIMTData().size(), 1U);
    UReportIMTData* p_mean = m_pView->GetIMTData().front();
    EXPECT_EQ(p_mean->GetCaption(), "Composite Mean IMT");
    EXPECT_EQ(p_mean->GetIMTType(), 0);
    ASSERT_EQ(p_mean->GetSpecialData().size(), 1U);
    EXPECT_EQ(p_mean->GetSpecialData().front().m_strCaption, "");
    // Compares only the last two characters, the unit; the number in front of them is left open.
    EXPECT_EQ(
        p_mean->GetSpecialData().front().m_strValue.substr(p_mean->GetSpecialData().front().m_strValue.size() - 2),
        "mm");
}

TEST_F(SpecialDataTest, EmergencyTemplatesGetTheEmergencyGroup)
{
    struct Case
    {
        const char* szId;
        int32_t nGroups;
    };
    const Case cases[] = {{"EM_FAST", 1}, {"EM_OB", 1}, {"GEN", 0}};
    for (const Case& c : cases)
    {
        // Reopens for each template within one test. The Build that follows frees the view of the
        // previous round, so no pointer into that view may be kept across rounds.
        Open(MakeTemplate(c.szId, 1, 1, 0));
        UReportViewData* p_view = Build({});
        ASSERT_EQ(p_view->GetCountOfGrp(), c.nGroups) << c.szId;
        // A template without the emergency group has nothing at index 0 to look at.
        if (c.nGroups == 0)
        {
            continue;
        }
        UReportGrpItems* p_group = p_view->GetMeasGrpData(0);
        EXPECT_EQ(p_group->GetGroupType(), 11);
        // as_const makes the call go to the const member function.
        ASSERT_EQ(std::as_const(*p_group).GetCountOfItem(), 1);
        // The group holds a single item with id 0 that is not itself a nested group.
        EXPECT_EQ(p_group->GetItemByIndex(0)->GetId(), 0);
        EXPECT_NE(p_group->GetItemByIndex(0)->GetType(), UReportGrpItems::s_nGroupItemType);
    }
}

// The stored value of each EM item is read for the fetus count of the exam
// on the obstetric EM template and for fetus 1 on the others (no fetus
// without a count); items without a stored value read 0.
TEST_F(SpecialDataTest, EmergencyValuesAreReadForTheTemplatesFetus)
{
    struct Case
    {
        const char* szId;
        int32_t nFetuses;
        int32_t nItem;  // the template's first EM item
        int32_t nCount; // the template's EM items
        int32_t nExpected;
    };
    // Values 10 + fetus under each fetus qualifier and 7 under none.
    const Case cases[] = {
        {"EM_OB", 3, 2100, 10, 13}, {"EM_OB", 2, 2100, 10, 12}, {"EM_OB", 0, 2100, 10, 7},
        {"EM_FAST", 3, 2001, 7, 11}, {"EM_FAST", 0, 2001, 7, 7}, {"EM_ABD", 2, 2200, 8, 11},
    };
    for (const Case& c : cases)
    {
        // The second argument is the exam's fetus count, which decides the qualifier the value is
        // read under.
        Open(MakeTemplate(c.szId, 1, 1, 0), c.nFetuses);
        // This 7, stored without a fetus, is the expected answer only in the two rows with a count
        // of 0.
        ASSERT_TRUE(m_pLive->SaveAnalysisData("7", std::to_string(c.nItem), ""));
        // Stores 11, 12 and 13 for all three fetuses whatever the exam's count. So EM_OB with two
        // fetuses must pick 12 although 13 exists, and EM_FAST with three must stay at 11.
        for (int32_t n_fetus = 1; n_fetus <= 3; ++n_fetus)
        {
            UMeasQualifier fetus;
            fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
            ASSERT_TRUE(m_pLive->SaveAnalysisData(std::to_string(10 + n_fetus), std::to_string(c.nItem),
                                                  fetus.GetQualifier()));
        }
        UReportViewData* p_view = Build({});
        // A reference into the view, valid until the next round builds a new one.
        const UEMReportData& data = p_view->GetEMData();
        ASSERT_EQ(data.GetCount(), c.nCount) << c.szId;
        EXPECT_EQ(data.GetItem(0)->nId, c.nItem) << c.szId;
        EXPECT_EQ(data.GetItem(0)->nValue, c.nExpected) << c.szId << " with " << c.nFetuses << " fetuses";
        // Ids run on from the first item without gaps, for example 2100 to 2109 for EM_OB. Only
        // the first had a value stored, so the rest read 0.
        for (int32_t i = 1; i < data.GetCount(); ++i)
        {
            EXPECT_EQ(data.GetItem(i)->nId, c.nItem + i) << c.szId;
            EXPECT_EQ(data.GetItem(i)->nValue, 0) << c.szId << " item " << c.nItem + i;
        }
    }
}
} // namespace

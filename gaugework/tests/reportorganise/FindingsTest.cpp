// Breast and thyroid findings: the report names and values of stored
// analysis items, and the findings group the report filter builds from
// them, checked against golden dumps.

#include "ReportOrganiseSupport.h"

#include "UBreastAnalysisItemV2.h"
#include "UDBData.h"
#include "UReportViewData.h"
#include "UThyroidAnalysisItemV2.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;
using report_dump::DumpViewData;
using report_dump::ExpectGolden;

int Packed(int n_value, int n_mark) { return n_value * 65536 + n_mark; }

class FindingsTest : public OrganiseFixture
{
protected:
    void StoreText(int32_t n_item, const UMeasQualifier& qualifier, const std::string& str_text)
    {
        UDBStrData data;
        data.SetValue(str_text);
        data.SetFlag(MEAS_DATA_IN_RANGE);
        UMeasQualifier copy = qualifier;
        Db()->SaveBreastFindData(data, n_item, &copy);
    }
    // Breast items are filed under the side and the mass number (none
    // below 1).
    void StoreBreast(int32_t n_item, int n_side, int n_mass, const std::string& str_text)
    {
        StoreText(n_item, *organise_test::Qualifier({{QUAL_LOC, n_side}, {QUAL_MASS_NO, n_mass}}), str_text);
    }
    // Thyroid items under the position group, the position property (15
    // left, 14 right, 30 isthmus) and the nodule.
    void StoreThyroid(int32_t n_item, int n_property, int n_nodule, const std::string& str_text)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
        qualifier.SetPositionPropertyQualifier(n_property);
        qualifier.SetValueByCategory(QUAL_MASS_NO, n_nodule);
        StoreText(n_item, qualifier, str_text);
    }
    UReportTemplate BreastTemplate()
    {
        UReportTemplate t = MakeTemplate("BREAST", 4, 4, 0);
        t.SetBreastAnalysisFlags(1);
        return t;
    }
    // The view data of the template opened last.
    UReportViewData* Build()
    {
        m_pFilter = std::make_unique<UReportDataFilterV2>(m_pManager.get(), 1);
        m_pView.reset(m_pFilter->GetRptViewData());
        return m_pView.get();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pFilter.reset();
        OrganiseFixture::TearDown();
    }

    std::unique_ptr<UReportDataFilterV2> m_pFilter;
    std::unique_ptr<UReportViewData> m_pView;
};

TEST_F(FindingsTest, BreastRowNamesAndValuesDecodeTheRowId)
{
    Open(BreastTemplate());
    StoreBreast(9044, 2, 3, std::to_string(Packed(22, 1)));
    StoreBreast(9046, 2, 3, std::to_string(Packed(26, 0)) + ";" + std::to_string(Packed(30, 0)));
    StoreBreast(9060, 1, 1, std::to_string(Packed(68, 1)));
    StoreBreast(9060, 1, 2, std::to_string(Packed(65, 1)));
    StoreBreast(9030, 1, -1, "1");
    const auto id = [](int a, int b, int c) { return UReportDataFilterV2::ComposeTempBreastItemId(a, b, c); };
    EXPECT_EQ(id(9044, 1, 3), -(9044 * 1000 + 100 + 3));
    struct Case
    {
        int nId;
        const char* szName;
        const char* szValue;
    };
    const Case cases[] = {
        {id(9044, 2, 3), "Shape", "Round"},
        {id(9046, 2, 3), "Margin", "Circumscribed,Spiculated"},
        // The subcategories are preceded by their category.
        {id(9060, 1, 1), "Mass1", "Category 4: Suspicious  Category 4A: Low suspicion for malignancy"},
        {id(9060, 1, 2), "Mass2", "Category 2: Benign"},
        {id(9030, 1, 0), "Tissue composition",
         "Homogeneous background echotexture - fibroglandular"},
        // Nothing stored: the name stays, the value is empty.
        {id(9045, 2, 3), "Orientation", ""},
        // Report items by their positive code; 9117 as a row id has no name.
        {9100, "Right Breast#01", "Right Breast#01"},
        {id(9117, 0, 0), "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemName(c.nId), c.szName) << c.nId;
        EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(c.nId, Db()), c.szValue) << c.nId;
    }
    EXPECT_EQ(UBreastAnalysisItemV2::GetRptItemValue(id(9044, 2, 3), nullptr), "");
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(-1)), "");
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(80)), "");
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(589825)), "Oval");
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(105)), "Vessels in rim");
    EXPECT_EQ(GetAnalysisItemName(static_cast<BREAST_ANAYLSIS_ITEM>(9057)), "  Flow abundance");
}

TEST_F(FindingsTest, ThyroidRowNamesAndValuesUseTheMappedPosition)
{
    Open(MakeTemplate("Thyroid", 3, 3, 0));
    StoreThyroid(9550, 14, 2, std::to_string(Packed(1, 1)));
    StoreThyroid(9554, 30, 1, std::to_string(Packed(15, 1)) + ";" + std::to_string(Packed(17, 1)));
    StoreThyroid(9552, 15, 1, "1");
    const auto id = [](int a, int b, int c) { return UReportDataFilterV2::ComposeTempThyroidItemId(a, b, c); };
    struct Case
    {
        int nId;
        const char* szName;
        const char* szValue;
    };
    const Case cases[] = {
        {id(9550, 1, 2), "composition", "Spongiform"},
        {id(9554, 2, 1), "Echogenic Foci", "Macrocalcifications,Punctate echogenic foci"},
        // The single code 1 is value 0 with the edited mark.
        {id(9552, 0, 1), "Shape", "Cystic or almost completely cystic"},
        {id(9550, 0, 2), "composition", ""},
        {id(9500, 1, 0), "", ""},
        {9512, "Nodul0", "Nodul0"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UThyroidAnalysisItemV2::GetRptItemName(c.nId), c.szName) << c.nId;
        EXPECT_EQ(UThyroidAnalysisItemV2::GetRptItemValue(c.nId, Db()), c.szValue) << c.nId;
    }
    EXPECT_EQ(UThyroidAnalysisItemV2::GetRptItemValue(id(9550, 1, 2), nullptr), "");
}

TEST_F(FindingsTest, BreastMassFeaturesLymphNodesAndSpecialCases)
{
    Open(BreastTemplate());
    // Right breast, mass 3: shape and margin with their names.
    StoreBreast(9044, 2, 3, std::to_string(Packed(22, 1)));
    StoreBreast(9046, 2, 3, std::to_string(Packed(30, 0)));
    // A margin whose only value is 1 and a calcification without a value
    // (upper half 0xFFFF) are not shown.
    StoreBreast(9046, 2, 4, "1");
    StoreBreast(9061, 2, 4, std::to_string(static_cast<int>(0xFFFF0001U)));
    // Left breast: lymph nodes (hilum by its value only), postsurgical fluid
    // and fat necrosis each wrapped, a side assessment.
    StoreBreast(9037, 1, -1, "10");
    StoreBreast(9040, 1, -1, "16");
    StoreBreast(9042, 1, -1, "19");
    StoreBreast(9043, 1, -1, "20");
    StoreBreast(9060, 1, -1, std::to_string(Packed(64, 1)));
    ExpectGolden(DumpViewData(Build()), "reportorganise/breast-findings.txt");
}

TEST_F(FindingsTest, BreastAssessmentWithoutFindingsKeepsNoEmptyGroup)
{
    Open(BreastTemplate());
    // Only an assessment of a mass: its own section shows it.
    StoreBreast(9060, 1, 2, std::to_string(Packed(66, 1)));
    ExpectGolden(DumpViewData(Build()), "reportorganise/breast-assessment-only.txt");
    EXPECT_TRUE(m_pView->GetMeasGrpData(0)->GetOverviewImgFlag());
}

TEST_F(FindingsTest, AnalysedButUnshownFindingsLeaveNoEmptyGroup)
{
    // An assessment stored without a value counts as an analysis but shows
    // nothing; the same for a thyroid category without features. The empty
    // root made for the overview image is dropped by the view data.
    Open(BreastTemplate());
    StoreBreast(9060, 1, 2, std::to_string(static_cast<int>(0xFFFF0000U)));
    EXPECT_EQ(Build()->GetCountOfGrp(), 0);
    Open(MakeTemplate("Thyroid", 3, 3, 0));
    StoreThyroid(9555, 30, 4, std::to_string(Packed(3, 0)));
    EXPECT_EQ(Build()->GetCountOfGrp(), 0);
}

TEST_F(FindingsTest, NoStoredFindingsGiveNoFindingsGroup)
{
    Open(BreastTemplate());
    EXPECT_EQ(Build()->GetCountOfGrp(), 0);
}

TEST_F(FindingsTest, ThyroidNoduleWithAllFeatures)
{
    Open(MakeTemplate("Thyroid", 3, 3, 0));
    // Nodule 2 of the right lobe (kind 1, position property 14).
    const int codes[] = {2, 6, 8, 10, 15};
    for (int n_item = 9550; n_item <= 9554; ++n_item)
        StoreThyroid(n_item, 14, 2, std::to_string(Packed(codes[n_item - 9550], 1)));
    // A foci list "no foci" and an unset value of the left lobe are left out.
    StoreThyroid(9554, 15, 1, "1");
    StoreThyroid(9550, 15, 1, std::to_string(static_cast<int>(0xFFFF0000U)));
    StoreThyroid(9555, 14, 2, std::to_string(Packed(4, 1)));
    ExpectGolden(DumpViewData(Build()), "reportorganise/thyroid-findings.txt");
    EXPECT_TRUE(m_pView->GetMeasGrpData(0)->GetOverviewImgFlag());
}
} // namespace

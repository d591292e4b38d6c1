// The report data filter end to end: the view data of a template checked
// against a hand-written dump, and the pipeline's root-level rules.

#include "ReportFilterSupport.h"

#include "UElasTablePreviewData.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using reportfilter_test::ProbeFilter;
using reportfilter_test::ReportFilterFixture;
using reportmgr_test::MakeTemplate;

// These ids reach the filter only as the last argument of MakeTemplate, and the items they lead to
// come from the definition rows that the fixture loads, so the two have to stay in step.
constexpr int32_t kPipeGeneralTop = 9690100;
constexpr int32_t kPipeStrainTop = 9690110;

// Each test saves values and assigned data first, then calls Open, then builds the filter. Open is
// what switches on the display of the items saved so far, so an item first saved after it would
// need another Open to be shown.
class ReportFilterPipelineTest : public ReportFilterFixture
{
protected:
    // The general report's values: two liver results, a depth and a stored
    // calculated value.
    void SaveGeneralValues()
    {
        // The last argument is the value index: indexes 0 and 1 give the same item two results
        // instead of overwriting the first.
        Save(9690301, 4.5F, 0);
        Save(9690301, 5.25F, 1);
        Save(9690302, 3.0F, 0);
        Save(9690303, 8.0F, 0);
        Save(9690304, 4.0F, 0);
    }
};
} // namespace

TEST_F(ReportFilterPipelineTest, GeneralTemplateGivesStudyGroupsAndAssignedItems)
{
    SaveGeneralValues();
    // The report name has to equal the id of the template opened next, because assigned data is
    // kept per report.
    Assign("GEN", "Comment", "abc");
    Open(MakeTemplate("GEN", 1, 1, kPipeGeneralTop));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    // The caller owns the view data. The filter keeps its own pointer to it, so exactly one
    // unique_ptr may be made per filter.
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    ASSERT_NE(p_view, nullptr);
    report_dump::ExpectGolden(report_dump::DumpViewData(p_view.get()), "reportfilter/general-routine.txt");
    // A general template's root groups carry report data type 0.
    ASSERT_GE(p_view->GetCountOfGrp(), 1);
    EXPECT_EQ(p_view->GetMeasGrpData(0)->GetRptDataType(), 0);
}

TEST_F(ReportFilterPipelineTest, StudyItemWalksOperationsAndResultsIntoOneStudyGroup)
{
    SaveGeneralValues();
    Open(MakeTemplate("GEN", 1, 1, kPipeGeneralTop));
    ProbeFilter filter(m_pManager.get(), 1);
    // The parent group is built by hand, so the study step runs alone, without the root-level
    // assembly that GetRptViewData does around it.
    UReportGrpItems group(1, 0);
    group.SetCaption("parent");
    filter.AddStudyItem(&group, UMeasDefManagerEx::GetInstance()->GetReportStudyDef(9690101));
    filter.AddStudyItem(&group, UMeasDefManagerEx::GetInstance()->GetReportStudyDef(9690102));
    report_dump::ExpectGolden(report_dump::DumpGroup(&group), "reportfilter/study-item.txt");
}

TEST_F(ReportFilterPipelineTest, SideStudyGetsOneSubGroupPerSide)
{
    // Both values use index 0 of the same item, so only the location qualifier tells them apart.
    // Right is saved before left, and the golden dump fixes the order in which the sides come out.
    Save(9690601, 2.0F, 0, "Loc=Right");
    Save(9690601, 3.0F, 0, "Loc=Left");
    Open(MakeTemplate("SIDE", 1, 1, 9690140));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    report_dump::ExpectGolden(report_dump::DumpViewData(p_view.get()), "reportfilter/side-study.txt");
}

TEST_F(ReportFilterPipelineTest, SecondCallReturnsTheSameViewData)
{
    SaveGeneralValues();
    Open(MakeTemplate("GEN", 1, 1, kPipeGeneralTop));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    const std::string str_first = report_dump::DumpViewData(p_view.get());
    // The late value goes to an item that is already shown, and the dump was taken before it. A
    // view rebuilt from the store could therefore differ from str_first.
    Save(9690303, 9.0F, 1);
    // The result is compared as a raw pointer. Wrapping it in a second unique_ptr would delete the
    // same object twice.
    EXPECT_EQ(filter.GetRptViewData(), p_view.get());
    EXPECT_EQ(report_dump::DumpViewData(p_view.get()), str_first);
}

TEST_F(ReportFilterPipelineTest, TwoFiltersOverOneStoreGiveEqualDumps)
{
    SaveGeneralValues();
    Assign("GEN", "Comment", "abc");
    Open(MakeTemplate("GEN", 1, 1, kPipeGeneralTop));
    UReportDataFilterV2 first(m_pManager.get(), 1);
    UReportDataFilterV2 second(m_pManager.get(), 1);
    std::unique_ptr<UReportViewData> p_first(first.GetRptViewData());
    std::unique_ptr<UReportViewData> p_second(second.GetRptViewData());
    // Different addresses show that the view is kept per filter, not per manager. The check must
    // stop the test, since equal pointers would make the dump comparison meaningless.
    ASSERT_NE(p_first.get(), p_second.get());
    EXPECT_EQ(report_dump::DumpViewData(p_first.get()), report_dump::DumpViewData(p_second.get()));
}

TEST_F(ReportFilterPipelineTest, StrainOnlyTemplateStillGivesTheGeneralRootTheAssignedItems)
{
    Save(9690305, 1.2F, 0);
    Assign("STRAIN", "Comment", "abc");
    Open(MakeTemplate("STRAIN", 1, 1, kPipeStrainTop));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    report_dump::ExpectGolden(report_dump::DumpViewData(p_view.get()), "reportfilter/strain-assigned.txt");
}

TEST_F(ReportFilterPipelineTest, TemplateWithoutReportStudiesHasNoMeasurementGroups)
{
    SaveGeneralValues();
    Assign("EMPTY", "Comment", "abc");
    // 9690301 is one of the measurement items saved above, not a report study. The template thus
    // finds no study to walk, and the view is still made but holds no groups, despite the stored
    // values and the assigned comment.
    Open(MakeTemplate("EMPTY", 1, 1, 9690301));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    ASSERT_NE(p_view, nullptr);
    EXPECT_EQ(p_view->GetCountOfGrp(), 0);
}

TEST_F(ReportFilterPipelineTest, AssignedVelocityDropsItsSignOnlyWhenTheHostAsks)
{
    struct Case
    {
        const char* szValue;
        int32_t nUnit;
        bool bAbsolute;
        const char* szExpected;
    };
    // 5001 is a velocity unit ("cm/s" family), 3001 a length.
    const Case cases[] = {
        {"-1.2", 5001, true, "1.2"},  {"-1.2", 5001, false, "-1.2"}, {"2-3", 5001, true, "2-3"},
        {"-1.2", 3001, true, "-1.2"},
    };
    struct AbsHost : UMeasPresetInfoAccessor
    {
        bool bAbs = false;
        bool IsShowVelocityABS() override { return bAbs; }
    };
    // The raw pointer is kept after registration so that the loop can flip bAbs on the accessor
    // that the filter consults.
    auto* p_preset = new AbsHost();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    Open(MakeTemplate("GEN", 1, 1, kPipeGeneralTop));
    for (const Case& c : cases)
    {
        p_preset->bAbs = c.bAbsolute;
        // Clearing first keeps an entry of the previous case out of the count of one item checked
        // below.
        m_pLive->ClearAssignedData("GEN");
        Assign("GEN", "Vel", c.szValue, c.nUnit);
        ProbeFilter filter(m_pManager.get(), 1);
        UReportGrpItems group(1, 0);
        EXPECT_TRUE(filter.AddAssignedDataModule(&group)) << c.szValue;
        ASSERT_EQ(std::as_const(group).GetCountOfItem(), 1);
        auto* p_item = dynamic_cast<UReportMeasItem*>(group.GetItemByIndex(0));
        ASSERT_NE(p_item, nullptr);
        // A unit without a name may come back as null, and building a std::string from null is
        // undefined, hence the fallback to an empty text.
        const char* sz_unit = UUnitConverter::GetUnitName(c.nUnit);
        const std::string str_unit = sz_unit != nullptr ? sz_unit : "";
        // The unit name follows the number directly, with no space between them.
        EXPECT_EQ(p_item->GetFinalValue(), std::string(c.szExpected) + str_unit) << c.szValue << " " << c.nUnit;
        // Assigned data is stored by name and has no measurement item id, so its item carries -1,
        // and type 12 sets it apart.
        EXPECT_EQ(p_item->GetId(), -1);
        EXPECT_EQ(p_item->GetType(), 12);
        EXPECT_EQ(p_item->GetCaption(), "Vel");
    }
    m_pLive->ClearAssignedData("GEN");
    ProbeFilter filter(m_pManager.get(), 1);
    UReportGrpItems group(1, 0);
    // With nothing assigned to the report the step returns false, which tells its caller that no
    // item was added.
    EXPECT_FALSE(filter.AddAssignedDataModule(&group));
}

TEST_F(ReportFilterPipelineTest, NoStoreGivesNoViewData)
{
    ProbeFilter filter(nullptr, 1);
    EXPECT_EQ(filter.GetRptViewData(), nullptr);
    EXPECT_EQ(filter.GetPatientInfoViewData(), nullptr);
}

TEST(ReportFilterViewList, AnglesMapToTheirTextsAndUnknownAnglesLeaveThePair)
{
    // The lookup has to work from the angle number alone, as there is no manager behind this
    // filter.
    ProbeFilter filter(nullptr, 1);
    // Numbers 1 to 9 stand for 30 * (n + 1) degrees, so 1 gives 60 and 9 gives 300. Numbers 10 to
    // 12 are named views.
    const std::pair<int16_t, std::pair<std::string, std::string>> rows[] = {
        {1, {"60\x0C", "60_"}},   {2, {"90\x0C", "90_"}},   {3, {"120\x0C", "120_"}}, {4, {"150\x0C", "150_"}},
        {5, {"180\x0C", "180_"}}, {6, {"210\x0C", "210_"}}, {7, {"240\x0C", "240_"}}, {8, {"270\x0C", "270_"}},
        {9, {"300\x0C", "300_"}}, {10, {"ANTE", "ANTE_"}},  {11, {"LATE", "LATE_"}},  {12, {"POST", "POST_"}},
    };
    for (const auto& row : rows)
    {
        std::pair<std::string, std::string> desc{"x", "y"};
        filter.GetViewFlagDesc(row.first, desc);
        EXPECT_EQ(desc, row.second) << row.first;
    }
    // 0 and 13 lie just outside the known range of 1 to 12. The pair is filled beforehand, so a
    // write for an unknown number would show.
    for (int16_t n_angle : {0, 13, -1})
    {
        std::pair<std::string, std::string> desc{"x", "y"};
        filter.GetViewFlagDesc(n_angle, desc);
        EXPECT_EQ(desc, (std::pair<std::string, std::string>{"x", "y"})) << n_angle;
    }
}

// The quantification lesions of the template's modes: every lesion with a
// stored depth sample of that mode gets its statistics, and its sample
// table only in the detailed report.
TEST_F(ReportFilterPipelineTest, ElastographyLesionsOfTheTemplatesModes)
{
    // Depth samples (entry 1) and a calculated flag (entry 7) of STQ mode 1
    // for lesions 2 and 5 (two samples), of mode 2 for lesion 3, and of
    // STEQ mode 1 for lesion 0.
    const auto store_sample = [this](int32_t n_category, int32_t n_mode, int32_t n_lesion, int32_t n_sample) {
        for (const auto& [n_entry, sz_value] : {std::pair<int32_t, const char*>{1, "2.0000000"}, {7, "1"}})
        {
            UElasSpcMeasItemData sample;
            sample.Id = n_entry;
            sample.Category = n_category;
            sample.ModeType = n_mode;
            sample.Lesion = n_lesion;
            sample.DataNo = n_sample;
            sample.Value = sz_value;
            sample.Unit = 3001;
            sample.IsValid = true;
            // A failed ASSERT leaves only the lambda, which must return void for it to compile.
            // The test itself goes on with the failure recorded.
            ASSERT_TRUE(m_pLive->SaveSTQItemData(sample));
        }
    };
    store_sample(ELAS_REPORT_STQ, 1, 2, 0);
    store_sample(ELAS_REPORT_STQ, 1, 5, 0);
    store_sample(ELAS_REPORT_STQ, 1, 5, 1);
    store_sample(ELAS_REPORT_STQ, 2, 3, 0);
    store_sample(ELAS_REPORT_STEQ, 1, 0, 0);
    struct Case
    {
        int32_t nSTQMode;
        int32_t nSTEQMode;
        bool bDetail;
        std::vector<std::pair<int32_t, size_t>> vecSTQ; // lesion, table rows
        std::vector<std::pair<int32_t, size_t>> vecSTEQ;
    };
    // With STQ mode 1, lesion 2 has one sample and lesion 5 has two, giving tables of 1 and 2
    // rows. The second case lists the same lesions with empty tables because it is not detailed.
    // Mode 0 selects no lesion, although samples are stored.
    const Case cases[] = {
        {1, 0, true, {{2, 1}, {5, 2}}, {}},
        {1, 1, false, {{2, 0}, {5, 0}}, {{0, 0}}},
        {2, 1, true, {{3, 1}}, {{0, 1}}},
        {0, 0, true, {}, {}},
    };
    for (const Case& c : cases)
    {
        UReportTemplate report_template = MakeTemplate("GEN", 1, 1, kPipeGeneralTop);
        report_template.SetSTQModeType(c.nSTQMode);
        report_template.SetSTEQModeType(c.nSTEQMode);
        Open(report_template);
        UReportDataFilterV2 filter(m_pManager.get(), 1);
        // The flag has to be set before the first GetRptViewData, since the view is built once and
        // then reused.
        filter.SetDisplayParamFlag(false, c.bDetail);
        std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
        ASSERT_NE(p_view, nullptr);
        // EXPECT is used here because ASSERT does not compile in a function that returns a value.
        const auto rows_of = [](const std::vector<UElasTablePreviewData::LesionRow>& vec_rows) {
            std::vector<std::pair<int32_t, size_t>> vec_out;
            for (const UElasTablePreviewData::LesionRow& row : vec_rows)
            {
                EXPECT_TRUE(row.statis.m_bValid) << row.nKey;
                EXPECT_EQ(row.statis.m_nLesion, row.nKey);
                vec_out.emplace_back(row.nKey, row.table.m_vResults.size());
            }
            return vec_out;
        };
        const UElasTablePreviewData& data = p_view->GetElasSpecialData();
        EXPECT_EQ(rows_of(data.m_vecSTQLesions), c.vecSTQ) << c.nSTQMode << " " << c.bDetail;
        EXPECT_EQ(rows_of(data.m_vecSTEQLesions), c.vecSTEQ) << c.nSTEQMode << " " << c.bDetail;
    }
}

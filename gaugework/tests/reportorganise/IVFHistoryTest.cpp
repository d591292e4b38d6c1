// The fertility history table: values of the patient's exams from the host
// and of the open exam from its store, one column per exam, placeholders in
// the rows an exam did not measure, and the cycle window of the curves.

#include "ReportOrganiseSupport.h"

#include "MeasValueSaver.h"
#include "StubReportAccessor.h"
#include "UDate.h"
#include "UIVFGraphDataProvider.h"
#include "UMeasDefManagerEx.h"
#include "UMeasReportAccessor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;

// Milliseconds in a day, 24 * 60 * 60 * 1000; it turns the day numbers of the tests into exam
// times.
constexpr int64_t kDay = 86400000;

// The host's answers: stored values of earlier exams by item and qualifier.
class FakeHistoryHost : public StubReportAccessor
{
public:
    // The key needs the exact qualifier text, so a value filed under "Loc=Left" is not returned
    // when the right side or no side is asked for.
    std::map<std::pair<int32_t, std::string>, std::vector<UReportHistValue>> mapValues;
    // One word per request in the order of arrival, which lets a test tell which of the two
    // requests the provider chose.
    std::vector<std::string> vecCalls;

    void GetAllExamItemValues(int32_t, const std::string& str_qualifier, int32_t n_item,
                              std::vector<UReportHistValue>& vec_values, UPatientArchives*) override
    {
        vecCalls.push_back("all");
        Answer(n_item, str_qualifier, vec_values);
    }
    // The exam to leave out is ignored here: the answer is the same as for all exams. A test must
    // therefore not file values under the series of the open exam.
    void GetOtherExamItemValues(int32_t, const std::string& str_qualifier, int32_t n_item, int32_t,
                                std::vector<UReportHistValue>& vec_values, UPatientArchives*) override
    {
        vecCalls.push_back("other");
        Answer(n_item, str_qualifier, vec_values);
    }

private:
    // An unknown key leaves the caller's vector as it was. A known one overwrites it with a copy,
    // so asking twice gives the same answer.
    void Answer(int32_t n_item, const std::string& str_qualifier, std::vector<UReportHistValue>& vec_values)
    {
        auto it = mapValues.find({n_item, str_qualifier});
        if (it != mapValues.end())
            vec_values = it->second;
    }
};

// Builds a host value without setting its display text. ColumnText expects a text on every
// measured entry, so the provider has to supply it. The day number becomes milliseconds, so
// 2460000 and 2460010 lie ten days apart.
UReportHistValue HostValue(int32_t n_series, double d_value, int64_t n_julian)
{
    UReportHistValue value;
    value.m_nSeriesIndex = n_series;
    value.m_nUnit = 3001;
    value.m_dValue = d_value;
    value.m_nExamTime = n_julian * kDay;
    return value;
}

// Gives the qualifier text used as the second half of the host's key. A negative side means an
// item without sides and yields the text of an untouched qualifier.
std::string SideText(int n_side)
{
    if (n_side < 0)
        return UMeasQualifier().GetQualifier();
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.GetQualifier();
}

// A column as "value/value/-" with "-" for a placeholder.
std::string ColumnText(const std::vector<UReportHistValue>& vec_column)
{
    std::string str_text;
    for (const UReportHistValue& value : vec_column)
    {
        if (!str_text.empty())
            str_text += "/";
        // Series index -1 marks a placeholder, which must have no text, while a measured entry
        // must have one. The check runs here for each column that a test prints.
        if (value.m_nSeriesIndex == -1)
        {
            EXPECT_TRUE(value.m_strText.empty());
            str_text += "-";
        }
        else
        {
            EXPECT_FALSE(value.m_strText.empty());
            // Tenths as a whole number, with further digits cut off: 2.5 becomes "25" and 2.56
            // would become "25" too. Test values should therefore differ in the first decimal.
            str_text += std::to_string(static_cast<int>(value.m_dValue * 10));
        }
    }
    return str_text;
}

class IVFHistoryTest : public OrganiseFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({kOrganiseRows, "reportorganise/ivf-items.sql"}); }
    void SetUp() override
    {
        OrganiseFixture::SetUp();
        // The host is registered before the exam is opened and stays in place for the whole test.
        m_pReportHost = new FakeHistoryHost();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReportHost);
        Open(MakeTemplate("IVFReportTemplate", 5, 5, 0));
    }
    void TearDown() override
    {
        // The registration is withdrawn before the host is deleted, because the accessor manager
        // is a singleton that outlives the test and would otherwise keep a dangling pointer.
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        delete m_pReportHost;
        OrganiseFixture::TearDown();
    }
    static int32_t Id(const char* sz_name) { return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_name); }
    // A second call for the same item and side replaces the first list, so several values of one
    // item have to be passed together. Side 1 is left, 2 is right and -1 is none.
    void Host(const char* sz_item, int n_side, std::vector<UReportHistValue> vec_values)
    {
        m_pReportHost->mapValues[{Id(sz_item), SideText(n_side)}] = std::move(vec_values);
    }

    // Owned by the fixture: created in SetUp and deleted in TearDown.
    FakeHistoryHost* m_pReportHost = nullptr;
};

TEST_F(IVFHistoryTest, UterusColumnsHoldOneEntryPerRowWithPlaceholders)
{
    // Exam 3 measured only the width, exam 4 only the length, twice (shown
    // once, as the mean).
    Host("GYN.UT.W", -1, {HostValue(3, 2.5, 2460000)});
    // Both values belong to series 4, so they share one column entry: (6.0 + 7.0) / 2 = 6.5,
    // printed as "65".
    Host("GYN.UT.L", -1, {HostValue(4, 6.0, 2460010), HostValue(4, 7.0, 2460010)});
    UIVFGraphDataProvider provider(m_pManager.get(), true);
    provider.BuildIVFTables();
    ASSERT_EQ(provider.GetUterusRows().size(), 1U);
    const UIVFMeasInfo& uterus = provider.GetUterusRows().front();
    // The uterus has no number and no side, hence -1 and 0; numbered follicles count from 0
    // instead.
    EXPECT_EQ(uterus.m_nIndex, -1);
    EXPECT_EQ(uterus.m_nSide, 0);
    ASSERT_EQ(uterus.m_mapColumns.size(), 2U);
    // Length is the first of six rows and width the third. Both columns have six entries although
    // each exam measured one row, so a position in a column stands for the same row in every exam.
    EXPECT_EQ(ColumnText(uterus.m_mapColumns.at(3)), "-/-/25/-/-/-");
    EXPECT_EQ(ColumnText(uterus.m_mapColumns.at(4)), "65/-/-/-/-/-");
    // The open exam (series 1) asks the host for the other exams only.
    EXPECT_EQ(m_pReportHost->vecCalls.front(), "other");
    EXPECT_TRUE(provider.GetCervixRows().empty());
}

TEST_F(IVFHistoryTest, OpenExamValueComesFirstAndSidesStaySeparate)
{
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, 1);
    // Goes into the store of the open exam, not to the host. It must appear in column 1, the
    // series of the open exam, next to column 5 from the host.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, Id("GYN.Ovary.L"), 0, 3001, 3.5f, 2, left.GetQualifier()));
    Host("GYN.Ovary.L", 1, {HostValue(5, 3.0, 2460000)});
    // Same item and same exam as the line above, but another side and value, so mixed-up sides
    // would show as 20 in place of 30.
    Host("GYN.Ovary.L", 2, {HostValue(5, 2.0, 2460000)});
    UIVFGraphDataProvider provider(m_pManager.get(), true);
    provider.BuildIVFTables();
    ASSERT_EQ(provider.GetLeftOvaryRows().size(), 1U);
    ASSERT_EQ(provider.GetRightOvaryRows().size(), 1U);
    const auto& left_columns = provider.GetLeftOvaryRows().front().m_mapColumns;
    ASSERT_EQ(left_columns.size(), 2U);
    EXPECT_EQ(ColumnText(left_columns.at(1)), "35/-/-/-");
    EXPECT_EQ(ColumnText(left_columns.at(5)), "30/-/-/-");
    EXPECT_EQ(provider.GetLeftOvaryRows().front().m_nSide, 1);
    EXPECT_EQ(ColumnText(provider.GetRightOvaryRows().front().m_mapColumns.at(5)), "20/-/-/-");
    EXPECT_EQ(provider.GetRightOvaryRows().front().m_nSide, 2);
}

TEST_F(IVFHistoryTest, AutomaticFollicleOnlyInTheAutomaticRows)
{
    // The names count follicles from 1 and m_nIndex from 0: "AutoFollicle2" is expected at index 1
    // and "Follicle1" at index 0.
    Host("GYN.AutoFollicle2.MeanDiam", 2, {HostValue(6, 1.8, 2460000)});
    Host("GYN.Follicle1.Diam", 1, {HostValue(6, 1.2, 2460000)});
    UIVFGraphDataProvider provider(m_pManager.get(), true);
    provider.BuildIVFTables();
    // The automatic value of the right side must not appear among the manual rows, nor the manual
    // value of the left side among the automatic ones.
    EXPECT_TRUE(provider.GetRightFollicleRows().empty());
    EXPECT_TRUE(provider.GetLeftAutoFollicleRows().empty());
    ASSERT_EQ(provider.GetRightAutoFollicleRows().size(), 1U);
    const UIVFMeasInfo& automatic = provider.GetRightAutoFollicleRows().front();
    EXPECT_EQ(automatic.m_nIndex, 1);
    EXPECT_TRUE(automatic.m_bAutomatic);
    EXPECT_EQ(ColumnText(automatic.m_mapColumns.at(6)), "-/-/-/18/-");
    ASSERT_EQ(provider.GetLeftFollicleRows().size(), 1U);
    EXPECT_EQ(provider.GetLeftFollicleRows().front().m_nIndex, 0);
    EXPECT_FALSE(provider.GetLeftFollicleRows().front().m_bAutomatic);
    EXPECT_EQ(ColumnText(provider.GetLeftFollicleRows().front().m_mapColumns.at(6)), "-/-/-/12/-");
}

TEST_F(IVFHistoryTest, FertilityReportCopiesTheTablesIntoTheViewData)
{
    Host("GYN.UT.L", -1, {HostValue(3, 6.0, 2460000)});
    // Set before the filter is built and asked for its view data, so that the fertility tables are
    // part of what it produces.
    m_pManager->SetIVFHistRptFlag(true);
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    // The caller owns the view data returned by the filter.
    std::unique_ptr<UReportViewData> p_view(filter.GetRptViewData());
    UReportViewData::IVFList lists[8];
    p_view->GetIVFHistData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7]);
    // The uterus list is the fifth.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(lists[i].size(), i == 4 ? 1U : 0U) << i;
    }
}

TEST_F(IVFHistoryTest, CycleWindowKeepsThirtyDaysFromTheBase)
{
    // With base day 1000, day 999 lies before the window and day 1031 is 31 days after it began.
    // Days 1000 and 1030 are kept, so both ends belong to the window.
    std::vector<UReportHistValue> vec_values = {HostValue(1, 1.0, 1031), HostValue(2, 2.0, 1000),
                                                HostValue(3, 3.0, 1030), HostValue(4, 4.0, 999)};
    // KeepCycleValues removes entries in place, so the second check needs a full copy taken
    // beforehand.
    std::vector<UReportHistValue> vec_copy = vec_values;
    KeepCycleValues(vec_values, UDate(1000));
    ASSERT_EQ(vec_values.size(), 2U);
    // The values that stay keep their order: series 2, then series 3.
    EXPECT_EQ(vec_values[0].m_nSeriesIndex, 2);
    EXPECT_EQ(vec_values[1].m_nSeriesIndex, 3);
    // A default date gives no window, and all values are dropped rather than kept.
    KeepCycleValues(vec_copy, UDate());
    EXPECT_TRUE(vec_copy.empty());
}
} // namespace

// The fertility curves of the IVF data provider: days since the LMP
// against values in the curve's unit, the 31-day cycle window, the mean of
// one exam's values, the open exam's value, the uterus and endometrium
// graphs, follicle curves by side and kind; and the multi-position rows of
// the history table, whose columns keep one entry per row.

#include "TrendFixture.h"

#include "UIVFGraphDataProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

const UDate kFertilityLmp(2024, 3, 1);

std::string CurveText(const std::vector<FloatPoint>& vec_points)
{
    std::string str_text;
    for (const FloatPoint& point : vec_points)
        str_text += (str_text.empty() ? "" : " ") + std::to_string(static_cast<int>(point.x)) + ":" +
                    std::to_string(static_cast<int>(point.y * 1000.0f + 0.5f));
    return str_text;
}

// The open exam (2024-03-20) lies 19 days after the LMP.
class FertilityCurveDataTest : public TrendFixture
{
};

TEST_F(FertilityCurveDataTest, CycleWindowDaysAndTheMeanOfOneExam)
{
    const std::string none = Qualifier({});
    // Two values in one exam on the LMP day, one 30 days after, one 31
    // days after and one the day before: only the first two exams count.
    History(2, kFertilityLmp, {{Id("GYN.UT.L"), none, 0, 3001, 6.0f}, {Id("GYN.UT.L"), none, 1, 3001, 7.0f}});
    History(3, kFertilityLmp.AddDays(30), {{Id("GYN.UT.L"), none, 0, 3002, 72.0f}});
    History(4, kFertilityLmp.AddDays(31), {{Id("GYN.UT.L"), none, 0, 3001, 9.0f}});
    History(5, kFertilityLmp.AddDays(-1), {{Id("GYN.UT.L"), none, 0, 3001, 5.0f}});
    ASSERT_TRUE(Live(Id("GYN.UT.L"), none, 8.0f, 3001));
    UIVFGraphDataProvider provider(Open(), false);
    UIVFGraphInfo uterus;
    UIVFGraphInfo endometrium;
    provider.GetUterusTrendData(kFertilityLmp, uterus, endometrium);
    ASSERT_EQ(uterus.curves.size(), 1U);
    // In cm, sorted by exam time; the open exam (day 19) from its store.
    EXPECT_EQ(CurveText(uterus.curves[0]), "0:6500 19:8000 30:7200");
    EXPECT_EQ(uterus.caption, "Uterus L;");
    EXPECT_EQ(uterus.name, "Uterus");
    EXPECT_EQ(uterus.unit, 3001);
    EXPECT_EQ(uterus.side, -1);
    EXPECT_TRUE(endometrium.curves.empty());
    EXPECT_TRUE(endometrium.name.empty());
}

TEST_F(FertilityCurveDataTest, UterusCaptionsAreTranslatedAndTheEndometriumIsInMillimetres)
{
    reportmgr_test::ReportNlsTable nls({{"Uterus W", "UtW"}, {"Uterus", "Ut"}, {"Uterus Endo", "Endo"}});
    const std::string none = Qualifier({});
    History(2, kFertilityLmp.AddDays(3),
            {{Id("GYN.UT.W"), none, 0, 3001, 4.0f}, {Id("GYN.Endo"), none, 0, 3001, 0.85f}});
    UIVFGraphDataProvider provider(Open(), false);
    UIVFGraphInfo uterus;
    UIVFGraphInfo endometrium;
    provider.GetUterusTrendData(kFertilityLmp, uterus, endometrium);
    ASSERT_EQ(uterus.curves.size(), 1U);
    EXPECT_EQ(uterus.caption, "UtW;");
    EXPECT_EQ(uterus.name, "Ut");
    ASSERT_EQ(endometrium.curves.size(), 1U);
    EXPECT_EQ(CurveText(endometrium.curves[0]), "3:8500");
    EXPECT_EQ(endometrium.caption, "Endo;");
    EXPECT_EQ(endometrium.name, "Ut");
    EXPECT_EQ(endometrium.unit, 3002);
    EXPECT_EQ(endometrium.side, -1);
}

TEST_F(FertilityCurveDataTest, FollicleCurvesBySideAndKind)
{
    const std::string left = SideText(1);
    const std::string right = SideText(2);
    History(2, kFertilityLmp.AddDays(10),
            {{Id("GYN.Follicle2.Diam"), left, 0, 3002, 14.0f},
             {Id("GYN.Follicle2.Vol"), left, 0, 6000, 1.25f},
             {Id("GYN.Follicle2.Diam"), right, 0, 3001, 2.0f},
             {Id("GYN.AutoFollicle2.MeanDiam"), left, 0, 3001, 1.6f}});
    UIVFGraphDataProvider provider(Open(), false);
    struct Case
    {
        int side;
        bool automatic;
        const char* diameter;
        const char* volume;
    };
    const Case cases[] = {{1, false, "10:1400", "10:1250"}, {2, false, "10:2000", ""}, {1, true, "10:1600", ""},
                          {2, true, "", ""}};
    for (const Case& c : cases)
    {
        std::vector<FloatPoint> diameter{{1.0f, 1.0f}};
        std::vector<FloatPoint> volume{{1.0f, 1.0f}};
        provider.GetAllFollicleData(kFertilityLmp, 2, c.side, diameter, volume, c.automatic);
        EXPECT_EQ(CurveText(diameter), c.diameter) << c.side << c.automatic;
        EXPECT_EQ(CurveText(volume), c.volume) << c.side << c.automatic;
    }
}

TEST_F(FertilityCurveDataTest, NoBaseDateGivesNoCurves)
{
    const std::string none = Qualifier({});
    History(2, kFertilityLmp, {{Id("GYN.UT.L"), none, 0, 3001, 6.0f}});
    ASSERT_TRUE(Live(Id("GYN.UT.H"), none, 3.0f, 3001));
    UIVFGraphDataProvider provider(Open(), false);
    UIVFGraphInfo uterus;
    UIVFGraphInfo endometrium;
    provider.GetUterusTrendData(UDate(), uterus, endometrium);
    EXPECT_TRUE(uterus.curves.empty());
    EXPECT_TRUE(uterus.caption.empty());
}

// Without a registered report accessor there are no earlier exams, and the
// open exam's value still shows (every history query asked the missing
// accessor before).
TEST_F(FertilityCurveDataTest, WithoutReportAccessorOnlyTheOpenStoreIsRead)
{
    const std::string none = Qualifier({});
    History(2, kFertilityLmp, {{Id("GYN.UT.L"), none, 0, 3001, 6.0f}});
    ASSERT_TRUE(Live(Id("GYN.UT.L"), none, 8.0f, 3001));
    UIVFGraphDataProvider provider(Open(), false);
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UIVFGraphInfo uterus;
    UIVFGraphInfo endometrium;
    provider.GetUterusTrendData(kFertilityLmp, uterus, endometrium);
    ASSERT_EQ(uterus.curves.size(), 1U);
    EXPECT_EQ(CurveText(uterus.curves[0]), "19:8000");
}

TEST_F(FertilityCurveDataTest, PatientIndexZeroAsksTheHostNothing)
{
    const std::string none = Qualifier({});
    History(2, kFertilityLmp, {{Id("GYN.UT.L"), none, 0, 3001, 6.0f}});
    ASSERT_TRUE(Live(Id("GYN.UT.L"), none, 8.0f, 3001));
    m_service.templates = {reportmgr_test::MakeTemplate("TrendTemplate", 5, 5, 0)};
    m_pHost->patientAnswer = m_info;
    UReportDataManagerV2 manager(nullptr, UGUID(0), 0, 2, kOpenSeries, kOpenSeries, 1, "", m_info);
    UIVFGraphDataProvider provider(&manager, false);
    UIVFGraphInfo uterus;
    UIVFGraphInfo endometrium;
    provider.GetUterusTrendData(kFertilityLmp, uterus, endometrium);
    EXPECT_EQ(m_pReports->nValueQueries, 0);
    ASSERT_EQ(uterus.curves.size(), 1U);
    EXPECT_EQ(CurveText(uterus.curves[0]), "19:8000");
}

// A column as "value/value/-" with "-" for a placeholder.
std::string MultiPositionColumn(const std::vector<UReportHistValue>& vec_column)
{
    std::string str_text;
    for (const UReportHistValue& value : vec_column)
        str_text += (str_text.empty() ? "" : "/") +
                    (value.m_nSeriesIndex == -1 ? std::string("-") : std::to_string(std::lround(value.m_dValue * 100)));
    return str_text;
}

// Each position's group has one column per place in the value lists, and
// every column one entry per result row: a row without any value (here the
// first, at the distal position) and a column that only a later row
// reaches both get placeholders, so that no value moves up into another
// row.
TEST_F(FertilityCurveDataTest, MultiPositionColumnsKeepOneEntryPerRow)
{
    const auto at = [](int n_position)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_LOC, 1);
        qualifier.SetValueByCategory(QUAL_POSITION, 22);
        qualifier.SetPositionPropertyQualifier(n_position);
        return qualifier.GetQualifier();
    };
    // Proximal: PS in exam 2, RI in exams 2 and 3 (two columns). Distal: RI
    // in exam 2 only.
    History(2, kFertilityLmp,
            {{Id("OB.Ov.A.PS"), at(5), 0, 5000, 0.5f},
             {Id("OB.Ov.A.RI"), at(5), 0, 13000, 0.7f},
             {Id("OB.Ov.A.RI"), at(7), 0, 13000, 0.6f}});
    History(3, kFertilityLmp.AddDays(2), {{Id("OB.Ov.A.RI"), at(5), 0, 13000, 0.8f}});
    UIVFGraphDataProvider provider(Open(), true);
    std::vector<UIVFGraphDataProvider::RowList> vec_out;
    provider.AddMultiPositionRows("MOPID.OB.Ovarian.A", vec_out, 1);
    ASSERT_EQ(vec_out.size(), 2U);
    ASSERT_EQ(vec_out[0].size(), 1U);
    const UIVFMeasInfo& proximal = vec_out[0][0];
    EXPECT_EQ(proximal.m_nPosition, 5);
    EXPECT_EQ(proximal.m_nSide, 1);
    ASSERT_EQ(proximal.m_mapColumns.size(), 2U);
    EXPECT_EQ(MultiPositionColumn(proximal.m_mapColumns.at(0)), "50/70");
    EXPECT_EQ(MultiPositionColumn(proximal.m_mapColumns.at(1)), "-/80");
    const UIVFMeasInfo& distal = vec_out[1][0];
    EXPECT_EQ(distal.m_nPosition, 7);
    ASSERT_EQ(distal.m_mapColumns.size(), 1U);
    EXPECT_EQ(MultiPositionColumn(distal.m_mapColumns.at(0)), "-/60");
}
} // namespace

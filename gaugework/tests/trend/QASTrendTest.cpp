// The vessel quality-analysis trend: the two side curves of a stored item,
// the hardness coefficient and pulse-wave velocity worked out from each
// exam's file, repeats dropped by exam time, ages from the birthday; and
// the curve interface: the age span of the x axis, the graphs present and
// their ids, the legend and the curve series, and what it does without a
// report data manager or a layout function.

#include "TrendFixture.h"

#include "ScopedAssertRecorder.h"
#include "ScopedToday.h"
#include "UQASCurveInterfaceForApp.h"
#include "UQASTrendDataSource.h"
#include "UTrendAxisTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

constexpr int32_t kQASDiameter = 115998;
constexpr int32_t kQASDistention = 115994;

using QASItems = OwnedItems<CURVE_ITEM_INFO>;

class QASTrendTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        m_info.m_nBirthday = 1980 * 65536 + 1 * 256 + 1;
        RemakeLive();
    }
    UQASTrendDataSource Source()
    {
        UReportDataManagerV2* p_manager = m_pManager ? m_pManager.get() : Open();
        return UQASTrendDataSource(p_manager->GetDBMeasManage(), p_manager, kPatient, p_manager->GetDBInterface(),
                                   kOpenSeries, UDate(1980, 1, 1));
    }
};

TEST_F(QASTrendTest, OneExamWithARightValueGivesARightCurveAndAnEmptyLeftOne)
{
    History(2, UDate(2020, 1, 1), {{kQASDiameter, SideText(2), 0, 3001, 0.62f}});
    UQASTrendDataSource source = Source();
    std::vector<UQASTrendDataSource::Curve> vec_curves{{{1.0f, 1.0f}}};
    EXPECT_TRUE(source.GetItemTrendPoints(kQASDiameter, 3002, vec_curves));
    ASSERT_EQ(vec_curves.size(), 2U);
    ASSERT_EQ(vec_curves[0].size(), 1U);
    EXPECT_TRUE(vec_curves[1].empty());
    EXPECT_FLOAT_EQ(vec_curves[0][0].y, 6.2f);
    EXPECT_FLOAT_EQ(vec_curves[0][0].x, static_cast<float>(UDate(1980, 1, 1).DaysTo(UDate(2020, 1, 1)) / 365.0));
    EXPECT_FALSE(source.GetItemTrendPoints(kQASDistention, 3005, vec_curves));
    EXPECT_EQ(vec_curves.size(), 2U);
}

// The open exam is archived too, at the same time and in the same unit:
// one point stays, the archived one (the first of the run).
TEST_F(QASTrendTest, TheOpenExamArchivedAtTheSameTimeCountsOnce)
{
    History(kOpenSeries, m_OpenDate, {{kQASDiameter, SideText(1), 0, 3002, 6.0f}});
    History(2, UDate(2020, 1, 1), {{kQASDiameter, SideText(1), 0, 3002, 5.0f}});
    ASSERT_TRUE(Live(kQASDiameter, SideText(1), 7.0f, 3002));
    UQASTrendDataSource source = Source();
    std::vector<UQASTrendDataSource::Curve> vec_curves;
    EXPECT_TRUE(source.GetItemTrendPoints(kQASDiameter, 3002, vec_curves));
    ASSERT_EQ(vec_curves[1].size(), 2U);
    EXPECT_FLOAT_EQ(vec_curves[1][0].y, 5.0f);
    EXPECT_FLOAT_EQ(vec_curves[1][1].y, 6.0f);
    // Not used by the host: the open store adds nothing.
    m_pReports->bOpenStoreUsed = false;
    m_pReports->vecExams.erase(m_pReports->vecExams.begin());
    EXPECT_TRUE(source.GetItemTrendPoints(kQASDiameter, 3002, vec_curves));
    EXPECT_EQ(vec_curves[1].size(), 1U);
}

// Diameter 6 mm and distention 300 um against pressures 80/120 mmHg give
// beta = |ln(120/80) x 5.7^2 / (6^2 - 5.7^2)| = 3.75 and a velocity of
// sqrt(3.75 x 80 / 6.55) = 6.77 m/s. History records carry no exam number,
// so two exams at the same time count once.
TEST_F(QASTrendTest, HardnessAndVelocityFromEachExamsFile)
{
    m_info.m_nBPRLow = 80;
    m_info.m_nBPRHigh = 120;
    RemakeLive();
    const std::vector<Stored> vec_values = {{kQASDiameter, SideText(2), 0, 3002, 6.0f},
                                            {kQASDistention, SideText(2), 0, 3005, 300.0f}};
    History(2, UDate(2020, 1, 1), vec_values);
    History(3, UDate(2020, 1, 1), vec_values);
    History(4, UDate(2021, 5, 5), {{kQASDiameter, SideText(2), 0, 3002, 6.0f}});
    UQASTrendDataSource source = Source();
    std::vector<UQASTrendDataSource::Curve> vec_curves;
    EXPECT_TRUE(source.GetHardnessTrendPoints(vec_curves));
    ASSERT_EQ(vec_curves[0].size(), 1U);
    EXPECT_FLOAT_EQ(vec_curves[0][0].y, 3.75f);
    EXPECT_TRUE(vec_curves[1].empty());
    EXPECT_TRUE(source.GetPWVTrendPoints(vec_curves));
    ASSERT_EQ(vec_curves[0].size(), 1U);
    EXPECT_FLOAT_EQ(vec_curves[0][0].y, 6.77f);
    // Both from one walk: the same curves.
    std::vector<UQASTrendDataSource::Curve> vec_hardness;
    std::vector<UQASTrendDataSource::Curve> vec_pwv;
    bool b_hardness = false;
    bool b_pwv = false;
    source.GetHardnessAndPWVTrendPoints(vec_hardness, b_hardness, vec_pwv, b_pwv);
    EXPECT_TRUE(b_hardness);
    EXPECT_TRUE(b_pwv);
    EXPECT_EQ(vec_pwv, vec_curves);
    ASSERT_EQ(vec_hardness.size(), 2U);
    EXPECT_FLOAT_EQ(vec_hardness[0][0].y, 3.75f);
    // The open exam's own results count too, through the report's store.
    ASSERT_TRUE(Live(kQASDiameter, SideText(2), 6.0f, 3002));
    ASSERT_TRUE(Live(kQASDistention, SideText(2), 300.0f, 3005));
    EXPECT_TRUE(source.GetHardnessTrendPoints(vec_curves));
    EXPECT_EQ(vec_curves[0].size(), 2U);
}

// Without a registered report accessor there are no earlier exams; the
// open exam's value still shows (the walk asked the missing accessor).
TEST_F(QASTrendTest, WithoutReportAccessorOnlyTheOpenExam)
{
    History(2, UDate(2020, 1, 1), {{kQASDiameter, SideText(2), 0, 3002, 5.0f}});
    ASSERT_TRUE(Live(kQASDiameter, SideText(2), 7.0f, 3002));
    UQASTrendDataSource source = Source();
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    std::vector<UQASTrendDataSource::Curve> vec_curves;
    EXPECT_TRUE(source.GetItemTrendPoints(kQASDiameter, 3002, vec_curves));
    ASSERT_EQ(vec_curves[0].size(), 1U);
    EXPECT_FLOAT_EQ(vec_curves[0][0].y, 7.0f);
    EXPECT_FALSE(source.GetHardnessTrendPoints(vec_curves));
}

// A span of 0 has no logarithm: reported, and the step, power and count
// the axis had stay.
TEST_F(QASTrendTest, AStepSearchOverNoSpanKeepsItsOutputs)
{
    ScopedAssertRecorder asserts;
    float f_step = 2.0f;
    int32_t n_power = 0;
    int32_t n_count = 5;
    UTrendAxisTools::SearchStep(0.0, f_step, n_power, n_count, __FILE__);
    EXPECT_EQ(f_step, 2.0f);
    EXPECT_EQ(n_power, 0);
    EXPECT_EQ(n_count, 5);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    UTrendAxisTools::SearchStep(31.0, f_step, n_power, n_count, __FILE__);
    EXPECT_EQ(f_step, 5.0f);
    EXPECT_EQ(n_count, 7);
}

TEST_F(QASTrendTest, SortingDroppingAndAgePoints)
{
    const auto value = [](int32_t n_series, int64_t n_time, int32_t n_unit, double d_value)
    {
        UReportHistValue v;
        v.m_nSeriesIndex = n_series;
        v.m_nExamTime = n_time;
        v.m_nUnit = n_unit;
        v.m_dValue = d_value;
        return v;
    };
    const int64_t n_day = static_cast<int64_t>(UDate(2000, 1, 1).GetJulian()) * UReportHistValue::s_nMsPerDay;
    std::vector<UReportHistValue> vec_values = {value(2, n_day + 5, 3002, 1.0), value(1, n_day, 3002, 2.0),
                                                value(2, n_day + 5, 3002, 3.0), value(2, n_day + 5, 3001, -1.0)};
    UQASTrendDataSource::SortAndDropDuplicateValues(vec_values);
    ASSERT_EQ(vec_values.size(), 3U);
    EXPECT_EQ(vec_values[0].m_dValue, 2.0);
    EXPECT_EQ(vec_values[1].m_dValue, 1.0);
    UQASTrendDataSource::Curve curve;
    UQASTrendDataSource::ToAgePoints(vec_values, curve, UDate(1990, 1, 1), 3001);
    ASSERT_EQ(curve.size(), 3U);
    EXPECT_FLOAT_EQ(curve[0].x, static_cast<float>(UDate(1990, 1, 1).DaysTo(UDate(2000, 1, 1)) / 365.0));
    EXPECT_FLOAT_EQ(curve[0].y, 0.2f);
    // A stored -1 is the point (-1, -1).
    EXPECT_EQ(curve[2].x, -1.0f);
    EXPECT_EQ(curve[2].y, -1.0f);
    // No birthday: ages from day 0 of the count, very large.
    UQASTrendDataSource::ToAgePoints(vec_values, curve, UDate(), 3002);
    EXPECT_GT(curve[0].x, 6000.0f);
}

// Today 2024-03-25 and the birthdays: 35 years and 11 months, a future
// birthday, none.
TEST_F(QASTrendTest, AgeSpanOfTheXAxis)
{
    History(2, UDate(2020, 1, 1), {{kQASDiameter, SideText(2), 0, 3002, 6.0f}});
    ScopedToday today(UDate(2024, 3, 25));
    struct Case
    {
        int32_t birthday;
        int32_t span;
    };
    for (const Case& c : {Case{1988 * 65536 + 4 * 256 + 20, 70}, Case{1988 * 65536 + 3 * 256 + 26, 70},
                          Case{1988 * 65536 + 3 * 256 + 25, 72}, Case{2025 * 65536 + 1 * 256 + 1, 100},
                          Case{-1, 100}, Case{2024 * 65536 + 3 * 256 + 1, 100}})
    {
        m_info.m_nBirthday = c.birthday;
        RemakeLive();
        UQASCurveInterfaceForApp curves(Open());
        QASItems items;
        curves.GetCurveInfo(items.vec);
        ASSERT_EQ(items.vec.size(), 1U);
        EXPECT_EQ(curves.GetXRangeHigh(), c.span) << c.birthday;
    }
}

TEST_F(QASTrendTest, GraphsPresentTheirIdsLegendAndSeries)
{
    reportmgr_test::ReportNlsTable nls({{"Left", "L"}, {"Right", "R"}, {"Distention", "Dist"}});
    // Distention on the left only, diameter on both sides; no pressures, so
    // no hardness or velocity.
    History(2, UDate(2020, 1, 1),
            {{kQASDistention, SideText(1), 0, 3005, 300.0f},
             {kQASDiameter, SideText(1), 0, 3002, 6.0f},
             {kQASDiameter, SideText(2), 0, 3002, 6.1f}});
    std::vector<int> vec_ids;
    UQASCurveInterfaceForApp curves(Open());
    curves.SetLayoutFunction([&vec_ids](int n_graph, TREND_LAYOUT_STYLE* p_style)
                             {
                                 vec_ids.push_back(n_graph);
                                 p_style->plotTopLeft = UPoint(40, 30);
                                 p_style->plotBottomRight = UPoint(340, 230);
                             });
    QASItems items;
    curves.GetCurveInfo(items.vec);
    EXPECT_EQ(vec_ids, (std::vector<int>{0, 1}));
    ASSERT_EQ(items.vec.size(), 2U);
    EXPECT_EQ(items.vec[0]->caption, "QAS Diameter");
    EXPECT_EQ(items.vec[0]->legend, "R;L;");
    EXPECT_EQ(items.vec[0]->elements.at(0).series, 0);
    EXPECT_EQ(items.vec[0]->elements.at(1).series, 1);
    EXPECT_EQ(items.vec[0]->elements.at(6).title, "mm");
    const CURVE_ITEM_INFO& distention = *items.vec[1];
    EXPECT_EQ(distention.caption, "Dist");
    EXPECT_EQ(distention.legend, "L;");
    EXPECT_EQ(distention.elements.count(0), 0U);
    ASSERT_EQ(distention.elements.count(1), 1U);
    EXPECT_EQ(distention.elements.at(1).series, 0);
    EXPECT_EQ(distention.elements.at(1).kind, "trend point");
    EXPECT_EQ(distention.elements.at(1).colour, "000000");
    EXPECT_EQ(distention.elements.at(5).title, "Age");
    EXPECT_EQ(distention.elements.at(6).title, "um");
    EXPECT_EQ(distention.titleLeft, 150);
    EXPECT_EQ(distention.titleTop, 15);
    EXPECT_EQ(distention.titleRight, 300);
    EXPECT_EQ(distention.titleBottom, 30);
    EXPECT_TRUE(distention.flag);
}

// Built without a report data manager the interface reports it and gives
// nothing (it read the manager's indexes before); without a layout
// function the graphs take the all-zero layout instead of throwing.
TEST_F(QASTrendTest, NoManagerNoGraphsAndNoLayoutFunctionNoThrow)
{
    History(2, UDate(2020, 1, 1), {{kQASDiameter, SideText(2), 0, 3002, 6.0f}});
    {
        ScopedAssertRecorder asserts;
        UQASCurveInterfaceForApp curves(nullptr);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_manager"});
        EXPECT_EQ(curves.GetDataSource(), nullptr);
        QASItems items;
        curves.GetCurveInfo(items.vec);
        EXPECT_TRUE(items.vec.empty());
    }
    UQASCurveInterfaceForApp curves(Open());
    QASItems items;
    EXPECT_NO_THROW(curves.GetCurveInfo(items.vec));
    ASSERT_EQ(items.vec.size(), 1U);
    EXPECT_EQ(items.vec[0]->width, 0);
    EXPECT_EQ(items.vec[0]->elements.at(0).points, "0,0");
    // Copies share the data source.
    UQASCurveInterfaceForApp copy(curves);
    EXPECT_EQ(copy.GetDataSource(), curves.GetDataSource());
}
} // namespace

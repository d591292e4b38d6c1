// The curve chart: the window of zoom levels and moves over the longest
// curve, the lines' series added and removed with their legend signals, the
// shown and hidden kinds, and lines outside the colour table.

#include "USRVaveChart.h"

#include <QSplineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <string>

using namespace QtCharts;

namespace {

// Opens the chart's protected state to the tests. The lookups use value() with a default, so
// asking about a line that has no entry inserts nothing in the maps. Checked gives false both for
// an unticked line and for one that was never added; HasLegendEntry tells the two apart.
class TestChart : public USRVaveChart {
public:
    using USRVaveChart::USRVaveChart;
    QSplineSeries* Raw(int roi) const { return m_mapRawSeries.value(roi, nullptr); }
    QVector<QSplineSeries*> Fitted(int roi) const { return m_mapFittedSeries.value(roi); }
    bool Checked(int roi) const { return m_mapRoiChecked.value(roi, false); }
    bool HasLegendEntry(int roi) const { return m_mapRoiChecked.contains(roi); }
    int Level() const { return m_nScaleLevel; }
    QValueAxis* AxisX() const { return m_pAxisX; }
};

// Records the chart's signals in the order they arrive. The slots capture this, so the recorder
// has to stay at one address while the chart can emit. Tests construct it after any setup whose
// signals should not be counted, or clear its vectors.
struct ChartSignals {
    explicit ChartSignals(USRVaveChart& chart)
    {
        QObject::connect(&chart, &USRVaveChart::sigChangeLegendRoiCheckState,
                         [this](int roi, bool show, bool removed) {
                             // Flattens the three arguments into one comparable string: (3, false,
                             // true) becomes "3 hidden removed" and (3, true, false) becomes "3
                             // shown".
                             legend.push_back(std::to_string(roi) + (show ? " shown" : " hidden") +
                                              (removed ? " removed" : ""));
                         });
        QObject::connect(&chart, &USRVaveChart::sigXRangeChanged,
                         [this](qreal min, qreal max) { ranges.push_back({min, max}); });
        QObject::connect(&chart, &USRVaveChart::sigHasMeasCurveData, [this](bool has) { data.push_back(has); });
    }
    std::vector<std::string> legend;
    std::vector<std::pair<qreal, qreal>> ranges;
    std::vector<bool> data;
};

// Builds n points with x equal to the sample index and y cycling through 0, 1/7 up to 6/7, so
// sample 8 is (8, 1/7). The same n gives the same curve, which lets a test compare a series
// against a second call. Zero gives an empty vector.
QVector<QPointF> ChartCurve(int n)
{
    QVector<QPointF> points;
    for (int i = 0; i < n; ++i)
        points.push_back(QPointF(i, double(i % 7) / 7.0));
    return points;
}

TEST(CurveChart, ZoomAndMoveOverAThousandSamples)
{
    TestChart chart;
    EXPECT_EQ(chart.GetXMin(), 0);
    EXPECT_EQ(chart.GetXMax(), 10);
    // Nothing recorded: no window to move.
    EXPECT_FALSE(chart.MoveRight());
    chart.SetCurveLength(0, 1000);
    ChartSignals seen(chart);
    enum Op { Plus, Minus, Left, Right };
    struct Step {
        Op op;
        bool applies;
        int level, min, max;
    };
    // Each row holds the expected state after the operation. The window is the curve length
    // divided by the level, 1000 / 2 = 500 at level 2, and a move there shifts it by 50. At level
    // 1 the window already covers the whole curve, so neither move applies.
    std::vector<Step> steps = {
        {Minus, false, 1, 0, 1000}, {Left, false, 1, 0, 1000}, {Right, false, 1, 0, 1000},
        {Plus, true, 2, 0, 500},    {Left, false, 2, 0, 500},  {Right, true, 2, 50, 550},
    };
    // The table above already made the first move to 50, so this starts at 2; i = 10 puts the
    // window at 500 to 1000, its last position.
    for (int i = 2; i <= 10; ++i)
        steps.push_back({Right, true, 2, 50 * i, 500 + 50 * i});
    steps.push_back({Right, true, 2, 500, 1000}); // held at the end
    steps.push_back({Left, true, 2, 450, 950});
    // Integer division sets the width: 1000 / 3 = 333, giving 450 + 333 = 783. Levels 4 and 5 give
    // widths of 250 and 200.
    steps.push_back({Plus, true, 3, 450, 783}); // the left edge stays
    steps.push_back({Plus, true, 4, 450, 700});
    steps.push_back({Plus, true, 5, 450, 650});
    // Level 5 is the highest, so a further zoom is refused and the window stays.
    steps.push_back({Plus, false, 5, 450, 650});
    steps.push_back({Minus, true, 4, 450, 700});
    steps.push_back({Minus, true, 3, 450, 783});
    steps.push_back({Minus, true, 2, 450, 950});
    steps.push_back({Minus, true, 1, 0, 1000}); // pulled back to the whole curve
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        const std::size_t before = seen.ranges.size();
        // The Can query has to run before the operation, since the operation changes its answer:
        // at level 4 CanScalePlus is true, but once ScalePlus has reached level 5 it is false. The
        // comma operator in each case fixes that order.
        bool applied = false, foreseen = false;
        switch (s.op) {
        case Plus: foreseen = chart.CanScalePlus(), applied = chart.ScalePlus(); break;
        case Minus: foreseen = chart.CanScaleMinus(), applied = chart.ScaleMinus(); break;
        case Left: foreseen = chart.CanMoveLeft(), applied = chart.MoveLeft(); break;
        case Right: foreseen = chart.CanMoveRight(), applied = chart.MoveRight(); break;
        }
        EXPECT_EQ(applied, s.applies);
        EXPECT_EQ(foreseen, s.applies);
        EXPECT_EQ(chart.Level(), s.level);
        EXPECT_EQ(chart.GetXMin(), s.min);
        EXPECT_EQ(chart.GetXMax(), s.max);
        EXPECT_EQ(chart.AxisX()->min(), s.min);
        EXPECT_EQ(chart.AxisX()->max(), s.max);
        // A refused step must not announce a range.
        if (!applied) {
            EXPECT_EQ(seen.ranges.size(), before);
        }
    }
}

TEST(CurveChart, TheRangeFollowsTheLongestCurveEverRecorded)
{
    TestChart chart;
    chart.SetCurveLength(1, 400);
    EXPECT_EQ(chart.GetXMax(), 400);
    chart.SetCurveLength(2, 1000);
    EXPECT_EQ(chart.GetXMax(), 1000);
    chart.AddCurveSeries(2, ChartCurve(1000), false);
    chart.RemoveRoiSeries(2);
    chart.ScalePlus();
    EXPECT_EQ(chart.GetXMax(), 500); // the removed line's length still counts
    chart.SetCurveLength(2, 300);
    EXPECT_EQ(chart.GetXMax(), 200); // 400 / 2
    // No length to move by.
    TestChart zero;
    zero.SetCurveLength(0, 0);
    // Zooming is tried first because level 1 refuses moves whatever the length.
    zero.ScalePlus();
    EXPECT_FALSE(zero.MoveRight());
    EXPECT_FALSE(zero.MoveLeft());
}

TEST(CurveChart, LinesAddedAndRemovedWithTheirSignals)
{
    TestChart chart;
    ChartSignals seen(chart);
    EXPECT_TRUE(chart.AddCurveSeries(3, ChartCurve(20), true));
    EXPECT_EQ(seen.data, std::vector<bool>{false}); // fitted curves alone are no data
    EXPECT_TRUE(chart.AddCurveSeries(3, ChartCurve(20), false));
    EXPECT_TRUE(chart.AddCurveSeries(3, ChartCurve(20), true));
    // Stops the test here if the raw series is missing, as the following checks dereference it.
    ASSERT_NE(chart.Raw(3), nullptr);
    EXPECT_EQ(chart.Raw(3)->color(), QColor("#00a7ff"));
    EXPECT_EQ(chart.Raw(3)->pointsVector(), ChartCurve(20));
    // Fitted curves accumulate per line, while the raw curve has a single slot: two fitted and one
    // raw make the three series counted next.
    EXPECT_EQ(chart.Fitted(3).size(), 2);
    EXPECT_EQ(chart.series().size(), 3);
    EXPECT_EQ(chart.Raw(3)->attachedAxes().size(), 2);
    EXPECT_TRUE(chart.Checked(3));
    // One entry per added curve; the value turns true once a raw curve exists and stays true when
    // another fitted one follows.
    EXPECT_EQ(seen.data, (std::vector<bool>{false, true, true}));

    chart.SetRoiVisible(3, false);
    EXPECT_FALSE(chart.Checked(3));
    EXPECT_FALSE(chart.Raw(3)->isVisible());
    EXPECT_FALSE(chart.Fitted(3)[0]->isVisible());

    seen.legend.clear();
    seen.data.clear();
    // Removal erases the line's check state instead of leaving it unticked, which is why the line
    // hidden above comes back shown when it is added again.
    EXPECT_TRUE(chart.RemoveRoiSeries(3));
    EXPECT_TRUE(chart.series().isEmpty());
    EXPECT_FALSE(chart.HasLegendEntry(3));
    EXPECT_TRUE(chart.AddCurveSeries(3, ChartCurve(20), false));
    EXPECT_TRUE(chart.Checked(3));
    EXPECT_TRUE(chart.Raw(3)->isVisible());
    EXPECT_EQ(seen.legend, (std::vector<std::string>{"3 hidden removed", "3 shown"}));
    EXPECT_EQ(seen.data, (std::vector<bool>{false, true}));
    // A line without series still says so.
    seen.legend.clear();
    EXPECT_TRUE(chart.RemoveRoiSeries(6));
    EXPECT_EQ(seen.legend, (std::vector<std::string>{"6 hidden removed"}));
    EXPECT_EQ(seen.data.back(), true);
    EXPECT_EQ(chart.series().size(), 1);
}

TEST(CurveChart, ShownKindsOverrideTheLegend)
{
    TestChart chart;
    // Both kinds start shown.
    chart.AddCurveSeries(0, ChartCurve(10), false);
    chart.AddCurveSeries(0, ChartCurve(10), true);
    EXPECT_TRUE(chart.Raw(0)->isVisible());
    EXPECT_TRUE(chart.Fitted(0)[0]->isVisible());
    chart.SetRoiVisible(0, false);
    // The raw kind is already on, yet setting it again reapplies visibility to the raw series. The
    // fitted series keep the state the legend gave them.
    chart.SetShowRawCurve(true);
    EXPECT_TRUE(chart.Raw(0)->isVisible()); // whatever the legend says
    EXPECT_FALSE(chart.Fitted(0)[0]->isVisible());
    chart.SetShowFittedCurve(false);
    chart.SetRoiVisible(0, true);
    EXPECT_FALSE(chart.Fitted(0)[0]->isVisible()); // hidden kind stays hidden
    // A curve added while its kind is switched off starts hidden; turning the kind on later
    // reveals it.
    chart.AddCurveSeries(0, ChartCurve(10), true);
    EXPECT_FALSE(chart.Fitted(0)[1]->isVisible());
    chart.SetShowFittedCurve(true);
    EXPECT_TRUE(chart.Fitted(0)[1]->isVisible());
    chart.SetShowRawCurve(false);
    chart.AddCurveSeries(1, ChartCurve(10), false);
    EXPECT_FALSE(chart.Raw(1)->isVisible());
}

TEST(CurveChart, LinesOutsideTheColourTableAreIgnored)
{
    // 8 is the first index past the table and -1 the last before it. A fresh chart for each value
    // keeps one refusal from affecting the next.
    for (int roi : {8, -1, 100}) {
        SCOPED_TRACE(roi);
        TestChart chart;
        ChartSignals seen(chart);
        EXPECT_FALSE(chart.AddCurveSeries(roi, ChartCurve(10), false));
        EXPECT_FALSE(chart.AddCurveSeries(roi, ChartCurve(10), true));
        EXPECT_TRUE(chart.series().isEmpty());
        EXPECT_FALSE(chart.HasLegendEntry(roi));
        EXPECT_TRUE(seen.legend.empty());
        EXPECT_TRUE(seen.data.empty());
    }
    TestChart chart;
    for (int roi = 0; roi < kSRVaveRoiCount; ++roi) {
        EXPECT_TRUE(chart.AddCurveSeries(roi, ChartCurve(10), false));
        EXPECT_EQ(chart.Raw(roi)->color(), QColor(kSRVaveRoiColours[roi]));
    }
    // A literal colour pins the last entry, independently of the table the loop compares with.
    EXPECT_EQ(chart.Raw(7)->color(), QColor("#ff8080"));
}

TEST(CurveChart, ReplacingALineSaysWhatRemovingAndAddingItSays)
{
    // Two charts with lines 1 and 4; line 4 redrawn once by removing and
    // adding, once in place.
    TestChart rebuilt, replaced;
    for (TestChart* chart : {&rebuilt, &replaced}) {
        chart->AddCurveSeries(1, ChartCurve(30), false);
        chart->AddCurveSeries(4, ChartCurve(30), false);
        chart->AddCurveSeries(4, ChartCurve(30), true);
        chart->AddCurveSeries(4, ChartCurve(30), true);
        chart->SetRoiVisible(4, false);
        chart->SetShowFittedCurve(false);
    }
    const QVector<QPointF> raw = ChartCurve(12);
    const std::vector<QVector<QPointF>> fitted = {ChartCurve(5), ChartCurve(7)};
    ChartSignals fromRebuild(rebuilt), fromReplace(replaced);
    rebuilt.RemoveRoiSeries(4);
    rebuilt.AddCurveSeries(4, raw, false);
    for (const QVector<QPointF>& points : fitted)
        rebuilt.AddCurveSeries(4, points, true);
    // Taken before the replacement to show that the series object is reused and only its points
    // change.
    QSplineSeries* before = replaced.Raw(4);
    ASSERT_TRUE(replaced.ReplaceRoiSeries(4, raw, fitted));
    EXPECT_EQ(replaced.Raw(4), before); // the same series
    EXPECT_EQ(fromReplace.legend, fromRebuild.legend);
    EXPECT_EQ(fromReplace.data, fromRebuild.data);
    for (TestChart* chart : {&rebuilt, &replaced}) {
        EXPECT_EQ(chart->Raw(4)->pointsVector(), raw);
        ASSERT_EQ(chart->Fitted(4).size(), 2);
        EXPECT_EQ(chart->Fitted(4)[1]->pointsVector(), fitted[1]);
        EXPECT_TRUE(chart->Checked(4));
        EXPECT_TRUE(chart->Raw(4)->isVisible());
        EXPECT_FALSE(chart->Fitted(4)[0]->isVisible());
        EXPECT_EQ(chart->series().size(), 4);
    }
    // Another number of fitted curves, or a line without a raw curve:
    // nothing is done.
    fromReplace.legend.clear();
    EXPECT_FALSE(replaced.ReplaceRoiSeries(4, raw, {ChartCurve(5)}));
    EXPECT_FALSE(replaced.ReplaceRoiSeries(6, raw, {}));
    EXPECT_TRUE(fromReplace.legend.empty());
    EXPECT_EQ(replaced.Fitted(4)[0]->pointsVector(), fitted[0]);
}

} // namespace


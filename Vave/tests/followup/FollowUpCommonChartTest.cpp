// The parameter chart of a follow-up comparison, checked through its model:
// the exams along the date axis, one line per region, the vertical range,
// which regions are shown, and the widget's clicks and wheel.

#include "FollowUpTestSupport.h"

#include "UVaveFUChartController.h"
#include "UVaveFUCommonChart.h"
#include "UVaveFUCommonChartWidget.h"
#include "UVaveFUManager.h"
#include "UVaveLocalROIStudy.h"
#include "VaveFUChartSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

#include <filesystem>

using vave_followup_test::DayStamp;
using vave_followup_test::HandRoi;
using vave_followup_test::WriteHandPair;

namespace
{
class FollowUpCommonChartTest : public vave_followup_test::ComparisonTest
{
protected:
    // The label of each category with its end value.
    static std::vector<std::pair<QString, double>> Categories(const UVaveFUCommonChart& chart)
    {
        std::vector<std::pair<QString, double>> out;
        for (const QString& label : chart.GetHorizontalAxis()->categoriesLabels())
            out.emplace_back(label, chart.GetHorizontalAxis()->endValue(label));
        return out;
    }
    static std::vector<QPointF> Points(const UVaveFUCommonChart& chart, int roi)
    {
        QtCharts::QLineSeries* series = chart.GetRoiSeries().value(roi);
        if (series == nullptr)
            return {};
        const QVector<QPointF> points = series->pointsVector();
        return std::vector<QPointF>(points.begin(), points.end());
    }
};
} // namespace

// Exams along the axis in date order, each labelled by its day at 10, 20,
// 30; titles, unit, fonts, colours and the line's pen.
TEST_F(FollowUpCommonChartTest, ThreeExamsAlongTheDateAxis)
{
    ASSERT_TRUE(WriteHandPair(Exam("c.joint"), DayStamp(2026, 5, 1), {{1, {{1, 3.0F}}}}));
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2025, 12, 24), {{1, {{1, 1.0F}}}}));
    ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 2, 3), {{1, {{1, 2.0F}}}}));
    Load({"c.joint", "a.joint", "b.joint"});

    const UVaveFUCommonChart chart(PARAM_IMG_PKI);
    EXPECT_EQ(chart.GetHorizontalAxis()->min(), 0);
    EXPECT_EQ(chart.GetHorizontalAxis()->max(), 40);
    const std::vector<std::pair<QString, double>> expected = {{"20251224", 10}, {"20260203", 20}, {"20260501", 30}};
    EXPECT_EQ(Categories(chart), expected);
    EXPECT_EQ(chart.GetHorizontalAxis()->labelsPosition(), QtCharts::QCategoryAxis::AxisLabelsPositionOnValue);
    EXPECT_EQ(Points(chart, 1), (std::vector<QPointF>{{10, 1}, {20, 2}, {30, 3}}));

    EXPECT_EQ(chart.title(), "PkI");
    EXPECT_EQ(chart.titleFont().family(), "Roboto");
    EXPECT_EQ(chart.titleFont().pointSize(), 12);
    EXPECT_EQ(chart.titleBrush().color(), QColor(Qt::white));
    EXPECT_EQ(chart.backgroundBrush().color().alpha(), 0);
    EXPECT_EQ(chart.GetHorizontalAxis()->titleText(), "Acquisition time");
    EXPECT_EQ(chart.GetVerticalAxis()->titleText(), VaveParamUnits.value(PARAM_IMG_PKI));
    for (const QtCharts::QValueAxis* axis : {static_cast<QtCharts::QValueAxis*>(chart.GetHorizontalAxis()),
                                             chart.GetVerticalAxis()})
    {
        EXPECT_EQ(axis->titleFont().pointSize(), 10);
        EXPECT_EQ(axis->labelsFont().pointSize(), 8);
        EXPECT_EQ(axis->labelFormat(), "%.2f");
        EXPECT_EQ(axis->labelsColor(), QColor(Qt::white));
        EXPECT_EQ(axis->linePen().color(), QColor(Qt::white));
        EXPECT_FALSE(axis->isGridLineVisible());
    }
    QtCharts::QLineSeries* series = chart.GetRoiSeries().value(1);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->name(), "ROI 1");
    EXPECT_EQ(series->pen().color(), UVaveLocalROIStudy::GetRoiColor(1));
    EXPECT_EQ(series->pen().width(), 2);
    EXPECT_TRUE(series->pointsVisible());
    EXPECT_EQ(series->attachedAxes().size(), 2);
}

// An exam that takes no part gives neither label nor point; the others
// close up. An exam without a value for a region leaves a gap in the line.
TEST_F(FollowUpCommonChartTest, ExamsTakingNoPartAndMissingValues)
{
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{1, 1.0F}}}, {2, {{1, 5.0F}}}}));
    ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 1, 2), {{1, {{1, 2.0F}}}}));
    ASSERT_TRUE(WriteHandPair(Exam("c.joint"), DayStamp(2026, 1, 3), {{1, {{1, 3.0F}}}, {2, {{1, 6.0F}}}}));
    Load({"a.joint", "b.joint", "c.joint"});
    Manager()->SetFileChecked(Exam("a.joint"), false);

    const UVaveFUCommonChart chart(PARAM_IMG_PKI);
    EXPECT_EQ(chart.GetComparedFiles(), (std::vector<std::string>{Exam("b.joint"), Exam("c.joint")}));
    EXPECT_EQ(chart.GetHorizontalAxis()->max(), 30);
    EXPECT_EQ(Categories(chart), (std::vector<std::pair<QString, double>>{{"20260102", 10}, {"20260103", 20}}));
    EXPECT_EQ(Points(chart, 1), (std::vector<QPointF>{{10, 2}, {20, 3}}));
    EXPECT_EQ(Points(chart, 2), (std::vector<QPointF>{{20, 6}}));
}

// Two or three exams of one day keep a label each.
TEST_F(FollowUpCommonChartTest, ExamsOfOneDayKeepTheirLabels)
{
    for (const char* name : {"a.joint", "b.joint", "c.joint"})
        ASSERT_TRUE(WriteHandPair(Exam(name), DayStamp(2026, 3, 7), {{1, {{1, 1.0F}}}}));
    ASSERT_TRUE(WriteHandPair(Exam("d.joint"), DayStamp(2026, 3, 8), {{1, {{1, 1.0F}}}}));
    Load({"a.joint", "b.joint", "c.joint", "d.joint"});

    const UVaveFUCommonChart chart(PARAM_IMG_PKI);
    const std::vector<std::pair<QString, double>> expected = {
        {"20260307", 10}, {"20260307 (2)", 20}, {"20260307 (3)", 30}, {"20260308", 40}};
    EXPECT_EQ(Categories(chart), expected);
}

// Six checked regions: the four lowest shown, the others hidden and
// unchecked in the fresh controller, which is the active one.
TEST_F(FollowUpCommonChartTest, AtMostFourRegionsShown)
{
    std::vector<HandRoi> rois;
    for (int32_t r = 1; r <= 6; ++r)
        rois.push_back({r, {{3, float(r)}}});
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), rois));
    Load({"a.joint"});

    const UVaveFUCommonChart chart(PARAM_IMG_TTP);
    UVaveFUChartController* controller = Manager()->FindController(PARAM_IMG_TTP);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Manager()->GetActiveController(), controller);
    ASSERT_EQ(chart.GetRoiSeries().size(), 6);
    for (int32_t r = 1; r <= 6; ++r)
    {
        EXPECT_EQ(chart.GetRoiSeries().value(r)->isVisible(), r <= 4) << r;
        EXPECT_EQ(controller->GetRoiCheckStates().at(r), r <= 4) << r;
    }
}

// The vertical range covers every value with a tenth of head room, above a
// negative highest value too.
TEST_F(FollowUpCommonChartTest, VerticalRanges)
{
    struct Case
    {
        std::vector<float> values; // one exam each, region 1
        double low;
        double high;
    };
    const Case cases[] = {
        {{0.0F}, 0, 1},
        {{0.0F, 0.0F}, 0, 1},
        {{50.0F, 10.0F}, 0, 55},
        {{-2.0F, 8.0F}, -2.2, 8.8},
        {{-4.0F, -1.0F}, -4.4, -0.9},
        {{-0.5F, -0.2F}, -0.55, -0.18},
        {{0.0000001F}, 0, 1},
    };
    for (const Case& c : cases)
    {
        UVaveFUManager::ResetForTesting();
        std::vector<std::string> names;
        for (size_t i = 0; i < c.values.size(); ++i)
        {
            names.push_back("v" + std::to_string(i) + ".joint");
            ASSERT_TRUE(WriteHandPair(Exam(names.back()), DayStamp(2026, 1, int(i) + 1), {{1, {{1, c.values[i]}}}}));
        }
        Load(names);
        const UVaveFUCommonChart chart(PARAM_IMG_PKI);
        EXPECT_NEAR(chart.GetVerticalAxis()->min(), c.low, 1e-5) << c.values.front();
        EXPECT_NEAR(chart.GetVerticalAxis()->max(), c.high, 1e-5) << c.values.front();
    }
}

// No exam: the axes as made, no label, no line. A region without any value
// of the parameter still has its (empty) line; with no value at all the
// vertical range is 0 to 1.
TEST_F(FollowUpCommonChartTest, NothingToDraw)
{
    Load({});
    {
        const UVaveFUCommonChart chart(PARAM_IMG_PKI);
        EXPECT_EQ(chart.GetHorizontalAxis()->min(), 0);
        EXPECT_EQ(chart.GetHorizontalAxis()->max(), 10);
        EXPECT_TRUE(chart.GetHorizontalAxis()->categoriesLabels().isEmpty());
        EXPECT_TRUE(chart.GetRoiSeries().isEmpty());
        EXPECT_TRUE(chart.series().isEmpty());
        EXPECT_EQ(chart.GetVerticalAxis()->min(), 0);
        EXPECT_EQ(chart.GetVerticalAxis()->max(), 10);
    }
    UVaveFUManager::ResetForTesting();
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{2, 4.0F}}}, {2, {}}}));
    Load({"a.joint"});
    const UVaveFUCommonChart chart(PARAM_IMG_PKI);
    ASSERT_EQ(chart.GetRoiSeries().size(), 2);
    EXPECT_EQ(chart.GetRoiSeries().value(1)->count(), 0);
    EXPECT_EQ(chart.GetRoiSeries().value(2)->count(), 0);
    EXPECT_EQ(chart.series().size(), 2);
    EXPECT_EQ(chart.GetVerticalAxis()->min(), 0);
    EXPECT_EQ(chart.GetVerticalAxis()->max(), 1);
}

// A reopened comparison shows the new controller's states, not the saved
// ones; a region's line is shown and hidden on request, an unknown region
// ignored.
TEST_F(FollowUpCommonChartTest, ReopenedComparisonAndShowRequests)
{
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{1, 1.0F}}}, {2, {{1, 2.0F}}}}));
    Load({"a.joint"});
    Manager()->CreateController(PARAM_IMG_PKI)->SetRoiChecked(2, false);
    std::filesystem::create_directories(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    ASSERT_NE(Manager()->FindController(PARAM_IMG_PKI), nullptr);
    ASSERT_FALSE(Manager()->FindController(PARAM_IMG_PKI)->GetRoiCheckStates().at(2));

    UVaveFUCommonChart chart(PARAM_IMG_PKI);
    EXPECT_TRUE(Manager()->FindController(PARAM_IMG_PKI)->GetRoiCheckStates().at(2));
    EXPECT_TRUE(chart.GetRoiSeries().value(2)->isVisible());
    chart.ChangeRoiShowState(2, false);
    EXPECT_FALSE(chart.GetRoiSeries().value(2)->isVisible());
    chart.ChangeRoiShowState(7, false);
    EXPECT_TRUE(chart.GetRoiSeries().value(1)->isVisible());
    chart.ChangeRoiShowState(2, true);
    EXPECT_TRUE(chart.GetRoiSeries().value(2)->isVisible());
}

// The widget: grey and green borders; the wheel changes nothing; a click
// makes its parameter's controller the active one and is signalled once.
TEST_F(FollowUpCommonChartTest, WidgetClicksAndWheel)
{
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{1, 1.0F}, {2, 3.0F}}}}));
    Load({"a.joint"});
    UVaveFUCommonChartWidget widget(PARAM_IMG_PKI, nullptr);
    widget.resize(400, 300);
    EXPECT_EQ(widget.styleSheet(),
              "UVaveFUCommonChartWidget{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    EXPECT_TRUE(widget.renderHints().testFlag(QPainter::Antialiasing));
    EXPECT_EQ(widget.chart(), widget.GetChart());
    widget.SetActived(true);
    EXPECT_EQ(widget.styleSheet(),
              "UVaveFUCommonChartWidget{border:2px;border-style:solid;border-color:rgb(0, 255, 0)}");
    widget.SetActived(false);
    EXPECT_EQ(widget.styleSheet(),
              "UVaveFUCommonChartWidget{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");

    UVaveFUChartController* other = Manager()->CreateController(PARAM_IMG_AT);
    ASSERT_EQ(Manager()->GetActiveController(), other);
    std::vector<ZuzudadoDOParamImgType> clicked;
    QObject::connect(&widget, &UVaveFUCommonChartWidget::sigOnChartViewClicked,
                     [&clicked](ZuzudadoDOParamImgType type) { clicked.push_back(type); });

    const double low = widget.GetChart()->GetVerticalAxis()->min();
    const double high = widget.GetChart()->GetVerticalAxis()->max();
    QWheelEvent wheel(QPointF(200, 150), QPointF(200, 150), QPoint(0, 120), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.viewport(), &wheel);
    EXPECT_EQ(widget.GetChart()->GetVerticalAxis()->min(), low);
    EXPECT_EQ(widget.GetChart()->GetVerticalAxis()->max(), high);
    EXPECT_FALSE(widget.GetChart()->isZoomed());
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(Manager()->GetActiveController(), other);

    Manager()->SetModified(false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 150), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.viewport(), &press);
    EXPECT_EQ(clicked, (std::vector<ZuzudadoDOParamImgType>{PARAM_IMG_PKI}));
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(PARAM_IMG_PKI));
    EXPECT_TRUE(Manager()->IsModified());
}

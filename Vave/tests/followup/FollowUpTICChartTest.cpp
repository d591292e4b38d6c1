// The time-intensity curve chart of a follow-up comparison, checked through
// its model: the measured and fitted series of each exam, their times,
// colours and names, the legend, the current region and the axis ranges.

#include "FollowUpTestSupport.h"

#include "UVaveFUManager.h"
#include "UVaveFUTICChart.h"
#include "UVaveFUTICChartController.h"
#include "UVaveFUTICChartWidget.h"
#include "UVaveLocalROIStudy.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <gtest/gtest.h>

using vave_followup_test::DayStamp;
using vave_followup_test::HandRoi;
using vave_followup_test::WriteHandPair;

namespace
{
class FollowUpTICChartTest : public vave_followup_test::ComparisonTest
{
protected:
    // The curve controller, as the window makes it before the chart.
    static UVaveFUTICChartController* MakeTicController()
    {
        return static_cast<UVaveFUTICChartController*>(Manager()->CreateController(UVaveFUManager::kTicChartType));
    }
    // The names of the legend's visible markers.
    static QStringList LegendNames(UVaveFUTICChart& chart)
    {
        QStringList names;
        for (QtCharts::QLegendMarker* marker : chart.legend()->markers())
            if (marker->isVisible())
                names << marker->label();
        return names;
    }
    static int VisibleSeries(const QVector<QtCharts::QLineSeries*>& series)
    {
        int n = 0;
        for (const QtCharts::QLineSeries* s : series)
            n += s->isVisible() ? 1 : 0;
        return n;
    }
};

std::vector<float> Ramp(int n, float step)
{
    std::vector<float> values;
    for (int k = 0; k < n; ++k)
        values.push_back(float(k) * step);
    return values;
}
} // namespace

// 300 samples at 10 frames a second end at 29.9 s; the time axis ends at 30
// and the intensity axis at the largest value of either curve.
TEST_F(FollowUpTICChartTest, TimesOfTheSamples)
{
    HandRoi roi{1, {}, Ramp(300, 0.1F), Ramp(300, 0.2F)};
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {roi}));
    Load({"a.joint"});
    MakeTicController();

    UVaveFUTICChart chart(UVaveFUManager::kTicChartType);
    EXPECT_EQ(chart.GetCurrentRoi(), 1);
    ASSERT_EQ(chart.GetTICSeries().value(1).size(), 1);
    ASSERT_EQ(chart.GetFITSeries().value(1).size(), 1);
    QtCharts::QLineSeries* tic = chart.GetTICSeries().value(1).front();
    QtCharts::QLineSeries* fit = chart.GetFITSeries().value(1).front();
    ASSERT_EQ(tic->count(), 300);
    EXPECT_DOUBLE_EQ(tic->at(0).x(), 0);
    EXPECT_DOUBLE_EQ(tic->at(299).x(), 29.9);
    EXPECT_FLOAT_EQ(float(tic->at(299).y()), 29.9F);
    EXPECT_FLOAT_EQ(float(fit->at(299).y()), 59.8F);
    EXPECT_NEAR(chart.GetTimeAxis()->max(), 30, 1e-5);
    EXPECT_FLOAT_EQ(float(chart.GetIntensityAxis()->max()), 59.8F);
    EXPECT_EQ(chart.GetTimeAxis()->min(), 0);
    EXPECT_EQ(chart.GetIntensityAxis()->min(), 0);
    EXPECT_EQ(chart.GetTimeAxis()->titleText(), "Time/s");
    EXPECT_EQ(chart.GetIntensityAxis()->titleText(), "dB");
    EXPECT_EQ(chart.GetTimeAxis()->labelFormat(), "%.2f");
    EXPECT_EQ(chart.legend()->font().pointSize(), 8);
    EXPECT_EQ(chart.legend()->labelColor(), QColor(Qt::white));
}

// Two exams take the first two colours, measured and fitted alike, named
// by date; the exam of no frame rate has no curves; each kind shows as
// switched, and the legend always names each exam once.
TEST_F(FollowUpTICChartTest, ExamsColoursAndLegend)
{
    ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 4, 2), {{1, {}, Ramp(20, 1.0F), Ramp(20, 0.5F)}}));
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 3, 1), {{1, {}, Ramp(40, 1.0F), Ramp(40, 0.5F)}}));
    ASSERT_TRUE(WriteHandPair(Exam("z.joint"), DayStamp(2026, 5, 3), {{1, {}, Ramp(90, 9.0F), Ramp(90, 9.0F)}}, 0));
    Load({"b.joint", "a.joint", "z.joint"});
    MakeTicController();

    // The legend lays out its markers in a shown view.
    UVaveFUTICChartWidget widget(UVaveFUManager::kTicChartType, nullptr);
    widget.resize(400, 300);
    widget.show();
    QApplication::processEvents();
    UVaveFUTICChart& chart = *widget.GetChart();
    EXPECT_EQ(chart.GetComparedFiles().size(), 3U);
    const QVector<QtCharts::QLineSeries*> tic = chart.GetTICSeries().value(1);
    const QVector<QtCharts::QLineSeries*> fit = chart.GetFITSeries().value(1);
    ASSERT_EQ(tic.size(), 2);
    ASSERT_EQ(fit.size(), 2);
    EXPECT_EQ(chart.series().size(), 4);
    const QString names[] = {"20260301", "20260402"};
    for (int i = 0; i < 2; ++i)
    {
        for (QtCharts::QLineSeries* s : {tic[i], fit[i]})
        {
            EXPECT_EQ(s->name(), names[i]);
            EXPECT_EQ(s->pen().color(), UVaveLocalROIStudy::GetRoiColor(i + 1));
            EXPECT_EQ(s->pen().width(), 2);
            EXPECT_EQ(s->attachedAxes().size(), 2);
        }
    }
    // The longest curve is the first exam's: 40 samples at 10 per second.
    EXPECT_NEAR(chart.GetTimeAxis()->max(), 4, 1e-5);
    EXPECT_NEAR(chart.GetIntensityAxis()->max(), 39, 1e-5);

    struct Case
    {
        bool tic;
        bool fit;
        const char* title;
    };
    const Case cases[] = {
        {true, true, "ROI-1-TIC-FIT"}, {false, true, "ROI-1-FIT"}, {true, true, "ROI-1-TIC-FIT"},
        {true, false, "ROI-1-TIC"},    {false, false, "ROI-1"},    {false, true, "ROI-1-FIT"},
    };
    for (const Case& c : cases)
    {
        chart.SetTICFITShow(c.tic, c.fit);
        EXPECT_EQ(chart.title(), c.title);
        EXPECT_EQ(VisibleSeries(tic), c.tic ? 2 : 0) << c.title;
        EXPECT_EQ(VisibleSeries(fit), c.fit ? 2 : 0) << c.title;
        const QStringList expected = c.tic || c.fit ? QStringList{names[0], names[1]} : QStringList{};
        EXPECT_EQ(LegendNames(chart), expected) << c.title;
        EXPECT_EQ(chart.IsTICShown(), c.tic);
        EXPECT_EQ(chart.IsFITShown(), c.fit);
    }
}

// Another region hides the previous curves, shows its own and rescales; a
// region without curves leaves the chart empty at 0 to 0; with no region
// chosen the title names -1.
TEST_F(FollowUpTICChartTest, CurrentRegion)
{
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1),
                              {{1, {}, Ramp(10, 1.0F), Ramp(10, 1.0F)}, {2, {}, Ramp(50, 2.0F), Ramp(50, 1.0F)}}));
    ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 1, 2), {{1, {}, Ramp(20, 1.0F), Ramp(20, 1.0F)}}));
    ASSERT_TRUE(WriteHandPair(Exam("c.joint"), DayStamp(2026, 1, 3), {{3, {}, Ramp(20, 1.0F), Ramp(20, 1.0F)}}, 0));
    Load({"a.joint", "b.joint", "c.joint"});
    MakeTicController();

    UVaveFUTICChart chart(UVaveFUManager::kTicChartType);
    chart.SetTICFITShow(true, false);
    EXPECT_NEAR(chart.GetTimeAxis()->max(), 2, 1e-5);
    EXPECT_NEAR(chart.GetIntensityAxis()->max(), 19, 1e-5);
    EXPECT_EQ(chart.GetTICSeries().value(2).size(), 1);

    chart.ChangeShowRoi(2);
    EXPECT_EQ(chart.GetCurrentRoi(), 2);
    EXPECT_EQ(chart.title(), "ROI-2-TIC");
    EXPECT_EQ(VisibleSeries(chart.GetTICSeries().value(1)), 0);
    EXPECT_EQ(VisibleSeries(chart.GetFITSeries().value(1)), 0);
    EXPECT_EQ(VisibleSeries(chart.GetTICSeries().value(2)), 1);
    EXPECT_EQ(VisibleSeries(chart.GetFITSeries().value(2)), 0);
    EXPECT_NEAR(chart.GetTimeAxis()->max(), 5, 1e-5);
    EXPECT_NEAR(chart.GetIntensityAxis()->max(), 98, 1e-5);

    // Region 3 is only in the exam without a frame rate.
    chart.ChangeShowRoi(3);
    EXPECT_TRUE(chart.GetTICSeries().value(3).isEmpty());
    EXPECT_EQ(VisibleSeries(chart.GetTICSeries().value(2)), 0);
    EXPECT_EQ(chart.GetTimeAxis()->max(), 0);
    EXPECT_EQ(chart.GetIntensityAxis()->max(), 0);

    UVaveFUManager::ResetForTesting();
    Load({"a.joint", "b.joint", "c.joint"});
    MakeTicController()->SetRoiChecked(1, false);
    UVaveFUTICChart none(UVaveFUManager::kTicChartType);
    EXPECT_EQ(none.GetCurrentRoi(), -1);
    none.SetTICFITShow(true, true);
    EXPECT_EQ(none.title(), "ROI--1-TIC-FIT");
    EXPECT_EQ(none.GetTimeAxis()->min(), 0);
    EXPECT_EQ(none.GetTimeAxis()->max(), 0);
    EXPECT_EQ(none.GetIntensityAxis()->max(), 0);
    for (QtCharts::QAbstractSeries* s : none.series())
        EXPECT_FALSE(s->isVisible());
}

// The widget keeps the switches in the curve controller, passes regions on,
// and a click makes the curve controller the active one.
TEST_F(FollowUpTICChartTest, WidgetSwitchesAndClicks)
{
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1),
                              {{1, {}, Ramp(10, 1.0F), Ramp(10, 1.0F)}, {2, {}, Ramp(5, 1.0F), Ramp(5, 1.0F)}}));
    Load({"a.joint"});
    UVaveFUTICChartController* controller = MakeTicController();
    UVaveFUTICChartWidget widget(UVaveFUManager::kTicChartType, nullptr);
    widget.resize(400, 300);
    EXPECT_EQ(widget.styleSheet(), "UVaveFUTICChartWidget{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    widget.SetActived(true);
    EXPECT_EQ(widget.styleSheet(), "UVaveFUTICChartWidget{border:2px;border-style:solid;border-color:rgb(0, 255, 0)}");

    Manager()->SetModified(false);
    widget.SetTICFITShow(true, false);
    EXPECT_TRUE(controller->IsTICChecked());
    EXPECT_FALSE(controller->IsFITChecked());
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_EQ(widget.GetChart()->title(), "ROI-1-TIC");
    widget.ChangeShowRoi(2);
    EXPECT_EQ(widget.GetChart()->title(), "ROI-2-TIC");

    Manager()->CreateController(PARAM_IMG_PKI);
    std::vector<ZuzudadoDOParamImgType> clicked;
    QObject::connect(&widget, &UVaveFUTICChartWidget::sigOnChartViewClicked,
                     [&clicked](ZuzudadoDOParamImgType type) { clicked.push_back(type); });
    QWheelEvent wheel(QPointF(200, 150), QPointF(200, 150), QPoint(0, 120), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.viewport(), &wheel);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(widget.GetChart()->isZoomed());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 150), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.viewport(), &press);
    EXPECT_EQ(clicked, (std::vector<ZuzudadoDOParamImgType>{PARAM_IMG_TIC}));
    EXPECT_EQ(Manager()->GetActiveController(), controller);
}

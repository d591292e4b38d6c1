// The trend chart and its view on an exam of two files at 10 frames a
// second with a gap between them, 101 timeline frames (10 s): zoom windows,
// scrolling with the current time, axes, the value label, segment bars,
// fitted ranges and marks, and the points picked with the mouse.

#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UFittingMarkItem.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveTrendChart.h"
#include "UVaveTrendChartView.h"
#include "VaveTestSupport.h"
#include "VaveOffscreenQtApp.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Makes the two loop files once, before the first test, so the tests share them instead of
// building their own. googletest calls SetUp before the first test and TearDown after the last,
// and the file paths are handed out through the static members below.
class TrendChartEnvironment : public VaveOffscreenQtApp
{
public:
    TrendChartEnvironment() : VaveOffscreenQtApp("Vave_views_tests") {}
    void SetUp() override
    {
        VaveOffscreenQtApp::SetUp();
        m_pLoops = std::make_unique<ScopedTempDir>();
        auto options = [](int frames, const char* time) {
            return std::vector<std::string>{"--rows", "16", "--columns", "40", "--region", "1,1,16,15",
                                            "--frame-rate", "10", "--frames", std::to_string(frames),
                                            "--creation-date", "20240131", "--creation-time", time};
        };
        // 0 to 50, a gap 51 to 79, then 80 to 100.
        s_First = m_pLoops->Path() + "/first.dcm";
        // The second loop starts at 10:00:08, 8 s after the first. At 10 frames a second that is
        // timeline frame 80, and its 21 frames end at 100. The first loop has 51 frames, 0 to 50,
        // so 51 to 79 stay empty.
        s_Second = m_pLoops->Path() + "/second.dcm";
        // A fatal failure in a global environment keeps googletest from running the tests, so no
        // test meets missing loops.
        ASSERT_TRUE(vave_test::MakeLoops({{s_First, options(51, "100000")}, {s_Second, options(21, "100008")}}));
    }
    void TearDown() override
    {
        // The folder goes first, while the application of the base class is still up.
        m_pLoops.reset();
        VaveOffscreenQtApp::TearDown();
    }

    // Empty until SetUp has run, so the paths must not be read during static initialisation. The
    // two functions below hand out copies of them.
    static inline std::string s_First;
    static inline std::string s_Second;

private:
    std::unique_ptr<ScopedTempDir> m_pLoops;
};

} // namespace

// The loops of this program, for its other test files.
std::string VaveViewsFirstLoop()
{
    return TrendChartEnvironment::s_First;
}
std::string VaveViewsSecondLoop()
{
    return TrendChartEnvironment::s_Second;
}

namespace
{
// The pointer exists so that its initialiser registers the environment before main runs.
// googletest takes ownership and deletes the object, so nothing here may delete it.
const ::testing::Environment* const kTrendChartEnvironment =
    ::testing::AddGlobalTestEnvironment(new TrendChartEnvironment);

class TrendChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFiles({TrendChartEnvironment::s_First, TrendChartEnvironment::s_Second});
        // The times in the tests rest on these two numbers: the last frame, 100, lies at 100 / 10
        // = 10 s.
        ASSERT_EQ((*m_pExam)->GetFrameCount(), 101);
        ASSERT_EQ((*m_pExam)->GetFrameRate(), 10);
        m_pChart = new UVaveTrendChart;
        m_pView = std::make_unique<UVaveTrendChartView>(nullptr);
        // The view deletes its own first chart when it takes this one.
        m_pView->setChart(m_pChart);
        // A fixed size and a shown view give the chart a plot area with real pixels, which the
        // label, mark and mouse checks map into.
        m_pView->resize(600, 300);
        m_pView->show();
        m_pChart->SetAxisRange(0, 10, 0);
    }
    void TearDown() override
    {
        // The chart goes with its view, so m_pChart must not be used after this line. Both go
        // before the exam they read from.
        m_pView.reset();
        m_pExam.reset();
    }
    QPair<double, double> Window() const { return {m_pChart->GetAxisX()->min(), m_pChart->GetAxisX()->max()}; }
    // The window [lo, hi] with `previous` as the current time.
    void Place(double lo, double hi, double previous)
    {
        m_pChart->SetAxisRange(lo, hi, 0);
        m_pChart->SetCurrentTime(previous);
        // Setting the current time can itself scroll the window, so the range is set again
        // afterwards. Without this a case could start from a window other than its own.
        m_pChart->SetAxisRange(lo, hi, 0);
    }
    // One point for each of the 101 timeline frames, on a straight line from (0, 0) to (10, top).
    // Point i has the time i / 10 and the value top * i / 100, so Curve(10) holds (2.0, 2.0) at
    // index 20.
    static std::vector<QPointF> Curve(double top)
    {
        std::vector<QPointF> points;
        for (int i = 0; i <= 100; ++i)
            points.emplace_back(i / 10.0, top * i / 100.0);
        return points;
    }

    // Declared first and so destroyed last, after the exam whose root folder lies inside it.
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    UVaveTrendChart* m_pChart = nullptr; // the view's
    std::unique_ptr<UVaveTrendChartView> m_pView;
};

TEST_F(TrendChartTest, ZoomWindowsAroundTheCentre)
{
    EXPECT_DOUBLE_EQ(UVaveTrendChart::ExamLength(), 10.0);
    // The window is 10 s divided by the level and is moved back inside the exam when it sticks
    // out. Level 2 around 1 s would be -1.5 to 3.5 and becomes 0 to 5; around 9 s, 6.5 to 11.5
    // becomes 5 to 10. Around 6 s it fits as 3.5 to 8.5, and level 5 around 5 s gives 4 to 6.
    const struct
    {
        int level;
        double centre;
        double lo, hi;
    } cases[] = {{2, 1, 0, 5}, {2, 9, 5, 10}, {2, 6, 3.5, 8.5}, {5, 5, 4, 6}};
    for (const auto& c : cases)
    {
        // Back to level 1 first, so that each case zooms in from the whole exam and not from the
        // window of the case before.
        while (m_pChart->GetXScale() > 1)
            m_pChart->XScaleMinus(c.centre);
        while (m_pChart->GetXScale() < c.level)
            m_pChart->XScalePlus(c.centre);
        EXPECT_NEAR(Window().first, c.lo, 1e-9) << c.level << " around " << c.centre;
        EXPECT_NEAR(Window().second, c.hi, 1e-9) << c.level << " around " << c.centre;
    }
    QSignalSpy range(m_pChart, &UVaveTrendChart::sigRangeChanged);
    m_pChart->XScalePlus(5); // at 5 already
    EXPECT_TRUE(range.isEmpty());
    m_pChart->SetXScale(1);
    m_pChart->XScaleMinus(5);
    // The spy also covers the XScaleMinus at level 1, which changes nothing and so must not
    // signal.
    EXPECT_EQ(range.size(), 1) << "only SetXScale";
    // A level from the settings file outside 1 to 5 is taken as the nearest.
    m_pChart->SetXScale(9);
    EXPECT_EQ(m_pChart->GetXScale(), 5);
    m_pChart->SetXScale(0);
    EXPECT_EQ(m_pChart->GetXScale(), 1);
    EXPECT_EQ(Window(), qMakePair(0.0, 10.0));
}

TEST_F(TrendChartTest, TheWindowFollowsOrJumpsToTheCurrentTime)
{
    // Leaving the window from its middle centres it on the new time: 7 to 3 gives 0.5 to 5.5, and
    // 7 to 1 is held at 0 to 5. From near an edge the window moves by the same step as the time:
    // 4.6 to 4.8 shifts it by 0.2, and 5.2 to 1 by -4.2, to 0.8. A step from 4.0 to 4.2 leaves it
    // alone, and the full window has no room to move.
    const struct
    {
        double lo, hi, previous, now;
        double toLo, toHi;
    } cases[] = {
        {0, 5, 4.6, 4.8, 0.2, 5.2}, {0, 5, 4.0, 4.2, 0, 5},   {5, 10, 7, 1, 0, 5},     {5, 10, 7, 3, 0.5, 5.5},
        {0, 5, 2, 9, 5, 10},        {0, 5, 2, 7, 4.5, 9.5},   {5, 10, 5.2, 1, 0.8, 5.8}, {0, 10, 3, 9, 0, 10},
    };
    for (const auto& c : cases)
    {
        Place(c.lo, c.hi, c.previous);
        m_pChart->SetCurrentTime(c.now);
        EXPECT_NEAR(Window().first, c.toLo, 1e-9) << c.lo << "-" << c.hi << " " << c.previous << "->" << c.now;
        EXPECT_NEAR(Window().second, c.toHi, 1e-9) << c.lo << "-" << c.hi << " " << c.previous << "->" << c.now;
        EXPECT_EQ(m_pChart->GetCurrentTime(), c.now);
        EXPECT_EQ(m_pChart->GetReference()->at(0).x(), c.now);
    }
}

TEST_F(TrendChartTest, CurvesSetTheAxesAndTheLabelReadsTheRawCurve)
{
    std::vector<QPointF> raw = Curve(42.3);
    // Index 35 would be (3.5, 14.805). The odd point lets the label show that it reads the curve's
    // own value: a line drawn between the points at 3.4 and 3.46 would give about 12.63 at 3.456
    // s.
    raw[35] = QPointF(3.46, 12.5);
    m_pChart->AddCurve(3, raw, false);
    EXPECT_DOUBLE_EQ(m_pChart->GetAxisY()->min(), 0);
    EXPECT_DOUBLE_EQ(m_pChart->GetAxisY()->max(), 42.3);
    ASSERT_NE(m_pChart->GetRawSeries(3), nullptr);
    EXPECT_EQ(m_pChart->GetRawSeries(3)->count(), 101);
    EXPECT_EQ(m_pChart->GetRawSeries(3)->color(), UVaveLocalROIStudy::GetRoiColor(3));

    m_pChart->UpdateSelectedShow(3);
    EXPECT_EQ(m_pChart->GetRawSeries(3)->pen().style(), Qt::DashLine);
    m_pChart->SetCurrentTime(3.456);
    ASSERT_NE(m_pChart->GetValueLabel(), nullptr);
    EXPECT_EQ(m_pChart->GetValueLabel()->text(), "[3.46,12.5]");
    // Near the right end the label ends at the line.
    m_pChart->SetCurrentTime(9.99);
    // The line's pixel position depends on the axes, so it is mapped here and not written as a
    // number. One pixel is allowed for rounding.
    const qreal line = m_pChart->mapToPosition(QPointF(9.99, 0)).x();
    EXPECT_LE(m_pChart->GetValueLabel()->pos().x() + m_pChart->GetValueLabel()->boundingRect().width(), line + 1);

    m_pChart->SetRawCurveShow(false);
    m_pChart->SetFitCurveShow(false);
    // With raw and fitted curves both hidden there is no label object at all, so callers have to
    // expect null.
    EXPECT_EQ(m_pChart->GetValueLabel(), nullptr);
    EXPECT_FALSE(m_pChart->GetRawSeries(3)->isVisible());
    m_pChart->SetRawCurveShow(true);
    // Raw curves are switched on again just before, so it is the curve's own switch that hides it
    // here.
    m_pChart->ShowLocalRoiCurve(3, false);
    EXPECT_FALSE(m_pChart->GetRawSeries(3)->isVisible());
    // No curve has the number -1, so this clears the selection and the dashes go, even on a hidden
    // curve.
    m_pChart->UpdateSelectedShow(-1);
    EXPECT_EQ(m_pChart->GetRawSeries(3)->pen().style(), Qt::SolidLine);

    m_pChart->RemoveCurve(3);
    EXPECT_EQ(m_pChart->GetRawSeries(3), nullptr);
    m_pChart->ClearAll();
    // ClearAll hides the reference line but keeps the object, and Rescale shows it again.
    ASSERT_NE(m_pChart->GetReference(), nullptr);
    EXPECT_FALSE(m_pChart->GetReference()->isVisible()) << "until the next current time";
    m_pChart->Rescale();
    EXPECT_DOUBLE_EQ(m_pChart->GetAxisY()->max(), 42.3) << "the current maximum kept";
    EXPECT_TRUE(m_pChart->GetReference()->isVisible());
}

TEST_F(TrendChartTest, FittedCurvesDrawTheFittingRangeAndTheMarksStandAtItsEnds)
{
    (*m_pExam)->SetFitStartPage(20);
    (*m_pExam)->SetFitEndPage(80);
    m_pChart->AddCurve(1, Curve(10), true);
    ASSERT_NE(m_pChart->GetFitSeries(1), nullptr);
    // Both ends of the fitting range are drawn: 80 - 20 + 1 = 61 points, the first being frame 20
    // at 2.0 s.
    EXPECT_EQ(m_pChart->GetFitSeries(1)->count(), 61);
    EXPECT_EQ(m_pChart->GetFitSeries(1)->at(0), QPointF(2.0, 2.0));

    m_pView->UpdateFittingMarks();
    ASSERT_NE(m_pView->GetStartMark(), nullptr);
    const QPointF start = m_pChart->mapToPosition(QPointF(2.0, 0));
    const QPointF end = m_pChart->mapToPosition(QPointF(8.0, 0));
    // A triangle standing on the time axis, 10 pixels wide and 8.5 high. Pixel y grows downwards,
    // so the tip is at y - 8.5, and it is the third corner.
    EXPECT_EQ(m_pView->GetStartMark()->polygon(),
              QPolygonF({QPointF(start.x() - 5, start.y()), QPointF(start.x() + 5, start.y()),
                         QPointF(start.x(), start.y() - 8.5)}));
    EXPECT_EQ(m_pView->GetEndMark()->polygon().at(2), QPointF(end.x(), end.y() - 8.5));
    EXPECT_EQ(m_pView->GetEndMark()->brush().color(), QColor(Qt::green));

    // A fitting range past the curve draws the points that exist.
    (*m_pExam)->SetFitEndPage(150);
    m_pChart->AddCurve(2, Curve(10), true);
    // The curve ends at index 100, so frames 20 to 100 remain, 81 points.
    EXPECT_EQ(m_pChart->GetFitSeries(2)->count(), 81);
}

TEST_F(TrendChartTest, ExcludedAndGapSegmentsAreBarsOnTheTimeAxis)
{
    (*m_pExam)->AddExclusiveFrames(11, 19);
    m_pChart->UpdateExclusiveSegments();
    ASSERT_EQ(m_pChart->GetExclusiveSeries().size(), 1);
    QtCharts::QLineSeries* bar = m_pChart->GetExclusiveSeries().front();
    // The bar reaches to the frames on either side of the excluded ones: 11 to 19 is drawn from
    // frame 10 to frame 20, 1.0 to 2.0 s.
    EXPECT_EQ(bar->at(0), QPointF(1.0, 0));
    EXPECT_EQ(bar->at(1), QPointF(2.0, 0));
    EXPECT_EQ(bar->pen().width(), 10);
    // A square or round cap would lengthen the bar by half its width, 5 pixels, at each end and so
    // cover time that is not excluded.
    EXPECT_EQ(bar->pen().capStyle(), Qt::FlatCap);
    EXPECT_EQ(bar->pen().color(), QColor(0xE6, 0x3F, 0x28, 0x55));
    m_pChart->UpdateExclusiveSegments();
    EXPECT_EQ(m_pChart->GetExclusiveSeries().size(), 1) << "drawn afresh";

    m_pChart->UpdateGapSegments();
    ASSERT_EQ(m_pChart->GetGapSeries().size(), 1);
    // The gap 51 to 79 is drawn the same way, from the last frame before it, 50, to the first
    // after it, 80.
    EXPECT_EQ(m_pChart->GetGapSeries().front()->at(0), QPointF(5.0, 0));
    EXPECT_EQ(m_pChart->GetGapSeries().front()->at(1), QPointF(8.0, 0));

    EXPECT_TRUE(m_pChart->AddMarkLine(4.0, 0, QPen(Qt::red), "excluding_begin_line"));
    // A line already stands at 4.0, and the second call is refused although its name differs.
    EXPECT_FALSE(m_pChart->AddMarkLine(4.0, 2, QPen(Qt::red), "other"));
    m_pChart->RemoveSeriesByName("excluding_begin_line");
    for (QtCharts::QAbstractSeries* series : m_pChart->series())
        EXPECT_NE(series->name(), "excluding_begin_line");
}

TEST_F(TrendChartTest, PressesAndDragsInsideThePlotPickPoints)
{
    QSignalSpy picked(m_pView.get(), &UVaveTrendChartView::sigChangePts);
    // The events go to the viewport, where a graphics view receives its mouse input. The held
    // buttons are what tells a drag from a plain move.
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, m_pView->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    };
    const QPoint inside = m_pChart->plotArea().center().toPoint();
    send(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    ASSERT_EQ(picked.size(), 1);
    // Exact equality holds because the expected value is mapped from the same whole-pixel point
    // that was sent.
    EXPECT_EQ(picked.at(0).at(0).toPointF(), m_pChart->mapToValue(inside));
    EXPECT_TRUE(m_pView->GetRepeatTimer()->isActive());
    EXPECT_EQ(m_pView->GetRepeatTimer()->interval(), 100);
    send(QEvent::MouseMove, inside + QPoint(10, 0), Qt::LeftButton);
    EXPECT_EQ(picked.size(), 2);
    send(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    // Called directly instead of waiting 100 ms. Once the button is up, the next timeout ends the
    // repeat and picks no further point.
    m_pView->onTimerTimeout();
    EXPECT_FALSE(m_pView->GetRepeatTimer()->isActive());
    send(QEvent::MouseMove, inside, Qt::NoButton);
    EXPECT_EQ(picked.size(), 2);
    // Outside the plot area a press starts the repeat but picks nothing.
    send(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(picked.size(), 2);
    EXPECT_TRUE(m_pView->IsPressed());
}
} // namespace

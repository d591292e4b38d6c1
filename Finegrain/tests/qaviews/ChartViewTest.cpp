// The curve chart view over profiles of the synthetic vessel planes
// (tests/data/make_vessel_planes.py): the series of the visible window
// against numpy slices of the raw and fitted curves, the max and min marks,
// data replaced and deleted, the legend and the curve switches, marks
// re-placed on a resize, and the distance measurement with its message to
// the vessel QA processor.

#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "NumpyPeer.h"
#include "UMeasAurelMSCQACurveSrcData.h"
#include "UMessage.h"
#include "USRVaveChart.h"
#include "USRVaveChartView.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QSplineSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace QtCharts;

namespace {

// The vessel QA processor: notes every curve distance it is sent.
class DistanceRecorder : public UObject {
public:
    DistanceRecorder() : UObject(nullptr, 2496) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 26687 && msg->WParam == 0)
            distances.push_back(*reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam)));
        else
            others.push_back(msg->Message);
    }
    std::vector<int> distances;
    std::vector<int> others;
};

class TestChartView : public USRVaveChartView {
public:
    using USRVaveChartView::USRVaveChartView;
    const QMap<int, MarkerInfo>& Max() const { return m_mapMaxMarkers; }
    const QMap<int, MarkerInfo>& Min() const { return m_mapMinMarkers; }
    const QVector<MeasureInfo>& Measures() const { return m_vecMeasures; }
    int NextId() const { return m_nNextMeasureId; }
    bool Measuring() const { return m_bMeasuring; }
    const MeasureInfo& Current() const { return m_curMeasure; }
};

// The row profile of the planes' first frame, normalised by its maximum,
// and each vessel's Gaussian on the same scale: raw.raw and fitted.raw
// (float32), written by numpy.
const char* const kCurves = R"(
import json, math, sys
import numpy as np
folder = sys.argv[1]
truth = json.load(open(folder + "/truth.json"))
w, h = truth["width"], truth["height"]
planes = np.fromfile(folder + "/planes.raw", dtype="<f4").reshape(-1, h, w)
profile = planes[0, h // 2, :].astype(np.float64)
peak = profile.max()
(profile / peak).astype("<f4").tofile(folder + "/raw.raw")
um = np.arange(w) * truth["mmPerPixel"] * 1000.0
fitted = []
for v in truth["vessels"][:3]:
    fitted.append(np.exp(-4.0 * math.log(2.0) * ((um - v["centreUm"]) / v["fwhmUm"]) ** 2) * profile.max() / peak)
np.array(fitted).astype("<f4").tofile(folder + "/fitted.raw")
print(w, len(fitted))
)";

// Prints "index value" for curve[start:stop:step] of a float32 file.
const char* const kSlice = R"(
import sys
import numpy as np
c = np.fromfile(sys.argv[1], dtype="<f4").reshape(-1, int(sys.argv[2]))[int(sys.argv[3])]
start, stop, step = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
for i in range(start, min(stop, c.size), step):
    print(i, repr(float(c[i])))
)";

struct CurveView : MainTaskTest {
    ScopedTempDir dir;
    std::vector<float> raw;
    std::vector<std::vector<float>> fitted;
    int samples = 0;

    void SetUp() override
    {
        MainTaskTest::SetUp();
        std::string output;
        ASSERT_EQ(RunProgram({NumpyPython(), std::string(TEST_DATA_DIR) + "/make_vessel_planes.py", "--out",
                              dir / "planes"},
                             output),
                  0)
            << output;
        std::vector<double> numbers;
        ASSERT_TRUE(RunNumpy(kCurves, {dir / "planes"}, numbers));
        ASSERT_EQ(numbers.size(), 2u);
        samples = int(numbers[0]);
        raw = ReadFloats(dir / "planes/raw.raw");
        const std::vector<float> all = ReadFloats(dir / "planes/fitted.raw");
        for (std::size_t i = 0; i < std::size_t(numbers[1]); ++i)
            fitted.emplace_back(all.begin() + std::ptrdiff_t(i * std::size_t(samples)),
                                all.begin() + std::ptrdiff_t((i + 1) * std::size_t(samples)));
        ASSERT_EQ(int(raw.size()), samples);
    }
    void TearDown() override
    {
        FlushDeferredDeletes();
        MainTaskTest::TearDown();
    }
    // The charts hand the items of removed series to the event loop to
    // delete; no loop runs after a test.
    static void FlushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static std::vector<float> ReadFloats(const std::string& path)
    {
        const std::string bytes = ReadWholeFile(path);
        std::vector<float> values(bytes.size() / sizeof(float));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    }
    // Curve data for a line as the measurement package hands them over.
    UMeasAurelMSCQACurveSrcData* Data(int roi, int maxCurve, int maxIndex, int minCurve, int minIndex) const
    {
        auto* d = new UMeasAurelMSCQACurveSrcData;
        d->m_vecProfile = raw;
        d->m_vecFitCurves = fitted;
        d->m_nChannel = roi;
        d->m_nMaxCurve = maxCurve;
        d->m_nMaxIndex = maxIndex;
        d->m_nMinCurve = minCurve;
        d->m_nMinIndex = minIndex;
        d->m_nSampleCount = samples;
        d->m_bValid = true;
        return d;
    }
    // numpy's slice of curve `row` of the file, as points.
    QVector<QPointF> Slice(const std::string& file, int row, int start, int stop, int step) const
    {
        std::vector<double> numbers;
        EXPECT_TRUE(RunNumpy(kSlice,
                             {dir / file, std::to_string(samples), std::to_string(row), std::to_string(start),
                              std::to_string(stop), std::to_string(step)},
                             numbers));
        QVector<QPointF> points;
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            points.push_back(QPointF(numbers[i], float(numbers[i + 1])));
        return points;
    }
};

// The chart's series of a line: the raw one first, then the fitted ones.
std::vector<QSplineSeries*> ViewSeriesOf(USRVaveChart* chart, int roi)
{
    std::vector<QSplineSeries*> out;
    QColor colour(kSRVaveRoiColours[roi]);
    for (QAbstractSeries* s : chart->series())
        if (auto* spline = qobject_cast<QSplineSeries*>(s); spline != nullptr && spline->color() == colour)
            out.push_back(spline);
    return out;
}

void ExpectPlus(const USRVaveChartView::MarkerInfo& mark, const QPointF& p)
{
    ASSERT_EQ(mark.items.size(), 2);
    auto* a = dynamic_cast<QGraphicsLineItem*>(mark.items[0]);
    auto* b = dynamic_cast<QGraphicsLineItem*>(mark.items[1]);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->line(), QLineF(p.x() - 5, p.y(), p.x() + 5, p.y()));
    EXPECT_EQ(b->line(), QLineF(p.x(), p.y() - 5, p.x(), p.y() + 5));
    EXPECT_EQ(a->pen().width(), 2);
    EXPECT_EQ(a->pen().color(), QColor(Qt::white));
}

void ExpectCross(const USRVaveChartView::MarkerInfo& mark, const QPointF& p)
{
    ASSERT_EQ(mark.items.size(), 2);
    auto* a = dynamic_cast<QGraphicsLineItem*>(mark.items[0]);
    auto* b = dynamic_cast<QGraphicsLineItem*>(mark.items[1]);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->line(), QLineF(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5));
    EXPECT_EQ(b->line(), QLineF(p.x() - 5, p.y() + 5, p.x() + 5, p.y() - 5));
}

// The mark lines in the view's scene: white, two pixels wide.
int MarkLines(const QGraphicsView& view)
{
    int n = 0;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* line = dynamic_cast<QGraphicsLineItem*>(item);
            line != nullptr && line->pen().width() == 2 && line->pen().color() == QColor(Qt::white))
            ++n;
    return n;
}

bool AllVisible(const USRVaveChartView::MarkerInfo& mark, bool visible)
{
    for (QGraphicsItem* item : mark.items)
        if (item->isVisible() != visible)
            return false;
    return !mark.items.isEmpty();
}

TEST_F(CurveView, SeriesOfTheWindowAreNumpySlices)
{
    struct Case {
        int width;       // of the view
        int zoomSteps;   // ScalePlus presses
        int moveSteps;   // MoveRight presses
    };
    const Case cases[] = {{300, 0, 0}, {300, 1, 3}, {900, 0, 0}, {300, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", zoom " + std::to_string(c.zoomSteps) + ", moves " +
                     std::to_string(c.moveSteps));
        TestChartView view;
        view.resize(c.width, 300);
        view.show();
        QApplication::processEvents();
        view.UpdateCurveData(Data(1, 0, 100, 2, 500), true);
        for (int i = 0; i < c.zoomSteps; ++i)
            view.slotXScalePlus();
        for (int i = 0; i < c.moveSteps; ++i)
            view.slotXMoveRight();
        USRVaveChart* chart = view.GetChart();
        const int xMin = chart->GetXMin(), xMax = chart->GetXMax();
        const int plot = int(chart->plotArea().width());
        ASSERT_GT(plot, 0);
        const int step = std::max(1, (xMax - xMin) / plot);
        if (c.width == 300 && c.zoomSteps == 0) {
            EXPECT_GT(step, 1); // fewer pixels than samples
        }
        if (c.zoomSteps == 4) {
            EXPECT_EQ(step, 1); // a window narrower than the plot keeps every sample
        }
        const auto series = ViewSeriesOf(chart, 1);
        ASSERT_EQ(series.size(), 1u + fitted.size());
        EXPECT_EQ(series[0]->pointsVector(), Slice("planes/raw.raw", 0, xMin, xMax, step));
        for (std::size_t i = 0; i < fitted.size(); ++i)
            EXPECT_EQ(series[1 + i]->pointsVector(), Slice("planes/fitted.raw", int(i), xMin, xMax, step)) << i;
        EXPECT_LE(series[0]->count(), 2 * plot); // about one point per pixel column
        if (c.zoomSteps == 0) {
            // At level 1 neither applies: the curves stay as they are.
            const QVector<QPointF> before = series[0]->pointsVector();
            view.slotXScaleMinus();
            view.slotXMoveLeft();
            view.slotXMoveRight();
            EXPECT_EQ(series[0]->pointsVector(), before);
            EXPECT_EQ(series[1]->pointsVector(), Slice("planes/fitted.raw", 0, xMin, xMax, step));
        }
    }
}

// The amplitude axis of a view of any height shows its labels whole: a
// plot too short for eleven labels gets fewer (steps of 0.2, 0.5 or 1),
// never labels the chart would cut to "...". The labels read as drawn.
TEST_F(CurveView, AmplitudeLabelsAreDrawnWholeAtEveryHeight)
{
    const struct {
        int height;
        int ticks;
    } cases[] = {{90, 3}, {180, 6}, {400, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        USRVaveChartView view;
        view.resize(700, c.height);
        view.show();
        QApplication::processEvents();
        view.grab();
        QApplication::processEvents();
        const QRectF plot = view.chart()->plotArea();
        QStringList labels;
        for (QGraphicsItem* item : view.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                if (text->isVisible() && !text->toPlainText().isEmpty() &&
                    text->sceneBoundingRect().center().x() < plot.left())
                    labels << text->toPlainText();
        EXPECT_EQ(labels.size(), c.ticks) << labels.join(" ").toStdString();
        EXPECT_TRUE(labels.contains("0.0") && labels.contains("1.0")) << labels.join(" ").toStdString();
        for (const QString& label : labels) {
            bool number = false;
            label.toDouble(&number);
            EXPECT_TRUE(number) << label.toStdString();
        }
    }
}

TEST_F(CurveView, MarksNewDataAndDeletedLines)
{
    DistanceRecorder processor;
    TestChartView view;
    view.resize(800, 300);
    view.show();
    QApplication::processEvents();
    USRVaveChart* chart = view.GetChart();
    std::vector<bool> data;
    QObject::connect(&view, &USRVaveChartView::sigHasMeasCurveData, [&data](bool has) { data.push_back(has); });

    view.UpdateCurveData(Data(0, 0, 100, 2, 520), true);
    ASSERT_TRUE(view.Max().contains(0));
    ASSERT_TRUE(view.Min().contains(0));
    EXPECT_EQ(view.Max()[0].nIndex, 100);
    EXPECT_EQ(view.Max()[0].fValue, fitted[0][100]);
    ExpectPlus(view.Max()[0], chart->mapToPosition(QPointF(100, fitted[0][100])));
    ExpectCross(view.Min()[0], chart->mapToPosition(QPointF(520, fitted[2][520])));
    EXPECT_EQ(data.back(), true);

    // Samples or curves that do not exist place no mark.
    for (auto [maxCurve, maxIndex] : {std::pair{0, samples}, {0, -1}, {7, 10}, {-1, 10}}) {
        view.UpdateCurveData(Data(3, maxCurve, maxIndex, 1, 300), true);
        EXPECT_FALSE(view.Max().contains(3)) << maxCurve << " " << maxIndex;
        EXPECT_TRUE(view.Min().contains(3));
    }

    // New data for line 0 replace its curves and marks (the old record is
    // freed: the sanitizer sees a leak otherwise).
    ASSERT_EQ(MarkLines(view), 6); // line 0's two marks, line 3's minimum
    view.UpdateCurveData(Data(0, 1, 300, 1, 200), true);
    EXPECT_EQ(ViewSeriesOf(chart, 0).size(), 1u + fitted.size());
    EXPECT_EQ(view.Max()[0].nIndex, 300);
    ExpectPlus(view.Max()[0], chart->mapToPosition(QPointF(300, fitted[1][300])));
    EXPECT_EQ(MarkLines(view), 6);

    // Legend: hiding line 0 hides its curves and marks; the fitted switch
    // shows the marks of every line again.
    view.SetRoiVisible(0, false);
    EXPECT_TRUE(AllVisible(view.Max()[0], false));
    EXPECT_TRUE(AllVisible(view.Min()[0], false));
    for (QSplineSeries* s : ViewSeriesOf(chart, 0))
        EXPECT_FALSE(s->isVisible());
    view.ShowFittedCurve(false);
    EXPECT_TRUE(AllVisible(view.Max()[0], false));
    // Line 3 has no maximum: its minimum is left as it is.
    EXPECT_TRUE(AllVisible(view.Min()[3], true));
    view.ShowFittedCurve(true);
    EXPECT_TRUE(AllVisible(view.Max()[0], true));
    EXPECT_TRUE(AllVisible(view.Min()[0], true));

    // A line deleted: the sender keeps its record.
    UMeasAurelMSCQACurveSrcData gone;
    gone.m_nChannel = 0;
    view.UpdateCurveData(&gone, true);
    EXPECT_TRUE(ViewSeriesOf(chart, 0).empty());
    EXPECT_FALSE(view.Max().contains(0));
    EXPECT_FALSE(view.Min().contains(0));
    EXPECT_EQ(data.back(), true); // line 3 is left
    gone.m_nChannel = 3;
    view.UpdateCurveData(&gone, true);
    EXPECT_EQ(data.back(), false);
    EXPECT_TRUE(chart->series().isEmpty());
    EXPECT_TRUE(processor.others.empty());
}

TEST_F(CurveView, MarksFollowResizesAndZooms)
{
    TestChartView view;
    view.resize(800, 300);
    view.show();
    QApplication::processEvents();
    USRVaveChart* chart = view.GetChart();
    view.UpdateCurveData(Data(2, 0, 100, 1, 300), true);
    view.resize(500, 260);
    QApplication::processEvents();
    ExpectPlus(view.Max()[2], chart->mapToPosition(QPointF(100, fitted[0][100])));
    ExpectCross(view.Min()[2], chart->mapToPosition(QPointF(300, fitted[1][300])));
    // A hidden line stays hidden on a resize, and is shown again after a
    // zoom, when its curves come back.
    view.SetRoiVisible(2, false);
    view.resize(520, 260);
    QApplication::processEvents();
    EXPECT_TRUE(AllVisible(view.Max()[2], false));
    view.slotXScalePlus();
    ExpectPlus(view.Max()[2], chart->mapToPosition(QPointF(100, fitted[0][100])));
    for (QSplineSeries* s : ViewSeriesOf(chart, 2))
        EXPECT_TRUE(s->isVisible());
    // Data out of the colour table are dropped (and freed).
    view.UpdateCurveData(Data(8, 0, 100, 1, 300), true);
    EXPECT_FALSE(view.Max().contains(8));
    EXPECT_EQ(chart->series().size(), int(1 + fitted.size()));
}

// Mouse events at viewport positions.
void ChartPress(QWidget* viewport, QPoint at, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

void ChartMove(QWidget* viewport, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

struct Measuring : CurveView {
    DistanceRecorder processor;
    std::unique_ptr<TestChartView> view;
    void SetUp() override
    {
        CurveView::SetUp();
        view = std::make_unique<TestChartView>();
        view->resize(800, 300);
        view->show();
        QApplication::processEvents();
        view->UpdateCurveData(Data(0, 0, 100, 1, 300), true);
        view->SetMeasureMode(true);
    }
    void TearDown() override
    {
        view.reset();
        CurveView::TearDown();
    }
    QPoint At(double fx, double fy) const
    {
        const QRectF plot = view->GetChart()->plotArea();
        return QPoint(int(plot.x() + plot.width() * fx), int(plot.y() + plot.height() * fy));
    }
    void Measure(QPoint first, QPoint moved, QPoint second)
    {
        ChartPress(view->viewport(), first, Qt::LeftButton);
        ChartMove(view->viewport(), moved);
        ChartPress(view->viewport(), second, Qt::LeftButton);
    }
    QGraphicsTextItem* Label(const USRVaveChartView::MeasureInfo& m) const
    {
        for (QGraphicsItem* item : m.items)
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                return text;
        return nullptr;
    }
};

TEST_F(Measuring, EitherDirectionGivesTheSameRecord)
{
    const QPoint left = At(0.2, 0.3), right = At(0.6, 0.3), lower = At(0.6, 0.7);
    Measure(left, lower, right);
    Measure(right, At(0.2, 0.8), left);
    ASSERT_EQ(view->Measures().size(), 2);
    const auto& a = view->Measures()[0];
    const auto& b = view->Measures()[1];
    EXPECT_EQ(a.nId, 1);
    EXPECT_EQ(b.nId, 2);
    EXPECT_EQ(a.dX1, b.dX1);
    EXPECT_EQ(a.dX2, b.dX2);
    EXPECT_LT(a.dX1, a.dX2);
    EXPECT_EQ(a.dY2, a.dY1);
    const QPointF start = view->mapToScene(left);
    EXPECT_EQ(a.dX1, view->GetChart()->mapToValue(start).x());
    EXPECT_EQ(a.dY1, view->GetChart()->mapToValue(start).y());
    for (const auto* m : {&a, &b}) {
        QGraphicsTextItem* label = Label(*m);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->toPlainText(), QString::number(m->nId));
        EXPECT_EQ(label->pos(), QPointF(start.x() - 20, start.y() - 20));
        EXPECT_EQ(label->font().family(), "Roboto");
        EXPECT_EQ(label->font().pointSize(), 12);
        // The end cross and the line at the first click's height.
        ASSERT_EQ(m->items.size(), 5);
        auto* endCross = dynamic_cast<QGraphicsLineItem*>(m->items[2]);
        ASSERT_NE(endCross, nullptr);
        ASSERT_NE(m->pLine, nullptr);
        EXPECT_EQ(m->pLine->pen().style(), Qt::DashLine);
    }
    EXPECT_EQ(a.pLine->line().y1(), a.pLine->line().y2());
    EXPECT_EQ(a.pLine->line().y1(), start.y());
    const int distance = int(std::fabs(a.dX2 - a.dX1));
    EXPECT_EQ(processor.distances, (std::vector<int>{distance, distance}));
}

TEST_F(Measuring, DistancesAreTruncated)
{
    // Find two pixel columns whose distance in samples has a fraction
    // above one half, so that rounding and truncating differ.
    USRVaveChart* chart = view->GetChart();
    const QPoint start = At(0.1, 0.5);
    const double x0 = chart->mapToValue(view->mapToScene(start)).x();
    QPoint end = start;
    double exact = 0;
    for (int dx = 20; dx < 300; ++dx) {
        end = start + QPoint(dx, 0);
        exact = std::fabs(chart->mapToValue(view->mapToScene(end)).x() - x0);
        if (exact - std::floor(exact) > 0.5)
            break;
    }
    ASSERT_GT(exact - std::floor(exact), 0.5);
    Measure(start, end, end);
    EXPECT_EQ(processor.distances, std::vector<int>{int(std::floor(exact))});
}

TEST_F(Measuring, AbandonedMeasurementsLeaveNothing)
{
    const std::size_t before = view->scene()->items().size();
    struct Case {
        const char* how;
        bool rightClick;
    };
    for (const Case c : {Case{"right click", true}, Case{"mode off", false}}) {
        SCOPED_TRACE(c.how);
        view->SetMeasureMode(true);
        ChartPress(view->viewport(), At(0.2, 0.4), Qt::LeftButton);
        ChartMove(view->viewport(), At(0.5, 0.4));
        EXPECT_TRUE(view->Measuring());
        EXPECT_EQ(view->scene()->items().size(), before + 3); // cross and dashed line
        if (c.rightClick)
            ChartPress(view->viewport(), At(0.5, 0.4), Qt::RightButton);
        else
            view->SetMeasureMode(false);
        EXPECT_FALSE(view->Measuring());
        EXPECT_EQ(view->scene()->items().size(), before);
        EXPECT_TRUE(processor.distances.empty());
        EXPECT_EQ(view->NextId(), 1);
    }
    // With the mode off, clicks do nothing.
    ChartPress(view->viewport(), At(0.2, 0.4), Qt::LeftButton);
    EXPECT_FALSE(view->Measuring());
    // Clicks outside the plot are ignored.
    view->SetMeasureMode(true);
    ChartPress(view->viewport(), QPoint(1, 1), Qt::LeftButton);
    EXPECT_FALSE(view->Measuring());
    Measure(At(0.2, 0.4), At(0.3, 0.4), At(0.3, 0.4));
    ASSERT_EQ(view->Measures().size(), 1);
    EXPECT_EQ(view->Measures()[0].nId, 1);
}

TEST_F(Measuring, ZoomMovesMeasurementsOutOfTheWindowAndBack)
{
    // Samples 200 to 400 of 1100.
    USRVaveChart* chart = view->GetChart();
    const auto sceneX = [&](double sample) { return view->mapFromScene(chart->mapToPosition(QPointF(sample, 0.5))); };
    Measure(sceneX(200), sceneX(400), sceneX(400));
    Measure(sceneX(900), sceneX(1000), sceneX(1000));
    ASSERT_EQ(view->Measures().size(), 2);
    // Level 2, then right until the window starts at 330: the first
    // measurement's left end lies outside.
    view->slotXScalePlus();
    for (int i = 0; i < 6; ++i)
        view->slotXMoveRight();
    ASSERT_GT(chart->GetXMin(), 210);
    ASSERT_LT(chart->GetXMin(), 390);
    const QRectF plot = chart->plotArea();
    const auto& first = view->Measures()[0];
    ASSERT_NE(first.pLine, nullptr);
    EXPECT_EQ(first.pLine->line().x1(), plot.x());
    EXPECT_EQ(first.items.size(), 2); // the end cross only
    // The second lies right of the window up to 880: its line ends at the
    // plot's right edge without its end cross.
    ASSERT_LT(chart->GetXMax(), 900);
    EXPECT_EQ(view->Measures()[1].pLine, nullptr); // wholly outside: not drawn
    EXPECT_TRUE(view->Measures()[1].items.isEmpty());
    // Back to the whole curve: both complete again.
    view->slotXScaleMinus();
    for (const auto& m : view->Measures()) {
        EXPECT_EQ(m.items.size(), 5);
        EXPECT_NE(m.pLine, nullptr);
    }
}

TEST_F(Measuring, NumberingRestartsWhenTheLastLineIsDeleted)
{
    Measure(At(0.2, 0.4), At(0.3, 0.4), At(0.3, 0.4));
    view->UpdateCurveData(Data(4, 0, 100, 1, 300), true);
    UMeasAurelMSCQACurveSrcData gone;
    gone.m_nChannel = 4;
    view->UpdateCurveData(&gone, true);
    EXPECT_EQ(view->Measures().size(), 1); // line 0 is left
    EXPECT_EQ(view->NextId(), 2);
    gone.m_nChannel = 0;
    const std::size_t before = view->scene()->items().size();
    view->UpdateCurveData(&gone, true);
    EXPECT_TRUE(view->Measures().isEmpty());
    EXPECT_EQ(view->NextId(), 1);
    EXPECT_LT(view->scene()->items().size(), before);
    Measure(At(0.2, 0.4), At(0.3, 0.4), At(0.3, 0.4));
    EXPECT_EQ(view->Measures()[0].nId, 1);
}

} // namespace

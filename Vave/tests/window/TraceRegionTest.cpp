// Local regions traced by hand on the advanced panel of the main window, on
// a private X server at the two sizes the launcher's tab gives it, over a
// loop of two 128-pixel images side by side
// (pixels of 0.05 cm): a global rectangle dragged over the contrast image,
// "Trace" chosen, and each trace pressed, moved round at a hand's pace and
// closed the way the program closes one (by coming back near its start),
// then calculated. A table of traces: circles of radius 16 to 50 pixels (a
// trace closes once it comes back within 30 of its start, so none smaller)
// begun at each of four points and gone round either way, a 3-corner trace,
// a corner triangle, a square and a bow-tie (the outline crosses itself).
// Each lists as its AREA in the sheet the area its outline encloses (as
// kept: through the middles of the pixels its points lie on), Shapely's
// even-odd region of those points, each lobe of a crossed outline counted; its curve's
// pixels are those whose nudged centres lie in that outline, numpy's to the
// pixel, as many as the pixels' shares of the region (a centre on the
// outline counting by the share of the region round it) and where they
// lie, not half a pixel left and up; its curve is the numpy reference's
// over those pixels. A trace saved with the analysis reopens with its
// area and pixels.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "TracedOutlineSupport.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "URoiView.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVavePointsInShapeUtil.h"
#include "UVaveSheetView.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "ZuzudadoDOParamImgType.h"

#include <QAction>
#include <QApplication>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kTraceColumns = 272, kTraceRows = 134;
constexpr double kTracePixelCm = 0.05;
// The tissue image first, then the contrast image, which the picture shows
// on the right: its image x runs from 128 in the picture.
const window_test::ArchivedLoopTest::LoopRegion kTraceTissue{4, 4, 132, 132, kTracePixelCm};
const window_test::ArchivedLoopTest::LoopRegion kTraceContrast{140, 4, 268, 132, kTracePixelCm};
constexpr double kTracePictureLeft = 128.0;

// The window sizes the launcher's tab gives the program.
struct TraceWindowSize
{
    const char* name;
    QSize size;
};
const TraceWindowSize kTraceWindowSizes[] = {{"Tab1920x986", QSize(1920, 986)}, {"Tab1280x706", QSize(1280, 706)}};

// A trace as the hand goes round it: its points in the image (the scene of
// the local region views), the press on the first.
struct TracedByHand
{
    std::string name;
    std::vector<QPointF> corners;
};

// A circle about (cx, cy) begun at the angle `start` (0 at its right end, a
// quarter turn further down), gone round the way `way` in 40 steps, and on
// for a quarter turn more: the program closes it where it comes back near
// its start.
TracedByHand TraceCircleFrom(const std::string& name, double cx, double cy, double r, double start, int way)
{
    TracedByHand trace{name, {}};
    for (int k = 0; k <= 50; ++k)
    {
        const double t = start + way * 2.0 * M_PI * k / 40.0;
        trace.corners.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
    }
    return trace;
}

// The corners, then on along the first side: the program closes the trace
// where it comes back within 30 of its start.
TracedByHand TracePolygonFrom(const std::string& name, std::vector<QPointF> corners)
{
    const QPointF first = corners.front(), second = corners[1];
    corners.push_back(first);
    corners.push_back(first + (second - first) * 0.5);
    return {name, corners};
}

class TraceRegionTest : public window_test::ArchivedLoopTest, public ::testing::WithParamInterface<TraceWindowSize>
{
protected:
    void TearDown() override
    {
        m_pHand.reset();
        m_pWindow.reset();
        ArchivedLoopTest::TearDown();
    }

    // The loop opened in the window, a global rectangle dragged over most of
    // the contrast image and calculated, "Trace" chosen on the advanced
    // panel.
    void OpenAndAnalyse()
    {
        m_strLoop = MakeSideBySideLoop("traces", kTraceColumns, kTraceRows, kTraceTissue, kTraceContrast, false);
        ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, m_strLoop, false, GetParam().size));
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), [this](int) {
            Tick();
            QApplication::processEvents();
        });
        UVaveBasicWidget* basic = m_pWindow->GetBasicWidget();
        UImageViewWithZufScreen* picture = basic->GetPlayerView()->m_pImageView;
        const auto on = [&](QPointF image) { return WindowPoint(picture, image + QPointF(kTracePictureLeft, 0.0)); };
        m_pHand->MoveTo(on({3, 3}), 6);
        m_pHand->Press();
        m_pHand->MoveTo(on({64, 64}), 8);
        m_pHand->MoveTo(on({125, 125}), 8);
        m_pHand->Release();
        ASSERT_EQ(basic->GetPlayerView()->GetRoiRecords().size(), 1U);
        ClickButton(basic->GetCalcButton());
        ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return m_pWindow->GetCentreName() == "Advanced"; }));
        ChooseTrace();
    }
    void ChooseTrace()
    {
        UVaveAdvancedWidget* advanced = m_pWindow->GetAdvancedWidget();
        if (advanced->GetLocalRoiType() != 2)
            advanced->GetRoiTypeButton()->GetMenu()->actions().at(2)->trigger();
        ASSERT_EQ(advanced->GetLocalRoiType(), 2);
    }
    // The window point over an image point of a graphics view.
    QPoint WindowPoint(const QGraphicsView* view, QPointF point) const
    {
        return view->viewport()->mapTo(m_pWindow.get(), view->mapFromScene(point));
    }
    void ClickButton(QPushButton* button)
    {
        m_pHand->MoveTo(button->mapTo(m_pWindow.get(), button->rect().center()), 8);
        m_pHand->Click();
    }
    // The local region view over the contrast image.
    QGraphicsView* LocalView() const
    {
        const std::vector<URoiView*> views = m_pWindow->GetAdvancedWidget()->GetPlayerView()->GetRoiViews();
        return views.size() == 2 ? views[1] : nullptr;
    }

    // The hand traces: a press on the first point, two moves to each next
    // one with the button held, and the release once the program has
    // closed the trace (its region is made then).
    void Draw(const TracedByHand& trace)
    {
        QGraphicsView* view = LocalView();
        ASSERT_NE(view, nullptr);
        m_pHand->MoveTo(WindowPoint(view, trace.corners.front()), 6);
        m_pHand->Press();
        for (std::size_t k = 1; k < trace.corners.size() && Exam()->GetLocalStudyCount() == 0U; ++k)
            m_pHand->MoveTo(WindowPoint(view, trace.corners[k]), 2);
        m_pHand->Release();
        ASSERT_EQ(Exam()->GetLocalStudyCount(), 1U) << trace.name;
    }
    // Calculate, pressed where it is drawn; the region's study once done.
    UVaveLocalROIStudy* Calculate()
    {
        ClickButton(m_pWindow->GetAdvancedWidget()->GetCalcButton());
        EXPECT_TRUE(RunUntil([this] {
            return Exam()->FindLocalStudy(1) != nullptr && Exam()->FindLocalStudy(1)->IsCalculated() &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        return Exam()->FindLocalStudy(1);
    }
    // The outline a study keeps, as it saves it.
    static std::vector<UPoint> KeptOutline(const UVaveLocalROIStudy& study)
    {
        QRectF rect, shellRect;
        QPolygonF polygon, shellPolygon;
        int32_t level = 0;
        EXPECT_TRUE(study.GetTraceRoi(rect, shellRect, polygon, shellPolygon, level));
        return UVavePointsInShapeUtil::TraceVertices(polygon);
    }
    traced_outline::RegionTruth Truth(const std::vector<UPoint>& outline)
    {
        return traced_outline::TruthOf(outline, m_Temp.Path() + "/outline.txt");
    }
    // The AREA the sheet lists on a region's row, as shown.
    double ListedArea(int row) const
    {
        const UVaveSheetView* sheet = m_pWindow->GetAdvancedWidget()->GetSheetView();
        const std::vector<QString>& names = sheet->GetParamNames();
        const auto at = std::find(names.begin(), names.end(), QString("AREA"));
        EXPECT_NE(at, names.end());
        const QTableWidgetItem* cell = at != names.end() ? sheet->item(row, int(at - names.begin()) + 2) : nullptr;
        bool number = false;
        const double shown = cell != nullptr ? cell->text().toDouble(&number) : std::nan("");
        EXPECT_TRUE(number) << (cell != nullptr ? cell->text().toStdString() : "no cell");
        return shown;
    }
    // The study's area and pixels against the truth of its kept outline.
    void ExpectMeasured(const UVaveLocalROIStudy& study, const traced_outline::RegionTruth& truth,
                        const std::string& name)
    {
        SCOPED_TRACE(name);
        const double cm2 = truth.area * kTracePixelCm * kTracePixelCm;
        const double listed = ListedArea(0);
        EXPECT_NEAR(listed, cm2, 0.01 * cm2);
        EXPECT_NEAR(listed, cm2, 0.005 + 1e-4 * cm2) << "to the two decimals shown";
        EXPECT_NEAR(study.GetParamValue(PARAM_IMG_AREA), cm2, 1e-5 * cm2);
        std::set<std::pair<int, int>> pixels;
        double x = 0.0, y = 0.0;
        for (const UPoint& p : study.GetRoiPoints())
        {
            pixels.emplace(p.GetX(), p.GetY());
            x += p.GetX();
            y += p.GetY();
        }
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(pixels.size(), study.GetRoiPoints().size()) << "a pixel twice";
        EXPECT_EQ(pixels, truth.inside) << "numpy's pixels of the outline";
        EXPECT_NEAR(double(pixels.size()), truth.share, 0.02 * truth.share + 2.0);
        // (Pixels half a pixel left and up of the outline lie 0.5 off.)
        EXPECT_NEAR(x / double(pixels.size()), truth.meanX, 0.15) << "where the pixels lie";
        EXPECT_NEAR(y / double(pixels.size()), truth.meanY, 0.15) << "where the pixels lie";
    }

    std::string m_strLoop;
    std::unique_ptr<HandMouse> m_pHand;
};
} // namespace

// Each trace of the table drawn, calculated, checked and deleted ("Delete
// all" of the local regions' menu) before the next. The old pixels, the
// drawn fill with its outline, held about a pixel more all round, and the
// old AREA was their count rounded to a tenth of a cm² (1.10 for a square
// of 40 pixels of 0.025 cm that encloses 1.00); a bow-tie's lobes count
// here, where a signed area cancels them. The bow-tie's curve is the reference's over its
// pixels.
TEST_P(TraceRegionTest, TracesFromEveryStartEitherWayRoundListTheAreaTheyEncloseOverThePixelsInside)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    const double cx = 64.0, cy = 64.0, quarter = M_PI / 2.0;
    const std::vector<TracedByHand> traces = {
        TraceCircleFrom("a circle of radius 16 from its right, clockwise", cx, cy, 16.0, 0.0, 1),
        TraceCircleFrom("a circle of radius 16 from its left, anticlockwise", cx, cy, 16.0, 2.0 * quarter, -1),
        TraceCircleFrom("a circle of radius 24 from its bottom, clockwise", cx, cy, 24.0, quarter, 1),
        TraceCircleFrom("a circle of radius 24 from its top, anticlockwise", cx, cy, 24.0, 3.0 * quarter, -1),
        TraceCircleFrom("a circle of radius 35 from its left, clockwise", cx, cy, 35.0, 2.0 * quarter, 1),
        TraceCircleFrom("a circle of radius 35 from its right, anticlockwise", cx, cy, 35.0, 0.0, -1),
        TraceCircleFrom("a circle of radius 50 from its top, clockwise", cx, cy, 50.0, 3.0 * quarter, 1),
        TraceCircleFrom("a circle of radius 50 from its bottom, anticlockwise", cx, cy, 50.0, quarter, -1),
        TracePolygonFrom("a 3-corner trace", {{cx + 40, cy + 10}, {cx - 30, cy + 38}, {cx - 20, cy - 40}}),
        TracePolygonFrom("a corner triangle", {{cx - 30, cy - 30}, {cx + 40, cy - 30}, {cx - 30, cy + 35}}),
        TracePolygonFrom("a square", {{cx - 30, cy - 30}, {cx + 30, cy - 30}, {cx + 30, cy + 30}, {cx - 30, cy + 30}}),
        TracePolygonFrom("a bow-tie", {{cx - 45, cy - 25}, {cx + 45, cy + 25}, {cx + 45, cy - 25}, {cx - 45, cy + 25}}),
    };
    UVaveDcmPlayerView* player = m_pWindow->GetAdvancedWidget()->GetPlayerView();
    for (const TracedByHand& trace : traces)
    {
        SCOPED_TRACE(trace.name);
        ASSERT_NO_FATAL_FAILURE(Draw(trace));
        const UVaveLocalROIStudy* study = Calculate();
        ASSERT_NE(study, nullptr);
        const std::vector<UPoint> outline = KeptOutline(*study);
        ASSERT_GE(outline.size(), 3U);
        const traced_outline::RegionTruth truth = Truth(outline);
        ASSERT_NO_FATAL_FAILURE(ExpectMeasured(*study, truth, trace.name));
        if (trace.name == "a bow-tie")
        {
            double twice = 0.0;
            for (std::size_t i = 0; i < outline.size(); ++i)
            {
                const UPoint& a = outline[i];
                const UPoint& b = outline[(i + 1) % outline.size()];
                twice += double(a.GetX()) * b.GetY() - double(b.GetX()) * a.GetY();
            }
            // A loaded machine can merge the moves about a corner and make
            // the lobes unequal; the signed area stays well below the whole.
            EXPECT_GT(truth.area, 2.0 * std::fabs(twice) / 2.0) << "the lobes did not cancel in Shapely's area";
            // The curve the chart shows is the reference's over the pixels
            // (image x and y are the contrast region's own).
            std::vector<std::pair<int, int>> pixels(truth.inside.begin(), truth.inside.end());
            const std::vector<double> reference =
                ReferenceCurve(m_strLoop, m_Temp.Path() + "/reference", kTraceColumns, kTraceRows, kTraceContrast, pixels);
            const QtCharts::QLineSeries* raw =
                m_pWindow->GetAdvancedWidget()->GetTICView()->GetChart()->GetRawSeries(1);
            ASSERT_NE(raw, nullptr);
            const QVector<QPointF> curve = raw->pointsVector();
            ASSERT_EQ(std::size_t(curve.size()), reference.size());
            for (int i = 0; i < curve.size(); ++i)
                EXPECT_NEAR(curve[i].y(), reference[std::size_t(i)],
                            1e-5 * std::max(1.0, std::fabs(reference[std::size_t(i)])))
                    << "frame " << i;
            EXPECT_GT(*std::max_element(reference.begin(), reference.end()), reference.front() + 0.1)
                << "the bolus reaches the lobes";
        }
        player->slotDeleteAllLocalTrigered();
        ASSERT_TRUE(RunUntil([this] { return Exam()->GetLocalStudyCount() == 0U; }));
        ASSERT_NO_FATAL_FAILURE(ChooseTrace());
    }
}

// A traced region saved with the analysis reopens from the result with the
// outline, the AREA and the pixels it was calculated with.
TEST_P(TraceRegionTest, ATracedRegionSavedReopensWithItsAreaAndPixels)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndAnalyse());
    ASSERT_NO_FATAL_FAILURE(Draw(TraceCircleFrom("a circle", 64.0, 64.0, 30.0, 0.5, 1)));
    const UVaveLocalROIStudy* study = Calculate();
    ASSERT_NE(study, nullptr);
    const std::vector<UPoint> outline = KeptOutline(*study);
    const std::vector<UPoint> pixels = study->GetRoiPoints();
    const float area = study->GetParamValue(PARAM_IMG_AREA);
    const traced_outline::RegionTruth truth = Truth(outline);
    ASSERT_NO_FATAL_FAILURE(ExpectMeasured(*study, truth, "as drawn"));

    QString name;
    ASSERT_TRUE(Exam()->SaveResults(name));
    EXPECT_EQ(name, "L-RESULT_1");
    // The result item names its loop so; the pair lies in its folder.
    const std::string cer = m_Temp.Path() + "/traces/L-RESULT_1.CER";
    m_pHand.reset();
    ASSERT_NO_FATAL_FAILURE(OpenInWindow(m_strLoop, cer, true, GetParam().size));
    const UVaveLocalROIStudy* reopened = Exam()->FindLocalStudy(1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(KeptOutline(*reopened), outline);
    EXPECT_EQ(reopened->GetParamValue(PARAM_IMG_AREA), area);
    EXPECT_EQ(reopened->GetRoiPoints(), pixels);
    ASSERT_NO_FATAL_FAILURE(ExpectMeasured(*reopened, truth, "reopened"));
}

INSTANTIATE_TEST_SUITE_P(Windows, TraceRegionTest, ::testing::ValuesIn(kTraceWindowSizes),
                         [](const ::testing::TestParamInfo<TraceWindowSize>& info) { return std::string(info.param.name); });

// The VTI trend graph: where the stored values come from, the value range
// and the point columns of a plot, its points and lines against the Pillow
// pictures of tests/data/autocalc/make_trend_refs.py, the hover tip, and
// "No Data!" while nothing is stored.

#include "KernelTestSupport.h"
#include "MeasOuterHost.h"
#include "ReferenceImage.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "UFontDescriptor.h"
#include "UColorChangableWidget.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasKeenVTIGraph.h"
#include "UMeasKeenVTIGraphWidget.h"
#include "UMeasKeenVTITipWidget.h"
#include "UMeasOuterObjects.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UPainter.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using meas_test::MeasOuterHost;
using meas_test::RecordedMessage;

namespace
{
// Opaque black, with alpha in the top byte. Canvases start with it, so a pixel that still has this
// value counts as not drawn.
constexpr uint32_t kBlack = 0xFF000000u;

// Gives the labels a fixed format that the tests can spell out. A time is hours times 100 plus
// minutes: 930 gives 930 / 100 = 9 and 930 % 100 = 30, printed as "09:30".
class DateAccessor : public UMeasPresetInfoAccessor
{
public:
    void ConstructDataTimeStrForVTIGraph(char* p_first, char* p_second, int32_t n_size, int32_t n_date,
                                         int32_t n_time) override
    {
        // n_size counts characters without the terminator, so the caller's buffers must hold
        // n_size + 1 bytes. Longer text is cut there.
        std::snprintf(p_first, size_t(n_size) + 1, "%d", n_date);
        std::snprintf(p_second, size_t(n_size) + 1, "%02d:%02d", n_time / 100, n_time % 100);
    }
};

// An image with a device on it, for drawing without a screen. The device is built from the image's
// address, and members are initialised in the order they are declared, so image has to stay above
// device.
struct Canvas
{
    Canvas(int w, int h) : nW(w), nH(h), image(w, h, nullptr, 0), device(&image)
    {
        std::fill(image.Data(), image.Data() + w * h, kBlack);
    }
    int nW, nH;
    UImage image;
    UImageDevice device;
    // Rows follow one another without padding, so (38, 50) is word 50 * nW + 38. There is no range
    // check: callers must keep x below nW and y below nH.
    uint32_t At(int x, int y) const { return image.Data()[y * nW + x]; }
    std::vector<uint32_t> Words() const { return {image.Data(), image.Data() + nW * nH}; }
};

// A painter with its origin at the object's corner, cut by the canvas.
template <typename F> void PaintAt(Canvas& canvas, int x0, int y0, F paint)
{
    // The region is declared before the painter, which gets its address, so it is destroyed after
    // it.
    URegion region(URect(0, 0, canvas.nW, canvas.nH));
    UPainter painter(&canvas.device, &canvas.device, &region, x0, y0);
    paint(painter);
}

// The values come in the order SV, CO, VTI, which is not the order of the plots from top to
// bottom. The tests pass -1 for a value that is missing.
UVTIGraphData Measurement(float f_sv, float f_co, float f_vti, int32_t n_hr, int32_t n_time = 930)
{
    UVTIGraphData d;
    d.SV = f_sv;
    d.CO = f_co;
    d.VTI = f_vti;
    d.Date = 20260101;
    d.Time = n_time;
    d.HR = n_hr;
    return d;
}

// The widgets read process-wide singletons, so SetUp saves the cine flag and the VTI list and
// TearDown puts them back. Without that, one test's measurements would show up in the next.
class TrendGraphTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_bSavedCine = UMeasParamMng::GetInstance()->IsCinOpen();
        m_savedGraphData = UMeasParamMng::GetInstance()->GetVTIGraphData();
        // The holder owns the accessor.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new DateAccessor());
        m_pParent = std::make_unique<UColorChangableWidget>(nullptr, 0, 0, 0, 1000, 800);
    }
    void TearDown() override
    {
        // The widget goes before the parent it was built with, and both go before the accessor is
        // unregistered.
        m_pWidget.reset();
        m_pParent.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasParamMng::GetInstance()->SetCinIsOpen(m_bSavedCine);
        UMeasParamMng::GetInstance()->SetVTIGraphData(m_savedGraphData);
        UMeasAutoCalcMng::GetInstance()->SetIsKeenVTIGraphOn(false);
        std::vector<std::string> reported = m_asserts.Reported();
        // Read after the widgets are destroyed, so reports raised while they go away count too.
        // The lists must match exactly: a test that names no report fails on any, and one that
        // names a report fails if it does not come.
        EXPECT_EQ(reported, m_vecExpectedReports);
        MainTaskTest::TearDown();
    }
    // A widget whose data is the host's list, as with the cine file open.
    UMeasKeenVTIGraphWidget& FromList(const std::vector<UVTIGraphData>& list)
    {
        // Flag and list must be in place before the widget is built, because it takes its values
        // then. A list set later is not seen until a reload.
        UMeasParamMng::GetInstance()->SetCinIsOpen(true);
        UMeasParamMng::GetInstance()->SetVTIGraphData(list);
        // On a second call the new widget is built first and the old one is destroyed by this
        // assignment. A widget that goes away empties the slot, so the slot is filled only
        // afterwards.
        m_pWidget = std::make_unique<UMeasKeenVTIGraphWidget>(m_pParent.get());
        *KeenVTIGraphWidgetSlot() = m_pWidget.get();
        return *m_pWidget;
    }
    static void Hover(UMeasKeenVTIGraph* p_graph, int x, int y)
    {
        const URect& r = p_graph->GetBoundRect();
        // Packs the position as a mouse message carries it, x in the low 16 bits and y in the high
        // 16. x = 10 and y = 20 give 20 * 65536 + 10 = 1310730. The casts to uint16_t keep a
        // negative x from spilling into y's half. The offsets count from the plot's corner, hence
        // the added Left() and Top().
        const uint32_t n_pos = uint32_t(uint16_t(r.Left() + x)) | uint32_t(uint16_t(r.Top() + y)) << 16;
        UMessage msg = MakeMessage(nullptr, 0, 0, 0, n_pos);
        p_graph->MouseMove(&msg);
    }

    // Room for the clip rectangles of the widgets.
    ScopedClipRectPool m_clipPool{65536};
    ScopedAssertRecorder m_asserts;
    // Empty unless a test provokes a report on purpose. TearDown compares it, so a test may fill
    // it as late as its last line.
    std::vector<std::string> m_vecExpectedReports;
    bool m_bSavedCine = false;
    std::vector<UVTIGraphData> m_savedGraphData;
    std::unique_ptr<UColorChangableWidget> m_pParent;
    std::unique_ptr<UMeasKeenVTIGraphWidget> m_pWidget;
};
} // namespace

TEST_F(TrendGraphTest, TheHostsListFillsThePlotsAndTheLabels)
{
    UMeasKeenVTIGraphWidget& w =
        FromList({Measurement(60.0F, 4.2F, 18.3F, 71), Measurement(62.0F, -1.0F, 20.6F, -1, 1045)});
    // The missing CO stays in the list as -1 and is not dropped, so an index means the same
    // measurement in each list.
    EXPECT_EQ(w.GetValues(UMeasKeenVTIGraphWidget::s_nCO), (std::vector<float>{4.2F, -1.0F}));
    EXPECT_EQ(w.GetValues(UMeasKeenVTIGraphWidget::s_nSV), (std::vector<float>{60.0F, 62.0F}));
    EXPECT_EQ(w.GetGraph(UMeasKeenVTIGraphWidget::s_nVTI)->GetValues(), (std::vector<float>{18.3F, 20.6F}));
    // A heart rate of -1 becomes a single blank, which keeps one text per measurement.
    EXPECT_EQ(w.GetHeartRateTexts(), (std::vector<std::string>{"HR71", " "}));
    EXPECT_EQ(w.GetDateTimeTexts(), (std::vector<std::string>{"09:30", "10:45"}));
    EXPECT_TRUE(w.HasTrendData());
    // The plots: CO on top without an x axis, VTI at the bottom with one.
    EXPECT_EQ(w.GetGraph(0)->GetOrigin(), UPoint(0, 0));
    EXPECT_EQ(w.GetGraph(1)->GetOrigin(), UPoint(0, 100));
    EXPECT_EQ(w.GetGraph(2)->GetOrigin(), UPoint(0, 200));
    EXPECT_FALSE(w.GetGraph(0)->GetDrawXAxis());
    EXPECT_TRUE(w.GetGraph(2)->GetDrawXAxis());
    EXPECT_EQ(w.GetGraph(0)->GetColour(), 0xF4AB7Au);
}

TEST_F(TrendGraphTest, RangesRoundOutToWholeNumbersOrTensAndPointsTakeTheColumns)
{
    // The expected range and points for one list of values. nTop and nBottom are the labels at the
    // ends of the y axis, and the points are pixels in the plot.
    struct Case
    {
        std::vector<float> vecValues;
        int nTop;
        int nBottom;
        std::vector<UPoint> vecPoints;
    };
    // VTI 18.3 and 20.6: mean above 10, so 30 and 10; CO with a missing
    // value: mean 2.77, so 6 and -1; one whole value: the middle row.
    const std::vector<Case> cases = {
        {{18.3F, 20.6F}, 30, 10, {UPoint(55, 58), UPoint(120, 48)}},
        {{4.2F, -1.0F, 5.1F}, 6, -1, {UPoint(55, 29), UPoint(120, 0), UPoint(185, 17)}},
        {{5.0F}, 5, 5, {UPoint(55, 50)}},
        {{-1.0F, -1.0F}, -1, -1, {UPoint(55, 0), UPoint(120, 0)}},
        {{12.0F, 47.0F, 31.0F}, 50, 10, {UPoint(55, 91), UPoint(120, 12), UPoint(185, 48)}},
    };
    // One graph serves all the cases, so SetValues must also replace the range and points of the
    // list before.
    UMeasKeenVTIGraph graph(m_pParent.get(), 0);
    for (const Case& c : cases)
    {
        graph.SetValues(c.vecValues);
        EXPECT_EQ(graph.GetTrendRange(), std::make_pair(c.nTop, c.nBottom)) << c.vecValues.size();
        // The range maps to rows 95 (bottom) to 5 (top), and the fraction of the height is
        // dropped. For 18.3 in 10 to 30: 8.3 / 20 * 90 = 37.35, cut to 37, and 95 - 37 = 58. A
        // value of -1 goes to row 0, above the axis. When top and bottom are equal there is no
        // span to divide by, and 5.0 sits at row 50.
        EXPECT_EQ(graph.GetPointPositions(), c.vecPoints);
    }
    // Eight measurements: six columns.
    graph.SetValues({1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<UPoint> six = graph.GetPointPositions();
    ASSERT_EQ(six.size(), 6U);
    // Columns are 65 apart from 55 on, so the sixth is 55 + 5 * 65 = 380.
    EXPECT_EQ(six.back().GetX(), 380);
}

TEST_F(TrendGraphTest, PointsAndLinesMatchThePillowPictures)
{
    // szName picks the reference file and also names the picture in the comparison, so it has to
    // match a file under autocalc/trend.
    struct Scene
    {
        const char* szName;
        std::vector<float> vecValues;
        unsigned nColour;
    };
    // The scenes cover a plain pair, a gap in the middle, a point with no line, and more values
    // than there are columns.
    const std::vector<Scene> scenes = {
        {"vti", {18.3F, 20.6F}, 0x56A9F4},
        {"co_missing", {4.2F, -1.0F, 5.1F}, 0xF4AB7A},
        {"single", {5.0F}, 0xD773EF},
        {"eight", {3.0F, 4.0F, 2.5F, 6.0F, 5.5F, 4.5F, 9.0F, 1.0F}, 0xD773EF},
    };
    for (const Scene& s : scenes)
    {
        SCOPED_TRACE(s.szName);
        UMeasKeenVTIGraph graph(m_pParent.get(), 0);
        graph.SetColour(s.nColour);
        graph.SetValues(s.vecValues);
        Canvas canvas(UMeasKeenVTIGraph::s_nWidth, UMeasKeenVTIGraph::s_nHeight);
        // Draws points and lines only. The axes have a test of their own and must not appear in
        // these pictures.
        PaintAt(canvas, 0, 0, [&](UPainter& painter) { graph.DrawTrendPoints(&painter); });
        const std::vector<uint32_t> expected = ReadArgb(GuiFixture(std::string("autocalc/trend/") + s.szName + ".argb"));
        EXPECT_EQ(DiffPictures("autocalc", "make_trend_refs.py", std::string("trend_") + s.szName, canvas.Words(),
                               expected, canvas.nW, canvas.nH),
                  0);
    }
}

TEST_F(TrendGraphTest, TheAxesCarryTicksAtTheColumnsAndTheRangeLabels)
{
    UMeasKeenVTIGraph graph(m_pParent.get(), 0);
    // The values matter only for the range labels, 30 and 10. The axis lines and ticks stand at
    // fixed pixels.
    graph.SetValues({18.3F, 20.6F});
    Canvas canvas(UMeasKeenVTIGraph::s_nWidth, UMeasKeenVTIGraph::s_nHeight);
    PaintAt(canvas, 0, 0, [&](UPainter& painter) { graph.DrawCoordinate(&painter); });
    const uint32_t axis = 0xFFC8C8C8u;
    for (int y = 5; y <= 95; ++y)
        EXPECT_EQ(canvas.At(35, y), axis) << y;
    for (int x = 35; x <= 400; ++x)
        EXPECT_EQ(canvas.At(x, 95), axis) << x;
    // The y axis has its ticks at both ends and in the middle, (5 + 95) / 2 = 50, reaching right
    // to at least column 38. The black pixel at row 49 shows that the middle tick does not spread
    // upwards.
    for (int y : {5, 50, 95})
        EXPECT_EQ(canvas.At(38, y), axis) << y;
    EXPECT_EQ(canvas.At(38, 49), kBlack);
    // The same six columns the points use, so each point stands over a tick. The black neighbour
    // at x + 1 shows that a tick does not spread to the right.
    for (int x : {55, 120, 185, 250, 315, 380})
    {
        EXPECT_EQ(canvas.At(x, 92), axis) << x;
        EXPECT_EQ(canvas.At(x + 1, 92), kBlack) << x;
    }
    EXPECT_EQ(graph.GetRangeLabels(), (std::array<std::string, 2>{"30", "10"}));
    // Without the x axis nothing is drawn on its row past the y axis.
    graph.SetDrawXAxis(false);
    // A fresh canvas, because the first one already carries the x axis and would hide whether it
    // was left out.
    Canvas bare(UMeasKeenVTIGraph::s_nWidth, UMeasKeenVTIGraph::s_nHeight);
    PaintAt(bare, 0, 0, [&](UPainter& painter) { graph.DrawCoordinate(&painter); });
    EXPECT_EQ(bare.At(200, 95), kBlack);
    // A tick count of 0 is reported.
    PaintAt(bare, 0, 0, [&](UPainter& painter) { graph.DrawXTicks(&painter, 55, 380, 0, 92, 95); });
    // The text must equal the reported condition character by character, since TearDown compares
    // strings.
    m_vecExpectedReports = {"regional_num > 0"};
}

TEST_F(TrendGraphTest, TheTipShowsValueAndChangeAboveOrBelowThePoint)
{
    // SV runs 20, 25, 0 and VTI 20, 25, 21.875, which gives a rise, a value of zero and a fall
    // that ends on half a percent.
    UMeasKeenVTIGraphWidget& w = FromList({Measurement(20.0F, 1.0F, 20.0F, 60), Measurement(25.0F, 1.0F, 25.0F, 60),
                                           Measurement(0.0F, 1.0F, 21.875F, 60)});
    UMeasKeenVTIGraph* p_sv = w.GetGraph(UMeasKeenVTIGraphWidget::s_nSV);
    UMeasKeenVTITipWidget* p_tip = p_sv->GetTip();
    ASSERT_NE(p_tip, nullptr);
    EXPECT_FALSE(p_tip->GetCanBeVisible());
    const std::vector<UPoint> pts = p_sv->GetPointPositions();
    ASSERT_EQ(pts.size(), 3U);
    // The second point, 25 after 20: +25 %.
    Hover(p_sv, pts[1].GetX() + 3, pts[1].GetY() - 2);
    EXPECT_TRUE(p_tip->GetCanBeVisible());
    EXPECT_EQ(p_tip->ValueText(), "25.0");
    EXPECT_TRUE(p_tip->GetShowChange());
    // The change is relative to the measurement before: (25 - 20) / 20 = +25 %.
    EXPECT_EQ(p_tip->ChangeText(), "+25%");
    EXPECT_EQ(p_tip->GetBgColor(), 0xD773EFu);
    const URect& g = p_sv->GetBoundRect();
    // The tip is 40 wide, so starting 20 left of the point centres it there. Its top lies 33 above
    // the point.
    EXPECT_EQ(p_tip->GetBoundRect().Left(), g.Left() + pts[1].GetX() - 20);
    EXPECT_EQ(p_tip->GetBoundRect().Top(), g.Top() + pts[1].GetY() - 33);
    EXPECT_EQ(p_tip->GetBoundRect().Width(), 40);
    // The first point has no change line.
    Hover(p_sv, pts[0].GetX(), pts[0].GetY());
    EXPECT_FALSE(p_tip->GetShowChange());
    // Beside every point the tip goes.
    Hover(p_sv, pts[0].GetX() + 8, pts[0].GetY());
    EXPECT_FALSE(p_tip->GetCanBeVisible());
    // The third SV is 0: no change shown.
    Hover(p_sv, pts[2].GetX(), pts[2].GetY());
    // From 25 to 0 would be -100 %, but a current value of 0 gets no change line.
    EXPECT_FALSE(p_tip->GetShowChange());
    // VTI 21.875 after 25: -12.5 %, shown -12%; the CO plot lies at the
    // widget's top: its tip goes 20 below the point.
    UMeasKeenVTIGraph* p_vti = w.GetGraph(UMeasKeenVTIGraphWidget::s_nVTI);
    const UPoint third = p_vti->GetPointPositions()[2];
    Hover(p_vti, third.GetX(), third.GetY());
    // 21.875 is exact in binary, so (21.875 - 25) / 25 is exactly -12.5 % and no rounding error
    // decides the result. Rounding halves away from zero would show -13% and fail here.
    EXPECT_EQ(p_vti->GetTip()->ChangeText(), "-12%");
    UMeasKeenVTIGraph* p_co = w.GetGraph(UMeasKeenVTIGraphWidget::s_nCO);
    const UPoint top = p_co->GetPointPositions()[0];
    Hover(p_co, top.GetX(), top.GetY());
    ASSERT_TRUE(p_co->GetTip()->GetCanBeVisible());
    EXPECT_EQ(p_co->GetTip()->GetBoundRect().Top(), p_co->GetBoundRect().Top() + top.GetY() + 20);
    p_co->OnMouseOut();
    EXPECT_FALSE(p_co->GetTip()->GetCanBeVisible());
}

TEST_F(TrendGraphTest, WithoutValuesTheWidgetSaysNoDataInItsMiddle)
{
    ScopedGuiFonts fonts;
    UFontDescriptor system_font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(16), &system_font));
    UFontDescriptor* p_saved = RudevUrudev::GetSystemFont();
    RudevUrudev::SetSystemFont(&system_font);
    // Puts the old system font back when the test ends, also when an ASSERT returns early. The
    // font set above is a local, so leaving it installed would leave a dangling pointer for later
    // tests.
    struct Restore
    {
        UFontDescriptor* p;
        ~Restore() { RudevUrudev::SetSystemFont(p); }
    } restore{p_saved};
    // The list is not empty, but its one measurement holds nothing but missing values. That counts
    // as no data.
    UMeasKeenVTIGraphWidget& w = FromList({Measurement(-1.0F, -1.0F, -1.0F, -1)});
    EXPECT_FALSE(w.HasTrendData());
    Canvas canvas(UMeasKeenVTIGraphWidget::s_nWidth, UMeasKeenVTIGraphWidget::s_nHeight);
    // The plots are checked after this call, once the widget has painted its empty state.
    PaintAt(canvas, 0, 0, [&](UPainter& painter) { w.Paint(&painter); });
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.GetGraph(i)->GetCanBeVisible());
    // The corner pixel stands for the background, and every pixel that differs from it counts as
    // text. This needs a plain background and a text that stays clear of the corner.
    const uint32_t back = canvas.At(0, 0);
    // The box starts inside out, so the first text pixel sets all four bounds. If none is found,
    // n_max_x stays -1.
    int n_min_x = canvas.nW, n_max_x = -1, n_min_y = canvas.nH, n_max_y = -1;
    for (int y = 0; y < canvas.nH; ++y)
        for (int x = 0; x < canvas.nW; ++x)
            if (canvas.At(x, y) != back)
            {
                n_min_x = std::min(n_min_x, x);
                n_max_x = std::max(n_max_x, x);
                n_min_y = std::min(n_min_y, y);
                n_max_y = std::max(n_max_y, y);
            }
    // Must come before the checks of the middle: with nothing drawn the sum would be nW - 1, and
    // half of that could pass for the middle of the widget.
    ASSERT_GE(n_max_x, 0) << "nothing written";
    EXPECT_NEAR((n_min_x + n_max_x) / 2.0, 210.0, 4.0);
    EXPECT_NEAR((n_min_y + n_max_y) / 2.0, 180.0, 8.0);
}

TEST_F(TrendGraphTest, ASavedResultReloadsAndMessages5427And5428ChangeNothing)
{
    UMeasKeenVTIGraphWidget& w = FromList({Measurement(60.0F, 4.0F, 18.0F, 70)});
    // Changes the stored list behind the widget's back. The widget still holds one measurement, so
    // its count shows which message makes it load again.
    UMeasParamMng::GetInstance()->SetVTIGraphData({Measurement(60.0F, 4.0F, 18.0F, 70), Measurement(61, 5, 19, 80)});
    UObject sender(nullptr, 0);
    for (int n_msg : {UMeasKeenVTIGraphWidget::s_nMsgTaken1, UMeasKeenVTIGraphWidget::s_nMsgTaken2})
    {
        sender.PublishMessage(n_msg, 0, 0);
        EXPECT_EQ(w.GetValues(UMeasKeenVTIGraphWidget::s_nVTI).size(), 1U);
    }
    // Published without naming a receiver. Only now do both measurements appear, in the values and
    // in the heart rate texts alike.
    sender.PublishMessage(UMeasKeenVTIGraphWidget::s_nMsgReload, 0, 0);
    EXPECT_EQ(w.GetValues(UMeasKeenVTIGraphWidget::s_nVTI), (std::vector<float>{18.0F, 19.0F}));
    EXPECT_EQ(w.GetHeartRateTexts(), (std::vector<std::string>{"HR70", "HR80"}));
}

TEST_F(TrendGraphTest, GoingAwayTellsTheCommandHostWhileTheGraphIsOnAndEmptiesTheSlot)
{
    // Has to exist before a widget is destroyed, or the message would find no receiver and leave
    // no note.
    MeasOuterHost host(meas_outer::s_nMeasCommandId);
    for (bool b_on : {false, true})
    {
        FromList({});
        // Set after the widget is built and before it is destroyed, as the flag decides whether
        // its going away is announced.
        UMeasAutoCalcMng::GetInstance()->SetIsKeenVTIGraphOn(b_on);
        // Drops whatever arrived while the widget was built, so the count below covers the
        // destruction alone.
        host.vecMessages.clear();
        m_pWidget.reset();
        EXPECT_EQ(*KeenVTIGraphWidgetSlot(), nullptr);
        EXPECT_EQ(host.vecMessages.size(), b_on ? 1U : 0U);
        if (b_on)
        {
            EXPECT_EQ(host.vecMessages.front(), (RecordedMessage{5468, 4, 0}));
        }
    }
}

TEST_F(TrendGraphTest, AnyValueAboveMinus1IsTrendData)
{
    EXPECT_FALSE(FromList({Measurement(-1.0F, -1.0F, -1.0F, -1), Measurement(-1.0F, -1.0F, -1.0F, -1)}).HasTrendData());
    // -0.5 is enough: the test is "greater than -1", not "zero or more". One such value among all
    // the measurements decides it.
    EXPECT_TRUE(FromList({Measurement(-1.0F, -1.0F, -1.0F, -1), Measurement(-1.0F, -0.5F, -1.0F, -1)}).HasTrendData());
    EXPECT_EQ(*KeenVTIGraphWidgetSlot(), m_pWidget.get());
    // Without a source the lists stay as they were: no store, no list.
    UMeasParamMng::GetInstance()->SetCinIsOpen(false);
    // Calls the loader directly with the cine file closed. The widget keeps the values of the
    // second list above, so it still has trend data afterwards.
    UMeasKeenVTIGraphWidget::LoadTrendData(m_pWidget.get());
    EXPECT_TRUE(m_pWidget->HasTrendData());
}

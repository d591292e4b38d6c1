// A ruler drawn on a view is saved as the view saves it for a frame, goes
// through the frame's ruler group (written and read by the frame
// measurement visitor, which makes the shape records of the ruler type
// again) and is built again on a fresh view: its drawers' points, the
// results it outputs and the pixels it paints are those of the original.
// Strain rulers are drawn on an elastography image whose statistics the
// image side works out from the region's pixels; a finished one puts out
// its strain results when the layer asks it to, as after every change of
// the strain settings.

#include "DrawerPixels.h"
#include "FrmMeasDataVisitorAccess.h"
#include "MeasViewTestKit.h"
#include "UFrmRulerData.h"
#include "UGroupParaNode.h"
#include "UOutliner.h"
#include "UDrawerSegment.h"
#include "UMultipleOutlinerRuler.h"
#include "UPersistShape.h"
#include "URulerStrain.h"
#include "UShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 150;

std::vector<int> Pixels(const UOutliner& drawer)
{
    return meas_test::DrawerPixels(drawer, kWidth, kHeight);
}

std::string Points(const std::vector<UPoint>& points)
{
    std::ostringstream out;
    for (const UPoint& p : points)
        out << p.GetX() << ',' << p.GetY() << ' ';
    return out.str();
}

// What a drawer holds of its shape: its placed points, or for the discs of
// a left-ventricle contour their axis and widths (the click that accepted
// them is no point of the shape).
std::string Shape(const UOutliner& drawer)
{
    const auto* p_discs = dynamic_cast<const UDrawerSegment*>(&drawer);
    if (p_discs == nullptr)
        return Points(drawer.GetPoints());
    std::ostringstream out;
    const ULine& axis = p_discs->GetLongAxis();
    out << "axis " << Points({axis.GetStart(), axis.GetEnd()}) << "widths";
    for (float width : p_discs->GetWidths())
        out << ' ' << width;
    return out.str();
}

// The drawers of a ruler in their order: those of a multiple-drawer ruler,
// else its one drawer.
std::vector<const UOutliner*> Drawers(URuler& ruler)
{
    std::vector<const UOutliner*> drawers;
    if (auto* p_multiple = dynamic_cast<UMultipleOutlinerRuler*>(&ruler))
    {
        for (int i = 1; i <= p_multiple->GetDrawerCount(); ++i)
            drawers.push_back(p_multiple->GetDrawer(i));
    }
    else
    {
        drawers.push_back(ruler.GetOutliner(0));
    }
    return drawers;
}

// An elastography image's statistics over a shape's pixels: each pixel's
// value is its x + y (the sum, count, histogram, smallest and largest).
meas_test::FakeMeasImgInterface::EIStats PixelStats(const UShape* p_shape)
{
    meas_test::FakeMeasImgInterface::EIStats stats;
    stats.vecHist.assign(256, 0);
    int16_t* p_spans = nullptr;
    int n_values = 0;
    // The spans (three values each) are the shape's buffer, made on
    // request.
    const_cast<UShape*>(p_shape)->GetFillLine(p_spans, n_values);
    for (int i = 0; p_spans != nullptr && i + 2 < n_values; i += 3)
    {
        const int y = p_spans[i + 2];
        for (int x = p_spans[i]; x <= p_spans[i + 1]; ++x)
        {
            const int value = x + y;
            stats.dSum += value;
            stats.vecHist[size_t(value % 256)] += 1;
            stats.dS1 = stats.nCount == 0 ? value : std::min<double>(stats.dS1, value);
            stats.dS2 = std::max<double>(stats.dS2, value);
            ++stats.nCount;
        }
    }
    return stats;
}

std::string Results(const meas_test::RecordedSet& set)
{
    std::ostringstream out;
    for (const meas_test::RecordedResult& r : set.vecResults)
        out << r.nMeaning << '=' << (r.fValue ? *r.fValue : -1.0F) << ' ';
    return out.str();
}

struct RulerCase
{
    const char* szName;
    int nType;
    // Mouse input through the view: a move, or a click with b_click.
    struct Step
    {
        int x;
        int y;
        bool bClick;
    };
    std::vector<Step> steps;
    // Whether the library's plain observer paints it (one point paints
    // nothing).
    bool bPaints = true;
    MEAS_VIEW_TYPE eView = MEAS_VIEW_B;
    // On an elastography image (the strain rulers).
    bool bElasto = false;
};

void PrintTo(const RulerCase& c, std::ostream* p_out)
{
    *p_out << c.szName;
}

// Every ruler type goes to the ruler factory itself.
class RulerShapeRoundTripTest : public RulerTest, public ::testing::WithParamInterface<RulerCase>
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().fBDistanceScale = 0.05F;
        m_pProduct = new LineRulerProduct({});
        m_pScopedProduct = std::make_unique<ScopedRulerProduct>(m_pProduct);
        m_pParent = std::make_unique<RequestNotingLayer>();
        // The calculators put out every result they have.
        m_info.m_vecOutputItem.clear();
        for (int32_t n_meaning = 1; n_meaning < 300; ++n_meaning)
            m_info.m_vecOutputItem.push_back(n_meaning);
        // A rebuilt ruler asks its controller for them.
        m_controller.refill.m_vecOutputItem = m_info.m_vecOutputItem;
        if (GetParam().bElasto)
        {
            Img().elastoImgs = {meas_test::FakeMeasImgInterface::MakeImg(7, 0).id};
            Img().fnEIStats = PixelStats;
        }
    }
    void TearDown() override
    {
        m_pParent.reset();
        m_pScopedProduct.reset();
        m_pAsserts->Clear();
        RulerTest::TearDown();
    }
    UMeasView* MakeView()
    {
        return WithRecordingPort(new UMeasView(m_pParent.get(), 0, 0, 0, kWidth, kHeight,
                                               meas_test::FakeMeasImgInterface::MakeImg(7, 0).id),
                                 GetParam().eView);
    }

    LineRulerProduct* m_pProduct = nullptr;
    std::unique_ptr<ScopedRulerProduct> m_pScopedProduct;
    std::unique_ptr<RequestNotingLayer> m_pParent;
};

TEST_P(RulerShapeRoundTripTest, ASavedRulerIsBuiltAgainWithItsPointsResultsAndPixels)
{
    const RulerCase& c = GetParam();
    UMeasView* p_view = MakeView();
    URulerInfo info = m_info;
    info.m_nRulerId = 31;
    info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
    ASSERT_TRUE(p_view->CreateRuler(info));
    URuler* p_ruler = p_view->GetActiveRuler();
    ASSERT_NE(p_ruler, nullptr);
    for (const RulerCase::Step& step : c.steps)
    {
        UMessage msg = RulerMouse(step.x, step.y);
        if (step.bClick)
            p_view->OnMouseLBDown(&msg);
        else
            p_view->OnMouseMove(&msg);
    }
    ASSERT_TRUE(p_ruler->IsFinished());
    const std::vector<const UOutliner*> drawn = Drawers(*p_ruler);
    std::vector<std::string> points;
    std::vector<std::vector<int>> pixels;
    for (const UOutliner* p_drawer : drawn)
    {
        ASSERT_NE(p_drawer, nullptr);
        points.push_back(Shape(*p_drawer));
        pixels.push_back(Pixels(*p_drawer));
    }
    if (c.bPaints)
    {
        ASSERT_GT(std::count(pixels.front().begin(), pixels.front().end(), 1), 0);
    }
    if (auto* p_strain = dynamic_cast<URulerStrain*>(p_ruler))
    {
        // The layer's result update of a finished strain ruler.
        ASSERT_TRUE(p_strain->CanOutputStrainResult());
        p_strain->OutputStrainResult(p_strain->GetStrainShape(false));
    }
    ASSERT_FALSE(m_controller.vecSets.empty());
    const std::string results = Results(m_controller.vecSets.back());
    ASSERT_NE(results, "");

    auto* p_saved = new UFrmRulerData();
    p_saved->m_nLabel = 31;
    ASSERT_TRUE(p_view->SaveRuler(*p_saved));
    ASSERT_NE(p_saved->m_apShape[0], nullptr);
    UGroupParaNode group("Measurement_Ruler_Group");
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::SaveFrmRulerData(group, {p_saved}));
    delete p_saved;
    delete p_view;
    ASSERT_TRUE(UMeasView::GetRulerList().empty());

    std::vector<UFrmRulerData*> read;
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::LoadFrmRulerData(group, read, 5));
    ASSERT_EQ(read.size(), 1u);
    std::unique_ptr<UFrmRulerData> p_read(read[0]);
    ASSERT_EQ(p_read->m_nShapeCount, int32_t(drawn.size()));
    p_read->m_pAttached = &m_controller;
    m_controller.vecSets.clear();
    UMeasView* p_fresh = MakeView();
    URuler* p_again = p_fresh->ReCreateRuler(*p_read);
    ASSERT_NE(p_again, nullptr);
    EXPECT_TRUE(p_again->IsFinished());
    const std::vector<const UOutliner*> loaded = Drawers(*p_again);
    ASSERT_EQ(loaded.size(), drawn.size());
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(loaded[i], nullptr);
        EXPECT_EQ(Shape(*loaded[i]), points[i]);
        EXPECT_EQ(Pixels(*loaded[i]), pixels[i]);
    }
    ASSERT_FALSE(m_controller.vecSets.empty()) << "the stored ruler puts out its results";
    EXPECT_EQ(Results(m_controller.vecSets.back()), results);

    // The rebuilt ruler saves the records it was built from.
    UFrmRulerData again;
    again.m_nLabel = 31;
    ASSERT_TRUE(p_fresh->SaveRuler(again));
    ASSERT_EQ(again.m_nShapeCount, p_read->m_nShapeCount);
    for (int n_shape = 0; n_shape < p_read->m_nShapeCount; ++n_shape)
    {
        SCOPED_TRACE(n_shape);
        ASSERT_NE(p_read->m_apShape[n_shape], nullptr);
        ASSERT_NE(again.m_apShape[n_shape], nullptr);
        const UShapePersistObject& a = *p_read->m_apShape[n_shape];
        const UShapePersistObject& b = *again.m_apShape[n_shape];
        ASSERT_EQ(b.m_nPointNum, a.m_nPointNum);
        for (int i = 0; i < a.m_nPointNum; ++i)
        {
            EXPECT_EQ(b.m_pScreenPoints[i].x, a.m_pScreenPoints[i].x);
            EXPECT_EQ(b.m_pScreenPoints[i].y, a.m_pScreenPoints[i].y);
        }
        // Past the finished flag, which the rebuilt ruler's drawer may have
        // set: the same values.
        std::vector<double> values_a = dynamic_cast<const UPersistShape&>(a).GetValues();
        std::vector<double> values_b = dynamic_cast<const UPersistShape&>(b).GetValues();
        if (!values_a.empty() && !values_b.empty())
        {
            values_a.erase(values_a.begin());
            values_b.erase(values_b.begin());
        }
        EXPECT_EQ(values_b, values_a);
    }
    delete p_fresh;
}

using S = RulerCase::Step;
const std::vector<S> kEllipse = {{40, 40, false}, {40, 40, true}, {130, 62, true}, {85, 90, false}, {86, 91, true}};
const std::vector<S> kTrace = {{30, 30, true},  {42, 33, false}, {60, 44, false}, {66, 70, false},
                               {50, 85, false}, {34, 70, false}, {28, 48, true}};
const std::vector<S> kSpline = {{20, 20, true}, {60, 75, true}, {110, 40, true}, {150, 90, true}, {150, 90, true}};
const std::vector<S> kRound = {{70, 60, false}, {71, 61, true}};
// A left-ventricle contour, then the click that accepts the discs laid
// over it.
std::vector<S> ThenDiscs(std::vector<S> contour)
{
    contour.push_back({150, 120, true});
    return contour;
}

INSTANTIATE_TEST_SUITE_P(Rulers, RulerShapeRoundTripTest,
                         ::testing::Values(RulerCase{"Ellipse5", 5, kEllipse}, RulerCase{"Ellipse59", 59, kEllipse},
                                           RulerCase{"Ellipse91", 91, kEllipse},
                                           RulerCase{"Round188", 188, kRound, false},
                                           RulerCase{"Trace6", 6, kTrace}, RulerCase{"Trace58", 58, kTrace},
                                           RulerCase{"KeenTrace156", 156, kTrace},
                                           RulerCase{"Spline30", 30, kSpline}, RulerCase{"Spline31", 31, kSpline},
                                           RulerCase{"Spline60", 60, kSpline},
                                           RulerCase{"CPPTrace153", 153, kTrace},
                                           RulerCase{"CPPEllipse158", 158, kEllipse},
                                           RulerCase{"PWTrace32", 32, kTrace, true, MEAS_VIEW_D},
                                           RulerCase{"PWSpline33", 33, kSpline, true, MEAS_VIEW_D},
                                           RulerCase{"LVTrace39", 39, ThenDiscs(kTrace)},
                                           RulerCase{"LVSpline40", 40, ThenDiscs(kSpline)},
                                           RulerCase{"StrainEllipse103", 103, kEllipse, true, MEAS_VIEW_B, true},
                                           RulerCase{"StrainTrace104", 104, kTrace, true, MEAS_VIEW_B, true},
                                           RulerCase{"StrainRound143", 143, kRound, false, MEAS_VIEW_B, true}),
                         [](const ::testing::TestParamInfo<RulerCase>& info) { return info.param.szName; });
} // namespace

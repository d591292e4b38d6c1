// A ruler drawn on a view is saved as the view saves it for a frame, goes
// through the frame's ruler group (written and read by the frame
// measurement visitor, which makes the shape records of the ruler type
// again) and is built again on a fresh view: its drawer's points, the
// results it outputs and the pixels it paints are those of the original.

#include "DrawerPixels.h"
#include "FrmMeasDataVisitorAccess.h"
#include "MeasViewTestKit.h"
#include "UFrmRulerData.h"
#include "UGroupParaNode.h"
#include "UOutliner.h"
#include "UPersistShape.h"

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
    const UOutliner* p_drawn = p_ruler->GetOutliner(0);
    ASSERT_NE(p_drawn, nullptr);
    const std::string points = Points(p_drawn->GetPoints());
    const std::vector<int> pixels = Pixels(*p_drawn);
    if (c.bPaints)
    {
        ASSERT_GT(std::count(pixels.begin(), pixels.end(), 1), 0);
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
    p_read->m_pAttached = &m_controller;
    m_controller.vecSets.clear();
    UMeasView* p_fresh = MakeView();
    URuler* p_again = p_fresh->ReCreateRuler(*p_read);
    ASSERT_NE(p_again, nullptr);
    EXPECT_TRUE(p_again->IsFinished());
    const UOutliner* p_loaded = p_again->GetOutliner(0);
    ASSERT_NE(p_loaded, nullptr);
    EXPECT_EQ(Points(p_loaded->GetPoints()), points);
    EXPECT_EQ(Pixels(*p_loaded), pixels);
    ASSERT_FALSE(m_controller.vecSets.empty()) << "the stored ruler puts out its results";
    EXPECT_EQ(Results(m_controller.vecSets.back()), results);

    // The rebuilt ruler saves the record it was built from.
    UFrmRulerData again;
    again.m_nLabel = 31;
    ASSERT_TRUE(p_fresh->SaveRuler(again));
    const UShapePersistObject& a = *p_read->m_apShape[0];
    const UShapePersistObject& b = *again.m_apShape[0];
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
    delete p_fresh;
}

using S = RulerCase::Step;
const std::vector<S> kEllipse = {{40, 40, false}, {40, 40, true}, {130, 62, true}, {85, 90, false}, {86, 91, true}};
const std::vector<S> kTrace = {{30, 30, true},  {42, 33, false}, {60, 44, false}, {66, 70, false},
                               {50, 85, false}, {34, 70, false}, {28, 48, true}};
const std::vector<S> kSpline = {{20, 20, true}, {60, 75, true}, {110, 40, true}, {150, 90, true}, {150, 90, true}};

INSTANTIATE_TEST_SUITE_P(Rulers, RulerShapeRoundTripTest,
                         ::testing::Values(RulerCase{"Ellipse5", 5, kEllipse}, RulerCase{"Ellipse59", 59, kEllipse},
                                           RulerCase{"Ellipse91", 91, kEllipse},
                                           RulerCase{"Round188", 188, {{70, 60, false}, {71, 61, true}}, false},
                                           RulerCase{"Trace6", 6, kTrace}, RulerCase{"Trace58", 58, kTrace},
                                           RulerCase{"KeenTrace156", 156, kTrace},
                                           RulerCase{"Spline30", 30, kSpline}, RulerCase{"Spline31", 31, kSpline},
                                           RulerCase{"Spline60", 60, kSpline},
                                           RulerCase{"CPPTrace153", 153, kTrace},
                                           RulerCase{"CPPEllipse158", 158, kEllipse},
                                           RulerCase{"PWTrace32", 32, kTrace, true, MEAS_VIEW_D},
                                           RulerCase{"PWSpline33", 33, kSpline, true, MEAS_VIEW_D}),
                         [](const ::testing::TestParamInfo<RulerCase>& info) { return info.param.szName; });
} // namespace

// The drawers of the automatic measurements on their own: the values the
// intima-media box works out of the host's wall edges, what the
// translucency box accepts from the host, the prepared cross and its
// outline, and the automatic EF drawer without an analysis.

#include "AutoCrossEdgeDrawerShapeInfo.h"
#include "AutoEFEndoDrawerShapeInfo.h"
#include "IMTDrawerShapeInfo.h"
#include "NTDrawerShapeInfo.h"
#include "NullOutlinerHost.h"
#include "QuietOutlinerEvents.h"
#include "UAutoCrossEdgeDrawer.h"
#include "UAutoEFDrawer.h"
#include "UIMTDrawer.h"
#include "UNTAutoRulerDrawer.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// A host whose answers the test sets by hand. It ignores the image and the region it is asked
// about, so whatever is dropped as outside a box or not a number is dropped by the drawer under
// test.
class EdgeHost : public meas_test::NullOutlinerHost
{
public:
    bool bFound = true;
    std::vector<UPoint> lumen;
    std::vector<UPoint> adventitia;
    ULine ntLine;
    float fNT = 0.0F;

    // bFound decides only the return value: the lists are filled from the fields in either case. A
    // test that wants "no wall" sets bFound to false and leaves the lists empty.
    bool DetectIMTWall(const UGUID&, const URect&, bool, std::vector<UPoint>& l, std::vector<UPoint>& a) override
    {
        l = lumen;
        a = adventitia;
        return bFound;
    }
    // As with the wall, the line and the thickness are written even when the answer is false.
    bool DetectNTBorder(const UGUID&, const URect&, ULine& widest, float& f_mm) override
    {
        widest = ntLine;
        f_mm = fNT;
        return bFound;
    }
};

class AutoMeasureDrawersTest : public ::testing::Test
{
protected:
    // The manager is one object for the whole process and gets the bare address of m_host.
    // TearDown has to take it out again, or the next test would find a pointer to a host that is
    // gone.
    void SetUp() override { UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host); }
    void TearDown() override { UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr); }

    // Members of the fixture, so they outlive the drawers, which are locals of the test bodies and
    // hold or look up their addresses.
    EdgeHost m_host;
    QuietOutlinerEvents m_events;
};

// A wall edge on one row over the columns given.
std::vector<UPoint> Row(int y, std::initializer_list<int> columns)
{
    // The coordinates are narrowed to 16 bits, so rows and columns must stay within the range of
    // int16_t.
    std::vector<UPoint> points;
    for (int x : columns)
        points.emplace_back(int16_t(x), int16_t(y));
    return points;
}

TEST_F(AutoMeasureDrawersTest, TheIMTValuesComeFromTheColumnsWhereBothEdgesLieInTheBox)
{
    struct Case
    {
        const char* szWhy;
        std::vector<UPoint> lumen;
        std::vector<UPoint> adventitia;
        // The order follows that of GetValues. The first five are statistics of the row distance
        // between the edges, the sixth is the number of columns that counted.
        float afExpected[6]; // mean, max, min, SD, median, count
    };
    // The box: 100 by 50 pixels centred on (200, 100): columns 150 to 249,
    // rows 75 to 124.
    std::vector<UPoint> odd_adv = Row(106, {160, 161});
    // Distances 6, 6 and 9 from row 100: the mean is 21 / 3 = 7 and the median the middle one, 6.
    // The squared deviations 1, 1 and 4 are divided by the count of 3, not by 2, which gives the
    // square root of 2.
    odd_adv.emplace_back(162, 109);
    std::vector<UPoint> even_adv = Row(106, {160, 161});
    // Distances 6, 6, 8 and 10: the mean is 30 / 4 = 7.5. With an even count the median is the
    // mean of the two middle ones, (6 + 8) / 2 = 7. The squared deviations add up to 11, and 11 /
    // 4 = 2.75.
    even_adv.emplace_back(162, 108);
    even_adv.emplace_back(163, 110);
    // Only column 160 counts. Columns 165 and 170 have a point on one edge alone, and column 300
    // has both but lies outside the box. Of the two points in column 160 the first one holds: 108
    // - 100 = 8, where the second would give 12.
    std::vector<UPoint> unmatched = Row(108, {160, 170, 300});
    unmatched.emplace_back(160, 112); // a second point in column 160
    const Case cases[] = {
        {"odd count", Row(100, {160, 161, 162}), odd_adv, {7.0F, 9.0F, 6.0F, std::sqrt(2.0F), 6.0F, 3.0F}},
        {"even count", Row(100, {160, 161, 162, 163}), even_adv, {7.5F, 10.0F, 6.0F, std::sqrt(2.75F), 7.0F, 4.0F}},
        {"unmatched, outside and repeated columns", Row(100, {160, 165, 300}), unmatched,
         {8.0F, 8.0F, 8.0F, 0.0F, 8.0F, 1.0F}},
    };
    for (const Case& c : cases)
    {
        m_host.lumen = c.lumen;
        m_host.adventitia = c.adventitia;
        // A width of 10 at 0.1 per pixel makes the box 100 pixels wide. The values checked below
        // are still row distances in pixels: the scale is not applied to them, as a mean of 7.0
        // and not 0.7 shows.
        UIMTDrawer drawer(&m_events, 10.0F, 0.1F, URect(0, 0, 400, 300), false, UGUID(0));
        // The move centres the box. It has to come before GetValues, as the columns that count
        // depend on where the box lies.
        drawer.OnMouseMove(200, 100);
        float values[8] = {};
        drawer.GetValues(values);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(values[i], c.afExpected[i], 1e-5F) << c.szWhy << " value " << i;
        // The last two values describe the box itself: its width in pixels, 10 / 0.1 = 100, and
        // the width it was made with.
        EXPECT_FLOAT_EQ(values[6], 100.0F) << c.szWhy;
        EXPECT_FLOAT_EQ(values[7], 10.0F) << c.szWhy;
    }
}

TEST_F(AutoMeasureDrawersTest, WithoutAWallTheIMTValuesAreNotMeasurableAndWithoutAScaleTheWidthIsInPixels)
{
    m_host.bFound = false;
    // With a scale of 0 there is nothing to divide by, so the width of 12 is taken as pixels as it
    // stands.
    UIMTDrawer drawer(&m_events, 12.0F, 0.0F, URect(0, 0, 400, 300), true, UGUID(0));
    drawer.OnMouseMove(200, 100);
    EXPECT_EQ(drawer.GetROI().Width(), 12);
    // The record is new and belongs to the caller, hence the unique_ptr here and in the tests
    // below.
    std::unique_ptr<DrawerShapeInfo> p_info(drawer.GetDrawerShapeInfo());
    const auto* p_imt = dynamic_cast<IMTDrawerShapeInfo*>(p_info.get());
    ASSERT_NE(p_imt, nullptr);
    // Without a wall the five statistics hold the invalid mark, while the count below is a plain
    // 0, so a reader can tell "nothing measured" from a distance of zero.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(p_imt->m_afValues[i], UIMTDrawer::s_fInvalid) << i;
    EXPECT_FLOAT_EQ(p_imt->m_afValues[5], 0.0F);

    // The box stays in the view near its edge.
    drawer.OnMouseMove(2, 298);
    EXPECT_EQ(drawer.GetROI().Left(), 0);
    EXPECT_EQ(drawer.GetROI().Bottom(), 300);
}

TEST_F(AutoMeasureDrawersTest, TheNTBoxTakesOnlyALineInsideItWithAThicknessThatIsANumber)
{
    struct Case
    {
        const char* szWhy;
        ULine line;
        float fThickness;
        bool bFound;
    };
    // Every ordered comparison with a NaN is false, so a test for a negative or too large
    // thickness alone would let it through. It needs a case of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The box is 100 by 60 around (200, 100), so its rows run from 70 to 129: a line from row 90
    // to 110 lies inside, an end on row 140 does not. The host reports success in each case, so a
    // refusal is the drawer's own.
    const Case cases[] = {
        {"inside", ULine(UPoint(200, 90), UPoint(200, 110)), 1.4F, true},
        {"one end outside", ULine(UPoint(200, 90), UPoint(200, 140)), 1.4F, false},
        {"negative", ULine(UPoint(200, 90), UPoint(200, 110)), -0.5F, false},
        {"not a number", ULine(UPoint(200, 90), UPoint(200, 110)), nan, false},
        {"beyond the valid range", ULine(UPoint(200, 90), UPoint(200, 110)), 1e16F, false},
    };
    for (const Case& c : cases)
    {
        m_host.ntLine = c.line;
        m_host.fNT = c.fThickness;
        UNTAutoRulerDrawer drawer(&m_events, 100, 60, UGUID(0));
        drawer.OnMouseMove(200, 100);
        ULine line;
        EXPECT_EQ(drawer.GetNTLine(line), c.bFound) << c.szWhy;
        std::unique_ptr<DrawerShapeInfo> p_info(drawer.GetDrawerShapeInfo());
        const auto* p_nt = dynamic_cast<NTDrawerShapeInfo*>(p_info.get());
        ASSERT_NE(p_nt, nullptr);
        // A refused answer leaves no trace in the record: the thickness is 0 and there is no line,
        // even if only one of the two was unacceptable.
        EXPECT_FLOAT_EQ(p_nt->m_fThickness, c.bFound ? c.fThickness : 0.0F) << c.szWhy;
        EXPECT_EQ(p_nt->m_pLine != nullptr, c.bFound) << c.szWhy;
    }
}

TEST_F(AutoMeasureDrawersTest, AResizedNTBoxKeepsItsSmallestSideAndStoresItsCorners)
{
    UNTAutoRulerDrawer drawer(&m_events, 100, 60, UGUID(0));
    drawer.OnMouseMove(200, 100);
    // From here on a move no longer carries the box along but drags one corner, while the top left
    // one, (150, 70), stays fixed.
    ASSERT_TRUE(drawer.OnChangeAnchor());
    drawer.OnMouseMove(100, 50); // left of and above the fixed corner
    // The pointer is beyond the fixed corner in both directions. The box does not turn over but
    // stops at 4 by 4 pixels: 150 + 4 = 154 and 70 + 4 = 74.
    EXPECT_EQ(drawer.GetROI(), URect(150, 70, 154, 74));
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(drawer.Save(p_stored));
    // Save hands the object over through its reference argument. The caller owns it from then on,
    // and Load below only reads from it.
    std::unique_ptr<UShapePersistObject> p_kept(p_stored);
    // Made with another size, so that equal boxes can only come from the stored corners.
    UNTAutoRulerDrawer loaded(&m_events, 10, 6, UGUID(0));
    ASSERT_TRUE(loaded.Load(p_stored));
    EXPECT_EQ(loaded.GetROI(), drawer.GetROI());
    EXPECT_TRUE(loaded.IsFinished());
    EXPECT_FALSE(loaded.Load(nullptr));
}

TEST_F(AutoMeasureDrawersTest, TheCrossTakesFourPreparedPointsOnlyInAutomaticModeAndClosesItsOutline)
{
    UAutoCrossEdgeDrawer drawer(&m_events);
    // The points go in pairs: the first two are the ends of the upright axis, the last two those
    // of the level one, each 80 pixels long.
    const std::vector<UPoint> axes{UPoint(50, 10), UPoint(50, 90), UPoint(10, 50), UPoint(90, 50)};
    EXPECT_FALSE(drawer.Initialize(axes, {})) << "not in automatic mode";
    // The mode must be set before Initialize. The refused calls on either side leave nothing
    // behind that would hinder the good one after them.
    drawer.SetAutoMode(true);
    EXPECT_FALSE(drawer.Initialize({UPoint(1, 1), UPoint(2, 2), UPoint(3, 3)}, {})) << "three points";
    ASSERT_TRUE(drawer.Initialize(axes, {UPoint(10, 10), UPoint(90, 10), UPoint(90, 90), UPoint(10, 90)}));
    EXPECT_EQ(drawer.GetCursorStrategyType(), UAutoCrossEdgeDrawer::s_nStrategyPrepared);
    EXPECT_FALSE(drawer.OnMouseMove(5, 5)) << "the prepared points are not dragged";
    // The click is far from the prepared points and still accepted: it moves on to the last state,
    // 3, and the last point is still (90, 50) afterwards. Only the next click finishes the cross.
    ASSERT_TRUE(drawer.OnMouseLBDown(0, 0));
    EXPECT_EQ(drawer.GetCurState(), 3);
    drawer.CreateDefaultCursorStrategy(true);
    EXPECT_TRUE(drawer.GetPoints().back().EqualTo(90, 50));
    ASSERT_TRUE(drawer.OnMouseLBDown(90, 50));
    EXPECT_TRUE(drawer.IsFinished());
    std::unique_ptr<DrawerShapeInfo> p_info(drawer.GetDrawerShapeInfo());
    const auto* p_cross = dynamic_cast<AutoCrossEdgeDrawerShapeInfo*>(p_info.get());
    ASSERT_NE(p_cross, nullptr);
    EXPECT_NEAR(p_cross->m_line1.Length(), 80.0F, 1e-4F);
    EXPECT_NEAR(p_cross->m_line2.Length(), 80.0F, 1e-4F);
    ASSERT_NE(p_cross->m_pOutline, nullptr);
    // The corners were given without repeating the first one. The closed square has about 80 * 80
    // = 6400 pixels, and the bound of 6000 leaves room for how its border is counted.
    EXPECT_GT(p_cross->m_pOutline->Area(), 6000U) << "the 80 by 80 square";
}

TEST_F(AutoMeasureDrawersTest, TheAutomaticEFDrawerWithoutAnAnalysisHoldsNoContoursAndGrabsNothing)
{
    // Takes out the host that SetUp registered, so that the drawer has nobody to ask for an
    // analysis.
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
    UAutoEFDrawer drawer(&m_events, UGUID(0));
    drawer.SetCanvasRegion(URect(0, 0, 400, 300));
    drawer.CreateEndocardiumTraceDrawers(nullptr, nullptr);
    drawer.SetEdOrEsFrameEditable(true);
    EXPECT_FALSE(drawer.UpdateDrawersWithEdAndEsFrame());
    // Without a contour there is no long axis, so the point falls back to the middle of the
    // canvas, (400 / 2, 300 / 2). The click there must still find nothing to take hold of.
    EXPECT_TRUE(drawer.GetLastLongAxisEndPoint().EqualTo(200, 150)) << "the canvas middle";
    EXPECT_FALSE(drawer.OnMouseLBDown(200, 150));
    EXPECT_FALSE(drawer.IsAdjusting());
    EXPECT_FALSE(drawer.IsMouseResRequiredByBackEnd());
    std::unique_ptr<DrawerShapeInfo> p_info(drawer.GetDrawerShapeInfo());
    const auto* p_ef = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(p_info.get());
    ASSERT_NE(p_ef, nullptr);
    // The two phases keep their marks without any contour: index 0 is ED and index 1 is ES.
    EXPECT_TRUE(p_ef->m_aPhases[0].vecSegWidths.empty());
    EXPECT_TRUE(p_ef->m_aPhases[0].bED);
    EXPECT_TRUE(p_ef->m_aPhases[1].bES);
}
} // namespace

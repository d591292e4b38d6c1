/*
 * Checks the depth scale's static calculations: Visible, CalcScalesParam and CalcTicks. A geometry
 * from Image goes two ways, through UCoordiConvert into the scale's own functions and through
 * TickReference into a numpy script, and the two results are compared. Later tests fill
 * ScalesParam by hand to reach a given visible depth without any image.
 */
#include "OutlineReference.h"
#include "UCoordiConvert.h"
#include "UDepthScale2DCommon_Vertical.h"
#include "URect.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include <set>

namespace {

using Scale = UDepthScale2DCommon_Vertical;

// A linear image 600 pixels high showing `depthMM` whole, turned and
// reversed as asked.
OutlineGeometry Image(double depthMM, double rot, bool vrev)
{
    // The last value is the depth in steps of 0.1 mm, so 85 mm gives 850.
    return {"image", UCoordiConvertCoreParam::kShapeLinear, 256, 38.4, 0, 0, 0, 0.1, 0, 100, 50, 800, 600, false,
            vrev, 1, 0, 0, rot, 0, depthMM / 0.1};
}

// The image's own rectangle as edges: 800 by 600 pixels from the corner (100, 50), as in Image.
// The two must agree for the whole depth to be in view.
const URect kRect(100, 50, 900, 650);

// The returned numbers are five scale parameters (origin, start, end, value per pixel, length in
// view) followed by five per tick (value, y, length, pen width, label flag). A failed script is
// reported but still returns, so callers check the size before they index.
std::vector<double> TickReference(const OutlineGeometry& g, double depthMM, double cmPerPixel, int x)
{
    std::vector<double> out;
    EXPECT_TRUE(RunNumpyScript(OutlineScript(),
                               {"ticks", g.Keys(), ExactText(depthMM), ExactText(cmPerPixel),
                                std::to_string(kRect.Top()), std::to_string(kRect.Bottom()),
                                std::to_string(kRect.Left()), std::to_string(kRect.Right()), std::to_string(x)},
                               out))
        << "the numpy reference failed";
    return out;
}

// A millimetre is 0.1 cm, divided by the pixels it takes. The unturned 85 mm image on 600 pixels
// gives 8.5 / 600, about 0.0142 cm per pixel.
double CmPerPixel(const UCoordiConvert& convert)
{
    return 0.1 / convert.Scale();
}

// The distinct tick lengths, which tell the kinds of tick that occur.
std::set<double> StepsOf(const std::vector<UDepthScaleTick>& ticks)
{
    std::set<double> lengths;
    for (const UDepthScaleTick& t : ticks)
        lengths.insert(t.length);
    return lengths;
}

} // namespace

TEST(DepthScale, VisiblePixelsOfARangeInsideBounds)
{
    // The ends lose their fractions before they are subtracted: 20.7 to 150 inside 0 to 100 gives
    // 100 - 20 = 80, not the 79 that cutting 79.3 would give. A range wholly outside gives 0,
    // never a negative count.
    const struct {
        int lo, hi;
        double c, d;
        int visible;
    } cases[] = {
        {0, 100, -10.0, 50.0, 50}, {0, 100, 20.0, 150.0, 80}, {0, 100, 120.0, 150.0, 0},
        {0, 100, -10.0, 150.0, 100}, {0, 100, -20.0, -5.0, 0}, {0, 100, 10.5, 60.9, 50},
        {0, 100, 20.7, 150.0, 80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scale::Visible(c.lo, c.hi, c.c, c.d), c.visible) << c.c << " " << c.d;
}

TEST(DepthScale, ParametersOfTheFourRotationsAndReversalsEqualTheReference)
{
    // A half turn and a reversal each move depth 0 to the other end of the axis, so both together
    // cancel out. At 90 degrees the unreversed image has depth 0 at the end, at 270 degrees at the
    // start.
    const struct {
        double rot;
        bool vrev;
        bool fromTop; // depth 0 at the start of the axis
    } cases[] = {
        {0, false, true}, {180, true, true}, {0, true, false}, {180, false, false},
        {90, false, false}, {270, true, false}, {90, true, true}, {270, false, true},
    };
    for (const auto& c : cases) {
        const OutlineGeometry g = Image(85, c.rot, c.vrev);
        const UCoordiConvert convert(g.Core());
        const double x = CmPerPixel(convert);
        const Scale::ScalesParam p = Scale::CalcScalesParam(convert, kRect, x, 85, int(c.rot), c.vrev);
        const std::vector<double> ref = TickReference(g, 85, x, 0);
        ASSERT_GE(ref.size(), 5u);
        const std::string label = std::to_string(int(c.rot)) + (c.vrev ? " reversed" : "");
        EXPECT_NEAR(p.PixelOrigin, ref[0], 1e-9) << label;
        EXPECT_NEAR(p.PhyStart, ref[1], 1e-9) << label;
        EXPECT_NEAR(p.PhyEnd, ref[2], 1e-9) << label;
        EXPECT_NEAR(p.PhyValPerPixel, ref[3], 1e-12) << label;
        EXPECT_NEAR(p.PhyLengthInView, ref[4], 1e-9) << label;
        EXPECT_EQ(p.PhyStart == 0, c.fromTop) << label;
        // Nearly all of the 8.5 cm must be in view in every case, so an agreement on a tiny length
        // does not pass.
        EXPECT_GT(p.PhyLengthInView, 8.0) << label;
    }
}

TEST(DepthScale, AnotherRotationLeavesTheParametersUnsetAndGivesNoTicks)
{
    // Only quarter turns give a vertical depth axis. At 45 degrees the fields keep -1, and
    // CalcTicks has to answer that with an empty list.
    const OutlineGeometry g = Image(85, 45, false);
    const UCoordiConvert convert(g.Core());
    const Scale::ScalesParam p = Scale::CalcScalesParam(convert, kRect, CmPerPixel(convert), 85, 45, false);
    EXPECT_EQ(p.PhyStart, -1.0);
    EXPECT_EQ(p.PhyEnd, -1.0);
    EXPECT_EQ(p.PixelOrigin, -1.0);
    EXPECT_EQ(p.PhyLengthInView, -1.0);
    EXPECT_TRUE(Scale::CalcTicks(Scale::DefaultLevels(), p, 10).empty());
}

TEST(DepthScale, TicksOfSeveralDepthsEqualTheReference)
{
    for (double depth : {20.0, 85.0, 240.0})
        for (const auto& [rot, vrev] : {std::pair{0.0, false}, std::pair{180.0, false}, std::pair{90.0, true}}) {
            const OutlineGeometry g = Image(depth, rot, vrev);
            const UCoordiConvert convert(g.Core());
            const double x = CmPerPixel(convert);
            const Scale::ScalesParam p = Scale::CalcScalesParam(convert, kRect, x, depth, int(rot), vrev);
            const std::vector<UDepthScaleTick> ticks = Scale::CalcTicks(Scale::DefaultLevels(), p, 888);
            const std::vector<double> ref = TickReference(g, depth, x, 888);
            const std::string label = std::to_string(depth) + " mm at " + std::to_string(int(rot));
            // Equal sizes mean equal numbers of ticks, and they keep the indexing of ref below in
            // range.
            ASSERT_EQ(ref.size(), 5 + 5 * ticks.size()) << label;
            ASSERT_FALSE(ticks.empty()) << label;
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                const double* r = &ref[5 + 5 * i];
                EXPECT_NEAR(ticks[i].value, r[0], 1e-9) << label << " tick " << i;
                // A tick's y is a whole pixel, so it may lie up to half a pixel from the
                // reference.
                EXPECT_NEAR(ticks[i].y, r[1], 0.5) << label << " tick " << i;
                EXPECT_EQ(ticks[i].length, r[2]) << label << " tick " << i;
                EXPECT_EQ(ticks[i].penWidth, r[3]) << label << " tick " << i;
                EXPECT_EQ(ticks[i].label, r[4] != 0) << label << " tick " << i;
                EXPECT_EQ(ticks[i].x, 888);
            }
        }
}

TEST(DepthScale, EightAndAHalfCentimetresGetEveryKindOfTick)
{
    const OutlineGeometry g = Image(85, 0, false);
    const UCoordiConvert convert(g.Core());
    const Scale::ScalesParam p = Scale::CalcScalesParam(convert, kRect, CmPerPixel(convert), 85, 0, false);
    const std::vector<UDepthScaleTick> ticks = Scale::CalcTicks(Scale::DefaultLevels(), p, 0);
    // Depth 5 is a multiple of 5, 1 and 0.5 cm but may yield one tick only, that of the coarsest
    // spacing; emplace fails on a second one. Multiples of 0.5 are exact as doubles, so they can
    // serve as keys.
    std::map<double, UDepthScaleTick> byValue;
    for (const UDepthScaleTick& t : ticks)
        EXPECT_TRUE(byValue.emplace(t.value, t).second) << "twice: " << t.value;
    // 0 and 5, then the seven other whole centimetres up to 8, then the nine halves from 0.5 to
    // 8.5.
    ASSERT_EQ(byValue.size(), 2u + 7u + 9u);
    for (double v : {0.0, 5.0})
        EXPECT_TRUE(byValue.at(v).length == 11 && byValue.at(v).penWidth == 3 && byValue.at(v).label) << v;
    for (double v : {1.0, 2.0, 3.0, 4.0, 6.0, 7.0, 8.0})
        EXPECT_TRUE(byValue.at(v).length == 7 && byValue.at(v).penWidth == 2 && !byValue.at(v).label) << v;
    for (double v = 0.5; v < 8.6; v += 1.0)
        EXPECT_TRUE(byValue.at(v).length == 2 && !byValue.at(v).label) << v;
    // The scale runs down the image: depth 0 at its top, 8.5 cm at its bottom.
    EXPECT_EQ(byValue.at(0.0).y, kRect.Top());
    EXPECT_EQ(byValue.at(8.5).y, kRect.Bottom());
}

TEST(DepthScale, SpacingsFollowTheVisibleDepth)
{
    // Finer ticks drop out as more depth is visible: the half centimetres are there at 8.5 cm and
    // gone at 12, and beyond 100 cm no tick is left. Length 11 occurs even at 4 cm, because depth
    // 0 counts as a 5 cm tick.
    const struct {
        double inView;
        std::set<double> lengths; // 2: half cm, 7: cm, 11: 5 cm
        bool cmLabelled;
    } cases[] = {
        {4.0, {2, 7, 11}, true}, {8.5, {2, 7, 11}, false}, {12.0, {7, 11}, false},
        {100.0, {7, 11}, false}, {101.0, {}, false},
    };
    for (const auto& c : cases) {
        Scale::ScalesParam p;
        p.PhyStart = 0;
        p.PhyEnd = c.inView;
        p.PixelOrigin = 0;
        p.PhyValPerPixel = 0.01;
        p.PhyLengthInView = c.inView;
        const std::vector<UDepthScaleTick> ticks = Scale::CalcTicks(Scale::DefaultLevels(), p, 0);
        EXPECT_EQ(StepsOf(ticks), c.lengths) << c.inView;
        for (const UDepthScaleTick& t : ticks) {
            if (t.length == 7) {
                EXPECT_EQ(t.label, c.cmLabelled) << c.inView;
            }
        }
    }
    // Within one pixel of the label limit the centimetres are labelled.
    Scale::ScalesParam p{0, 0, 5.005, 0.01, 5.005};
    for (const UDepthScaleTick& t : Scale::CalcTicks(Scale::DefaultLevels(), p, 0)) {
        if (t.length == 7) {
            EXPECT_TRUE(t.label);
        }
    }
}

TEST(DepthScale, ADepthFromTheBottomCountsDown)
{
    // Depth 3.2 stands at pixel 650 and depth 0 at 650 + 3.2 / 0.01 = 970, so the 3 cm tick falls
    // on 670.
    Scale::ScalesParam p{650, 3.2, 0, 0.01, 3.2};
    const std::vector<UDepthScaleTick> ticks = Scale::CalcTicks(Scale::DefaultLevels(), p, 0);
    std::set<double> values;
    for (const UDepthScaleTick& t : ticks) {
        values.insert(t.value);
        EXPECT_EQ(t.y, int(std::lround(std::fabs(t.value - 3.2) / 0.01 + 650))) << t.value;
    }
    // Ticks stand on multiples of the spacing, not at steps from the start: the first is 3, and
    // 3.2 itself gets none.
    EXPECT_EQ(values, (std::set<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}));
}

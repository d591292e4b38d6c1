// Vessels measured with the measurement package's own rulers in the
// program, on a private X server: the synthetic exam imported and opened as
// the launcher opens it, quality analysis entered, the measurement items
// started from the vessel function panel, and the rulers drawn with the
// mouse on the framework screen over the contrast image (a line is a click
// on its start, a move and a click on its end). The results the package
// lists and the curves it publishes are checked against the exam's truth.
// The exam is drawn at eight times the script's lengths: the package's own
// result window, which opens over the image's top left corner with the first
// result, must leave room for the next ruler, as it does on the scanner's
// images.

#include "QaRulerSupport.h"
#include "UEllipseDrawer.h"
#include "UMeasView.h"
#include "URuler.h"
#include "URulerEllipse.h"

namespace {
using namespace qa_ruler_test;

struct RulerMeasuring : QaRulerExam {
    int ExamScale() const override { return 8; }
};

// The same exam over the definitions the build ships: the factory file,
// which the first start copies into the user's settings.
struct ShippedRulerMeasuring : RulerMeasuring {
    bool ShippedDefinitions() const override { return true; }
};

// The four axis ends of an ellipse, as the package hands a region on.
std::vector<UPoint> AxisEnds(const UEllipse& e)
{
    return {e.GetA().GetStart(), e.GetA().GetEnd(), e.GetB().GetStart(), e.GetB().GetEnd()};
}

// The last ellipse ruler the package made.
URulerEllipse* LatestEllipseRuler()
{
    URulerEllipse* latest = nullptr;
    for (URuler* ruler : UMeasView::GetRulerList())
        if (auto* ellipse = dynamic_cast<URulerEllipse*>(ruler))
            latest = ellipse;
    return latest;
}
} // namespace

// Vessel distance: the function panel starts it, and a line drawn across a
// known vessel gives the vessel's width as the line's result and publishes
// the line's profile, whose peak and half-maximum width are the vessel's.
TEST_F(RulerMeasuring, AVesselDistanceLineGivesTheWidthAndCurveOfTheVessel)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());

    Publications seen;
    QPushButton* distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_EQ(table->rowCount(), 0) << TableText(*table);

    const auto& vessel = truth["vessels"][0];
    const double fwhm = WidthTruthUm(vessel);
    const double left = VesselLeft(0), right = VesselRight(0);
    ASSERT_NO_FATAL_FAILURE(DrawAcross(0, 0));
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    EXPECT_FALSE(seen.groups.empty());
    // The line's rows: its largest, smallest and mean width; with one vessel
    // all three are the vessel's.
    EXPECT_EQ(table->data(table->index(0, 1)).toString(), "Max") << TableText(*table);
    EXPECT_EQ(table->data(table->index(1, 1)).toString(), "Min") << TableText(*table);
    EXPECT_EQ(table->data(table->index(2, 1)).toString(), "Mean") << TableText(*table);
    EXPECT_NEAR(CellValue(*table, 0, "um"), fwhm, WidthTolerance(fwhm)) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 1, "um"), CellValue(*table, 0, "um")) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 2, "um"), CellValue(*table, 0, "um")) << TableText(*table);
    // The ended line ends its item: the button lets go.
    EXPECT_FALSE(distance->isChecked());

    // The line's curve, on the first chart channel, with one fit: its peak
    // lies at the vessel's centre (within one pixel's samples of the line)
    // and its half-maximum width is the vessel's.
    const std::vector<UMeasAurelMSCQACurveSrcData> curves = seen.NewCurves();
    ASSERT_EQ(curves.size(), 1u);
    const UMeasAurelMSCQACurveSrcData& curve = curves.back();
    EXPECT_TRUE(curve.m_bValid);
    EXPECT_EQ(curve.m_nChannel, 0);
    EXPECT_EQ(curve.m_vecFitCurves.size(), 1u);
    ASSERT_GT(curve.m_vecProfile.size(), 2u);
    const int samples = int(curve.m_vecProfile.size());
    const double samplesPerPixel = double(samples - 1) / (right - left);
    ASSERT_GE(curve.m_nMaxIndex, 0);
    ASSERT_LT(curve.m_nMaxIndex, samples);
    EXPECT_NEAR(curve.m_nMaxIndex, (vessel["centre"].get<double>() - left) * samplesPerPixel, samplesPerPixel);
    EXPECT_FLOAT_EQ(*std::max_element(curve.m_vecProfile.begin(), curve.m_vecProfile.end()), 1.0f);
    EXPECT_FLOAT_EQ(curve.m_vecProfile[std::size_t(curve.m_nMaxIndex)], 1.0f);
    const double curveFwhm = HalfMaximumSamples(curve.m_vecProfile, curve.m_nMaxIndex) / samplesPerPixel * umPerPixel;
    EXPECT_NEAR(curveFwhm, fwhm, WidthTolerance(fwhm));
}

// Two vessel distances in one run, as a user measures one vessel after
// another: a line across both vessels gives the wider one's width as its
// largest, the narrower one's as its smallest and their mean; "Distance"
// pressed again and a line across the second vessel alone gives that
// vessel's width in a group of its own, with its own curve, while the first
// group stays as it was.
TEST_F(RulerMeasuring, TwoVesselDistancesInOneRunGiveBothVesselsAndTheSecond)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    const double narrow = WidthTruthUm(truth["vessels"][0]);
    const double wide = WidthTruthUm(truth["vessels"][1]);
    ASSERT_GT(wide, narrow * 1.2);

    Publications seen;
    QPushButton* distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawAcross(0, 1));
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    EXPECT_FALSE(distance->isChecked());
    const auto firstGroup = [&] {
        EXPECT_EQ(table->data(table->index(0, 1)).toString(), "Max") << TableText(*table);
        EXPECT_NEAR(CellValue(*table, 0, "um"), wide, WidthTolerance(wide)) << TableText(*table);
        EXPECT_EQ(table->data(table->index(1, 1)).toString(), "Min") << TableText(*table);
        EXPECT_NEAR(CellValue(*table, 1, "um"), narrow, WidthTolerance(narrow)) << TableText(*table);
        EXPECT_EQ(table->data(table->index(2, 1)).toString(), "Mean") << TableText(*table);
        const double mean = (wide + narrow) / 2.0;
        EXPECT_NEAR(CellValue(*table, 2, "um"), mean, WidthTolerance(mean)) << TableText(*table);
    };
    firstGroup();
    ASSERT_EQ(seen.NewCurves().size(), 1u);
    EXPECT_EQ(seen.NewCurves()[0].m_vecFitCurves.size(), 2u);
    EXPECT_EQ(seen.NewCurves()[0].m_nChannel, 0);

    // The second measurement as the user makes it: the pointer leaves the
    // image for the button, comes back and draws the line where the
    // package's result window leaves the image free.
    ASSERT_NO_FATAL_FAILURE(LeaveScreen());
    // The framework cursor stays at the image's edge, where the pointer
    // left.
    EXPECT_LT(FrameworkCursor().x(), 8);
    distance = Start("Distance");
    ASSERT_NE(distance, nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterScreen());
    ASSERT_NO_FATAL_FAILURE(DrawAcross(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 6; }, 10000)) << TableText(*table);
    EXPECT_FALSE(distance->isChecked());
    firstGroup();
    EXPECT_EQ(table->data(table->index(3, 1)).toString(), "Max") << TableText(*table);
    EXPECT_NEAR(CellValue(*table, 3, "um"), wide, WidthTolerance(wide)) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 4, "um"), CellValue(*table, 3, "um")) << TableText(*table);
    EXPECT_EQ(CellValue(*table, 5, "um"), CellValue(*table, 3, "um")) << TableText(*table);
    // Each line has a channel of its own, and so a curve of its own.
    const std::vector<UMeasAurelMSCQACurveSrcData> curves = seen.NewCurves();
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_TRUE(curves[1].m_bValid);
    EXPECT_EQ(curves[1].m_vecFitCurves.size(), 1u);
    EXPECT_NE(curves[1].m_nChannel, curves[0].m_nChannel);
}

// Vessel density: "VD" starts it, and an ellipse drawn on the wide vessel
// (two clicks for the first axis, a third for half the second) gives the
// density the truth gives the ellipse's pixels.
TEST_F(RulerMeasuring, AVesselDensityEllipseGivesTheDensityOfItsPixels)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());

    ASSERT_NO_FATAL_FAILURE(DrawDensityEllipse());
    const float expected = DensityTruth(Frame(), DensityEllipse());
    EXPECT_GT(expected, 0.0f);
    EXPECT_LT(expected, 100.0f);
    EXPECT_NEAR(ListedDensity(), expected, 0.005) << TableText(*table);
}

// The nested ratio: "VD Ratio-Fix" with an ellipse on the wide vessel. The
// package sets a second ellipse of half the area inside it; the ring
// between the two (p) and the core (c) get the densities the truth gives
// their pixels, their areas, and the two ratios of the densities.
TEST_F(RulerMeasuring, ANestedRatioGivesTheRingAndCoreOfTheEllipse)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    const double mmPerPixel = umPerPixel / 1000.0;

    ASSERT_NE(Start("VD Ratio-Fix"), nullptr);
    ChooseEllipseRegion();
    // Wider than the vessel's part above the density threshold, so the ring
    // is thinner in vessel than the core.
    const double centre = truth["vessels"][1]["centre"].get<double>();
    const double sigma = truth["vessels"][1]["width"].get<double>();
    const double y = MiddleRow();
    const UPoint a1(int16_t(std::lround(centre - 2.8 * sigma)), int16_t(y));
    const UPoint a2(int16_t(std::lround(centre + 2.8 * sigma)), int16_t(y));
    const UPoint b1(int16_t(std::lround(centre)), int16_t(std::lround(y - 2.0 * sigma)));
    ASSERT_NO_FATAL_FAILURE(DrawEllipse(Screen(a1.GetX(), a1.GetY()), Screen(a2.GetX(), a2.GetY()),
                                        Screen(b1.GetX(), b1.GetY())));
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() >= 6; }, 10000)) << TableText(*table);

    // The two regions as the package keeps them: the drawn ellipse, and one
    // about its centre with half its area.
    URulerEllipse* ruler = LatestEllipseRuler();
    ASSERT_NE(ruler, nullptr);
    auto* drawn = dynamic_cast<UEllipseDrawerBase*>(ruler->GetOutliner(0));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(ruler->GetShellDrawer(), nullptr);
    UEllipse outer, inner;
    ASSERT_TRUE(drawn->GetEllipse(outer));
    ASSERT_TRUE(ruler->GetShellDrawer()->GetEllipse(inner));
    EXPECT_TRUE((outer.GetA().GetStart() == a1 && outer.GetA().GetEnd() == a2) ||
                (outer.GetA().GetStart() == a2 && outer.GetA().GetEnd() == a1));
    EXPECT_NEAR(outer.BLength(), 4.0 * sigma, 1.5);
    const auto Centre = [](const UEllipse& e) {
        return QPointF((e.GetA().GetStart().GetX() + e.GetA().GetEnd().GetX()) / 2.0,
                       (e.GetA().GetStart().GetY() + e.GetA().GetEnd().GetY()) / 2.0);
    };
    EXPECT_NEAR(Centre(inner).x(), Centre(outer).x(), 1.0);
    EXPECT_NEAR(Centre(inner).y(), Centre(outer).y(), 1.0);
    EXPECT_NEAR(double(inner.ALength()) * inner.BLength() / (double(outer.ALength()) * outer.BLength()), 0.5, 0.03);

    const std::vector<UPoint> core = EllipsePixels(AxisEnds(inner));
    const std::vector<UPoint> ring = Without(EllipsePixels(AxisEnds(outer)), core);
    ASSERT_FALSE(core.empty());
    ASSERT_FALSE(ring.empty());
    const int frame = Frame();
    const float ringDensity = DensityTruth(frame, ring);
    const float coreDensity = DensityTruth(frame, core);
    ASSERT_GT(coreDensity, ringDensity + 5.0f);
    ASSERT_GT(ringDensity, 0.0f);

    // The areas from the axes, in square millimetres.
    const auto AreaMm2 = [&](const UEllipse& e) {
        return double(e.ALength()) * mmPerPixel * 3.14159265 * double(e.BLength()) * mmPerPixel * 0.25;
    };
    const double outerArea = AreaMm2(outer), coreArea = AreaMm2(inner);
    const auto Area = [&](int row) { return CellValue(*table, row, QString::fromUtf8("mm\u00b2")); };
    const int p = RowNamed(*table, "p-VD"), pArea = RowNamed(*table, "p-Area"), c = RowNamed(*table, "c-VD"),
              cArea = RowNamed(*table, "c-Area"), pc = RowNamed(*table, "VDR(p/c)"),
              cp = RowNamed(*table, "VDR(c/p)");
    ASSERT_TRUE(p >= 0 && pArea >= 0 && c >= 0 && cArea >= 0 && pc >= 0 && cp >= 0) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, p, "%"), ringDensity, 0.005) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, c, "%"), coreDensity, 0.005) << TableText(*table);
    EXPECT_NEAR(Area(pArea), outerArea - coreArea, 0.01 * outerArea) << TableText(*table);
    EXPECT_NEAR(Area(cArea), coreArea, 0.01 * coreArea) << TableText(*table);
    EXPECT_NEAR(table->data(table->index(pc, 2)).toDouble(), ringDensity / coreDensity, 0.006) << TableText(*table);
    EXPECT_NEAR(table->data(table->index(cp, 2)).toDouble(), coreDensity / ringDensity, 0.006) << TableText(*table);
}

// On the shipped definitions the vessel distance lists its largest,
// smallest and mean width under their names, each the vessel's width, from
// the user's copy of the factory file.
TEST_F(ShippedRulerMeasuring, AVesselDistanceListsTheWidthsOfTheVessel)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefinitionsFile(), dir / "user/Setting/Meas/MeasDefinition.db");
    ASSERT_NE(Start("Distance"), nullptr);
    const double fwhm = WidthTruthUm(truth["vessels"][0]);
    ASSERT_NO_FATAL_FAILURE(DrawAcross(0, 0));
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3; }, 10000)) << TableText(*table);
    const int largest = RowNamed(*table, "max_diam"), smallest = RowNamed(*table, "min_diam"),
              mean = RowNamed(*table, "ave_diam");
    ASSERT_TRUE(largest >= 0 && smallest >= 0 && mean >= 0) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, largest, "um"), fwhm, WidthTolerance(fwhm)) << TableText(*table);
    EXPECT_EQ(CellValue(*table, smallest, "um"), CellValue(*table, largest, "um")) << TableText(*table);
    EXPECT_EQ(CellValue(*table, mean, "um"), CellValue(*table, largest, "um")) << TableText(*table);
}

// On the shipped definitions the vessel density of an ellipse lists the
// density of its pixels and the ellipse's area in square millimetres.
TEST_F(ShippedRulerMeasuring, AVesselDensityListsTheDensityAndTheAreaOfTheEllipse)
{
    ASSERT_NO_FATAL_FAILURE(EnterQA());
    ASSERT_NO_FATAL_FAILURE(DrawDensityEllipse());
    ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 2; }, 10000)) << TableText(*table);
    const int density = RowNamed(*table, "VD"), area = RowNamed(*table, "Area");
    ASSERT_TRUE(density >= 0 && area >= 0) << TableText(*table);
    EXPECT_NEAR(CellValue(*table, density, "%"), DensityTruth(Frame(), DensityEllipse()), 0.005) << TableText(*table);
    URulerEllipse* ruler = LatestEllipseRuler();
    ASSERT_NE(ruler, nullptr);
    auto* drawn = dynamic_cast<UEllipseDrawerBase*>(ruler->GetOutliner(0));
    ASSERT_NE(drawn, nullptr);
    UEllipse ellipse;
    ASSERT_TRUE(drawn->GetEllipse(ellipse));
    const double mmPerPixel = umPerPixel / 1000.0;
    const double mm2 = 3.14159265 / 4 * ellipse.ALength() * mmPerPixel * ellipse.BLength() * mmPerPixel;
    EXPECT_NEAR(CellValue(*table, area, QString::fromUtf8("mm\u00b2")), mm2, 0.01 * mm2) << TableText(*table);
}

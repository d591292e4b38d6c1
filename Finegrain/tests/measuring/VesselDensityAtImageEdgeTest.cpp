// The density tools on regions that reach past the super-resolution image,
// as a hand draws them in the window the program builds: "VD", "VD
// Ratio-Fix", "VD Ratio-Shell" and "VD Ratio-Free", each with its region
// (or the shell the package draws around it) crossing the top, the bottom,
// the left and the right edge of the image, the top left and the bottom
// right corner, and one row past the top; and the shell of an ellipse drawn
// inside the image crossing its top left corner. A region is measured over
// the pixels whose centres lie in it, inside the image, and lists its
// shape's area scaled by their share. The densities and areas the table
// lists are checked against numpy's and Shapely's, worked out from the
// drawn ellipses alone on the exam's analysis plane
// (tests/data/region_density_ref.py): a density within a pixel's share, an
// area within a pixel's area per row of the truth inside the image and
// below the whole shape's. The outlines are checked against what is
// painted, and the exported sheet against the table.

#include "GrabbedPixels.h"
#include "NumpyPeer.h"
#include "QaHandSupport.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace {
using namespace qa_ruler_test;
using PlaneMeasure = HandQaExam::PlaneMeasure;

const QString kEdgeMm2 = QString::fromUtf8("mm\u00b2");

// A region as the hand draws it, in plane pixels: its first axis clicked
// from `from` to `to`, then `side`, the end of half its second axis.
struct EdgeRegion {
    const char* edge;
    QPointF from, to, side;
};

struct VesselDensityAtImageEdge : HandQaExamAt {
    // The region's three clicks: the first after the pointer jumped there,
    // the others after slow moves.
    void Draw(const EdgeRegion& region)
    {
        hand->PlaceAt(On(region.from), HandMouse::Pace::Jump);
        hand->PlaceAt(On(region.to), HandMouse::Pace::Slow);
        hand->PlaceAt(On(region.side), HandMouse::Pace::Slow);
    }

    // numpy's density and Shapely's area of the ellipse `region`, less the
    // ellipse `excluded`, on the frame shown.
    PlaneMeasure Numpy(const UEllipse& region, const UEllipse* excluded = nullptr)
    {
        return MeasureOnPlane(EllipseShape(region), excluded != nullptr ? EllipseShape(*excluded) : std::string());
    }

    // The area the table lists (to two decimals) for a region measured over
    // `m`: the shape's own when it lies inside the image; else within a
    // pixel's area per row of its pixels inside of the shape's area inside
    // the image, and below the whole shape's.
    void ExpectArea(double listed, const PlaneMeasure& m, const char* what) const
    {
        constexpr double kShown = 0.005;
        const double pixel = MmPerPixel() * MmPerPixel();
        if (m.inside == m.all) {
            EXPECT_NEAR(listed, m.wholeMm2, kShown + 1e-4 * m.wholeMm2) << what << "\n" << TableText(*table);
            return;
        }
        EXPECT_LE(listed, m.wholeMm2 + kShown) << what << "\n" << TableText(*table);
        EXPECT_NEAR(listed, m.areaMm2, m.rows * pixel + kShown)
            << what << " (" << m.inside << " of " << m.all << " pixels, " << m.rows << " rows)\n"
            << TableText(*table);
    }
    // The density the table lists, to one decimal: within a pixel's share
    // of numpy's.
    void ExpectDensity(double listed, const PlaneMeasure& m, const char* what) const
    {
        EXPECT_GT(m.counted, 0) << what;
        ASSERT_GT(m.inside, 0) << what;
        EXPECT_NEAR(listed, m.density, 100.0 / m.inside + 0.05)
            << what << " (" << m.counted << " of " << m.inside << " pixels)\n" << TableText(*table);
    }

    // The outline of the ellipse where it lies inside the image (away from
    // the edge and from the cursor), as painted: most of its pixels differ
    // from the image before the rulers were drawn.
    void ExpectOutlinePainted(const UEllipse& e, const QImage& before, const char* what)
    {
        Pump(100);
        const QImage after = image->grab().toImage();
        ASSERT_EQ(after.size(), before.size());
        std::map<int, std::pair<int, int>> rows;
        UEllipse drawnOutline(e);
        for (const UPoint& p : FillPixels(drawnOutline)) {
            auto [at, fresh] = rows.try_emplace(p.GetY(), p.GetX(), p.GetX());
            at->second.first = std::min(at->second.first, int(p.GetX()));
            at->second.second = std::max(at->second.second, int(p.GetX()));
        }
        const QPointF cursor = FrameworkCursor();
        const auto grabbed = [&](QPointF pixel) { return GrabbedPixelOf(*image, pixel); };
        int sampled = 0, painted = 0;
        for (const auto& [y, ends] : rows)
            for (int x : {ends.first, ends.second}) {
                if (x < 2 || y < 2 || x >= Width() - 2 || y >= Height() - 2 || UnderCursor(QPointF(x, y), cursor))
                    continue;
                ++sampled;
                painted += PixelsDiffer(before.pixel(grabbed(QPointF(x, y))), after.pixel(grabbed(QPointF(x, y)))) ? 1
                                                                                                                   : 0;
            }
        EXPECT_GT(sampled, 10) << what;
        EXPECT_GE(painted, sampled / 3) << what << ": " << painted << " of " << sampled;
    }

};

// Two regions at a time, each reaching past one edge of the image: a first
// axis along the edge (drawn forward on one, back on the other), the end of
// half the second axis clicked away from the edge, so that the ellipse's
// other half runs past it. They cross the vessels, apart from each other.
// A third round: ellipses whose first axis runs across a corner (its
// second axis towards the corner), so that they cross two edges, and one
// whose top is one row above the image.
std::vector<std::vector<EdgeRegion>> EdgeRounds(int s, int w, int h)
{
    const auto P = [](double x, double y) { return QPointF(x, y); };
    return {{{"top", P(8 * s, 2 * s), P(24 * s, 2 * s), P(16 * s, 7 * s)},
             {"bottom", P(24 * s, h - 2 * s), P(8 * s, h - 2 * s), P(16 * s, h - 7 * s)}},
            {{"left", P(2 * s, 4 * s), P(2 * s, 20 * s), P(7 * s, 12 * s)},
             {"right", P(w - 3 * s, 20 * s), P(w - 3 * s, 4 * s), P(w - 9 * s, 12 * s)}},
            {{"top left corner", P(0.5 * s, 9 * s), P(9 * s, 0.5 * s), P(1 * s, 1 * s)},
             {"bottom right corner", P(w - 1 * s, h - 9.5 * s), P(w - 9.5 * s, h - 1 * s), P(w - 1.5 * s, h - 1.5 * s)},
             {"one row past the top", P(12 * s, 2.5 * s - 1), P(20 * s, 2.5 * s - 1), P(16 * s, 5 * s - 1)}}};
}

// "VD": each region lists the density and area of its pixels inside the
// image, and the sheet the same.
TEST_P(VesselDensityAtImageEdge, VDMeasuresTheRegionsPixelsInsideTheImage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    for (const auto& round : EdgeRounds(ExamScale(), Width(), Height())) {
        const QImage before = image->grab().toImage();
        for (std::size_t k = 0; k < round.size(); ++k) {
            SCOPED_TRACE(round[k].edge);
            ASSERT_NE(Press("VD"), nullptr);
            Draw(round[k]);
            ASSERT_TRUE(PumpUntil([&] { return !std::isnan(Cell(int(k) + 1, "Area", kEdgeMm2)); }, 10000))
                << TableText(*table);
        }
        const auto drawn = FinishedEllipses();
        ASSERT_EQ(drawn.size(), round.size());
        const std::string sheet = ExportedSheet();
        for (std::size_t k = 0; k < round.size(); ++k) {
            SCOPED_TRACE(round[k].edge);
            const int channel = int(k) + 1;
            const PlaneMeasure m = Numpy(drawn[k].first);
            ASSERT_LT(m.inside, m.all) << "the region does not reach past the image";
            ExpectDensity(Cell(channel, "VD", "%"), m, "VD");
            ExpectArea(Cell(channel, "Area", kEdgeMm2), m, "Area");
            ExpectOutlinePainted(drawn[k].first, before, "the region");
            QStringList header;
            const QStringList line = SheetLine(sheet, "VD", channel, header);
            ASSERT_FALSE(line.isEmpty()) << sheet;
            EXPECT_NEAR(SheetValue(header, line, "VD"), Cell(channel, "VD", "%"), kShownRounding) << sheet;
            EXPECT_NEAR(SheetValue(header, line, "Area"), Cell(channel, "Area", kEdgeMm2), kShownRounding) << sheet;
        }
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
}

// The nested ratios: the ring between the outer and the inner ellipse (p)
// and the inner one (c), each over its pixels inside the image; the two
// ratios of those densities; the sheet the same.
struct NestedRatioCase {
    const char* tool;
    // Which of the ruler's two ellipses is the outer one.
    bool drawnIsOuter;
};

void ExpectNestedMeasured(VesselDensityAtImageEdge& t, int channel, const UEllipse& outer, const UEllipse& inner,
                          const std::string& sheet, const char* tool, const QImage& before)
{
    const PlaneMeasure whole = t.Numpy(outer);
    ASSERT_LT(whole.inside, whole.all) << "the outer region does not reach past the image";
    const PlaneMeasure ring = t.Numpy(outer, &inner);
    const PlaneMeasure centre = t.Numpy(inner);
    const double p = t.Cell(channel, "p-VD", "%"), c = t.Cell(channel, "c-VD", "%");
    t.ExpectDensity(p, ring, "p-VD");
    t.ExpectDensity(c, centre, "c-VD");
    t.ExpectArea(t.Cell(channel, "p-VD", kEdgeMm2, 1), ring, "the ring's area");
    t.ExpectArea(t.Cell(channel, "c-VD", kEdgeMm2, 1), centre, "the inner area");
    EXPECT_NEAR(t.Ratio(channel, "VDR(p/c)"), ring.density / centre.density, 0.006) << TableText(*t.table);
    EXPECT_NEAR(t.Ratio(channel, "VDR(c/p)"), centre.density / ring.density, 0.006) << TableText(*t.table);
    t.ExpectOutlinePainted(outer, before, "the outer outline");
    t.ExpectOutlinePainted(inner, before, "the inner outline");

    QStringList header;
    const QStringList line = VesselDensityAtImageEdge::SheetLine(sheet, tool, channel, header);
    ASSERT_FALSE(line.isEmpty()) << sheet;
    using V = VesselDensityAtImageEdge;
    EXPECT_NEAR(V::SheetValue(header, line, "p-VD"), p, V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "c-VD"), c, V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "Area", 0), t.Cell(channel, "p-VD", kEdgeMm2, 1), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "Area", 1), t.Cell(channel, "c-VD", kEdgeMm2, 1), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "VDR(p/c)"), t.Ratio(channel, "VDR(p/c)"), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "VDR(c/p)"), t.Ratio(channel, "VDR(c/p)"), V::kShownRounding) << sheet;
}

// "VD Ratio-Fix" (the inner ellipse of half the area inside the drawn one)
// and "VD Ratio-Shell" (the 2 mm shell outside it).
TEST_P(VesselDensityAtImageEdge, TheNestedRatiosMeasureTheRingsAndCoresPixelsInsideTheImage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    for (const NestedRatioCase& c : {NestedRatioCase{"VD Ratio-Fix", true}, NestedRatioCase{"VD Ratio-Shell", false}})
        for (const auto& round : EdgeRounds(ExamScale(), Width(), Height())) {
            const QImage before = image->grab().toImage();
            for (std::size_t k = 0; k < round.size(); ++k) {
                SCOPED_TRACE(std::string(c.tool) + " " + round[k].edge);
                ASSERT_NE(Press(c.tool), nullptr);
                Draw(round[k]);
                ASSERT_TRUE(PumpUntil([&] { return !std::isnan(Ratio(int(k) + 1, "VDR(c/p)")); }, 10000))
                    << TableText(*table);
            }
            const auto drawn = FinishedEllipses();
            ASSERT_EQ(drawn.size(), round.size());
            const std::string sheet = ExportedSheet();
            for (std::size_t k = 0; k < round.size(); ++k) {
                SCOPED_TRACE(std::string(c.tool) + " " + round[k].edge);
                ASSERT_GT(drawn[k].second.ALength(), 0.0f);
                const UEllipse& outer = c.drawnIsOuter ? drawn[k].first : drawn[k].second;
                const UEllipse& inner = c.drawnIsOuter ? drawn[k].second : drawn[k].first;
                ASSERT_GT(outer.ALength(), inner.ALength());
                ASSERT_NO_FATAL_FAILURE(ExpectNestedMeasured(*this, int(k) + 1, outer, inner, sheet, c.tool, before));
            }
            ASSERT_NO_FATAL_FAILURE(DeleteAll());
        }
}

// The report's case: an ellipse inside the image near its top left corner
// (its first axis over columns 2s to 12s of row 4.5s, half its height 2s),
// whose 2 mm shell runs past the top and the left edge. The ring is measured
// over its pixels inside, the ellipse as a whole.
TEST_P(VesselDensityAtImageEdge, AShellPastTheCornerMeasuresTheRingInsideTheImage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    const int s = ExamScale();
    const QImage before = image->grab().toImage();
    ASSERT_NE(Press("VD Ratio-Shell"), nullptr);
    Draw({"top left", QPointF(2 * s, 4.5 * s), QPointF(12 * s, 4.5 * s), QPointF(7 * s, 2.5 * s)});
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(Ratio(1, "VDR(c/p)")); }, 10000)) << TableText(*table);
    const auto drawn = FinishedEllipses();
    ASSERT_EQ(drawn.size(), 1u);
    const UEllipse& ellipse = drawn[0].first;
    const UEllipse& shell = drawn[0].second;
    // The ellipse lies inside; the shell, 2 mm outside it, does not.
    const PlaneMeasure own = Numpy(ellipse);
    ASSERT_EQ(own.inside, own.all);
    EXPECT_NEAR((shell.ALength() - ellipse.ALength()) / 2.0 * MmPerPixel(), 2.0, 1.5 * MmPerPixel());
    ASSERT_NO_FATAL_FAILURE(ExpectNestedMeasured(*this, 1, shell, ellipse, ExportedSheet(), "VD Ratio-Shell", before));
}

// "VD Ratio-Free": its two regions, each past one edge of a round, on a
// program run of their own; both regions' densities and areas are those of
// their pixels inside the image, and the sheet holds the same.
void ExpectFreeRatioMeasured(VesselDensityAtImageEdge& t, const std::vector<EdgeRegion>& round)
{
    using V = VesselDensityAtImageEdge;
    ASSERT_NO_FATAL_FAILURE(t.OpenWholePlane());
    const QImage before = t.image->grab().toImage();
    ASSERT_NE(t.Press("VD Ratio-Free"), nullptr);
    t.Draw(round[0]);
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(t.Cell(1, "roi1-VD", "%")); }, 10000)) << TableText(*t.table);
    // The study goes on to its second region.
    t.Draw(round[1]);
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(t.Ratio(1, "VDR(VD2/VD1)")); }, 10000)) << TableText(*t.table);
    const auto drawn = V::FinishedEllipses();
    ASSERT_EQ(drawn.size(), 2u);
    const PlaneMeasure first = t.Numpy(drawn[0].first);
    const PlaneMeasure second = t.Numpy(drawn[1].first);
    ASSERT_LT(first.inside, first.all);
    ASSERT_LT(second.inside, second.all);
    const double d1 = t.Cell(1, "roi1-VD", "%"), d2 = t.Cell(1, "roi2-VD", "%");
    t.ExpectDensity(d1, first, "roi1-VD");
    t.ExpectDensity(d2, second, "roi2-VD");
    t.ExpectArea(t.Cell(1, "roi1-Area", kEdgeMm2), first, "roi1-Area");
    t.ExpectArea(t.Cell(1, "roi2-Area", kEdgeMm2), second, "roi2-Area");
    EXPECT_NEAR(t.Ratio(1, "VDR(VD1/VD2)"), first.density / second.density, 0.006) << TableText(*t.table);
    EXPECT_NEAR(t.Ratio(1, "VDR(VD2/VD1)"), second.density / first.density, 0.006) << TableText(*t.table);
    t.ExpectOutlinePainted(drawn[0].first, before, "the first region");
    t.ExpectOutlinePainted(drawn[1].first, before, "the second region");

    const std::string sheet = t.ExportedSheet();
    QStringList header;
    const QStringList line = V::SheetLine(sheet, "VD Ratio-Free", 1, header);
    ASSERT_FALSE(line.isEmpty()) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "roi1-VD"), d1, V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "roi2-VD"), d2, V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "roi1-Area"), t.Cell(1, "roi1-Area", kEdgeMm2), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "roi2-Area"), t.Cell(1, "roi2-Area", kEdgeMm2), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "VDR(VD1/VD2)"), t.Ratio(1, "VDR(VD1/VD2)"), V::kShownRounding) << sheet;
    EXPECT_NEAR(V::SheetValue(header, line, "VDR(VD2/VD1)"), t.Ratio(1, "VDR(VD2/VD1)"), V::kShownRounding) << sheet;
}

TEST_P(VesselDensityAtImageEdge, TheFreeRatioPastTheTopAndTheBottomMeasuresThePixelsInsideTheImage)
{
    ExpectFreeRatioMeasured(*this, EdgeRounds(ExamScale(), Width(), Height())[0]);
}

TEST_P(VesselDensityAtImageEdge, TheFreeRatioPastTheLeftAndTheRightMeasuresThePixelsInsideTheImage)
{
    ExpectFreeRatioMeasured(*this, EdgeRounds(ExamScale(), Width(), Height())[1]);
}

TEST_P(VesselDensityAtImageEdge, TheFreeRatioPastTwoCornersMeasuresThePixelsInsideTheImage)
{
    ExpectFreeRatioMeasured(*this, EdgeRounds(ExamScale(), Width(), Height())[2]);
}

INSTANTIATE_TEST_SUITE_P(Exams, VesselDensityAtImageEdge, ::testing::ValuesIn(kReportExamAndFiner), HandExamCaseName);
} // namespace

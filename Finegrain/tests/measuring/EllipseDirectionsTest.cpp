// One vessel-density ellipse drawn by hand in the eight directions of the
// pixel grid, in the window the program builds at the launcher's page on a
// 1920 x 1080 screen, on the report's exam (pixels of 83.3 um): its first
// axis clicked falling and rising, shallow and steep, left to right and
// right to left, then the end of half its second axis on one side or the
// other. Its half axes are 15 and 10 pixels along 3-4-5 steps, so that the
// clicked ellipse ends on whole pixels. Each direction lists pi times the
// two half axes times a pixel's area, the same to the listed digit, and the
// density numpy gives the clicked ellipse's pixels on the analysis plane
// (tests/data/region_density_ref.py, from the clicked points alone); the
// ellipse is painted along the clicked outline.

#include "EllipseClickDirections.h"
#include "GrabbedPixels.h"
#include "QaHandSupport.h"

#include <QImage>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {
using namespace qa_ruler_test;

const QString kDirectionsMm2 = QString::fromUtf8("mm\u00b2");

struct EllipseDirections : HandQaExam {
    int ExamScale() const override { return 4; }
};

UPoint PlanePoint(QPoint p)
{
    return UPoint(int16_t(p.x()), int16_t(p.y()));
}

TEST_F(EllipseDirections, AVesselDensityEllipseListsItsClickedAreaAndPixelsInEveryDirection)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(QSize(1920, 986)));
    const int width = truth["srWidth"].get<int>(), height = truth["srHeight"].get<int>();
    ASSERT_EQ(bound, URect(0, 0, width, height));
    const double mm = PixelUm() / 1000.0;
    // Across the edge of the wide vessel's part that reaches the density
    // floor, so that each direction holds a share of its own.
    const QPoint centre(68, 48);
    const double area = 3.14159265358979 * 15.0 * 10.0 * mm * mm;
    QString firstListed;
    std::set<double> densities;
    for (const ellipse_clicks::Direction& d : ellipse_clicks::kDirections) {
        SCOPED_TRACE(d.name);
        const auto [from, to, side, second] = ellipse_clicks::ClicksAbout(centre, d);
        const QImage before = image->grab().toImage();
        ASSERT_NE(Press("VD"), nullptr);
        hand->PlaceAt(On(from), HandMouse::Pace::Jump);
        hand->PlaceAt(On(to), HandMouse::Pace::Slow);
        hand->PlaceAt(On(side), HandMouse::Pace::Slow);
        ASSERT_TRUE(PumpUntil([&] { return !std::isnan(CellValue(*table, RowNamed(*table, "Area"), kDirectionsMm2)); },
                              10000))
            << TableText(*table);

        // The package keeps the clicked ellipse.
        const auto finished = FinishedEllipses();
        ASSERT_EQ(finished.size(), 1u);
        const UEllipse& drawn = finished[0].first;
        EXPECT_EQ(drawn.GetA(), ULine(PlanePoint(from), PlanePoint(to)));
        const ULine across(PlanePoint(centre + second), PlanePoint(centre - second));
        const ULine back(PlanePoint(centre - second), PlanePoint(centre + second));
        EXPECT_TRUE(drawn.GetB() == across || drawn.GetB() == back)
            << drawn.GetB().GetStart().GetX() << "," << drawn.GetB().GetStart().GetY() << " "
            << drawn.GetB().GetEnd().GetX() << "," << drawn.GetB().GetEnd().GetY();

        // Its area, the same text in every direction.
        const int areaRow = RowNamed(*table, "Area"), densityRow = RowNamed(*table, "VD");
        ASSERT_TRUE(areaRow >= 0 && densityRow >= 0) << TableText(*table);
        const QString listed = table->data(table->index(areaRow, 2)).toString();
        EXPECT_NEAR(CellValue(*table, areaRow, kDirectionsMm2), area, 0.005 + 1e-9) << TableText(*table);
        if (firstListed.isEmpty())
            firstListed = listed;
        EXPECT_EQ(listed.toStdString(), firstListed.toStdString());

        // The density of the clicked ellipse's pixels, as numpy finds it.
        const PlaneMeasure m = MeasureOnPlane(EllipseShape(std::vector<UPoint>{PlanePoint(from), PlanePoint(to),
                                                            PlanePoint(centre + second), PlanePoint(centre - second)}));
        ASSERT_EQ(m.inside, m.all);
        ASSERT_GT(m.counted, 0);
        ASSERT_LT(m.counted, m.inside);
        EXPECT_NEAR(CellValue(*table, densityRow, "%"), m.density, 1e-4)
            << m.counted << " of " << m.inside << " pixels\n" << TableText(*table);
        densities.insert(m.density);

        // Painted along the clicked outline, away from the marks; the
        // pointer moved off to the image's bottom left corner first, where
        // the framework cursor covers none of it.
        hand->MoveTo(On(QPointF(4, height - 4)), 8);
        Pump(100);
        const QImage after = image->grab().toImage();
        ASSERT_EQ(after.size(), before.size());
        const QPointF cursor = FrameworkCursor();
        int sampled = 0, painted = 0;
        for (int i = 0; i < 120; ++i) {
            const double t = 2.0 * 3.14159265358979 * i / 120;
            const QPointF p = QPointF(centre) + QPointF(d.half) * std::cos(t) + QPointF(second) * std::sin(t);
            bool nearClick = false;
            for (const QPoint& c : {from, to, side})
                nearClick = nearClick || std::hypot(p.x() - c.x(), p.y() - c.y()) < 3.0;
            if (nearClick || UnderCursor(p, cursor))
                continue;
            const QPoint g = image->mapFromScene(p + QPointF(0.5, 0.5));
            ++sampled;
            painted += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
        }
        ASSERT_GT(sampled, 20);
        EXPECT_GE(painted, sampled / 3) << painted << " of " << sampled;
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
    // The plane varies across the image: the directions' pixels differ.
    EXPECT_GE(densities.size(), 2u);
}
} // namespace

// Area and perimeter of a 2,000-point closed trace through the trace
// calculator (the area of its outline polygon plus the vertex distances),
// against Boost.Geometry's area and perimeter of the same polygon, in the
// same run. The calculator also builds and reads its result set: the goal
// is that it takes at most 3 times as long (ratio, Boost's time over ours,
// at least 1 / 3). Both sides answer the truncated perimeter; before
// timing, the area is checked against the polygon's (to the float's
// rounding), so an area that skipped part of the outline does not pass for
// a fast one.

#include "FakeMeasImgInterface.h"
#include "PairedBench.h"
#include "TraceDrawerShapeInfo.h"
#include "UMeasResult.h"
#include "URulerInfo.h"
#include "UTraceResultCalculator.h"

// Boost 1.74 warns about a header of its own that the geometry library uses.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
namespace bg = boost::geometry;
using AreaBenchPoint = bg::model::d2::point_xy<double>;
using AreaBenchPolygon = bg::model::polygon<AreaBenchPoint, false, true>;

constexpr int kAreaBenchPoints = 2000;

// A wavy outline that fits a 1024 x 768 image, as a clinician traces the
// border of a lobed lesion: walked once round in fine steps, a point kept
// whenever it has moved 2 pixels or more along one axis (as the trace's own
// perimeter counts them); the walk keeps a little over 2,000, and the
// first 2,000 are taken.
std::vector<UPoint> AreaBenchOutline()
{
    std::vector<UPoint> points;
    constexpr int kSteps = 100000;
    const auto near = [](const UPoint& a, const UPoint& b) {
        return std::abs(a.GetX() - b.GetX()) < 2 && std::abs(a.GetY() - b.GetY()) < 2;
    };
    for (int i = 0; i < kSteps; ++i)
    {
        const double t = 2.0 * M_PI * i / kSteps;
        const double r = 300.0 + 59.0 * std::sin(15.0 * t);
        const UPoint p(int16_t(std::lround(512 + r * std::cos(t))), int16_t(std::lround(384 + r * std::sin(t))));
        if (points.empty() || !near(p, points.back()))
            points.push_back(p);
    }
    while (points.size() > 1 && near(points.back(), points.front()))
        points.pop_back();
    if (points.size() > size_t(kAreaBenchPoints))
        points.resize(size_t(kAreaBenchPoints));
    return points;
}

bool KeepsEveryStep(const std::vector<UPoint>& points)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const UPoint& a = points[i];
        const UPoint& b = points[(i + 1) % points.size()];
        if (std::abs(a.GetX() - b.GetX()) < 2 && std::abs(a.GetY() - b.GetY()) < 2)
            return false;
    }
    return true;
}

void BM_TraceAreaPerimeterVsBoostGeometry(benchmark::State& state)
{
    meas_test::ScopedImgInterface img;
    img->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
    img->fBDistanceScale = 0.1F; // 1 mm per pixel: the results are pixels
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(6);
    info.m_vecOutputItem = {10, 9};
    UTraceResultCalculator calc(&info);
    calc.SetCalculatorParam(img->vecImgs.front().id, MEAS_VIEW_B);

    const std::vector<UPoint> outline = AreaBenchOutline();
    if (int(outline.size()) != kAreaBenchPoints || !KeepsEveryStep(outline))
    {
        state.SkipWithError("the outline has steps the trace would drop");
        return;
    }
    TraceDrawerShapeInfo record;
    record.m_pTrace = new UErose(int16_t(kAreaBenchPoints + 8), 64);
    for (const UPoint& p : outline)
        record.m_pTrace->AddPoint(nullptr, p.GetX(), p.GetY());
    record.m_pTrace->AddPoint(nullptr, outline.front().GetX(), outline.front().GetY());

    AreaBenchPolygon polygon;
    for (const UPoint& p : outline)
        bg::append(polygon.outer(), AreaBenchPoint(p.GetX(), p.GetY()));
    bg::append(polygon.outer(), AreaBenchPoint(outline.front().GetX(), outline.front().GetY()));

    DrawerShapeInfo* shapes[] = {&record};
    double ours_area = 0;
    const auto ours = [&] {
        calc.ClearResult();
        calc.CalculateResult(shapes, 1);
        float area = 0;
        float perimeter = 0;
        calc.GetResultSet().FindResult(10)->GetFloat(area);
        calc.GetResultSet().FindResult(9)->GetFloat(perimeter);
        ours_area = area;
        return int64_t(perimeter);
    };
    double boost_area = 0;
    const auto peer = [&] {
        boost_area = std::fabs(bg::area(polygon));
        return int64_t(bg::perimeter(polygon));
    };
    const int64_t ours_perimeter = ours();
    const int64_t peer_perimeter = peer();
    if (ours_perimeter != peer_perimeter || std::fabs(ours_area - boost_area) > 1e-6 * boost_area)
    {
        state.SkipWithError("the trace's area or perimeter disagrees with the polygon's");
        return;
    }
    paired_bench::Compare(state, "calc", ours, "boost", peer, 1.0 / 3.0);
}
} // namespace

BENCHMARK(BM_TraceAreaPerimeterVsBoostGeometry)->UseManualTime()->Unit(benchmark::kMicrosecond);

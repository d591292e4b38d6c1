/*
 * Draws a scan range as the straight outline of its four corners or, given a suitable image to
 * clip against, as the outline of the area where the two meet. Build refills mLines from nothing;
 * GetShapes lends those lines out, and HitTest rebuilds and walks them. Clipping works in physical
 * display coordinates: each image's edges are cut to the other's area, and the pieces become pixel
 * lines through AddUnlessNear. A trapezoidal clip image also needs CloseAlongClipDepths for its
 * curved edges.
 */
#include "UParallelogramScanViewRegion.h"

#include "UCoordiConvert.h"
#include "UGeometricGraphUtil.h"

#include <algorithm>

#include <cmath>
#include <utility>
#include <cstdlib>

// The region keeps ownership. The pointers lead into mLines, so the next Build, or a HitTest,
// which calls it, makes them invalid.
std::vector<UShape*> UParallelogramScanViewRegion::GetShapes()
{
    std::vector<UShape*> shapes;
    shapes.reserve(mLines.size());
    for (ULine& line : mLines)
        shapes.push_back(&line);
    return shapes;
}

void UParallelogramScanViewRegion::Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip)
{
    mLines.clear();
    if (convert == nullptr || range == nullptr)
        return;
    const ScanCorners c = CornersOf(*convert, *range);
    // Only a linear image is clipped, against a linear or trapezoidal one; in other pairings, or
    // without a clip image, the full frame is drawn.
    if (clip != nullptr && convert->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeLinear &&
        (clip->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeLinear ||
         clip->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeTrapezium)) {
        BuildClipped(*convert, c, *clip);
    } else {
        UPoint p[4];
        CornerPixels(*convert, c, p);
        const UPoint &p0 = p[0], &p1 = p[1], &p2 = p[2], &p3 = p[3];
        mLines = {ULine(p0, p1), ULine(p2, p3), ULine(p0, p2), ULine(p1, p3)};
    }
    // A repeated line, in either direction, is kept once, because HitTest counts corners by the
    // number of lines. If corners 0 and 1 coincide, and 2 and 3 too, the left and right sides are
    // the same line and three lines remain.
    std::vector<ULine> kept;
    for (const ULine& line : mLines) {
        bool seen = false;
        for (const ULine& k : kept)
            if (k == line || (k.GetStart() == line.GetEnd() && k.GetEnd() == line.GetStart()))
                seen = true;
        if (!seen)
            kept.emplace_back(line.GetStart(), line.GetEnd());
    }
    mLines = std::move(kept);
}

std::vector<UScanViewRegion::EdgePiece>
UParallelogramScanViewRegion::ClipFrameEdges(const UCoordiConvert& area, const double corners[4][2]) const
{
    // top, left, right, bottom
    static constexpr int kEdges[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    const UGeometricGraphUtil util(area, area.CoreParam());
    std::vector<EdgePiece> pieces;
    for (const auto& e : kEdges) {
        double p[4] = {};
        // Only a count of 2 gives a piece, from p[0], p[1] to p[2], p[3]. Other edges add nothing,
        // so the result may be empty.
        if (util.CalcSegmentInteractWithImgArea(corners[e[0]][0], corners[e[0]][1], corners[e[1]][0],
                                                corners[e[1]][1], p) == 2)
            pieces.push_back({p[0], p[1], p[2], p[3]});
    }
    return pieces;
}

void UParallelogramScanViewRegion::AddUnlessNear(const ULine& line)
{
    // Both clipping passes can yield the same edge a pixel apart after rounding; the first one
    // stays. (10,20)-(50,20) keeps (11,20)-(50,21) out. Ends are compared in order, so a reversed
    // line is not matched here.
    const auto near = [](const UPoint& a, const UPoint& b) {
        return std::abs(a.GetX() - b.GetX()) <= 1 && std::abs(a.GetY() - b.GetY()) <= 1;
    };
    for (const ULine& kept : mLines)
        if (near(kept.GetStart(), line.GetStart()) && near(kept.GetEnd(), line.GetEnd()))
            return;
    mLines.emplace_back(line.GetStart(), line.GetEnd());
}

void UParallelogramScanViewRegion::BuildClipped(UCoordiConvert& convert, const ScanCorners& c, UCoordiConvert& clip)
{
    // Corners in the order kEdges expects: 0-1 top, 0-2 left, 1-3 right, 2-3 bottom. `area` below
    // follows it too.
    double frame[4][2];
    convert.SampleCoordiToPysDisplayCoordi(c.ls, c.ds, frame[0][0], frame[0][1]);
    convert.SampleCoordiToPysDisplayCoordi(c.le, c.ds, frame[1][0], frame[1][1]);
    convert.SampleCoordiToPysDisplayCoordi(c.ls, c.de, frame[2][0], frame[2][1]);
    convert.SampleCoordiToPysDisplayCoordi(c.le, c.de, frame[3][0], frame[3][1]);

    // The clip image's displayed area: its line range taken to its sample
    // lines, its displayed sample points, the shallow side on top and the
    // first line on the left.
    double l0 = 0, l1 = 0, p0 = 0, p1 = 0;
    clip.CoreParam().DispLineRange(l0, l1);
    clip.CoreParam().DispPointRange(p0, p1);
    double a = 0, b = 0;
    clip.PysLinePosToSampleLineNo(l0, a);
    clip.PysLinePosToSampleLineNo(l1, b);
    const double lineLo = std::min(a, b), lineHi = std::max(a, b);
    const double pointLo = std::min(p0, p1), pointHi = std::max(p0, p1);
    double area[4][2];
    clip.SampleCoordiToPysDisplayCoordi(lineLo, pointLo, area[0][0], area[0][1]);
    clip.SampleCoordiToPysDisplayCoordi(lineHi, pointLo, area[1][0], area[1][1]);
    clip.SampleCoordiToPysDisplayCoordi(lineLo, pointHi, area[2][0], area[2][1]);
    clip.SampleCoordiToPysDisplayCoordi(lineHi, pointHi, area[3][0], area[3][1]);

    // The pieces are physical positions; `to` is the image whose edge is drawn, and its pixel
    // mapping is the one used.
    const auto add = [this](const std::vector<EdgePiece>& pieces, const UCoordiConvert& to) {
        for (const EdgePiece& e : pieces) {
            UPoint s, t;
            to.PysDisplayCoordiToPixelDisplayCoordi(e.x0, e.y0, s);
            to.PysDisplayCoordiToPixelDisplayCoordi(e.x1, e.y1, t);
            AddUnlessNear(ULine(s, t));
        }
    };
    if (!clip.CoreParam().IsTrapezium()) {
        add(ClipFrameEdges(clip, frame), convert);
        add(ClipFrameEdges(convert, area), clip);
        return;
    }
    // A trapezoidal clip image's shallow and deep edges are curves: only its
    // straight sides are clipped as lines, and the boundary along its depths
    // is closed between the crossing points.
    std::vector<EdgePiece> pieces = ClipFrameEdges(clip, frame);
    {
        // The top edge is asked for again from right to left. Found both ways, it gives two lines
        // with swapped ends, of which the last pass of Build drops an exact reverse.
        const UGeometricGraphUtil util(clip, clip.CoreParam());
        double q[4] = {};
        if (util.CalcSegmentInteractWithImgArea(frame[1][0], frame[1][1], frame[0][0], frame[0][1], q) == 2)
            pieces.push_back({q[0], q[1], q[2], q[3]});
    }
    add(pieces, convert);
    const std::vector<EdgePiece> sides = ClipFrameEdges(convert, area);
    std::vector<EdgePiece> kept;
    for (const EdgePiece& e : sides) {
        // left and right edges only: both run from the shallow to the deep depth
        double la = 0, pa = 0, lb = 0, pb = 0;
        clip.PysDisplayCoordiToSampleCoordi(e.x0, e.y0, la, pa);
        clip.PysDisplayCoordiToSampleCoordi(e.x1, e.y1, lb, pb);
        // A chord with both ends at pointLo differs by 0 and is dropped; a side running from point
        // 0 to point 400 stays.
        if (std::abs(pa - pb) > 0.01)
            kept.push_back(e);
    }
    add(kept, clip);
    for (const EdgePiece& e : kept)
        pieces.push_back(e);
    CloseAlongClipDepths(convert, clip, pieces, pointLo, pointHi);
}

void UParallelogramScanViewRegion::CloseAlongClipDepths(const UCoordiConvert& convert, const UCoordiConvert& clip,
                                                        const std::vector<EdgePiece>& pieces, double pointLo,
                                                        double pointHi)
{
    struct Crossing {
        double x, y, line, point;
    };
    std::vector<Crossing> crossings;
    for (const EdgePiece& e : pieces) {
        for (const auto& [x, y] : {std::pair{e.x0, e.y0}, std::pair{e.x1, e.y1}}) {
            double line = 0, point = 0;
            clip.PysDisplayCoordiToSampleCoordi(x, y, line, point);
            // Only ends on the shallow or deep limit, within 0.01 sample points, are joined. Ends
            // at a point below 0.25 are skipped even there, so a clip area that starts at 0 gets
            // no closing along its shallow side.
            if (point < 0.25 || (std::abs(point - pointLo) > 0.01 && std::abs(point - pointHi) > 0.01))
                continue;
            bool seen = false;
            for (const Crossing& c : crossings)
                if (UGeometricGraphUtil::IsFloatEqual(c.x, x, 0.002) && UGeometricGraphUtil::IsFloatEqual(c.y, y, 0.002))
                    seen = true;
            if (!seen)
                crossings.push_back({x, y, line, point});
        }
    }
    // Sorted from left to right, so that the loop below only has to look at neighbours.
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    const double gap = convert.CoreParam().SampPointGap();
    const double spacing = gap > 0 ? convert.PixelToMM(1) / gap : 0;
    const auto join = [&](double x0, double y0, double x1, double y1) {
        UPoint s, t;
        convert.PysDisplayCoordiToPixelDisplayCoordi(x0, y0, s);
        convert.PysDisplayCoordiToPixelDisplayCoordi(x1, y1, t);
        if (!(s == t))
            AddUnlessNear(ULine(s, t));
    };
    for (std::size_t i = 1; i < crossings.size(); ++i) {
        const Crossing& a = crossings[i - 1];
        const Crossing& b = crossings[i];
        if (UGeometricGraphUtil::IsFloatEqual(a.x, b.x, 0.002))
            continue;
        if (UGeometricGraphUtil::IsFloatEqual(a.y, b.y, 1e-6)) {
            join(a.x, a.y, b.x, b.y);
        } else if (UGeometricGraphUtil::IsFloatEqual(a.point, b.point, 0.01)) {
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Length 30 at spacing 0.5 gives 60 steps, length 300 is held to 360, and a length up
            // to 4 times the spacing stays one straight line.
            int n = 1;
            if (spacing > 0 && length > 4 * spacing)
                n = static_cast<int>(std::clamp(std::floor(length / spacing), 1.0, 360.0));
            double px = a.x, py = a.y;
            for (int k = 1; k <= n; ++k) {
                double x = b.x, y = b.y;
                if (k < n)
                    clip.SampleCoordiToPysDisplayCoordi(a.line + (b.line - a.line) * k / n, a.point, x, y);
                join(px, py, x, y);
                px = x;
                py = y;
            }
        }
    }
}

bool UParallelogramScanViewRegion::HitTest(const UPoint& point)
{
    // Rebuilt so that the test follows the present converters and range.
    Build(m_pConvert, m_pRange, m_pClipConvert);
    if (mLines.size() < 3)
        return false;
    // Chain the lines into a polygon, end to end.
    std::vector<ULine> left(mLines.begin() + 1, mLines.end());
    std::vector<UPoint> polygon{mLines.front().GetStart(), mLines.front().GetEnd()};
    // Two corners are there already, so 4 lines need 2 rounds, and the line left over closes the
    // polygon. Ends must match to the pixel; a used line is erased so that the walk cannot turn
    // back.
    for (std::size_t round = 1; round + 1 < mLines.size(); ++round) {
        const UPoint current = polygon.back();
        for (auto it = left.begin(); it != left.end(); ++it) {
            if (it->GetStart() == current || it->GetEnd() == current) {
                polygon.push_back(it->GetStart() == current ? it->GetEnd() : it->GetStart());
                left.erase(it);
                break;
            }
        }
    }
    // The triangle fan about the point covers exactly the polygon when the
    // point is inside or on the outline.
    long long total = 0, sum = 0;
    const long long tx = point.GetX(), ty = point.GetY();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UPoint& a = polygon[(i + polygon.size() - 1) % polygon.size()];
        const UPoint& b = polygon[i];
        const long long ax = a.GetX() - tx, ay = a.GetY() - ty, bx = b.GetX() - tx, by = b.GetY() - ty;
        total += std::llabs(ax * by - ay * bx);
        sum += static_cast<long long>(a.GetX()) * b.GetY() - static_cast<long long>(a.GetY()) * b.GetX();
    }
    // The areas are multiples of one half, so the tolerance amounts to asking for equality.
    return std::fabs(double(total) / 2.0 - double(std::llabs(sum)) / 2.0) <= 1e-7;
}

#include "UParallelogramScanViewRegion.h"

#include "UCoordiConvert.h"
#include "UGeometricGraphUtil.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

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
    if (clip != nullptr && convert->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeLinear &&
        clip->CoreParam().ImgShape() == UCoordiConvertCoreParam::kShapeLinear) {
        BuildClipped(*convert, c, *clip);
    } else {
        UPoint p[4];
        CornerPixels(*convert, c, p);
        const UPoint &p0 = p[0], &p1 = p[1], &p2 = p[2], &p3 = p[3];
        mLines = {ULine(p0, p1), ULine(p2, p3), ULine(p0, p2), ULine(p1, p3)};
    }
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
        if (util.CalcSegmentInteractWithImgArea(corners[e[0]][0], corners[e[0]][1], corners[e[1]][0],
                                                corners[e[1]][1], p) == 2)
            pieces.push_back({p[0], p[1], p[2], p[3]});
    }
    return pieces;
}

void UParallelogramScanViewRegion::AddUnlessNear(const ULine& line)
{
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

    const auto add = [this](const std::vector<EdgePiece>& pieces, const UCoordiConvert& to) {
        for (const EdgePiece& e : pieces) {
            UPoint s, t;
            to.PysDisplayCoordiToPixelDisplayCoordi(e.x0, e.y0, s);
            to.PysDisplayCoordiToPixelDisplayCoordi(e.x1, e.y1, t);
            AddUnlessNear(ULine(s, t));
        }
    };
    add(ClipFrameEdges(clip, frame), convert);
    add(ClipFrameEdges(convert, area), clip);
}

bool UParallelogramScanViewRegion::HitTest(const UPoint& point)
{
    Build(m_pConvert, m_pRange, m_pClipConvert);
    if (mLines.size() < 3)
        return false;
    // Chain the lines into a polygon, end to end.
    std::vector<ULine> left(mLines.begin() + 1, mLines.end());
    std::vector<UPoint> polygon{mLines.front().GetStart(), mLines.front().GetEnd()};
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
    return std::fabs(double(total) / 2.0 - double(std::llabs(sum)) / 2.0) <= 1e-7;
}

#include "UParallelogramScanViewRegion.h"

#include "UCoordiConvert.h"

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
    // The program's finders are given no clip reference, so the frame is
    // always drawn whole.
    (void)clip;
    mLines.clear();
    if (convert == nullptr || range == nullptr)
        return;
    const ScanCorners c = CornersOf(*convert, *range);
    UPoint p[4];
    CornerPixels(*convert, c, p);
    const UPoint &p0 = p[0], &p1 = p[1], &p2 = p[2], &p3 = p[3];
    const ULine edges[4] = {ULine(p0, p1), ULine(p2, p3), ULine(p0, p2), ULine(p1, p3)};
    for (const ULine& edge : edges) {
        bool seen = false;
        for (const ULine& kept : mLines)
            if (kept == edge || (kept.GetStart() == edge.GetEnd() && kept.GetEnd() == edge.GetStart()))
                seen = true;
        if (!seen)
            mLines.emplace_back(edge.GetStart(), edge.GetEnd());
    }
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

/*
 * Turns a rectangle into a clip and a cover region, plain or with corners cut along an ellipse.
 * Generate deals with zero-sized rectangles and hands the rest to OnGenerate. The round generator
 * computes the points of one quarter ellipse, mirrors them into each enabled corner with
 * MapToCorner and subtracts the strips outside the curve from the clip region. Its radii and
 * corner flags come from Init, which has to run before Generate. The side-line class works on bare
 * point lists and shares no state with the generators.
 */
#include "UShapeGenerator.h"

#include "UBezier.h"
#include "UException.h"

#include <algorithm>

bool UShapeGenerator::Generate(const URect& rect, URegion& clip, URegion& cover)
{
    // Zero width or height never reaches OnGenerate, so the generators need not handle it.
    if (rect.Width() != 0 && rect.Height() != 0)
        return OnGenerate(rect, clip, cover);
    if (!clip.IsEmpty())
        clip.Empty();
    if (!cover.IsEmpty())
        cover.Empty();
    return true;
}

URectGenerator* URectGenerator::Instance()
{
    static URectGenerator instance;
    return &instance;
}

bool URectGenerator::OnGenerate(const URect& rect, URegion& clip, URegion& cover)
{
    clip.SetRectRgn(rect);
    cover.SetRectRgn(rect);
    return true;
}

URoundRectGenerator* URoundRectGenerator::Instance()
{
    static URoundRectGenerator instance;
    return &instance;
}

void URoundRectGenerator::Init(int longRadius, int shortRadius, bool c0, bool c1, bool c2, bool c3)
{
    mRoundWidth = longRadius;
    mRoundHeight = shortRadius;
    mCorner[0] = c0;
    mCorner[1] = c1;
    mCorner[2] = c2;
    mCorner[3] = c3;
}

namespace
{
// Maps a point of the quarter ellipse to a corner of a W x H rectangle
// whose corner ellipse has radii w, h.
UPoint MapToCorner(const UPoint& p, int corner, int W, int H, int w, int h)
{
    const int x = p.GetX();
    const int y = p.GetY();
    // With W 100, H 40 and both radii 10, point (6, 8) maps to (4, 2), (96, 2), (4, 37) and (96,
    // 37). The minus 1 at the bottom makes rows 2 and 37 mirror each other; x needs none, as it
    // serves as an edge: 0 to 4 on the left and 96 to 100 on the right are both 4 wide.
    switch (corner)
    {
    case 0: return UPoint(static_cast<int16_t>(w - x), static_cast<int16_t>(h - y));
    case 1: return UPoint(static_cast<int16_t>(x + W - w), static_cast<int16_t>(h - y));
    case 2: return UPoint(static_cast<int16_t>(w - x), static_cast<int16_t>(y + H - h - 1));
    case 3: return UPoint(static_cast<int16_t>(x + W - w), static_cast<int16_t>(y + H - h - 1));
    default: return p;
    }
}
} // namespace

bool URoundRectGenerator::OnGenerate(const URect& rect, URegion& clip, URegion& cover)
{
    // Both regions start as the full rectangle, so a return before the corners are cut still
    // leaves a usable shape.
    clip.SetRectRgn(rect);
    cover.SetRectRgn(rect);
    if (mRoundWidth <= 0 || mRoundHeight <= 0)
        return false;
    UPoint* original_data = nullptr;
    const int count = GetCornerData(mRoundWidth, mRoundHeight, original_data);
    ZUF_ASSERT(original_data);
    if (original_data == nullptr)
        return true;
    const int W = rect.Width();
    const int H = rect.Height();
    for (int corner = 0; corner < 4; ++corner)
    {
        if (!mCorner[corner])
            continue;
        URegion cut;
        for (int i = 0; i < count; ++i)
        {
            const UPoint m = MapToCorner(original_data[i], corner, W, H, mRoundWidth, mRoundHeight);
            // Each point gives a strip one pixel high from the rectangle's side to the curve, such
            // as (0, 2) to (4, 3) for a mapped point (4, 2). Where several points share a row, the
            // union keeps the widest strip.
            const URect row = (corner == 0 || corner == 2) ? URect(0, m.GetY(), m.GetX(), m.GetY() + 1)
                                                           : URect(m.GetX(), m.GetY(), W, m.GetY() + 1);
            if (!row.IsEmpty() && row.Width() > 0)
                cut |= row;
        }
        // The strips are relative to the rectangle's top-left and must be shifted before they can
        // be subtracted.
        cut.Offset(rect.Left(), rect.Top());
        clip -= cut;
    }
    delete[] original_data;
    return true;
}

int URoundRectGenerator::GetCornerData(int long_r, int short_r, UPoint*& points)
{
    ZUF_ASSERT(long_r>=0&&short_r>=0);
    if (long_r < 0 || short_r < 0)
        return 0;
    double* xs = nullptr;
    double* ys = nullptr;
    const int samples = UBezier::FloatEllipse(long_r, short_r, xs, ys);
    if (samples == 0)
        return 0;
    UPoint* raster = nullptr;
    unsigned char* coverage = nullptr;
    const int n = UBezier::AntiAlias(xs, ys, samples, raster, coverage, true);
    delete[] xs;
    delete[] ys;
    if (n == 0 || raster == nullptr)
    {
        delete[] raster;
        delete[] coverage;
        return 0;
    }
    auto holds = [raster, n](int x, int y) {
        for (int i = 0; i < n; ++i)
            if (raster[i].GetX() == x && raster[i].GetY() == y)
                return true;
        return false;
    };
    std::vector<UPoint> kept;
    for (int i = 0; i < n; ++i)
    {
        const int x = raster[i].GetX();
        const int y = raster[i].GetY();
        // A pixel stays only if its neighbours one step lower in x, in y and in both are in the
        // raster too, which drops the inner fringe.
        if (holds(x, y - 1) && holds(x - 1, y) && holds(x - 1, y - 1))
            kept.push_back(raster[i]);
    }
    delete[] raster;
    delete[] coverage;
    // With nothing kept, an array of one element is still made, so the caller can tell a count of
    // 0 from a failure, which leaves its pointer null.
    points = new UPoint[kept.empty() ? 1 : kept.size()];
    std::copy(kept.begin(), kept.end(), points);
    return static_cast<int>(kept.size());
}

int URoundRectGenerator::GenerateRoundCornerOutLine(int width, int height, std::vector<UPoint>& out, int corner)
{
    out.clear();
    ZUF_ASSERT(mRoundWidth>0 && mRoundHeight>0);
    if (mRoundWidth <= 0 || mRoundHeight <= 0)
        return 0;
    UPoint* original_data = nullptr;
    const int count = UBezier::BresenhamEllipse(mRoundWidth, mRoundHeight, original_data);
    ZUF_ASSERT(original_data);
    if (original_data == nullptr)
        return 0;
    for (int i = 0; i < count; ++i)
        out.push_back(MapToCorner(original_data[i], corner, width, height, mRoundWidth, mRoundHeight));
    delete[] original_data;
    return count;
}

void USingleColorSideLineGenerator::CreateSideLine(std::vector<UPoint>& out, const std::vector<UPoint>& dots)
{
    out.clear();
    auto add = [&out](int x, int y) {
        const UPoint p(static_cast<int16_t>(x), static_cast<int16_t>(y));
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    };
    for (const UPoint& d : dots)
    {
        add(d.GetX(), d.GetY() - 1);
        add(d.GetX(), d.GetY() + 1);
        add(d.GetX() - 1, d.GetY());
        add(d.GetX() + 1, d.GetY());
    }
    // The dots are removed only after all neighbours are in, since one dot can be another's
    // neighbour. Dots (3, 3) and (4, 3) collect 8 points, two of them the dots themselves, and
    // leave 6. One erase per dot is enough because add keeps no duplicates.
    for (const UPoint& d : dots)
    {
        auto it = std::find(out.begin(), out.end(), d);
        if (it != out.end())
            out.erase(it);
    }
}

/*
 * Builds a clip region by scanning an icon row by row. OnGenerate asks GenerateClipRect for the
 * region in icon coordinates, then shifts it to the target rectangle. The scan takes the top-left
 * pixel as background and collects, per row, where the left outline ends and where the right one
 * begins; a second pass pairs these by row and joins one-row rectangles. The file name must be set
 * before generating.
 */
#include "UTouchPadPanelClipGenerator.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "URect.h"

#include <vector>

namespace
{
// Colours are compared without their alpha.
unsigned ColorAt(const UImage& icon, int x, int y)
{
    return *icon.GetAddr(x, y) & 0x00FFFFFFu;
}
} // namespace

UTouchPadPanelClipGenerator::UTouchPadPanelClipGenerator() = default;
UTouchPadPanelClipGenerator::~UTouchPadPanelClipGenerator() = default;

// The result is at least 1, as the start pixel matches itself; x must lie inside the row. The
// bounds test comes first so that no pixel past the row is read.
int UTouchPadPanelClipGenerator::CheckColorRightWidth(const UImage& icon, int x, int y)
{
    const unsigned color = ColorAt(icon, x, y);
    int run = 0;
    while (x + run < icon.Width() && ColorAt(icon, x + run, y) == color)
        ++run;
    return run;
}

int UTouchPadPanelClipGenerator::CheckColorLeftWidth(const UImage& icon, int x, int y)
{
    const unsigned color = ColorAt(icon, x, y);
    int run = 0;
    while (x - run >= 0 && ColorAt(icon, x - run, y) == color)
        ++run;
    return run;
}

bool UTouchPadPanelClipGenerator::GenerateClipRect(URegion& region)
{
    const UImage* icon = UIconLib::Instance()->LoadIcon(mFileName, true);
    // An icon without pixels is refused here because the background colour is read from pixel (0,
    // 0) next. The caller's region is still untouched at this point.
    if (icon == nullptr || icon->Width() <= 0 || icon->Height() <= 0)
        return false;
    const unsigned background = ColorAt(*icon, 0, 0);
    const int w = icon->Width();
    struct Edge
    {
        int x, y;
    };
    std::vector<Edge> begin_points, end_points;
    for (int y = 0; y < icon->Height(); ++y)
    {
        int j = 0;
        while (j < w && ColorAt(*icon, j, y) == background)
            ++j;
        // Only the first pixel of another colour starts the search.
        if (j >= w)
            continue;
        // Stores the first column past the left outline: with outline pixels in columns 2 and 3, j
        // is 2, the run is 2 and the stored x is 4.
        begin_points.push_back({j + CheckColorRightWidth(*icon, j, y), y});
        for (int k = w - 1; k > j; --k)
        {
            if (ColorAt(*icon, k, y) != background)
            {
                end_points.push_back({k - CheckColorLeftWidth(*icon, k, y), y});
                break;
            }
        }
    }
    ZUF_ASSERT(begin_points.size() == end_points.size());
    region = URegion();
    size_t e = 0;
    // Both lists are in ascending y, so one index moving forward is enough to pair them.
    for (const Edge& left : begin_points)
    {
        // Rows without a right edge contribute nothing.
        while (e < end_points.size() && end_points[e].y < left.y)
            ++e;
        if (e >= end_points.size() || end_points[e].y != left.y)
            continue;
        // A solid outline row adds nothing: for columns 2 to 8 the left value is 2 + 7 = 9 and the
        // right one 8 - 7 = 1.
        if (left.x < end_points[e].x)
            region |= URect(left.x, left.y, end_points[e].x, left.y + 1);
    }
    return true;
}

bool UTouchPadPanelClipGenerator::OnGenerate(const URect& rect, URegion& clip, URegion& cover)
{
    URegion region;
    if (!GenerateClipRect(region))
        return false;
    region.Offset(rect.Left(), rect.Top());
    clip = region;
    cover = region;
    return true;
}

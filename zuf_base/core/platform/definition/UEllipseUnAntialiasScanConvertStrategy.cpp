/*
 * Builds the outline around the origin, where mirroring is a change of sign, and moves each point
 * into position only when it is exported. Points leave grouped by quadrant, not in order around
 * the ellipse.
 */
#include "UEllipseUnAntialiasScanConvertStrategy.h"

#include "UEllipse.h"
#include "UException.h"

#include <algorithm>
#include <vector>

void UEllipseUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertEllipse)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertEllipse);
        return;
    }
    UEllipse& ellipse = *m_pScanConvertEllipse;
    // A quarter of this goes to the walk: a perimeter of 20 gives 70, room for 17 points.
    const int capacity = int(ellipse.Perimeter()) + 50;
    std::vector<UPoint> buffer(size_t(std::max(capacity, 0)));
    const int k = UEllipse::ScatterEllipse(UEllipse::RoundedHalf(ellipse.ALength()),
                                           UEllipse::RoundedHalf(ellipse.BLength()), QUADRANT_FIRST, buffer.data(),
                                           capacity / 4);
    // The first quadrant mirrored into the fourth, both into the second and
    // third, then the four axis ends the walk leaves out.
    std::vector<UPoint> all(buffer.begin(), buffer.begin() + k);
    all.reserve(size_t(4 * k + 4));
    for (int i = 0; i < k; ++i)
        all.emplace_back(buffer[i].GetX(), int16_t(-buffer[i].GetY()));
    // Reads back the 2k points stored so far; with k = 10, indices 0 to 19 add 20 more.
    for (int i = 0; i < 2 * k; ++i)
        all.emplace_back(int16_t(-all[i].GetX()), all[i].GetY());
    const float la = ellipse.ALength();
    const float lb = ellipse.BLength();
    // Halves are cut toward zero here: a length of 7 gives 3.
    all.emplace_back(int16_t(int(la / 2)), 0);
    all.emplace_back(0, int16_t(int(lb / 2)));
    all.emplace_back(int16_t(int(-la / 2)), 0);
    all.emplace_back(0, int16_t(int(-lb / 2)));
    const UPoint centre = ellipse.GetCenter();
    for (const UPoint& p : all)
    {
        const UPoint placed = ellipse.Place(p.GetX(), p.GetY(), centre);
        ellipse.Export(placed.GetX(), placed.GetY());
    }
}

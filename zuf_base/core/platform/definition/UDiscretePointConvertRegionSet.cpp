/*
 * Breaks each segment into its pixels and joins them one by one to a region that grows over
 * successive calls and that the rectangle test then queries.
 */
#include "UDiscretePointConvertRegionSet.h"

#include "ULine.h"

void UDiscretePointConvertRegionSet::AddPoint(const UPoint& from, const UPoint& to)
{
    ULine line(from, to);
    int16_t* points = nullptr;
    int count = 0;
    line.GetPoints(points, count);
    if (!points)
        return;
    for (int i = 0; i < count; ++i)
    {
        const int x = points[2 * i];
        const int y = points[2 * i + 1];
        m_Region |= URect(x, y, x + 1, y + 1);
    }
}

bool UDiscretePointConvertRegionSet::CheckRegionHasUnite(const URect& rect) const
{
    return m_Region.RectInRegion(rect);
}

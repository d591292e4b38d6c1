/*
 * Stores point lists in a data tree and reads them back, and tests stored counts and outlines
 * before use. Writing flattens the points into one interleaved block beside a separate count
 * element. Reading takes the count from its caller, compares the block's length with the raw file,
 * and replaces the caller's points only once the read has succeeded.
 */
#include "VaveStudyTreeIO.h"

#include "UDataTree.h"
#include "UFile.h"
#include "UVaveExamDataMng.h"

#include <QRectF>

#include <cmath>
#include <cstdint>

int32_t StoredCount(const UDataTree* tree, int32_t count)
{
    if (tree == nullptr || count < 0)
        return 0;
    const size_t children = tree->GetChildNames().size();
    // Negative counts are gone by now, so the unsigned comparison holds: a stored 12 with 5
    // children gives 5.
    return size_t(count) < children ? count : int32_t(children);
}

bool RawFileCanHold(UFile* raw, int64_t bytes)
{
    return raw != nullptr && bytes >= 0 && bytes <= raw->GetLength();
}

bool WriteStudyPoints(UDataTree* tree, const char* countName, const char* arrayName, const std::vector<UPoint>& points,
                      UFile* raw)
{
    std::vector<int16_t> xy;
    xy.reserve(points.size() * 2);
    for (const UPoint& p : points)
    {
        xy.push_back(p.GetX());
        xy.push_back(p.GetY());
    }
    UStudyTreeResult result;
    result.Keep(tree->AddElement(countName, int32_t(points.size())));
    result.Keep(tree->AddLargeRawDataElement(arrayName, xy.data(), int64_t(xy.size() * sizeof(int16_t)), raw));
    return result.All();
}

bool ReadStudyPoints(const UDataTree* tree, const char* arrayName, int32_t count, UFile* raw,
                     std::vector<UPoint>& points)
{
    // Four bytes a point, two per coordinate: 100 points need 400. Widening first keeps a large
    // count from overflowing.
    const int64_t bytes = int64_t(count) * 4;
    if (count < 0 || !RawFileCanHold(raw, bytes))
        return false;
    std::vector<int16_t> xy(size_t(count) * 2);
    if (!tree->GetLargeRawDataElement(arrayName, xy.data(), bytes, raw))
        return false;
    points.clear();
    points.reserve(size_t(count));
    for (size_t i = 0; i < xy.size(); i += 2)
        points.emplace_back(xy[i], xy[i + 1]);
    return true;
}

bool FitsContrastImage(const UVaveExamDataMng* exam, const QRectF& outline)
{
    const std::vector<URegionDcmFormat>& regions = exam->GetAbsoluteRegionList();
    if (regions.empty())
        return false;
    const double imageWidth = double(regions[0].RegionLocationMaxX1) - regions[0].RegionLocationMinX0;
    const double imageHeight = double(regions[0].RegionLocationMaxY1) - regions[0].RegionLocationMinY0;
    for (const double edge : {outline.left(), outline.top(), outline.right(), outline.bottom()})
    {
        // NaN compares false with both bounds, so only the finite test stops it.
        if (!std::isfinite(edge) || edge < INT16_MIN || edge > INT16_MAX)
            return false;
    }
    // A QRectF can have a negative width or height, which would pass without the absolute value.
    return std::fabs(outline.width()) <= imageWidth && std::fabs(outline.height()) <= imageHeight;
}

#pragma once

#include "UPoint.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QPolygonF;
class QRect;

// The image pixels of a region of interest: a rectangle enumerated row by
// row, an ellipse or a free trace rasterised as Qt paints it (outline
// included), so the pixels are exactly those the user saw drawn.
//
// Every operation appends to the caller's vector without clearing it and
// answers the vector's size afterwards. Coordinates wrap to the 16 bits of a
// point.
class VELMORA_PLATFORM_EXPORT UPointsInShapeUtil
{
public:
    // Row by row, each row left to right, corners included.
    static std::uint64_t getPointsInRect(const QRect& rect, std::vector<UPoint>& points);
    // The ellipse inscribed in the rectangle.
    static std::uint64_t getPointsInEllipse(const QRect& rect, std::vector<UPoint>& points);
    // The polygon filled by the odd-even rule: areas covered an even number
    // of times are left out, apart from their outline.
    static std::uint64_t getPointsInTrace(const QPolygonF& polygon, std::vector<UPoint>& points);

private:
    // Paints with `draw` (black pen and brush, coordinates relative to the
    // area) into a one-bit image of the area and appends every painted pixel,
    // row by row.
    static std::uint64_t getPointsInShape(const QRect& area, const std::function<void(QPainter&)>& draw,
                                          std::vector<UPoint>& points);
};

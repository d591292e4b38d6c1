#pragma once

#include "UPoint.h"

#include <vector>

class QPolygonF;
class QRect;
class UPointsInShapeUtil;

// The pixels of a region of interest by its shape type (0 rectangle, 1 the
// ellipse inscribed in the rectangle, 2 trace), appended to the caller's
// vector through the platform's collector. Any other type gives nothing.
class UVavePointsInShapeUtil
{
public:
    // Types 0 and 1; a trace has no rectangle form and is reported.
    static void GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QRect& rect,
                                 std::vector<UPoint>& points);
    // Type 2.
    static void GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QPolygonF& polygon,
                                 std::vector<UPoint>& points);
};

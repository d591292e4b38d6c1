#pragma once

#include "UPoint.h"

#include <vector>

class QPolygonF;
class QRect;
class UPointsInShapeUtil;

// The pixels of a region of interest by its shape type (0 rectangle, 1 the
// ellipse inscribed in the rectangle, 2 trace), appended to the caller's
// vector. Any other type gives nothing.
class UVavePointsInShapeUtil
{
public:
    // Types 0 and 1, through the platform's collector; a trace has no
    // rectangle form and is reported.
    static void GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QRect& rect,
                                 std::vector<UPoint>& points);
    // Type 2: the pixels whose centres lie inside the trace's outline as it
    // is kept (TraceVertices), by the even-odd rule, row by row. A pixel
    // (x, y) covers the unit square from its corner (x, y), so its centre
    // lies half a pixel right of and below it. The outline's own pixels are
    // not all of them inside: a painted fill holds them all, about half a
    // pixel more all round than the outline encloses.
    static void GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QPolygonF& polygon,
                                 std::vector<UPoint>& points);
    // A trace's outline as it is kept and saved: each point's coordinates
    // truncated toward zero into 16 bits (held at the ends; 0 for one that
    // is not a number).
    static std::vector<UPoint> TraceVertices(const QPolygonF& polygon);
};

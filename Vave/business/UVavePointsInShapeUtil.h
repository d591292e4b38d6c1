#pragma once

#include "UPoint.h"

#include <vector>

class QPolygon;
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
    // is kept (TraceVertices: through the centres of the pixels its points
    // lie on, as it is drawn), by the even-odd rule, row by row, a centre on
    // the outline nudged as zuf_base's fill lines do. The outline's own
    // pixels are not all of them inside: a painted fill holds them all,
    // about half a pixel more all round than the outline encloses.
    static void GetPointsInShape(UPointsInShapeUtil& util, int shapeType, const QPolygonF& polygon,
                                 std::vector<UPoint>& points);
    // Whether the trace's outline as kept holds a pixel centre: whether
    // GetPointsInShape gives it any pixel. A straight stroke, one that
    // doubles back on itself or runs along the image's edge holds none.
    static bool TraceHoldsAPixel(const QPolygonF& polygon);
    // A trace's outline as it is kept and saved: the pixel each point lies
    // on, where pixel (x, y) covers the unit square from its corner (x, y)
    // (each coordinate rounded down, into 16 bits: held at the ends; 0 for
    // one that is not a number).
    static std::vector<UPoint> TraceVertices(const QPolygonF& polygon);
    // The outline of kept pixels as it is drawn: through their middles.
    static QPolygonF TraceOutline(const std::vector<UPoint>& vertices);
    static QPolygonF TraceOutline(const QPolygon& vertices);
};

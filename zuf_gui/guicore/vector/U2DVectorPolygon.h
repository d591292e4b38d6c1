#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class U2DVectorPath;
class U2DVectorRenderBase;

// An integer outline filled by scan lines that pair sorted crossings
// (even-odd). Crossing pixels themselves are left to the stroke.
class ZUF_GUI_EXPORT U2DVectorPolygon
{
public:
    struct Point
    {
        int16_t x;
        int16_t y;
        bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    };

    // Takes the leading move and line vertices of a flattened path, up to
    // the first vertex of any other command: a path is filled up to its
    // first close only.
    explicit U2DVectorPolygon(const U2DVectorPath& path);
    explicit U2DVectorPolygon(std::vector<Point> points);

    // Fills with the pen's colour on the pen's target. The last row of the
    // bounding box is not scanned, nor any row outside a target of a
    // writable size.
    void Fill(U2DVectorRenderBase& pen);

    const std::vector<Point>& Points() const { return m_Points; }

    // The crossing of edge a-b with segment c-d, rounded to integers; false
    // when there is none. Parallel segments on one line cross at b.
    static bool Intersect(const Point& a, const Point& b, const Point& c, const Point& d, Point& crossing);

private:
    // Adds the crossings of row y to m_Crossings. `edges`, when given, are
    // the indices in ascending order of every edge that may meet the row
    // (edge i ends at point i); the walk then passes over the others, which
    // it would find apart from the row one by one.
    void CollectCrossings(int y, int minX, int maxX, const std::vector<int>* edges);

    std::vector<Point> m_Points;
    std::vector<int> m_Crossings; // reused from row to row
    std::vector<double> m_Slopes;  // of edge i, ending at point i; reused
};

#pragma once

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"

#include <climits>
#include <cstdint>

// A polygon handed to the edge-table code: a 16-bit point count and the
// points, closed implicitly from the last back to the first.
struct PointListHeader
{
    int16_t m_nLength = 0;
    UPoint* m_pVertices = nullptr;
};

// One non-horizontal polygon edge while the polygon is scanned, walked down
// one scan line at a time with an integer error term: its x on each line is
// the true crossing rounded up. The fields are 32-bit although coordinates
// are 16-bit: an edge may span 65,535 rows or columns.
struct EdgeState
{
    EdgeState* m_pNextEdge = nullptr;
    int32_t m_nX = 0;          // x on the current scan line
    int32_t m_nStartY = 0;     // y of the upper end
    int32_t m_nWholeMove = 0;  // whole pixels added to x per line
    int32_t m_nXDirection = 0; // +1 or -1
    int32_t m_nErrorTerm = 0;
    int32_t m_nErrorUp = 0;
    int32_t m_nErrorDown = 0;
    int32_t m_nRowCount = 0; // scan lines still to run
};

// A free-hand trace: points drawn as a polyline as they come in, measured as
// a closed polygon.
class ZUF_BASE_EXPORT UErose : public UShape
{
public:
    // The edge table counts points in 16 bits: a trace holds at most this
    // many, and refuses further points rather than let the count wrap.
    static constexpr int32_t kMaxPoints = INT16_MAX;

    UErose(int16_t capacity, int16_t growStep);
    // The copy has no fill lines.
    UErose(const UErose& other);
    // Takes points, counts and fill lines (not filter, receiver or flag) and
    // recomputes the area.
    UErose& operator=(const UErose& other);
    ~UErose() override;

    // Appends a point without drawing. False for the first point, a repeat
    // of the last one and a point beyond kMaxPoints.
    bool AddPoint(UPointExport* receiver, int16_t x, int16_t y);
    // Appends a point and draws the step to it. Returns 1 when a point was
    // stored after the first (or skipped as too near), else 0.
    int16_t PutPoint(UPointExport* receiver, int16_t x, int16_t y, bool skipNear);
    // As PutPoint without the receiver's Start and Finish and without the
    // near-point skip; raw appends without any check.
    int16_t PutPointWithoutFinishExport(UPointExport* receiver, int16_t x, int16_t y, bool raw);
    // Removes up to n last points (one always stays); returns the sum of the
    // larger of |dx| and |dy| of the removed steps.
    int16_t RemoveLine(int16_t n);
    void Remove();
    void Reset(UPointExport* receiver);
    UPoint LastPoint();
    UPoint Last2ndPoint();
    UPoint* GetPoints() const { return m_pPoints; }
    int32_t GetPointNum() const { return m_nPointNum; }
    int16_t GetLineNum() { return int16_t(m_nPointNum - 1); }
    int32_t GetHorzLength() const { return m_nHorzLength; }
    int32_t GetCapacity() const { return m_nCapacity; }
    const PointListHeader& GetHeader() const { return m_header; }
    UErose& operator+=(const UPoint& offset);

    bool IsEmpty() const override { return m_nPointNum < 3; }
    virtual uint16_t Perimeter() const;
    void ScanConvert() override;

    // The polygon of all points but the last, filled by the even-odd rule:
    // the rows from its top vertex down to one above its bottom vertex,
    // each span with both end columns. Null and 0 when no edge leaves its
    // row; the buffer with count 0 for fewer than three corners.
    void GetFillLine(int16_t*& lines, int& count) override;
    // Frees the fill lines; the fill counts stay.
    void ClearFillLine() override;
    // The pixels of that polygon plus the horizontal length (the bottom
    // rows the scan leaves out); 0 when no edge leaves its row. A count
    // beyond 32 bits is reported as the largest 32-bit value.
    uint32_t Area();

protected:
    UErose();

private:
    // Stores (x, y) at the end, growing the array when full. False when the
    // trace already holds kMaxPoints.
    bool Append(int16_t x, int16_t y);
    // The checks of AddPoint and PutPoint: 0 stored as the first point, 1
    // stored after another, -1 refused.
    int StorePoint(int16_t x, int16_t y);
    void Line(UPointExport* receiver, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void SyncHeader();
    // Describes the first n - 1 points in the header for the scan.
    void DescribePolygon();

    // The scan: non-zero for success, 0 when no edge leaves its row or the
    // edge records cannot be had.
    int16_t PolygonArea(const PointListHeader* polygon, bool countOnly);
    void BuildGET(const PointListHeader* polygon, EdgeState* records);
    void MoveXSortedToAET(int32_t y);
    void ScanOutAET(int32_t y, bool countOnly);
    void AdvanceAET();
    void XSortAET();

    // Pixels of the last scan. 64-bit: a polygon of 16-bit corners covers
    // up to 65,535 x 65,536 pixels and spans may share end columns.
    uint64_t m_nArea = 0;
    int32_t m_nHorzLength = 0;
    int32_t m_nPointNum = 0;
    int32_t m_nCapacity = 0;
    int16_t m_nGrowStep = 0;
    UPoint* m_pPoints = nullptr;
    PointListHeader m_header;
    EdgeState* m_pGET = nullptr;
    EdgeState* m_pAET = nullptr;
    int16_t* m_pFillLine = nullptr;
    int32_t m_nFillCount = 0;
    int32_t m_nFillCapacity = 0;
};

#pragma once

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"


// A straight line between two pixels, both ends drawn.
class ZUF_BASE_EXPORT ULine : public UShape
{
public:
    ULine() = default;
    ULine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) : m_ptStart(x1, y1), m_ptEnd(x2, y2) {}
    ULine(const UPoint& start, const UPoint& end) : m_ptStart(start), m_ptEnd(end) {}
    // Takes filter, receiver, antialias flag and both ends; not the point
    // buffer of GetPoints.
    ULine(const ULine& other);
    // Takes the antialias flag and both ends only.
    ULine& operator=(const ULine& other);
    ~ULine() override;

    bool operator==(const ULine& other) const { return m_ptStart == other.m_ptStart && m_ptEnd == other.m_ptEnd; }
    bool operator!=(const ULine& other) const { return !(*this == other); }
    // Adds the other line's coordinates end by end.
    ULine& operator+=(const ULine& other);
    ULine& operator+=(const UPoint& offset);
    ULine& operator-=(const UPoint& offset);
    ULine operator+(const ULine& other) const;
    ULine operator+(const UPoint& offset) const;
    ULine operator-(const UPoint& offset) const;

    void SetStart(const UPoint& p) { m_ptStart = p; }
    void SetEnd(const UPoint& p) { m_ptEnd = p; }
    UPoint GetStart() const { return m_ptStart; }
    UPoint GetEnd() const { return m_ptEnd; }

    bool IsEmpty() const override { return m_ptStart == m_ptEnd; }
    float Length() const;
    UPoint GetMidpoint() const;
    // Distance from p to the infinite line through both ends.
    float DistanceTo(const UPoint& p) const;
    // Degrees between the two directions, 0 to 180.
    float GetAngle(const ULine& other) const;
    // The angle from the other direction to this one, 0 to 2 pi (or
    // degrees), pi for parallel lines.
    float GetClockWiseAngle(const ULine& other, const bool& inRadians) const;
    // Where the two infinite lines cross; nearly parallel lines give the
    // mean of their midpoints.
    UPoint GetCrossPoint(const ULine& other);

    float ScanRatio() override;
    void ScanConvert() override;
    // The rasterised points as count x, y pairs; the buffer stays the line's.
    void GetPoints(int16_t*& points, int& count);

private:
    friend class ULineUnAntialiasScanConvertStrategy;

    UPoint GetVLineCrossPoint(int16_t x, const ULine& line);
    void FreePoints();

    UPoint m_ptStart;
    UPoint m_ptEnd;
    int16_t* m_pPoints = nullptr;
};

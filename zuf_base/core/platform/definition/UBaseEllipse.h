#pragma once

#include "ULine.h"
#include "UShape.h"
#include "ZufBaseExport.h"

// Which quarter a scattered ellipse arc lies in: 0 keeps the points, 1
// mirrors x, 2 mirrors both, 3 mirrors y.
enum QUADRANT_ENUM
{
    QUADRANT_FIRST = 0,
    QUADRANT_SECOND = 1,
    QUADRANT_THIRD = 2,
    QUADRANT_FOURTH = 3,
};

// An ellipse given by its two axes, each a line from one end to the other.
// Axis A sets the orientation; the centre is the midpoint of axis A.
class ZUF_BASE_EXPORT UBaseEllipse : public UShape
{
public:
    UBaseEllipse() = default;
    UBaseEllipse(const ULine& a, const ULine& b);
    UBaseEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2);
    // The copy has no fill lines.
    UBaseEllipse(const UBaseEllipse& other);
    // Takes the axes, orientation and antialias flag; keeps filter,
    // receiver and fill lines.
    UBaseEllipse& operator=(const UBaseEllipse& other);
    ~UBaseEllipse() override;

    void SetEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2);
    void SetA(const ULine& a);
    void SetB(const ULine& b);
    ULine GetA() const { return m_lineA; }
    ULine GetB() const { return m_lineB; }
    float ALength() const { return m_lineA.Length(); }
    float BLength() const { return m_lineB.Length(); }
    float GetSin() const { return m_fSin; }
    float GetCos() const { return m_fCos; }
    UPoint GetCenter() const { return m_lineA.GetMidpoint(); }

    bool IsEmpty() const override { return m_lineA.IsEmpty() || m_lineB.IsEmpty(); }
    uint32_t Area() const;
    virtual uint32_t Perimeter() const = 0;
    UBaseEllipse& operator+=(const UPoint& offset);

    // One span per row from the outline as the shape draws it (its filter
    // included): each row from its leftmost to its rightmost outline
    // pixel. A row other than the first whose span is narrower than 10
    // pixels, or that the outline missed, repeats the span above it.
    void GetFillLine(int16_t*& lines, int& count) override;
    void ClearFillLine() override;

protected:
    static void RotateCoordinate(float x, float y, float c, float s, float* outA, float* outB);
    // The midpoint ellipse walk over one quadrant, axis ends excluded; at
    // most capacity points. Returns the count.
    static int ScatterEllipse(int rx, int ry, QUADRANT_ENUM quadrant, UPoint* points, int capacity);
    // Rotates (x, y) by the ellipse's orientation, moves it to centre and
    // rounds half away from zero.
    UPoint Place(double x, double y, const UPoint& centre) const;

    ULine m_lineA;
    ULine m_lineB;
    float m_fSin = 1.0f;
    float m_fCos = 0.0f;
    int16_t* m_pFillLine = nullptr;

private:
    // Row-major order of points: -1 when a is before b, else 1 (never 0).
    static int CompareTwoPts(const void* a, const void* b);
};

#pragma once

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"

// A rectangle of pixels, inclusive on all four sides.
class ZUF_BASE_EXPORT URectangle : public UShape
{
public:
    URectangle() = default;
    // The two-corner forms sort the corners.
    URectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    URectangle(const UPoint& a, const UPoint& b);
    // right = x + width - 1, bottom = y + height - 1, not sorted.
    URectangle(const UPoint& topLeft, int16_t width, int16_t height);
    // Takes the sides, filter and receiver; antialiasing off.
    URectangle(const URectangle& other);
    // Takes the four sides only; frees the fill lines.
    URectangle& operator=(const URectangle& other);
    ~URectangle() override;

    void SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void SetRect(const UPoint& a, const UPoint& b);
    void SetRect(const UPoint& topLeft, int16_t width, int16_t height);
    // Sorts the stored sides in place.
    void SetRect();

    int16_t Left() const { return m_nLeft; }
    int16_t Top() const { return m_nTop; }
    int16_t Right() const { return m_nRight; }
    int16_t Bottom() const { return m_nBottom; }

    // Equal sides, or both empty.
    bool operator==(const URectangle& r) const;
    // Any side differs (emptiness is not considered).
    bool operator!=(const URectangle& r) const;

    int16_t Width() const { return int16_t(m_nRight - m_nLeft + 1); }
    int16_t Height() const { return int16_t(m_nBottom - m_nTop + 1); }
    virtual uint32_t Area();
    virtual uint16_t Perimeter();
    UPoint TopLeft() const { return UPoint(m_nLeft, m_nTop); }
    UPoint BottomRight() const { return UPoint(m_nRight, m_nBottom); }

    // Reversed sides, or all four 0.
    bool IsEmpty() const override;
    bool Contains(int16_t x, int16_t y) const;
    bool Contains(const UPoint& p) const { return Contains(p.GetX(), p.GetY()); }
    bool Contains(const URectangle& r) const;
    bool IntersectRect(const URectangle& r) const;
    bool IntersectHLine(int16_t x1, int16_t x2, int16_t y) const;
    bool IntersectVLine(int16_t x, int16_t y1, int16_t y2) const;

    // Grows right and bottom only.
    void Grow(int16_t dx, int16_t dy);
    // Moves the top-left corner to (x, y), keeping the size.
    void SetPosi(int16_t x, int16_t y);
    URectangle& operator+=(const UPoint& offset);
    URectangle& operator-=(const UPoint& offset);
    URectangle operator+(const UPoint& offset) const;
    URectangle operator-(const UPoint& offset) const;
    // The shared part, or (0, 0, 0, 0) when they do not meet.
    URectangle operator&(const URectangle& r) const;
    URectangle& operator&=(const URectangle& r);
    // The bounding rectangle; an empty operand gives a copy of the other.
    URectangle operator|(const URectangle& r) const;
    URectangle& operator|=(const URectangle& r);

    // The outline: left column, right column, then the top and bottom rows
    // between them.
    void ScanConvert() override;
    // One span per row from top to bottom; none when bottom is above top.
    void GetFillLine(int16_t*& lines, int& count) override;
    void ClearFillLine() override;

private:
    int16_t m_nLeft = 0;
    int16_t m_nTop = 0;
    int16_t m_nRight = 0;
    int16_t m_nBottom = 0;
    int16_t* m_pFillLine = nullptr;
};

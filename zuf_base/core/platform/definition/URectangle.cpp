/*
 * Keeps a 16-bit pixel rectangle by its four inclusive sides and offers set algebra, hit tests,
 * moves and outline or fill output on it. Sides are worked out in int and narrowed by Wrap. The
 * corner forms of SetRect sort the sides, while the size form, Grow and the moves store what they
 * compute, so a rectangle can be reversed and IsEmpty tells. The rectangle owns one heap buffer,
 * the spans made by GetFillLine, which ClearFillLine frees; changing the sides through SetRect,
 * Grow or a move does not refresh it.
 */
#include "URectangle.h"

#include <algorithm>

namespace
{
// Narrows an int sum back to a side. The int16_t operands are promoted, so the sum itself cannot
// overflow; what leaves the 16-bit range comes round on the usual compilers, as 32767 + 1 gives
// -32768.
int16_t Wrap(int v)
{
    return static_cast<int16_t>(v);
}
} // namespace

URectangle::URectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    SetRect(x1, y1, x2, y2);
}

URectangle::URectangle(const UPoint& a, const UPoint& b)
{
    SetRect(a, b);
}

URectangle::URectangle(const UPoint& topLeft, int16_t width, int16_t height)
{
    SetRect(topLeft, width, height);
}

// The span buffer is not taken over: m_pFillLine starts null from its member initialiser, so two
// rectangles never own the same buffer and free it twice.
URectangle::URectangle(const URectangle& other)
    : UShape(other.m_pExport, other.m_pFilter), m_nLeft(other.m_nLeft), m_nTop(other.m_nTop),
      m_nRight(other.m_nRight), m_nBottom(other.m_nBottom)
{
}

URectangle::~URectangle()
{
    ClearFillLine();
}

URectangle& URectangle::operator=(const URectangle& other)
{
    // Assigning a rectangle to itself must keep spans already handed out, hence the check. For
    // another source the old spans describe the old sides and are freed.
    if (this != &other)
    {
        m_nLeft = other.m_nLeft;
        m_nTop = other.m_nTop;
        m_nRight = other.m_nRight;
        m_nBottom = other.m_nBottom;
        ClearFillLine();
    }
    return *this;
}

void URectangle::SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    m_nLeft = std::min(x1, x2);
    m_nRight = std::max(x1, x2);
    m_nTop = std::min(y1, y2);
    m_nBottom = std::max(y1, y2);
}

void URectangle::SetRect(const UPoint& a, const UPoint& b)
{
    SetRect(a.GetX(), a.GetY(), b.GetX(), b.GetY());
}

// A size of 0 gives an empty rectangle: x = 10 and width = 0 store left 10 and right 9. A width of
// 5 stores right 14.
void URectangle::SetRect(const UPoint& topLeft, int16_t width, int16_t height)
{
    m_nLeft = topLeft.GetX();
    m_nTop = topLeft.GetY();
    m_nRight = Wrap(m_nLeft + width - 1);
    m_nBottom = Wrap(m_nTop + height - 1);
}

// The sides go in by value, so they can be sources and targets of the same call. A rectangle set
// with x = 10 and width = -5 holds 10 and 4, and comes out as 4 to 10.
void URectangle::SetRect()
{
    SetRect(m_nLeft, m_nTop, m_nRight, m_nBottom);
}

bool URectangle::operator==(const URectangle& r) const
{
    return (m_nLeft == r.m_nLeft && m_nTop == r.m_nTop && m_nRight == r.m_nRight && m_nBottom == r.m_nBottom) ||
           (IsEmpty() && r.IsEmpty());
}

bool URectangle::operator!=(const URectangle& r) const
{
    return m_nLeft != r.m_nLeft || m_nTop != r.m_nTop || m_nRight != r.m_nRight || m_nBottom != r.m_nBottom;
}

uint32_t URectangle::Area()
{
    return static_cast<uint32_t>(Height() * Width());
}

uint16_t URectangle::Perimeter()
{
    // Width plus height, doubled, with the + 2 for the two inclusive ends: sides 0, 0, 9, 4 give
    // (9 + 4 + 2) * 2 = 30 for a 10 by 5 rectangle.
    return static_cast<uint16_t>((m_nRight + m_nBottom - m_nTop - m_nLeft + 2) * 2);
}

bool URectangle::IsEmpty() const
{
    // A default rectangle has all sides 0 and must count as empty, so the single pixel at (0, 0)
    // does as well.
    return m_nRight < m_nLeft || m_nBottom < m_nTop ||
           (m_nLeft == 0 && m_nTop == 0 && m_nRight == 0 && m_nBottom == 0);
}

bool URectangle::Contains(int16_t x, int16_t y) const
{
    return x >= m_nLeft && x <= m_nRight && y >= m_nTop && y <= m_nBottom;
}

bool URectangle::Contains(const URectangle& r) const
{
    // Two opposite corners are enough, because each axis is one unbroken range: if both ends lie
    // inside it, so does everything between.
    return Contains(r.m_nLeft, r.m_nTop) && Contains(r.m_nRight, r.m_nBottom);
}

bool URectangle::IntersectRect(const URectangle& r) const
{
    // Both rectangles include their sides, so sharing just an edge counts: 0 to 9 meets 9 to 15 in
    // column 9, but not 10 to 15.
    return m_nRight >= r.m_nLeft && r.m_nRight >= m_nLeft && m_nBottom >= r.m_nTop && r.m_nBottom >= m_nTop;
}

bool URectangle::IntersectHLine(int16_t x1, int16_t x2, int16_t y) const
{
    // The ends may come in either order. The line misses only if both ends are left of the
    // rectangle or both are right of it, so a line running right across it is found too.
    return y >= m_nTop && y <= m_nBottom && (x1 >= m_nLeft || x2 >= m_nLeft) && (x1 <= m_nRight || x2 <= m_nRight);
}

bool URectangle::IntersectVLine(int16_t x, int16_t y1, int16_t y2) const
{
    return x >= m_nLeft && x <= m_nRight && (y1 >= m_nTop || y2 >= m_nTop) && (y1 <= m_nBottom || y2 <= m_nBottom);
}

// Negative amounts shrink, and may carry right past left or bottom past top, which makes the
// rectangle empty.
void URectangle::Grow(int16_t dx, int16_t dy)
{
    m_nRight = Wrap(m_nRight + dx);
    m_nBottom = Wrap(m_nBottom + dy);
}

void URectangle::SetPosi(int16_t x, int16_t y)
{
    // Right and bottom come first because they need the old left and top. With sides 10 to 19 and
    // x = 30, right becomes 19 - 10 + 30 = 39, and only then is left overwritten.
    m_nRight = Wrap(m_nRight - m_nLeft + x);
    m_nBottom = Wrap(m_nBottom - m_nTop + y);
    m_nLeft = x;
    m_nTop = y;
}

URectangle& URectangle::operator+=(const UPoint& offset)
{
    m_nLeft = Wrap(m_nLeft + offset.GetX());
    m_nRight = Wrap(m_nRight + offset.GetX());
    m_nTop = Wrap(m_nTop + offset.GetY());
    m_nBottom = Wrap(m_nBottom + offset.GetY());
    return *this;
}

URectangle& URectangle::operator-=(const UPoint& offset)
{
    m_nLeft = Wrap(m_nLeft - offset.GetX());
    m_nRight = Wrap(m_nRight - offset.GetX());
    m_nTop = Wrap(m_nTop - offset.GetY());
    m_nBottom = Wrap(m_nBottom - offset.GetY());
    return *this;
}

URectangle URectangle::operator+(const UPoint& offset) const
{
    // The four-side constructor sorts, so a reversed rectangle comes back in order, where += keeps
    // it reversed. The result carries no filter or receiver.
    return URectangle(Wrap(m_nLeft + offset.GetX()), Wrap(m_nTop + offset.GetY()), Wrap(m_nRight + offset.GetX()),
                      Wrap(m_nBottom + offset.GetY()));
}

URectangle URectangle::operator-(const UPoint& offset) const
{
    return URectangle(Wrap(m_nLeft - offset.GetX()), Wrap(m_nTop - offset.GetY()), Wrap(m_nRight - offset.GetX()),
                      Wrap(m_nBottom - offset.GetY()));
}

URectangle URectangle::operator&(const URectangle& r) const
{
    if (!IntersectRect(r))
        return URectangle();
    // The larger of the near sides and the smaller of the far ones: 0 to 9 and 5 to 14 share 5 to
    // 9.
    return URectangle(std::max(m_nLeft, r.m_nLeft), std::max(m_nTop, r.m_nTop), std::min(m_nRight, r.m_nRight),
                      std::min(m_nBottom, r.m_nBottom));
}

URectangle& URectangle::operator&=(const URectangle& r)
{
    const URectangle shared = *this & r;
    m_nLeft = shared.m_nLeft;
    m_nTop = shared.m_nTop;
    m_nRight = shared.m_nRight;
    m_nBottom = shared.m_nBottom;
    return *this;
}

URectangle URectangle::operator|(const URectangle& r) const
{
    // A default rectangle would otherwise pull the result to the origin: joined with 50 to 59 it
    // would give 0 to 59.
    if (IsEmpty())
        return URectangle(r);
    if (r.IsEmpty())
        return URectangle(*this);
    return URectangle(std::min(m_nLeft, r.m_nLeft), std::min(m_nTop, r.m_nTop), std::max(m_nRight, r.m_nRight),
                      std::max(m_nBottom, r.m_nBottom));
}

URectangle& URectangle::operator|=(const URectangle& r)
{
    if (IsEmpty())
        SetRect(r.m_nLeft, r.m_nTop, r.m_nRight, r.m_nBottom);
    else if (!r.IsEmpty())
        SetRect(std::min(m_nLeft, r.m_nLeft), std::min(m_nTop, r.m_nTop), std::max(m_nRight, r.m_nRight),
                std::max(m_nBottom, r.m_nBottom));
    return *this;
}

void URectangle::ClearFillLine()
{
    delete[] m_pFillLine;
    m_pFillLine = nullptr;
}

void URectangle::GetFillLine(int16_t*& lines, int& count)
{
    // This frees the spans of the call before, so a pointer kept from that call is dead from here
    // on.
    ClearFillLine();
    lines = nullptr;
    count = 0;
    // A rectangle turned upside down (set from a negative height) has no
    // rows.
    if (m_nBottom < m_nTop)
        return;
    const int rows = m_nBottom - m_nTop + 1;
    m_pFillLine = new int16_t[size_t(3 * rows)];
    for (int i = 0; i < rows; ++i)
    {
        m_pFillLine[3 * i] = m_nLeft;
        m_pFillLine[3 * i + 1] = m_nRight;
        m_pFillLine[3 * i + 2] = Wrap(m_nTop + i);
    }
    lines = m_pFillLine;
    // The count is in values, not in rows: rows 5 to 7 give 9 values, the first three being left,
    // right, 5.
    count = 3 * rows;
}

void URectangle::ScanConvert()
{
    // Sides are used as stored: a reversed rectangle runs its loops
    // downwards.
    const int yStep = m_nBottom >= m_nTop ? 1 : -1;
    for (int y = m_nTop;; y += yStep)
    {
        Export(m_nLeft, Wrap(y));
        // The test comes after the export, so the last row is delivered and a rectangle one row
        // high still gives its point.
        if (y == m_nBottom)
            break;
    }
    for (int y = m_nTop;; y += yStep)
    {
        Export(m_nRight, Wrap(y));
        if (y == m_nBottom)
            break;
    }
    // The corners went out with the two columns, so the rows start one pixel in and stop one
    // short. Sides 0, 0, 2, 2 give 3 + 3 + 1 + 1 = 8 points.
    for (int x = m_nLeft + 1; x < m_nRight; ++x)
        Export(Wrap(x), m_nTop);
    for (int x = m_nLeft + 1; x < m_nRight; ++x)
        Export(Wrap(x), m_nBottom);
}

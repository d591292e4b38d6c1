#pragma once

#include "UCursorStrategy.h"

#include <cstdint>
#include <vector>

class UImage;

// A strategy that keeps its shape as a list of coloured dots in screen
// coordinates: moving the cursor adds an offset to the dots instead of
// loading the shape again. Dots outside the bound rectangle are kept but not
// drawn, so they come back when the cursor moves in again.
class ZUF_GUI_EXPORT UDotsCursorStrategy : public UCursorStrategy
{
public:
    struct Dot
    {
        int32_t x = 0;
        int32_t y = 0;
        uint32_t colour = 0; // 0xAARRGGBB
        bool outside = false;
    };

    explicit UDotsCursorStrategy(CursorList type);
    ~UDotsCursorStrategy() override;

    // Writes every dot inside the bound rectangle, then has the device show
    // the covered rectangle; nothing without dots or device.
    void Draw(const UPoint& hotPoint, const URect& covered) override;
    void Erase(const URect& covered) override;
    void Offset(int dx, int dy) override;
    // Forgets the dots.
    void Deactivate() override;
    CursorList GetType() const override { return m_eType; }

    void SetType(CursorList type) { m_eType = type; }
    // Makes room for at least `count` dots; never shrinks.
    void ReadyToFill(int count);

    int GetDotCount() const { return m_nValidDots; }
    const Dot& GetDot(int index) const { return m_Dots[index]; }

protected:
    bool IsOutside(int x, int y) const
    {
        return x < m_Bound.Left() || x >= m_Bound.Right() || y < m_Bound.Top() || y >= m_Bound.Bottom();
    }
    // Appends a dot (room made by ReadyToFill or here). Inline: a shape is
    // loaded dot by dot on many mouse entries.
    void AddDot(int x, int y, uint32_t colour)
    {
        if (m_nValidDots >= static_cast<int>(m_Dots.size()))
            ReadyToFill(m_nValidDots + 1);
        Dot& dot = m_Dots[static_cast<size_t>(m_nValidDots++)];
        dot.x = x;
        dot.y = y;
        dot.colour = colour;
        dot.outside = IsOutside(x, y);
    }
    // Every pixel of `image` placed with its top-left at (left, top) whose
    // low 24 bits differ from `transparent` becomes an opaque dot, rows from
    // the top; returns the dots' bounding box (empty at (left, top) for
    // none).
    URect FillFromImage(const UImage& image, int left, int top, uint32_t transparent);

    CursorList m_eType;
    int32_t m_nValidDots = 0;
    std::vector<Dot> m_Dots;
};

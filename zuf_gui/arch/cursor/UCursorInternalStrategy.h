#pragma once

#include "UDotsCursorStrategy.h"

#include <cstdint>

// The cursor's own strategy: a built-in shape (from the skin's picture when
// the cursor configuration names one, else the built-in glyph) or a
// caller's dot-sequence bitmap.
class ZUF_GUI_EXPORT UCursorInternalStrategy : public UDotsCursorStrategy
{
public:
    // A built-in shape in its glyph's colour.
    explicit UCursorInternalStrategy(CursorList type);
    // A caller's bitmap (not copied: it must outlive its use); type
    // IDU_USER_DEF.
    explicit UCursorInternalStrategy(const int16_t* bitmap);
    ~UCursorInternalStrategy() override;

    URect LoadCursorData(const UPoint& hotPoint) override;

    // A caller's bitmap; the type becomes IDU_USER_DEF.
    void SetBitmap(const int16_t* bitmap);
    // 0: the bitmap's own colour. Alpha is always drawn as 0xFF.
    void SetColor(uint32_t colour) { m_nColor = colour; }
    uint32_t GetColor() const { return m_nColor; }

    // The built-in glyph of a shape; null when it has none.
    static const int16_t* IdToRef(CursorList type);

private:
    URect LoadCursorDataFromBitMap(const UPoint& hotPoint);
    URect LoadCursorDataFromPasteImage(const UPoint& hotPoint);

    const int16_t* m_pBitmap; // not owned
    uint32_t m_nColor;
};

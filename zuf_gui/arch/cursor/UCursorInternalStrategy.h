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
    void Offset(int dx, int dy) override;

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

    // The last built-in glyph loaded with dots, while its dots are still the
    // first ones kept (Deactivate forgets them but leaves them in place, and
    // a shape without dots, as the blank one, writes none): the screen's
    // blank shape and the views' arrow take turns on many mouse entries, and
    // loading the glyph again moves those dots to the new origin instead of
    // reading the glyph again, with the same dots as a fresh read. A glyph
    // never changes; a caller's bitmap may, and is never kept.
    struct KeptGlyph
    {
        const int16_t* glyph = nullptr; // null: nothing kept
        uint32_t colour = 0;            // as the dots were coloured
        int count = 0;
        int originX = 0;
        int originY = 0;
        URect box;
        // The dots now valid are these (offsets move them).
        bool current = false;
    };
    KeptGlyph m_Kept;
};

/*
 * A cursor shape is loaded into the inherited dot list, either from a configured picture or from a
 * dot-sequence bitmap. Each load picks the source anew, places the dots around the hot point and
 * returns the rectangle they cover. For built-in glyphs it also remembers which dots lie in the
 * list and at what origin, so a repeated load can shift them; every path that overwrites or moves
 * the dots must keep that record in step.
 */
#include "UCursorInternalStrategy.h"

#include "UCursorBitmapLib.h"
#include "UCursorPasteImageLib.h"
#include "UException.h"
#include "UImage.h"
#include "UPoint.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Paste-image pixels of this colour are not part of the cursor.
constexpr uint32_t kPasteImageTransparent = 0xCCE8CF;
} // namespace

// The glyph pointer may be null here, for a shape that has only a picture; it is checked when a
// bitmap is loaded.
UCursorInternalStrategy::UCursorInternalStrategy(CursorList type)
    : UDotsCursorStrategy(type), m_pBitmap(IdToRef(type)), m_nColor(0)
{
}

UCursorInternalStrategy::UCursorInternalStrategy(const int16_t* bitmap)
    : UDotsCursorStrategy(IDU_USER_DEF), m_pBitmap(bitmap), m_nColor(0)
{
}

UCursorInternalStrategy::~UCursorInternalStrategy() = default;

const int16_t* UCursorInternalStrategy::IdToRef(CursorList type)
{
    return UCursorBitmapLib::Instance()->GetBitmap(type);
}

void UCursorInternalStrategy::SetBitmap(const int16_t* bitmap)
{
    // The type changes along with the pointer; with a built-in type left in place, the next load
    // would replace the caller's bitmap by the glyph.
    m_eType = IDU_USER_DEF;
    m_pBitmap = bitmap;
}

URect UCursorInternalStrategy::LoadCursorData(const UPoint& hotPoint)
{
    // A configured picture wins over the glyph. A caller's bitmap skips the lookup, as its type
    // has no picture.
    if (m_eType != IDU_USER_DEF && UCursorPasteImageLib::Instance()->IsConfigured(m_eType))
        return LoadCursorDataFromPasteImage(hotPoint);
    return LoadCursorDataFromBitMap(hotPoint);
}

URect UCursorInternalStrategy::LoadCursorDataFromBitMap(const UPoint& hotPoint)
{
    // Only the count is cleared: the old dots stay in the list, which the shortcut below depends
    // on.
    m_nValidDots = 0;
    m_Kept.current = false;
    // Looked up again on each load, because SetType may have changed the shape since.
    if (m_eType != IDU_USER_DEF)
        m_pBitmap = IdToRef(m_eType);
    const int16_t* mCursorResource = m_pBitmap;
    ZUF_ASSERT(mCursorResource);
    if (mCursorResource == nullptr)
        return URect(hotPoint.GetX(), hotPoint.GetY(), hotPoint.GetX(), hotPoint.GetY());

    // Zero selects the bitmap's own colour, so black has to be set as 0xFF000000.
    uint32_t colour = m_nColor;
    if (colour == 0)
        colour = DotSequenceColour(mCursorResource[DOT_SEQ_COLOUR_HIGH], mCursorResource[DOT_SEQ_COLOUR_LOW]);
    // Done before the comparison with the kept colour, so 0x00FF0000 and 0xFFFF0000 count as the
    // same.
    colour |= 0xFF000000;

    const int originX = hotPoint.GetX() + mCursorResource[DOT_SEQ_OFFSET_X];
    const int originY = hotPoint.GetY() + mCursorResource[DOT_SEQ_OFFSET_Y];
    const int count = std::max<int>(mCursorResource[DOT_SEQ_COUNT], 0);
    const bool builtIn = m_eType != IDU_USER_DEF;
    if (count == 0)
        return URect(originX, originY, originX, originY);
    // Colour is part of the match because the dots carry it; after SetColor with another colour
    // the glyph is read afresh.
    if (builtIn && m_Kept.glyph == mCursorResource && m_Kept.colour == colour && m_Kept.count == count)
    {
        // The glyph's dots are still in place, at the kept origin.
        const int dx = originX - m_Kept.originX, dy = originY - m_Kept.originY;
        m_nValidDots = count;
        for (int i = 0; i < count; ++i)
        {
            Dot& dot = m_Dots[static_cast<size_t>(i)];
            dot.x += dx;
            dot.y += dy;
            // Tested even for a zero shift, since the bound may have changed since the last load.
            dot.outside = IsOutside(dot.x, dot.y);
        }
        m_Kept.originX = originX;
        m_Kept.originY = originY;
        m_Kept.box.Offset(dx, dy);
        m_Kept.current = true;
        return m_Kept.box;
    }
    const bool multiColour = mCursorResource[DOT_SEQ_KIND] == Multi_Color;
    // A multi-colour dot takes four values, x, y and two colour halves; a single-colour dot takes
    // two.
    const int stride = multiColour ? 4 : 2;
    ReadyToFill(count);

    // The minimum starts at the origin, so the box reaches from there to the last dot. For the
    // cross at (100, 100) the origin is 93 and the largest dot offset 12, giving 93 to 106 on both
    // axes, right and bottom exclusive.
    int minX = originX, minY = originY, maxX = originX - 1, maxY = originY - 1;
    const int16_t* dots = mCursorResource + DOT_SEQ_HEADER_SIZE;
    for (int i = 0; i < count; ++i)
    {
        const int16_t* dot = dots + i * stride;
        const int x = originX + dot[0];
        const int y = originY + dot[1];
        uint32_t dotColour = colour;
        // A multi-colour bitmap lends its dots their alpha only: the shape
        // keeps one colour and gets soft edges.
        if (multiColour)
            dotColour = (colour & 0xFFFFFF) | (DotSequenceColour(dot[3], dot[2]) & 0xFF000000);
        AddDot(x, y, dotColour);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const URect box(minX, minY, maxX + 1, maxY + 1);
    // Dropped first, as the dots it described have just been overwritten.
    m_Kept = KeptGlyph{};
    if (builtIn)
        m_Kept = KeptGlyph{mCursorResource, colour, count, originX, originY, box, true};
    return box;
}

void UCursorInternalStrategy::Offset(int dx, int dy)
{
    UDotsCursorStrategy::Offset(dx, dy);
    // The kept glyph's dots moved with the cursor.
    if (m_Kept.current && m_nValidDots > 0)
    {
        m_Kept.originX += dx;
        m_Kept.originY += dy;
        m_Kept.box.Offset(dx, dy);
    }
}

URect UCursorInternalStrategy::LoadCursorDataFromPasteImage(const UPoint& hotPoint)
{
    m_nValidDots = 0;
    // The picture's dots take the place of any kept glyph's.
    m_Kept = KeptGlyph{};
    UCursorPasteImageLib* lib = UCursorPasteImageLib::Instance();
    const UImage* image = lib->GetImage(m_eType);
    if (image == nullptr)
    {
        char text[32];
        std::snprintf(text, sizeof text, "Cursor Type = %d", static_cast<int>(m_eType));
        ZUF_ASSERT_MSG(image != nullptr, text);
        return URect(hotPoint.GetX(), hotPoint.GetY(), hotPoint.GetX(), hotPoint.GetY());
    }
    // The configured values are added to the hot point: -4 places the picture's left edge four
    // pixels left of it.
    const PasteImageInfo& item = lib->GetItem(m_eType);
    return FillFromImage(*image, hotPoint.GetX() + item.mHotPointX, hotPoint.GetY() + item.mHotPointY,
                         kPasteImageTransparent);
}

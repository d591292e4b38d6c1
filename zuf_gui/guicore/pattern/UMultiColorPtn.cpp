/*
 * Implements a pattern that has its own count map and boundary, both set up by InitGeometry at the
 * end of construction. Hiding it while active takes its dots off the screen one by one, and hiding
 * always ends in a freeze.
 */
#include "UMultiColorPtn.h"

#include "UException.h"
#include "UPatternManager.h"
#include "URefCountMap.h"


UMultiColorPtn::UMultiColorPtn(UObject* parent, int id, int x, int y, int w, int h)
    : UMultiColorPtn(parent, id, 0u, x, y, w, h, 0, 0)
{
}

UMultiColorPtn::UMultiColorPtn(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h, int ex,
                               int ey)
    : UBitPattern(parent, id, colour, x, y, ex, ey)
{
    // The map's rectangle starts at the position less the origin offset: position (50, 40) with ex
    // 10 and ey 5 gives left 40, top 35.
    InitGeometry(GetPosi()->GetX() - ex, GetPosi()->GetY() - ey, w, h);
}

// Placed at the source's bound rectangle in absolute terms: the position
// given to the base is relative to the parent.
UMultiColorPtn::UMultiColorPtn(const UBitPattern& source)
    : UBitPattern(static_cast<UObject*>(source.Parent()), -1, source.PenColor(), 0, 0, 0, 0)
{
    const URect bound = source.GetBoundRect();
    InitPosi(static_cast<short>(bound.Left()), static_cast<short>(bound.Top()));
    InitGeometry(bound.Left(), bound.Top(), bound.Width(), bound.Height());
}

void UMultiColorPtn::InitGeometry(int left, int top, int w, int h)
{
    // Boundary and map share w and h; UPatternDotFilter can mask a pattern only while the two
    // sizes agree.
    m_Boundary = URect(left, top, left + w, top + h);
    mBoundary = &m_Boundary;
    mRefMap = new URefCountMap(w, h);
    const UPoint posi = *GetPosi();
    SetBoundRect(URect(posi.GetX(), posi.GetY(), posi.GetX() + w, posi.GetY() + h));
    SetImgBitNum(EasyMultiColorBit);
}

UMultiColorPtn::~UMultiColorPtn()
{
    Hide();
    // A hidden pattern can still be active (hidden by its parent first).
    Freeze();
}

bool UMultiColorPtn::SetPenColor(unsigned int colour)
{
    return UBitPattern::SetPenColor(colour);
}

void UMultiColorPtn::InitRefMap()
{
    // A clip of several rectangles is passed as its bounding box, gaps included.
    CountDotsIn(GetClipRegion().GetBoundRect());
}

UBitPattern* UMultiColorPtn::Clone()
{
    // The constructor wants a parent-relative position; an absolute one would count the parent's
    // offset twice. Dots and the erase setting are not copied.
    UPoint relative;
    GetRelativePosi(relative);
    return new UMultiColorPtn(static_cast<UObject*>(Parent()), GetId(), PenColor(), relative.GetX(), relative.GetY(),
                              mRefMap->Width(), mRefMap->Height(), 0, 0);
}

void UMultiColorPtn::VisuallyHide()
{
    if (!IsVisible())
        return;
    if (!Frozen())
    {
        // The base version needs its qualified name, since this class's method of the same name
        // hides it.
        if (m_bSelfDefinedErase)
            EraseDotsFromScreen(0, Length());
        else
            UBitPattern::EraseDotsFromScreen(0, Length());
        doSimpleHide();
    }
    else
        doOpaquelyHide();
    Freeze();
}

void UMultiColorPtn::EraseDotsFromScreen(int start, int n)
{
    ZUF_ASSERT(UBitPattern::mRefMap && UBitPattern::mBoundary);
    if (mRefMap == nullptr || mBoundary == nullptr)
        return;
    // With two dots on one pixel, both counts are gone before the first restore; in a single pass
    // the first erase would still find a count of 1 and put the pattern's colour back.
    ForDotsOnScreen<false>(start, n, [this](UPatternManager*, int, int, int, int cx, int cy) { mRefMap->Decrease(cx, cy); });
    ForDotsOnScreen<true>(start, n, [this](UPatternManager* manager, int, int x, int y, int, int) {
        if (PtInExposedRegion(x, y))
            manager->ErasePixel(x, y);
    });
}

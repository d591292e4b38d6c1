/*
 * Implements a dot pattern that owns its rectangle and count map and has two ways of changing what
 * is on screen. While active it paints and erases its own dots; once frozen it invalidates its
 * region and leaves the drawing to the repaint. Frozen() picks the way in the show, hide and
 * redraw methods, and hiding ends in Freeze.
 */
#include "USinglePtn.h"

#include "UException.h"
#include "URefCountMap.h"

USinglePtn::USinglePtn(UObject* parent, int id, int x, int y, int w, int h)
    : USinglePtn(parent, id, 0u, x, y, w, h, 0, 0)
{
}

USinglePtn::USinglePtn(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h, int ex, int ey)
    : UBitPattern(parent, id, colour, x, y, ex, ey)
{
    const UPoint posi = *GetPosi();
    // The boundary is the rectangle at (x, y) of the parent, without the
    // origin offset.
    const int left = posi.GetX() - ex;
    const int top = posi.GetY() - ey;
    m_Boundary = URect(left, top, left + w, top + h);
    // The base is given the address of this object's own rectangle, so the Offset in LoadBitmap is
    // seen through mBoundary without setting it again.
    mBoundary = &m_Boundary;
    mRefMap = new URefCountMap(w, h);
    SetBoundRect(URect(posi.GetX(), posi.GetY(), posi.GetX() + w, posi.GetY() + h));
}

USinglePtn::~USinglePtn()
{
    if (IsVisible())
        Hide();
    else
        Freeze();
}

void USinglePtn::SetPosi(short x, short y)
{
    SetPosiDotByDot(x, y, &m_Boundary);
}

void USinglePtn::MoveBy(const UPoint& d)
{
    MoveByDotByDot(d, &m_Boundary);
}

void USinglePtn::Show()
{
    if (!Frozen())
    {
        // clang-format off
        ZUF_ASSERT(IsVisible() || !*mRefMap);
        // clang-format on
        return;
    }
    UGraphObject::Show();
}

void USinglePtn::VisuallyHide()
{
    if (!IsVisible())
        return;
    // 999 dots are erased one by one, 1000 take the repaint way.
    if (Frozen() || m_bOpaqueHide || Length() >= kDotByDotHideLimit)
        doOpaquelyHide();
    else
    {
        EraseDotsFromScreen(0, Length());
        doSimpleHide();
    }
    // Freezing comes last, because a pattern frozen before the test above would take the repaint
    // way whatever its length.
    Freeze();
}

void USinglePtn::ParentHide()
{
    UGraphObject::ParentHide();
    Freeze();
}

void USinglePtn::RedrawShownDots()
{
    if (!IsVisible() || Length() == 0)
        return;
    if (!Frozen())
    {
        PaintDotsToScreen(0, Length());
        EraseDotsFromScreen(0, Length());
    }
    else
        InvalidateRegion(nullptr);
}

bool USinglePtn::SetPenColor(unsigned int colour)
{
    if (!UBitPattern::SetPenColor(colour))
        return false;
    RedrawShownDots();
    return true;
}

void USinglePtn::SetSideLinePenColor(unsigned int main, unsigned int side)
{
    UBitPattern::SetSideLinePenColor(main, side);
    RedrawShownDots();
}

void USinglePtn::GenerateSideLine()
{
    UBitPattern::GenerateSideLine();
    if (IsVisible() && Frozen() && Length() > 0)
        InvalidateRegion(nullptr);
}

void USinglePtn::ClearSideLine()
{
    UBitPattern::ClearSideLine();
    if (IsVisible() && Frozen() && Length() > 0)
        InvalidateRegion(nullptr);
}

void USinglePtn::InitRefMap()
{
    // Counts over the bounding rectangle of the clip region, which can be larger than the region
    // itself.
    CountDotsIn(GetClipRegion().GetBoundRect());
}

UBitPattern* USinglePtn::Clone()
{
    // The constructor takes a position relative to the parent. The size comes from the map, which
    // keeps its width and height even without memory.
    UPoint relative;
    GetRelativePosi(relative);
    auto* parent = static_cast<UObject*>(Parent());
    return new USinglePtn(parent, GetId(), PenColor(), relative.GetX(), relative.GetY(), mRefMap->Width(),
                          mRefMap->Height(), 0, 0);
}

void USinglePtn::LoadBitmap(const short* image)
{
    int dx = 0;
    int dy = 0;
    if (!BeginLoad(image, dx, dy))
        return;
    m_Boundary.Offset(dx, dy);
    ResetClipping();
    const unsigned kind = static_cast<unsigned short>(image[1]);
    if (kind == 0 || kind == 1)
    {
        // The shift drops the sign bits of image[2], but those of image[3] would overwrite the
        // upper half, hence its cast. Words 0x0012 and 0x3456 give 0xFF123456.
        SetPenColor(static_cast<unsigned>(image[2]) << 16 | static_cast<unsigned short>(image[3]) | 0xFF000000u);
        SetImgBitNum(SingleColorBit);
        PushImageDots(image, TwoBit);
    }
    else
    {
        SetImgBitNum(MultiColorBit);
        PushImageDots(image, FourBit);
    }
}

#include "UMultiColorPtn.h"

#include "UException.h"
#include "UPatternManager.h"
#include "URefCountMap.h"

#include <algorithm>

UMultiColorPtn::UMultiColorPtn(UObject* parent, int id, int x, int y, int w, int h)
    : UMultiColorPtn(parent, id, 0u, x, y, w, h, 0, 0)
{
}

UMultiColorPtn::UMultiColorPtn(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h, int ex,
                               int ey)
    : UBitPattern(parent, id, colour, x, y, ex, ey)
{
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
    CountDotsIn(GetClipRegion().GetBoundRect());
}

UBitPattern* UMultiColorPtn::Clone()
{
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
    if (mRefMap == nullptr || mBoundary == nullptr || GetClipRegion().IsEmpty() || n <= 0 || Frozen())
        return;
    UPatternManager* manager = GetPatternManager();
    if (manager == nullptr)
        return;
    BindMemory();
    manager->BindMemory();
    const URect clipBox = GetClipRegion().GetBoundRect();
    const UPoint posi = *GetPosi();
    const int first = std::max(start, 0);
    const int end = std::min(start + n, Length());
    auto pointOf = [&](int i) {
        UPoint p;
        GetDataPos(i, p);
        return UPoint(static_cast<short>(posi.GetX() + p.GetX()), static_cast<short>(posi.GetY() + p.GetY()));
    };
    for (int i = first; i < end; ++i)
    {
        const UPoint p = pointOf(i);
        if (clipBox.PtInRect(p.GetX(), p.GetY()))
            mRefMap->Decrease(p.GetX() - mBoundary->Left(), p.GetY() - mBoundary->Top());
    }
    for (int i = first; i < end; ++i)
    {
        const UPoint p = pointOf(i);
        if (clipBox.PtInRect(p.GetX(), p.GetY()) && PtInExposedRegion(p.GetX(), p.GetY()))
            manager->ErasePixel(p.GetX(), p.GetY());
    }
    UnbindMemory();
    manager->UnbindMemory();
}

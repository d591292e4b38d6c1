/*
 * Draws, moves and hides the dots of a pattern whose counts live in its group's map. Both
 * constructors call Join to register with the parent group. Group() answers null until a map
 * pointer is set, so methods such as Show and MoveBy test it first and fall back to plain object
 * behaviour. Freezing and unfreezing act on the whole group, so they also affect the other
 * patterns in it.
 */
#include "UInGroupPtn.h"

#include "UBitPtnGroup.h"
#include "UException.h"

UInGroupPtn::UInGroupPtn(UObject* group, int id, int x, int y) : UBitPattern(group, id, 0u, 0, 0, x, y)
{
    Join();
    if (UBitPtnGroup* g = Group())
        SetBoundRect(g->GetBoundRect());
}

UInGroupPtn::UInGroupPtn(UObject* group, int id, int x, int y, int w, int h) : UBitPattern(group, id, 0u, 0, 0, x, y)
{
    Join();
    // x and y went to the base as the origin offset, so the rectangle starts at the position read
    // back: (110, 55) with w 20 and h 8 gives 110 to 130 by 55 to 63.
    const UPoint posi = *GetPosi();
    SetBoundRect(URect(posi.GetX(), posi.GetY(), posi.GetX() + w, posi.GetY() + h));
}

// A pattern under anything but a group is reported and keeps no map, so it
// never reads through a borrowed one.
void UInGroupPtn::Join()
{
    auto* group = dynamic_cast<UBitPtnGroup*>(static_cast<UObject*>(Parent()));
    ZUF_ASSERT_MSG(group != nullptr, "parent is a UBitPtnGroup");
    if (group != nullptr)
        group->AcceptChildPtn(this);
}

UInGroupPtn::~UInGroupPtn()
{
    if (m_ppDeletionWatch != nullptr)
        *m_ppDeletionWatch = nullptr;
    // Must run while mRefMap is set: with it null, Group() answers null and VisuallyHide would
    // skip the erase.
    Hide();
    // Borrowed: the group frees them.
    mRefMap = nullptr;
    mBoundary = nullptr;
}

UBitPtnGroup* UInGroupPtn::Group() const
{
    if (mRefMap == nullptr)
        return nullptr;
    return dynamic_cast<UBitPtnGroup*>(static_cast<UObject*>(Parent()));
}

void UInGroupPtn::SetPosi(short x, short y)
{
    SetPosiDotByDot(x, y, nullptr);
}

// A shown pattern always moves dot by dot: the ordinary move would hide it
// through the group (which unfreezes the group) and then show it the
// ordinary way, without its dots.
void UInGroupPtn::MoveBy(const UPoint& d)
{
    if (Group() == nullptr || (Frozen() && !IsVisible()))
    {
        UGraphObject::MoveBy(d);
        return;
    }
    // SetPosi takes parent-relative coordinates, so the step is added to those: (3, 4) moved by
    // (5, -1) becomes (8, 3).
    UPoint relative;
    GetRelativePosi(relative);
    SetPosi(static_cast<short>(relative.GetX() + d.GetX()), static_cast<short>(relative.GetY() + d.GetY()));
}

void UInGroupPtn::Show()
{
    if (Group() == nullptr || Frozen())
    {
        UGraphObject::Show();
        return;
    }
    if (IsVisible())
        return;
    SetVisible(true);
    ResetClipping();
    PaintDotsToScreen(0, Length());
}

void UInGroupPtn::VisuallyHide()
{
    if (!IsVisible())
        return;
    if (UBitPtnGroup* group = Group())
    {
        // The group stays active after the hide; nothing here freezes it again.
        group->Unfreeze();
        EraseDotsFromScreen(0, Length());
    }
    doSimpleHide();
}

void UInGroupPtn::Paint(UPainter* painter)
{
    if (Group() != nullptr)
        UBitPattern::Paint(painter);
}

void UInGroupPtn::Freeze()
{
    if (UBitPtnGroup* group = Group())
        group->Freeze();
}

void UInGroupPtn::Unfreeze()
{
    if (UBitPtnGroup* group = Group())
        group->Unfreeze();
}

bool UInGroupPtn::ItemIn(const UBitPtnBase* p)
{
    // True for the parent group only, not for the pattern itself, so the manager's ListedIndexOf
    // finds the group's entry.
    return p != nullptr && p == static_cast<const UObject*>(Parent());
}

void UInGroupPtn::InitRefMap()
{
    if (UBitPtnGroup* group = Group())
        group->InitRefMap();
}

UBitPattern* UInGroupPtn::Clone()
{
    // Only id, origin offset and size carry over; no dots are copied here, and the constructor
    // starts with colour 0.
    const URect& bound = GetBoundRect();
    return new UInGroupPtn(static_cast<UObject*>(Parent()), GetId(), OriginX(), OriginY(), bound.Width(),
                           bound.Height());
}

void UInGroupPtn::LoadBitmap(const short* image)
{
    int dx = 0;
    int dy = 0;
    if (!BeginLoad(image, dx, dy))
        return;
    ResetClipping();
    PushImageDots(image, TwoBit);
}

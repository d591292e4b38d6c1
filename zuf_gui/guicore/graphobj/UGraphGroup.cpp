/*
 * Derives a group's regions from its children instead of from a shape of its own. Normalizing sets
 * the clip to the bound rectangle and empties shape and cover; each clipped child then widens the
 * shape, and the union is handed on to the parent. The cover region later acts as a quick box test
 * before cover work is passed to the children.
 */
#include "UGraphGroup.h"

#include "UObject.h"

namespace
{
UGraphObject* ShownGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    if (object == nullptr || !object->IsGraphObject())
        return nullptr;
    auto* graph = static_cast<UGraphObject*>(object);
    return graph->IsVisible() ? graph : nullptr;
}

bool BoxesMeet(const URegion& a, const URegion& b)
{
    // Compares bounding boxes only, so it can answer true for regions that do not really overlap;
    // it filters, it does not decide.
    return !a.IsEmpty() && !b.IsEmpty() && a.GetBoundRect().IntersectRect(b.GetBoundRect());
}
} // namespace

UGraphGroup::UGraphGroup(UObject* parent, int id, int x, int y)
    : UGraphObject(parent, id, static_cast<short>(x), static_cast<short>(y))
{
    InitMouseTransparent(true);
    SetTransparent(true);
}

UGraphGroup::UGraphGroup(UObject* parent, int id, int x, int y, int width, int height)
    : UGraphObject(parent, id, static_cast<short>(x), static_cast<short>(y))
{
    const UPoint* posi = GetPosi();
    // The position read back is absolute, as SetPosi added the parent's: x 10 under a parent at
    // 100 with width 50 gives left 110 and right 160.
    SetBoundRect(URect(posi->GetX(), posi->GetY(), posi->GetX() + width, posi->GetY() + height));
    InitMouseTransparent(false);
    SetTransparent(true);
}

UGraphGroup::~UGraphGroup()
{
    // Hidden here, while the group's own overrides still answer.
    if (IsVisible())
        UGraphGroup::VisuallyHide();
}

void UGraphGroup::VisuallyHide()
{
    if (!IsVisible())
        return;
    // The children go first; the group itself is hidden after the last of them.
    ForEach(
        [](UObjectData* child, void*) {
            auto* object = static_cast<UObject*>(child);
            if (object->IsGraphObject())
                static_cast<UGraphObject*>(object)->Hide();
        },
        nullptr);
    doSimpleHide();
}

void UGraphGroup::NewSize(const URect& rect)
{
    short x = static_cast<short>(rect.Left());
    short y = static_cast<short>(rect.Top());
    auto* parent = static_cast<UObject*>(Parent());
    if (parent != nullptr && parent->IsGraphObject())
    {
        // The rectangle is absolute but SetPosi takes a position relative to the parent: left 130
        // under a parent at 100 is passed as 30.
        const UPoint* p = static_cast<UGraphObject*>(parent)->GetPosi();
        x = static_cast<short>(x - p->GetX());
        y = static_cast<short>(y - p->GetY());
    }
    const bool shown = IsVisible();
    if (shown)
        VisuallyHide();
    SetPosi(x, y);
    // Comes after SetPosi, whose move shifts the old bound rectangle; this replaces it, size
    // included.
    SetBoundRect(rect);
    if (shown)
        VisuallyShow();
}

void UGraphGroup::DoNormalizeRect()
{
    // The children fill in the shape and the cover as they are clipped.
    GetClipRegionImp() = URegion(GetBoundRect());
    GetShapeRectImp().SetRect(0, 0, 0, 0);
    GetCoverRegionImp().Empty();
}

void UGraphGroup::DoClippedByParent(URegion& r)
{
    UGraphObject::DoClippedByParent(r);
    // The caller's region is overwritten with the group's clip region, whatever the base call left
    // in it.
    r = GetClipRegion();
}

void UGraphGroup::ClipChild(UGraphObject* child)
{
    GetShapeRectImp() |= child->GetShapeRect();
    // The cover is rebuilt as clip plus shape and then narrowed by the parent, before the child is
    // clipped against this group.
    GetCoverRegionImp() = GetClipRegion();
    GetCoverRegionImp() |= GetShapeRect();
    UGraphObject* parent = GraphParent();
    if (parent != nullptr)
        ClippedByParent(parent);
    child->ClippedByParent(this);
    // The union climbs through nested groups.
    if (parent != nullptr)
        parent->ClipChild(this);
}

void UGraphGroup::ClippedByParent(const UGraphObject* parent)
{
    GetClipRegionImp() &= parent->GetClipRegion();
    GetCoverRegionImp() &= parent->GetCoverRegion();
}

void UGraphGroup::ClippedByRegion(const URegion& r)
{
    GetClipRegionImp() &= r;
    GetCoverRegionImp() &= r;
}

void UGraphGroup::CoverRegion(URegion* r)
{
    if (BoxesMeet(*r, GetCoverRegion()))
        ForEach(&ChildCoverRegion, r);
}

void UGraphGroup::CoveredByRegion(const URegion& r)
{
    if (BoxesMeet(r, GetCoverRegion()))
        ForEach(&ChildCoveredByRegion, const_cast<URegion*>(&r));
}

bool UGraphGroup::IsVisuallyVisible()
{
    if (UGraphObject::IsVisuallyVisible())
        return true;
    if (!IsVisible())
        return false;
    // Nothing of the children shows: see whether the objects above leave
    // anything of the group's own area.
    URegion rest = GetClipRegion();
    // Climbs from the group towards the screen; at each level the visible siblings in front of the
    // node are applied to the rest, until it is empty.
    UObjectData* node = this;
    while (!rest.IsEmpty())
    {
        auto* object = static_cast<UObject*>(node);
        if (!object->IsGraphObject() || static_cast<UGraphObject*>(object)->IsScreen())
            break;
        for (UObjectData* sibling = node; !sibling->IsFirstSibling() && !rest.IsEmpty();)
        {
            sibling = sibling->Previous();
            if (UGraphObject* above = ShownGraph(sibling))
                above->CoverRegion(&rest);
        }
        node = node->Parent();
        if (node == nullptr)
            break;
    }
    return !rest.IsEmpty();
}

#include "UGraphGroup.h"

#include "UObject.h"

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
        const UPoint* p = static_cast<UGraphObject*>(parent)->GetPosi();
        x = static_cast<short>(x - p->GetX());
        y = static_cast<short>(y - p->GetY());
    }
    const bool shown = IsVisible();
    if (shown)
        VisuallyHide();
    SetPosi(x, y);
    SetBoundRect(rect);
    if (shown)
        VisuallyShow();
}

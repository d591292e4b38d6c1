/*
 * Treats the child widgets as the scrolled content. ContentChild filters the child list for both
 * measuring and moving, so the bars and the end block neither widen the content nor scroll away.
 * Scrolling shifts the children's real rectangles, and measuring adds the offset back.
 */
#include "UAutoSizeArea.h"

#include "UScrollBar.h"

#include <algorithm>

UAutoSizeArea::UAutoSizeArea(UObject* parent, int id, short x, short y, short width, short height,
                             UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory)
{
}

UAutoSizeArea::~UAutoSizeArea() = default;

UGraphObject* UAutoSizeArea::ContentChild(UObjectData* child)
{
    auto* object = static_cast<UObject*>(child);
    if (!object->IsGraphObject())
        return nullptr;
    auto* graph = static_cast<UGraphObject*>(object);
    if (graph == GetHScrollBar() || graph == GetVScrollBar() || graph == GetEndBlock())
        return nullptr;
    return graph;
}

int UAutoSizeArea::ContentExtent(bool horizontal)
{
    int extent = 0;
    const URect& own = GetBoundRect();
    for (auto it = RLBegin(); it != RLEnd(); ++it)
    {
        if (UGraphObject* child = ContentChild(*it))
        {
            const URect& r = child->GetBoundRect();
            // With the area's left at 100, a child's right edge at 250 and an offset of 20, the
            // extent is 250 - 100 + 20 = 170.
            extent = std::max(extent, horizontal ? r.Right() - own.Left() + GetOffsetX()
                                                 : r.Bottom() - own.Top() + GetOffsetY());
        }
    }
    return extent;
}

void UAutoSizeArea::MoveContent(int dx, int dy)
{
    for (auto it = RLBegin(); it != RLEnd(); ++it)
    {
        if (UGraphObject* child = ContentChild(*it))
            child->MoveBy(UPoint(static_cast<short>(dx), static_cast<short>(dy)));
    }
}

int UAutoSizeArea::GetContentSizeX()
{
    return ContentExtent(true);
}

int UAutoSizeArea::GetContentSizeY()
{
    return ContentExtent(false);
}

void UAutoSizeArea::SetOffsetX(int offset)
{
    // Taken before the base call replaces the offset: going from 10 to 30 gives -20, a move to the
    // left.
    const int delta = GetOffsetX() - offset;
    UScrollArea::SetOffsetX(offset);
    MoveContent(delta, 0);
}

void UAutoSizeArea::SetOffsetY(int offset)
{
    const int delta = GetOffsetY() - offset;
    UScrollArea::SetOffsetY(offset);
    MoveContent(0, delta);
}

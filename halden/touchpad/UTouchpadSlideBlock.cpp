/*
 * Holds the block at the layout's thickness for its direction: width when vertical, height when
 * horizontal. The fitting runs at construction and again when the direction really changes.
 */
#include "UTouchpadSlideBlock.h"

#include "ULayoutInfoFile.h"

UTouchpadSlideBlock::UTouchpadSlideBlock(UObject* parent, int id, short x, short y, short width, short height)
    : USlideBlock(parent, id, x, y, width, height)
{
    SetTransparent(true);
    FitThickness();
}

void UTouchpadSlideBlock::SetIsVertical(bool vertical)
{
    // Must be read before the base call stores the new direction, or the change would go unseen.
    const bool changed = vertical != GetIsVertical();
    USlideBlock::SetIsVertical(vertical);
    if (changed)
        FitThickness();
}

void UTouchpadSlideBlock::FitThickness()
{
    if (GetIsVertical())
    {
        const int w = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadVSlideBlock_Width");
        // With width 30 and a layout width of 18, lost is 12, and moving right by 12 keeps the
        // right edge in place.
        const int lost = GetWidth() - w;
        SetWidth(static_cast<short>(w));
        MoveX(static_cast<short>(lost));
    }
    else
    {
        const int h = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadHSlideBlock_Height");
        const int lost = GetHeight() - h;
        SetHeight(static_cast<short>(h));
        MoveY(static_cast<short>(lost));
    }
}

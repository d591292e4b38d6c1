/*
 * Draws a two-row line that ignores the mouse, built on the static caption entry.
 */
#include "UMenuSeparator.h"

#include "UDelegateOnceValues.h"
#include "UPainter.h"

UMenuSeparator::UMenuSeparator(UObject* parent, int id) : UMenuStaticItem(parent, id)
{
    SetEnGross(true);
    // The base constructor has already set the title height, so this has to come after it to
    // replace it.
    SetHeight(static_cast<short>(UDelegateOnceValues::Instance()->LayoutInt("MenuSeparatorHeight")));
    SetCornerEnable(false);
    SetMouseTransparent(true);
}

UMenuSeparator::~UMenuSeparator() = default;

void UMenuSeparator::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    painter->SetPenColor(0x000609);
    painter->WriteHLine(0, GetWidth() - 1, 0);
    painter->SetPenColor(0x062F41);
    painter->WriteHLine(0, GetWidth() - 1, 1);
}

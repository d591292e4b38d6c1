/*
 * Trims the framework's vertical bar to the touch-panel width. Construction and the public
 * relayout share the private overload, so both give the same thickness.
 */
#include "UTouchpadVScrollBar.h"

#include "ULayoutInfoFile.h"
#include "USlideBlock.h"

UTouchpadVScrollBar::UTouchpadVScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UVScrollBar(parent, id, x, y, width, height, factory, type)
{
    ReLayoutScrollBar();
}

void UTouchpadVScrollBar::ReLayoutScrollBar(short x, short y, short width, short height)
{
    // The base sets the full width first; the private overload then trims it.
    UVScrollBar::ReLayoutScrollBar(x, y, width, height);
    ReLayoutScrollBar();
}

void UTouchpadVScrollBar::ReLayoutScrollBar()
{
    const int m = ULayoutInfoFile::GetInstance()->GetKeyValue("ScrollBar_BlockMargin");
    const int t = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadVScrollBar_Width");
    if (USlideBlock* block = GetSlideBlock())
    {
        block->SetWidth(static_cast<short>(t));
        block->SetPasteImgName("TouchPadSliderBlock", STATE_MAX);
    }
    // The block takes t and the margin m stays on both sides. With width 50, m 3 and t 20, lost is
    // 24: the bar becomes 26 wide and moves right by 24.
    const int lost = GetWidth() - 2 * m - t;
    SetWidth(static_cast<short>(2 * m + t));
    MoveX(static_cast<short>(lost));
    SetTransparent(true);
}

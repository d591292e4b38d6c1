/*
 * Trims the framework's horizontal bar to the touch-panel thickness. The constructor and the
 * public relayout both end in the private overload, which reads margin and thickness from the
 * layout file.
 */
#include "UTouchpadHScrollBar.h"

#include "ULayoutInfoFile.h"
#include "USlideBlock.h"

UTouchpadHScrollBar::UTouchpadHScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UHScrollBar(parent, id, x, y, width, height, factory, type)
{
    ReLayoutScrollBar();
}

void UTouchpadHScrollBar::ReLayoutScrollBar(short x, short y, short width, short height)
{
    // The base must go first, as the trimming below starts from the height it sets.
    UHScrollBar::ReLayoutScrollBar(x, y, width, height);
    ReLayoutScrollBar();
}

void UTouchpadHScrollBar::ReLayoutScrollBar()
{
    const int m = ULayoutInfoFile::GetInstance()->GetKeyValue("ScrollBar_BlockMargin");
    const int t = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadHScrollBar_Height");
    if (USlideBlock* block = GetSlideBlock())
    {
        block->SetHeight(static_cast<short>(t));
        block->SetPasteImgName("TouchPadSliderHBlock", STATE_MAX);
    }
    // Taken before SetHeight changes the height. With height 40, m 2 and t 16, lost is 20: the bar
    // becomes 20 high and moves down 20. Running it again gives 0 and moves nothing.
    const int lost = GetHeight() - 2 * m - t;
    SetHeight(static_cast<short>(2 * m + t));
    MoveY(static_cast<short>(lost));
    SetTransparent(true);
}

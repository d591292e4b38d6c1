/*
 * Supplies the vertical geometry for the shared scroll bar code: where the block's track starts
 * and ends, and how far the block can travel. Block movements mailed by the slide block go to
 * DragBy; other mail goes to the base class.
 */
#include "UVScrollBar.h"

#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UImage.h"
#include "USlideBlock.h"

UVScrollBar::UVScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UScrollBar(parent, id, x, y, width, height, type), m_pFactory(factory)
{
    // The flag is set first because CreateChildren serves both orientations.
    m_bVertical = true;
    CreateChildren(factory);
}

UVScrollBar::~UVScrollBar() = default;

void UVScrollBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_SLIDE_MOVED && mail->ChildId == ID_SLIDE_BLOCK)
    {
        DragBy(static_cast<short>((mail->LParam >> 16) & 0xFFFF));
        return;
    }
    UScrollBar::HandleChildMessage(mail);
}

void UVScrollBar::SetHeight(short height)
{
    UScrollBar::SetHeight(height);
    PlaceNodes(height);
}

int UVScrollBar::GetFirstImagePosiY()
{
    const TrackKeys& k = GetTrackKeys();
    if (GetInchingBtnType() == NoInchingBtn)
        return k.slideMargin;
    // Two buttons stand before the track here: a margin of 2 and a node size of 16 give 34. A
    // single pair sits at the far end and takes no room at this one.
    if (GetInchingBtnType() == TwoPairInchingBtn)
        return k.slideMargin + 2 * k.nodeSize;
    return m_pFirstCap != nullptr ? k.slideMargin + m_pFirstCap->Height() / 2 : k.slideMargin;
}

int UVScrollBar::GetSecondImagePosiY()
{
    const TrackKeys& k = GetTrackKeys();
    if (GetInchingBtnType() == NoInchingBtn)
        return GetHeight() - k.slideMargin;
    UClickNodeT* end = GetFirstEndButton();
    const int edge = end != nullptr ? end->GetPosi()->GetY() - GetPosi()->GetY() : 0;
    return m_pSecondCap != nullptr ? edge - m_pSecondCap->Height() : edge - k.slideMargin;
}

double UVScrollBar::GetScrollBound()
{
    // An empty range has no block and leaves nothing to page or drag.
    const int block = CalcBlockWidth();
    if (block < 0)
        return 0;
    // A track from 34 to 180 with a block of 40 leaves 106 pixels of travel.
    return static_cast<double>(GetSecondImagePosiY()) - GetFirstImagePosiY() - block;
}

void UVScrollBar::ResetSlideBlock()
{
    PlaceBlock(GetFirstImagePosiY(), m_pFirstCap != nullptr ? m_pFirstCap->Height() / 2 : 0);
}

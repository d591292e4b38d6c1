/*
 * Supplies the horizontal geometry of a scroll bar: where the track starts and ends, and how far
 * the block can travel between. The first and second image positions bound the track, and the
 * inching button type decides how much room the buttons take from it. Block drags arrive as child
 * mail and are handed to DragBy.
 */
#include "UHScrollBar.h"

#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UImage.h"
#include "USlideBlock.h"

UHScrollBar::UHScrollBar(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory, UInchingBtnType type)
    : UScrollBar(parent, id, x, y, width, height, type), m_pFactory(factory)
{
    m_bVertical = false;
    CreateChildren(factory);
}

UHScrollBar::~UHScrollBar() = default;

void UHScrollBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_SLIDE_MOVED && mail->ChildId == ID_SLIDE_BLOCK)
    {
        // The distance is a signed 16-bit number in the low half: 0xFFFD means 3 to the left.
        DragBy(static_cast<short>(mail->LParam & 0xFFFF));
        return;
    }
    UScrollBar::HandleChildMessage(mail);
}

void UHScrollBar::SetWidth(short width)
{
    UScrollBar::SetWidth(width);
    PlaceNodes(width);
}

void UHScrollBar::MouseLBDown(UMessage* msg)
{
    UScrollBar::MouseLBDown(msg);
    RequestFocus();
}

int UHScrollBar::GetFirstImagePosiX()
{
    const TrackKeys& k = GetTrackKeys();
    // With a margin of 2 and nodes of 16, the track starts at 2 + 2 * 16 = 34, behind two buttons.
    if (GetInchingBtnType() == TwoPairInchingBtn)
        return k.slideMargin + 2 * k.nodeSize;
    return m_pFirstCap != nullptr ? k.slideMargin - m_pFirstCap->Width() / 2 : k.slideMargin;
}

int UHScrollBar::GetSecondImagePosiX()
{
    const TrackKeys& k = GetTrackKeys();
    if (GetInchingBtnType() == NoInchingBtn)
        return GetWidth() - k.slideMargin;
    UClickNodeT* end = GetFirstEndButton();
    // Button and bar positions share one origin, so the difference is the button's x within the
    // bar.
    const int edge = end != nullptr ? end->GetPosi()->GetX() - GetPosi()->GetX() : GetWidth() - k.slideMargin;
    return m_pSecondCap != nullptr ? edge - m_pSecondCap->Width() : edge - k.slideMargin;
}

double UHScrollBar::GetScrollBound()
{
    // An empty range has no block and leaves nothing to page or drag.
    const int block = CalcBlockWidth();
    if (block < 0)
        return 0;
    // A track from 20 to 180 with a block of 40 leaves 120 pixels of travel.
    return static_cast<double>(GetSecondImagePosiX()) - GetFirstImagePosiX() - block;
}

void UHScrollBar::ResetSlideBlock()
{
    PlaceBlock(GetFirstImagePosiX(), m_pFirstCap != nullptr ? m_pFirstCap->Width() / 2 : 0);
}

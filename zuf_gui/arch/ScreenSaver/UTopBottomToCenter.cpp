/*
 * Grows one region by two strips per step, working inwards, and leaves the painting to the base
 * class.
 */
#include "UTopBottomToCenter.h"

#include "UImage.h"

UTopBottomToCenter::UTopBottomToCenter(UObject* parent, int id, const URect& rect)
    : URefreshScreenSaver(parent, id, rect)
{
}

void UTopBottomToCenter::Start(UImage* picture)
{
    StartFromTwoEdges(picture, false, m_nStep, m_nTop, m_nBottom);
}

void UTopBottomToCenter::GetRefreshRegion(URegion& region)
{
    const int width = m_pPicture != nullptr ? m_pPicture->Width() : 0;
    // With top 0, bottom 190 and step 10, the first call adds 0 to 10 and 180 to 190. The tenth
    // leaves top at 100 and bottom at 90, which finishes the reveal.
    m_Revealed |= URect(m_nX, m_nTop, m_nX + width, m_nTop + m_nStep);
    m_Revealed |= URect(m_nX, m_nBottom - m_nStep, m_nX + width, m_nBottom);
    m_nTop += m_nStep;
    m_nBottom -= m_nStep;
    region = m_Revealed;
}

void UTopBottomToCenter::TakeDirtyRegion(URegion& region)
{
    TakeRevealed(m_Revealed, region);
}

void UTopBottomToCenter::Paint(UPainter* painter)
{
    PaintRevealed(painter);
}

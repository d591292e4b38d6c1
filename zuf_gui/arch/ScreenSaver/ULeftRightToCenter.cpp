#include "ULeftRightToCenter.h"

#include "UImage.h"

ULeftRightToCenter::ULeftRightToCenter(UObject* parent, int id, const URect& rect)
    : URefreshScreenSaver(parent, id, rect)
{
}

void ULeftRightToCenter::Start(UImage* picture)
{
    StartFromTwoEdges(picture, true, m_nStep, m_nLeft, m_nRight);
}

void ULeftRightToCenter::GetRefreshRegion(URegion& region)
{
    const int height = m_pPicture != nullptr ? m_pPicture->Height() : 0;
    m_Revealed |= URect(m_nLeft, m_nY, m_nLeft + m_nStep, m_nY + height);
    m_Revealed |= URect(m_nRight - m_nStep, m_nY, m_nRight, m_nY + height);
    m_nLeft += m_nStep;
    m_nRight -= m_nStep;
    region = m_Revealed;
}

void ULeftRightToCenter::TakeDirtyRegion(URegion& region)
{
    TakeRevealed(m_Revealed, region);
}

void ULeftRightToCenter::Paint(UPainter* painter)
{
    PaintRevealed(painter);
}

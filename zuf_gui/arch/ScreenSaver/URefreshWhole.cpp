/*
 * Reveals the picture in one step: its whole rectangle is the region from the start, and one paint
 * or one taken dirty region ends the reveal.
 */
#include "URefreshWhole.h"

#include "UImage.h"
#include "UPainter.h"
#include "URegion.h"

URefreshWhole::URefreshWhole(UObject* parent, int id, const URect& rect) : URefreshScreenSaver(parent, id, rect)
{
}

URect URefreshWhole::PictureRect() const
{
    if (m_pPicture == nullptr)
        return URect();
    return URect(m_nX, m_nY, m_nX + m_pPicture->Width(), m_nY + m_pPicture->Height());
}

void URefreshWhole::Paint(UPainter* painter)
{
    PaintBackground(painter);
    m_bPainted = true;
    if (m_pPicture != nullptr)
        painter->CopyPicture(m_nX, m_nY, m_pPicture, 0);
}

void URefreshWhole::GetRefreshRegion(URegion& region)
{
    region.SetRectRgn(PictureRect());
}

void URefreshWhole::TakeDirtyRegion(URegion& region)
{
    // Handing out the region counts as painting, so the reveal can finish before Paint has run.
    m_bPainted = true;
    region.SetRectRgn(PictureRect());
}

bool URefreshWhole::IsFinished()
{
    return m_bPainted || m_pPicture == nullptr;
}

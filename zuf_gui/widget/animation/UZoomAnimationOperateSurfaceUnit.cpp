/*
 * Maps the kept picture into a destination rectangle, whole or cut to its visible part. Without a
 * picture, both setters measure by m_nWidth and m_nHeight.
 */
#include "UZoomAnimationOperateSurfaceUnit.h"

#include "UException.h"
#include "UImage.h"

void UZoomAnimationOperateSurfaceUnit::LoadImage(const UImage* picture)
{
    ZUF_ASSERT(NULL != picture);
    if (picture == nullptr)
        return;
    KeepAndLoad(new UImage(*picture));
}

void UZoomAnimationOperateSurfaceUnit::SetDestRect(const URect& r)
{
    m_DestRect = r;
    const int w = m_pPicture ? m_pPicture->Width() : m_nWidth;
    const int h = m_pPicture ? m_pPicture->Height() : m_nHeight;
    SetDisplayRect(URect(0, 0, w, h), r);
}

void UZoomAnimationOperateSurfaceUnit::SetScaledRect(const URect& whole, const URect& visible)
{
    m_DestRect = visible;
    const int w = m_pPicture ? m_pPicture->Width() : m_nWidth;
    const int h = m_pPicture ? m_pPicture->Height() : m_nHeight;
    // An empty whole rectangle shows nothing of the picture.
    const int sourceW =
        whole.Width() != 0 ? static_cast<int>(static_cast<double>(visible.Width()) / whole.Width() * w) : 0;
    // Divided as double, since an integer quotient would drop to 0: 50 visible of 200, with a
    // picture 80 high, gives 20.
    const int sourceH =
        whole.Height() != 0 ? static_cast<int>(static_cast<double>(visible.Height()) / whole.Height() * h) : 0;
    // The source starts at 0, 0, so the picture's upper left part is shown wherever the visible
    // rectangle lies.
    SetDisplayRect(URect(0, 0, sourceW, sourceH), visible);
}

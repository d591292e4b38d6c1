#include "UTopBottomToCenter.h"

#include "UImage.h"

#include <algorithm>

namespace
{
// A picture is revealed in this many steps from each side, give or take.
constexpr int kSteps = 19;
} // namespace

UTopBottomToCenter::UTopBottomToCenter(UObject* parent, int id, const URect& rect)
    : URefreshScreenSaver(parent, id, rect)
{
}

void UTopBottomToCenter::Start(UImage* picture)
{
    URefreshScreenSaver::Start(picture);
    // A picture without pixels has nothing to reveal: finished at once.
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    // Pictures lower than the step count would get a step of 0 and never
    // finish.
    m_nStep = std::max(1, picture->Height() / kSteps);
    m_nTop = m_nY;
    m_nBottom = m_nY + picture->Height();
    RepeatTimer();
}

void UTopBottomToCenter::GetRefreshRegion(URegion& region)
{
    const int width = m_pPicture != nullptr ? m_pPicture->Width() : 0;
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
    PaintBackground(painter);
    if (m_pPicture == nullptr)
        return;
    URegion dirty;
    TakeDirtyRegion(dirty);
    PaintPictureIn(painter, dirty);
}

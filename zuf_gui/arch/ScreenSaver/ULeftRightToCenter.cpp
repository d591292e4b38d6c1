#include "ULeftRightToCenter.h"

#include "UImage.h"

#include <algorithm>

namespace
{
// A picture is revealed in this many steps from each side, give or take.
constexpr int kSteps = 19;
} // namespace

ULeftRightToCenter::ULeftRightToCenter(UObject* parent, int id, const URect& rect)
    : URefreshScreenSaver(parent, id, rect)
{
}

void ULeftRightToCenter::Start(UImage* picture)
{
    URefreshScreenSaver::Start(picture);
    // A picture without pixels has nothing to reveal: finished at once.
    if (picture == nullptr || picture->Width() <= 0 || picture->Height() <= 0)
        return;
    // Pictures narrower than the step count would get a step of 0 and never
    // finish.
    m_nStep = std::max(1, picture->Width() / kSteps);
    m_nLeft = m_nX;
    m_nRight = m_nX + picture->Width();
    RepeatTimer();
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
    PaintBackground(painter);
    if (m_pPicture == nullptr)
        return;
    URegion dirty;
    TakeDirtyRegion(dirty);
    PaintPictureIn(painter, dirty);
}

/*
 * Shrinks a captured picture of a dialog into its zoom point. Loading reads the dialog's geometry,
 * from which the strategy's start point and each frame's size are later taken, and finishing
 * releases the picture.
 */
#include "UGraduallyZoomDisappearAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UException.h"
#include "UZoomAnimationOperateSurfaceUnit.h"

void UGraduallyZoomDisappearAnimationAction::OnLoadAnimationObject()
{
    UAbstractSimpleZoomAnimationAction::OnLoadAnimationObject();
    if (m_AnimationObject == nullptr)
        return;
    ReadDialogGeometry();
    RepaintScreen(ID_MAIN_SCREEN);
    if (m_pAnimationPicture)
        m_pAnimationPicture->SetDestRect(URect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight));
    // From here on only the geometry read above may be used.
    m_AnimationObject = nullptr;
}

void UGraduallyZoomDisappearAnimationAction::InitSportStrategy()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    if (!m_AnimationSportStrategy)
        return;
    m_AnimationSportStrategy->SetSportStartPoint(m_nX, m_nY);
    m_AnimationSportStrategy->SetSportEndPoint(m_ZoomPoint.GetX(), m_ZoomPoint.GetY());
    m_AnimationSportStrategy->SetSportTime(m_TotalTime);
}

void UGraduallyZoomDisappearAnimationAction::OnFirstFrame() {}

void UGraduallyZoomDisappearAnimationAction::GetCurrentSize(int& width, int& height)
{
    // The added 1 keeps the divisor above zero for a total time of 0. A total of 99 at time 49
    // gives 0.5, so a width of 400 becomes 200.
    const double part = (static_cast<double>(m_TotalTime) - m_CurrentTime) / (static_cast<double>(m_TotalTime) + 1);
    width = static_cast<int>(m_nWidth * part);
    height = static_cast<int>(m_nHeight * part);
}

void UGraduallyZoomDisappearAnimationAction::OnFinish()
{
    m_pAnimationPicture.reset();
}

/*
 * Grows a picture of a dialog from its zoom point to its full size. Loading reads the geometry and
 * then hides the dialog, the strategy runs from the zoom point to the dialog's top-left corner,
 * and finishing shows the dialog again before the picture is released.
 */
#include "UGraduallyZoomDisplayAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UZoomAnimationOperateSurfaceUnit.h"

void UGraduallyZoomDisplayAnimationAction::OnLoadAnimationObject()
{
    UAbstractSimpleZoomAnimationAction::OnLoadAnimationObject();
    if (m_AnimationObject == nullptr)
        return;
    ReadDialogGeometry();
    HideObject();
    RepaintScreen(ID_MAIN_SCREEN);
}

void UGraduallyZoomDisplayAnimationAction::InitSportStrategy()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    if (!m_AnimationSportStrategy)
        return;
    m_AnimationSportStrategy->SetSportStartPoint(m_ZoomPoint.GetX(), m_ZoomPoint.GetY());
    m_AnimationSportStrategy->SetSportEndPoint(m_nX, m_nY);
    m_AnimationSportStrategy->SetSportTime(m_TotalTime);
}

void UGraduallyZoomDisplayAnimationAction::GetCurrentSize(int& width, int& height)
{
    if (m_TotalTime <= 0)
    {
        width = m_nWidth;
        height = m_nHeight;
        return;
    }
    // The guard above keeps this divisor positive. Time 250 of 1000 gives 0.25, so a width of 400
    // becomes 100.
    const double part = static_cast<double>(m_CurrentTime) / m_TotalTime;
    width = static_cast<int>(m_nWidth * part);
    height = static_cast<int>(m_nHeight * part);
}

void UGraduallyZoomDisplayAnimationAction::OnFinish()
{
    if (m_AnimationObject != nullptr)
    {
        ShowObject();
        RepaintScreen(ID_MAIN_SCREEN);
    }
    m_pAnimationPicture.reset();
}

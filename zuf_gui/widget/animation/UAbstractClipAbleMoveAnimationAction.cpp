/*
 * Moves a captured picture of the widget between two points. Loading captures it and builds the
 * surface unit, InitSportStrategy hands the points and the time to the motion law, and each frame
 * asks the law for the current point and shows the unit there. The points, the clip rectangle and
 * the surface handle should be set before loading, which passes them on to the unit and the
 * current point.
 */
#include "UAbstractClipAbleMoveAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UClipAbleMoveAnimationOperateSurfaceUnit.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"

UAbstractClipAbleMoveAnimationAction::UAbstractClipAbleMoveAnimationAction() = default;

UAbstractClipAbleMoveAnimationAction::~UAbstractClipAbleMoveAnimationAction() = default;

void UAbstractClipAbleMoveAnimationAction::SetStartAndEndPoint(const UPoint& start, const UPoint& end)
{
    m_StartPoint = start;
    m_EndPoint = end;
}

void UAbstractClipAbleMoveAnimationAction::OnLoadAnimationObject()
{
    UImage* picture = CaptureWidgetPicture();
    if (m_AnimationObject == nullptr)
        return;
    const int width = m_AnimationObject->GetWidth();
    const int height = m_AnimationObject->GetHeight();
    m_ObjectRect = m_AnimationObject->GetBoundRect();
    m_pAnimationPicture.reset();
    // Tells a refused capture, already reported, from a unit that is missing unexpectedly:
    // UpdateFrame skips the first and reports the second.
    m_bNotLoaded = picture == nullptr;
    if (picture != nullptr)
    {
        ZUF_ASSERT(-1 != m_CreatSurfaceHandle);
        m_pAnimationPicture = std::make_unique<UClipAbleMoveAnimationOperateSurfaceUnit>(
            width, height, m_CreatSurfaceHandle, GetScreenIndex());
        m_pAnimationPicture->SetImage(picture);
        m_pAnimationPicture->SetObjectRect(m_ObjectRect);
        m_pAnimationPicture->SetClipRect(m_ClipRect);
    }
    m_CurrentPoint = m_StartPoint;
}

void UAbstractClipAbleMoveAnimationAction::InitSportStrategy()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    if (!m_AnimationSportStrategy)
        return;
    // Setting points puts the law in two-dimension mode, which GetCurrentSportPoint requires.
    m_AnimationSportStrategy->SetSportStartPoint(m_StartPoint.GetX(), m_StartPoint.GetY());
    m_AnimationSportStrategy->SetSportEndPoint(m_EndPoint.GetX(), m_EndPoint.GetY());
    m_AnimationSportStrategy->SetSportTime(m_TotalTime);
}

void UAbstractClipAbleMoveAnimationAction::OnFirstFrame()
{
    UAbstractControlPictureAnimationAction::OnFirstFrame();
    m_CurrentPoint = m_StartPoint;
}

URect UAbstractClipAbleMoveAnimationAction::GetCurrentRect()
{
    if (m_AnimationSportStrategy)
        m_CurrentPoint = m_AnimationSportStrategy->GetCurrentSportPoint(m_CurrentTime);
    URect r = m_ObjectRect;
    // The point serves only as an offset: start (10, 20) and current (25, 20) shift the widget's
    // loaded rectangle 15 to the right.
    r.Offset(m_CurrentPoint.GetX() - m_StartPoint.GetX(), m_CurrentPoint.GetY() - m_StartPoint.GetY());
    return r;
}

void UAbstractClipAbleMoveAnimationAction::UpdateFrame()
{
    if (m_bNotLoaded)
        return;
    ZUF_ASSERT(NULL != m_pAnimationPicture);
    const URect r = GetCurrentRect();
    if (m_pAnimationPicture)
        m_pAnimationPicture->ShowAt(r);
}

void UAbstractClipAbleMoveAnimationAction::EndMove()
{
    // From here on UpdateFrame has no unit and reports that, unless the capture was refused, so
    // another move needs a new load.
    m_pAnimationPicture.reset();
    m_CurrentPoint = m_EndPoint;
    m_ObjectRect = URect();
}

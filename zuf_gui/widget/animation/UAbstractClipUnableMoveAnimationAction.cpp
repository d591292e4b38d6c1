/*
 * Reveals or covers the widget's picture along one axis. Loading captures the picture, builds the
 * surface unit with the widget's rectangle as its clip and, for an "in" move, hides the widget.
 * InitSportStrategy then gives the law the length still to travel, each frame passes the part from
 * the derived GetCurrentRect to the unit, and OnFinish sets the widget's final visibility and
 * drops the unit.
 */
#include "UAbstractClipUnableMoveAnimationAction.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"

UAbstractClipUnableMoveAnimationAction::UAbstractClipUnableMoveAnimationAction(int anchor, bool moveIn,
                                                                               bool horizontal)
    : m_nAnchor(anchor), m_bMoveIn(moveIn), m_bHorizontal(horizontal)
{
}

UAbstractClipUnableMoveAnimationAction::~UAbstractClipUnableMoveAnimationAction() = default;

void UAbstractClipUnableMoveAnimationAction::OnLoadAnimationObject()
{
    UImage* picture = CaptureWidgetPicture();
    if (m_AnimationObject == nullptr)
        return;
    const int width = m_AnimationObject->GetWidth();
    const int height = m_AnimationObject->GetHeight();
    const URect bound = m_AnimationObject->GetBoundRect();
    m_pAnimationPicture.reset();
    m_bNotLoaded = picture == nullptr;
    if (picture != nullptr)
    {
        ZUF_ASSERT(-1 != m_CreatSurfaceHandle);
        m_pAnimationPicture = std::make_unique<UClipUnableMoveAnimationOperateSurfaceUnit>(
            width, height, m_CreatSurfaceHandle, GetScreenIndex());
        m_pAnimationPicture->SetImage(picture);
        m_pAnimationPicture->SetClipRect(bound);
        m_pAnimationPicture->SetAnchor(m_nAnchor);
    }
    m_nPictureWidth = width;
    m_nPictureHeight = height;
    SetMovedExtent(0, 0);
    m_nFullWidth = width;
    m_nFullHeight = height;
    // Comes after the capture; the widget then stays hidden until OnFinish shows it.
    if (m_bMoveIn)
        HideObject();
}

void UAbstractClipUnableMoveAnimationAction::InitSportStrategy()
{
    ZUF_ASSERT(NULL != m_AnimationSportStrategy);
    if (!m_AnimationSportStrategy)
        return;
    // A width of 200 with a start offset of 50 leaves 150 to travel. The offsets and the load must
    // come first, and this call selects the one-dimension mode that Distance needs.
    m_AnimationSportStrategy->SetSportDistance(m_bHorizontal ? m_nPictureWidth - m_nHorizontalStartOffset
                                                             : m_nPictureHeight - m_nVerticalStartOffset);
    m_AnimationSportStrategy->SetSportTime(m_TotalTime);
}

void UAbstractClipUnableMoveAnimationAction::OnFirstFrame()
{
    UAbstractControlPictureAnimationAction::OnFirstFrame();
    if (m_AnimationObject == nullptr)
        return;
    // The full size is read again, as the widget may have been resized since the load; the
    // picture's size stays as captured.
    m_nFullWidth = m_AnimationObject->GetWidth();
    m_nFullHeight = m_AnimationObject->GetHeight();
    SetMovedExtent(0, 0);
}

int UAbstractClipUnableMoveAnimationAction::Distance()
{
    return m_AnimationSportStrategy ? m_AnimationSportStrategy->GetHasSportDistance(m_CurrentTime) : 0;
}

void UAbstractClipUnableMoveAnimationAction::UpdateFrame()
{
    if (m_bNotLoaded)
        return;
    ZUF_ASSERT(NULL != m_pAnimationPicture);
    const URect part = GetCurrentRect();
    if (m_pAnimationPicture)
        m_pAnimationPicture->ShowPart(part);
}

void UAbstractClipUnableMoveAnimationAction::OnFinish()
{
    if (m_AnimationObject != nullptr)
    {
        if (m_bMoveIn)
        {
            // Shown and repainted before the unit goes below, so the widget is back on screen when
            // its picture disappears.
            ShowObject();
            RepaintScreen(ID_MAIN_SCREEN);
        }
        else if (!m_bHorizontal)
        {
            // A horizontal "out" move does not touch the widget here; OnFirstFrame has already
            // hidden it.
            HideObject();
        }
    }
    m_pAnimationPicture.reset();
    // Reports the whole captured size as moved, even if the last frame stopped short.
    SetMovedExtent(m_nPictureWidth, m_nPictureHeight);
}

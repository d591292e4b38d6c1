/*
 * Wraps a point-to-point move in traces of its positions and, when the move finishes, puts the
 * widget itself at the end point. OnFinish shows the widget, shifts it by what still parts it from
 * m_EndPoint and asks for a repaint of the main screen.
 */
#include "UMovePosiAnimationAction.h"

#include "UGraphObject.h"

#include <cstdio>

void UMovePosiAnimationAction::OnLoadAnimationObject()
{
    if (m_AnimationObject != nullptr)
    {
        const UPoint* at = m_AnimationObject->GetPosi();
        std::printf("OnLoadAnimationObject  m_AnimationObject x:    %d\n", at->GetX());
        std::printf("OnLoadAnimationObject  m_AnimationObject y:    %d\n", at->GetY());
    }
    UAbstractClipAbleMoveAnimationAction::OnLoadAnimationObject();
}

void UMovePosiAnimationAction::OnFinish()
{
    if (m_AnimationObject != nullptr)
    {
        ShowObject();
        std::printf("UMovePosiAnimationAction  m_StartPoint x:   %d\n", m_StartPoint.GetX());
        std::printf("UMovePosiAnimationAction  m_StartPoint Y:   %d\n", m_StartPoint.GetY());
        std::printf("UMovePosiAnimationAction  m_EndPoint x:    %d\n", m_EndPoint.GetX());
        std::printf("UMovePosiAnimationAction  m_EndPoint Y:    %d\n", m_EndPoint.GetY());
        const UPoint* at = m_AnimationObject->GetPosi();
        // The shift is measured from where the object stands now, not from m_StartPoint: standing
        // at x 30 with an end point at x 100, it moves by 70.
        m_AnimationObject->MoveBy(UPoint(static_cast<int16_t>(m_EndPoint.GetX() - at->GetX()),
                                         static_cast<int16_t>(m_EndPoint.GetY() - at->GetY())));
        at = m_AnimationObject->GetPosi();
        std::printf("UMovePosiAnimationAction  m_AnimationObject x:    %d\n", at->GetX());
        std::printf("UMovePosiAnimationAction  m_AnimationObject y:    %d\n", at->GetY());
        std::fflush(stdout);
        RepaintScreen(ID_MAIN_SCREEN);
    }
    // Outside the test, so that the move is closed without an object too.
    EndMove();
}

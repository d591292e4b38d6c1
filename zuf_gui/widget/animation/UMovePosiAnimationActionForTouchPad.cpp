/*
 * Leaves OnFinish empty and does the closing work in OnFinished, which also ends the move.
 */
#include "UMovePosiAnimationActionForTouchPad.h"

#include "UGraphObject.h"

void UMovePosiAnimationActionForTouchPad::OnFinish() {}

void UMovePosiAnimationActionForTouchPad::OnFinished()
{
    RepaintScreen(ID_TOUCH_SCREEN);
    if (m_AnimationObject != nullptr)
        ShowObject();
    EndMove();
}

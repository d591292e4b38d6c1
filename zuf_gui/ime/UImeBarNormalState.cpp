/*
 * Turns a left press on the resting bar into a drag by handing the bar a new moving state; a null
 * bar is ignored.
 */
#include "UImeBarNormalState.h"

#include "UAbstractImeBar.h"
#include "UException.h"
#include "UImeBarMovingState.h"

UImeBarNormalState::UImeBarNormalState(UAbstractImeBar* bar) : UGraphObjectNormalState(bar), mBar(bar) {}

void UImeBarNormalState::MouseLBDown(UMessage*)
{
    ZUF_ASSERT_MSG(mContext, "UImeBar");
    if (mBar == nullptr)
    {
        return;
    }
    // Replaces (and deletes) this state.
    mBar->StartMoving(new UImeBarMovingState(mBar, mBar->GetImeMovingScope()));
}

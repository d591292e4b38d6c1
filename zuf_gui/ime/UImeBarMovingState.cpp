/*
 * Carries out a drag of the bar: each move takes the moving scope from the bar afresh, then shifts
 * the bar.
 */
#include "UImeBarMovingState.h"

#include "UAbstractImeBar.h"
#include "UException.h"
#include "UPoint.h"

UImeBarMovingState::UImeBarMovingState(UAbstractImeBar* bar, const URect& scope)
    : UGraphObjectMovingState(bar, scope), mBar(bar)
{
}

UImeBarMovingState::~UImeBarMovingState() = default;

const URect& UImeBarMovingState::GetRect() const
{
    ZUF_ASSERT_MSG(mContext, "UImeBar");
    return mBar != nullptr ? mBar->GetBoundRect() : mEmpty;
}

void UImeBarMovingState::MoveBy(int dx, int dy)
{
    ZUF_ASSERT_MSG(mContext, "UImeBar");
    if (mBar == nullptr)
    {
        return;
    }
    // Has to come before the move, so that m_Bounds holds the scope as it is now.
    m_Bounds = mBar->GetImeMovingScope();
    mBar->MoveBy(UPoint(static_cast<short>(dx), static_cast<short>(dy)));
}

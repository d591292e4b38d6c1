#include "UGraphObjectGestureMovingState.h"

#include "UCursor.h"
#include "UGraphObject.h"
#include "UMouseResApplicant.h"
#include "UPoint.h"

UGraphObjectGestureMovingState::UGraphObjectGestureMovingState(UGraphObject* context, const URect& bounds)
    : UGraphObjectMovingState(context, bounds)
{
    m_pApplicant->ReleaseRes();
}

const URect& UGraphObjectGestureMovingState::GetRect() const
{
    return mContext->GetBoundRect();
}

void UGraphObjectGestureMovingState::MoveBy(int dx, int dy)
{
    MoveOwnerAndCursor(mContext, dx, dy);
}

void UGraphObjectGestureMovingState::MoveOwnerAndCursor(UGraphObject* owner, int dx, int dy)
{
    owner->MoveBy(UPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
    UGraphObject* screen = owner->GetScreen();
    if (screen == nullptr)
        return;
    if (UCursor* cursor = screen->GetCursor())
        cursor->MoveBy(dx, dy);
}

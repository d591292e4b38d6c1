/*
 * Plugs the owner into the base class's clamping: GetRect supplies the rectangle to keep inside,
 * and MoveBy passes the cut step to a static helper of UGraphObjectGestureMovingState.
 */
#include "UGraphObjectRealTimeMovingState.h"

#include "UGraphObject.h"
#include "UGraphObjectGestureMovingState.h"

UGraphObjectRealTimeMovingState::UGraphObjectRealTimeMovingState(UGraphObject* context, const URect& bounds)
    : UGraphObjectMovingState(context, bounds)
{
}

UGraphObjectRealTimeMovingState::~UGraphObjectRealTimeMovingState() = default;

const URect& UGraphObjectRealTimeMovingState::GetRect() const
{
    return mContext->GetBoundRect();
}

void UGraphObjectRealTimeMovingState::MoveBy(int dx, int dy)
{
    UGraphObjectGestureMovingState::MoveOwnerAndCursor(mContext, dx, dy);
}

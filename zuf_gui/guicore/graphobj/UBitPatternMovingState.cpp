#include "UBitPatternMovingState.h"

#include "UBitPattern.h"
#include "UGraphObjectGestureMovingState.h"

UBitPatternMovingState::UBitPatternMovingState(UBitPattern* pattern, const URect& bounds)
    : UGraphObjectMovingState(pattern, bounds)
{
}

UBitPatternMovingState::~UBitPatternMovingState() = default;

UBitPattern* UBitPatternMovingState::Pattern() const
{
    return static_cast<UBitPattern*>(mContext);
}

const URect& UBitPatternMovingState::GetRect() const
{
    return Pattern()->BoundRect();
}

void UBitPatternMovingState::MoveBy(int dx, int dy)
{
    UGraphObjectGestureMovingState::MoveOwnerAndCursor(mContext, dx, dy);
}

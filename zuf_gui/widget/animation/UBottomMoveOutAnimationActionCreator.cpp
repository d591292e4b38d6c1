/*
 * Returns a newly allocated bottom move-out action on each Creator call.
 */
#include "UBottomMoveOutAnimationActionCreator.h"

#include "UBottomMoveOutAnimationAction.h"

UAbstractAnimationAction* UBottomMoveOutAnimationActionCreator::Creator()
{
    return new UBottomMoveOutAnimationAction;
}

/*
 * Returns a newly allocated left move-out action on each Creator call.
 */
#include "ULeftMoveOutAnimationActionCreator.h"

#include "ULeftMoveOutAnimationAction.h"

UAbstractAnimationAction* ULeftMoveOutAnimationActionCreator::Creator()
{
    return new ULeftMoveOutAnimationAction;
}

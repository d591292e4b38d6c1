/*
 * Returns a newly allocated left move-in action on each Creator call.
 */
#include "ULeftMoveInAnimationActionCreator.h"

#include "ULeftMoveInAnimationAction.h"

UAbstractAnimationAction* ULeftMoveInAnimationActionCreator::Creator()
{
    return new ULeftMoveInAnimationAction;
}

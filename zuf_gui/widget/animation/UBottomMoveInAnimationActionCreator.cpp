/*
 * Returns a newly allocated bottom move-in action on each Creator call.
 */
#include "UBottomMoveInAnimationActionCreator.h"

#include "UBottomMoveInAnimationAction.h"

UAbstractAnimationAction* UBottomMoveInAnimationActionCreator::Creator()
{
    return new UBottomMoveInAnimationAction;
}

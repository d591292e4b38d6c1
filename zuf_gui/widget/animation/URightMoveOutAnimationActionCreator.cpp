/*
 * Allocates a new URightMoveOutAnimationAction per call and keeps no pointer to it.
 */
#include "URightMoveOutAnimationActionCreator.h"

#include "URightMoveOutAnimationAction.h"

UAbstractAnimationAction* URightMoveOutAnimationActionCreator::Creator()
{
    return new URightMoveOutAnimationAction;
}

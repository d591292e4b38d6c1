/*
 * Allocates a new URightMoveInAnimationAction per call and keeps no pointer to it.
 */
#include "URightMoveInAnimationActionCreator.h"

#include "URightMoveInAnimationAction.h"

UAbstractAnimationAction* URightMoveInAnimationActionCreator::Creator()
{
    return new URightMoveInAnimationAction;
}

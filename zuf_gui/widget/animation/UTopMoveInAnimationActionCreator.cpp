/*
 * Allocates a new UTopMoveInAnimationAction per call and keeps no pointer to it.
 */
#include "UTopMoveInAnimationActionCreator.h"

#include "UTopMoveInAnimationAction.h"

UAbstractAnimationAction* UTopMoveInAnimationActionCreator::Creator()
{
    return new UTopMoveInAnimationAction;
}

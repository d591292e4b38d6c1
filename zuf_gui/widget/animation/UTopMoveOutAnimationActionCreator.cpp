/*
 * Allocates a new UTopMoveOutAnimationAction per call and keeps no pointer to it.
 */
#include "UTopMoveOutAnimationActionCreator.h"

#include "UTopMoveOutAnimationAction.h"

UAbstractAnimationAction* UTopMoveOutAnimationActionCreator::Creator()
{
    return new UTopMoveOutAnimationAction;
}

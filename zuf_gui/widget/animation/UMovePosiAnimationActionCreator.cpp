/*
 * Allocates a new UMovePosiAnimationAction per call and keeps no pointer to it.
 */
#include "UMovePosiAnimationActionCreator.h"

#include "UMovePosiAnimationAction.h"

UAbstractAnimationAction* UMovePosiAnimationActionCreator::Creator()
{
    return new UMovePosiAnimationAction;
}

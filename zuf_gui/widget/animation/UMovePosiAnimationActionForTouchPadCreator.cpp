/*
 * Allocates a new UMovePosiAnimationActionForTouchPad per call and keeps no pointer to it.
 */
#include "UMovePosiAnimationActionForTouchPadCreator.h"

#include "UMovePosiAnimationActionForTouchPad.h"

UAbstractAnimationAction* UMovePosiAnimationActionForTouchPadCreator::Creator()
{
    return new UMovePosiAnimationActionForTouchPad;
}

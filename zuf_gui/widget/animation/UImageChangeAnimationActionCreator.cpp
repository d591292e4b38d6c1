/*
 * Returns a newly allocated image-change action on each Creator call.
 */
#include "UImageChangeAnimationActionCreator.h"

#include "UImageChangeAnimationAction.h"

UAbstractAnimationAction* UImageChangeAnimationActionCreator::Creator()
{
    return new UImageChangeAnimationAction;
}

/*
 * Returns a newly allocated fade-out action on each Creator call.
 */
#include "UGraduallyHideAnimationActionCreator.h"

#include "UGraduallyHideAnimationAction.h"

UAbstractAnimationAction* UGraduallyHideAnimationActionCreator::Creator()
{
    return new UGraduallyHideAnimationAction;
}

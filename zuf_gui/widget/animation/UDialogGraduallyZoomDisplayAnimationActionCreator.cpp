/*
 * Returns a newly allocated dialog zoom-in action, as a raw pointer, on each call.
 */
#include "UDialogGraduallyZoomDisplayAnimationActionCreator.h"

#include "UDialogGraduallyZoomDisplayAnimationAction.h"

UAbstractAnimationAction* UDialogGraduallyZoomDisplayAnimationActionCreator::Creator()
{
    return new UDialogGraduallyZoomDisplayAnimationAction;
}

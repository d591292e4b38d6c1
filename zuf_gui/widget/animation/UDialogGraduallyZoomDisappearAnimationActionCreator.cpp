/*
 * Returns a newly allocated dialog zoom-out action, as a raw pointer, on each Creator call.
 */
#include "UDialogGraduallyZoomDisappearAnimationActionCreator.h"

#include "UDialogGraduallyZoomDisappearAnimationAction.h"

UAbstractAnimationAction* UDialogGraduallyZoomDisappearAnimationActionCreator::Creator()
{
    return new UDialogGraduallyZoomDisappearAnimationAction;
}

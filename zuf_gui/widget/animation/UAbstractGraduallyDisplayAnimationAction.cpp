/*
 * Deletes the owned picture widget and clears the pointer, so a second call deletes nothing.
 */
#include "UAbstractGraduallyDisplayAnimationAction.h"

#include "UGraduallyDisplayAnimationPicture.h"

UAbstractGraduallyDisplayAnimationAction::~UAbstractGraduallyDisplayAnimationAction()
{
    DeletePicture();
}

void UAbstractGraduallyDisplayAnimationAction::DeletePicture()
{
    delete m_pAnimationPicture;
    m_pAnimationPicture = nullptr;
}

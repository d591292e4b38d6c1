/*
 * Runs a show through the derived class's creation hook, while a hide only reports an error.
 */
#include "UAbstractAnimationSingleSystem.h"

#include "UException.h"

void UAbstractAnimationSingleSystem::AnimShow()
{
    CreateShowAnimationSystem();
}

void UAbstractAnimationSingleSystem::AnimHide()
{
    ZUF_ASSERT(false);
}

void UAbstractAnimationSingleSystem::CreateHideAnimationSystem() {}

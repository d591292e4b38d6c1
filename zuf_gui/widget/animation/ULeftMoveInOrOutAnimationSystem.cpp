/*
 * Hands the shared base the left move-in and move-out action kinds.
 */
#include "ULeftMoveInOrOutAnimationSystem.h"

ULeftMoveInOrOutAnimationSystem::ULeftMoveInOrOutAnimationSystem(UGraphObject* object)
    : UAbstractAnimationBothSystem(object, LEFT_MOVE_IN, LEFT_MOVE_OUT, true)
{
}

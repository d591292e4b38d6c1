/*
 * Gives the two-way base system the right-edge pair of action types.
 */
#include "URightMoveInOrOutAnimationSystem.h"

URightMoveInOrOutAnimationSystem::URightMoveInOrOutAnimationSystem(UGraphObject* object)
    : UAbstractAnimationBothSystem(object, RIGHT_MOVE_IN, RIGHT_MOVE_OUT, true)
{
}

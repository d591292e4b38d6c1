/*
 * Gives the two-way base system the top-edge pair of action types.
 */
#include "UTopMoveInOrOutAnimationSystem.h"

UTopMoveInOrOutAnimationSystem::UTopMoveInOrOutAnimationSystem(UGraphObject* object)
    : UAbstractAnimationBothSystem(object, TOP_MOVE_IN, TOP_MOVE_OUT, false)
{
}

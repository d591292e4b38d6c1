/*
 * Hands the shared base the bottom move-in and move-out action kinds.
 */
#include "UBottomMoveInOrOutAnimationSystem.h"

UBottomMoveInOrOutAnimationSystem::UBottomMoveInOrOutAnimationSystem(UGraphObject* object)
    : UAbstractAnimationBothSystem(object, BOTTOM_MOVE_IN, BOTTOM_MOVE_OUT, false)
{
}

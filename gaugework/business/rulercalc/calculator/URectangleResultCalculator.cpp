/*
 * Both overrides are empty, so FinishResult does not forward to CalculateResult as the base does.
 */
#include "URectangleResultCalculator.h"

URectangleResultCalculator::URectangleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void URectangleResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void URectangleResultCalculator::FinishResult(DrawerShapeInfo**, int) {}

/*
 * Hands the ruler record to the base; calculating leaves everything untouched.
 */
#include "UAccelerationResultCalculator.h"

UAccelerationResultCalculator::UAccelerationResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAccelerationResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

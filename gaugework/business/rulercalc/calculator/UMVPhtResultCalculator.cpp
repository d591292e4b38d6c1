/*
 * CalculateResult ignores its arguments, so even a null array is accepted.
 */
#include "UMVPhtResultCalculator.h"

UMVPhtResultCalculator::UMVPhtResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UMVPhtResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

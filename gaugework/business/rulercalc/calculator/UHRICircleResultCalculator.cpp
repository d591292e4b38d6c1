/*
 * Accepts any shape records and leaves the result set unchanged.
 */
#include "UHRICircleResultCalculator.h"

UHRICircleResultCalculator::UHRICircleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UHRICircleResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

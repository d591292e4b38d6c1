/*
 * CalculateResult has an empty body and does not call the inherited circle calculation.
 */
#include "UKeenHRICircleResultCalculator.h"

UKeenHRICircleResultCalculator::UKeenHRICircleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UKeenHRICircleResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

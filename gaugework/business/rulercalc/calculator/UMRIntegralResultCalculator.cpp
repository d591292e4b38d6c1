/*
 * The constructor passes the ruler on, and CalculateResult does nothing.
 */
#include "UMRIntegralResultCalculator.h"

UMRIntegralResultCalculator::UMRIntegralResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UMRIntegralResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

/*
 * FilterResult is overridden with an empty body, so the base class's filtering does not run.
 */
#include "UMPResultCalculator.h"

UMPResultCalculator::UMPResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UMPResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UMPResultCalculator::FilterResult() {}

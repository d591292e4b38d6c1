#include "UAutoEFResultCalculator.h"

UAutoEFResultCalculator::UAutoEFResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAutoEFResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

#include "UParallelResultCalculator.h"

UParallelResultCalculator::UParallelResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UParallelResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

#include "UAutoCrossEdgeResultCalculator.h"

UAutoCrossEdgeResultCalculator::UAutoCrossEdgeResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAutoCrossEdgeResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

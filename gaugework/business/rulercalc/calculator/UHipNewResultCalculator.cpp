#include "UHipNewResultCalculator.h"

UHipNewResultCalculator::UHipNewResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UHipNewResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

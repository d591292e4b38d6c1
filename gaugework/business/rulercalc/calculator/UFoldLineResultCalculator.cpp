#include "UFoldLineResultCalculator.h"

UFoldLineResultCalculator::UFoldLineResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UFoldLineResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

#include "UFivePointsResultCalculator.h"

UFivePointsResultCalculator::UFivePointsResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UFivePointsResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UFivePointsResultCalculator::FinishResult(DrawerShapeInfo**, int) {}

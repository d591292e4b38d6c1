#include "UFacialAngleResultCalculator.h"

UFacialAngleResultCalculator::UFacialAngleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UFacialAngleResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

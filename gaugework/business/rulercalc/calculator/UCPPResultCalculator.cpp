#include "UCPPResultCalculator.h"

UCPPResultCalculator::UCPPResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UCPPResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

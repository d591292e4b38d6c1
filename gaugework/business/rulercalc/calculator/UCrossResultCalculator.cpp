#include "UCrossResultCalculator.h"

UCrossResultCalculator::UCrossResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UCrossResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UCrossResultCalculator::FinishResult(DrawerShapeInfo**, int) {}

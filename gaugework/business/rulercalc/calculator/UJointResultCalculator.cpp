#include "UJointResultCalculator.h"

UJointResultCalculator::UJointResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UJointResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

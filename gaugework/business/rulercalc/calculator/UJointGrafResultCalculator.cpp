#include "UJointGrafResultCalculator.h"

UJointGrafResultCalculator::UJointGrafResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UJointGrafResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

#include "UAngleNewResultCalculator.h"

UAngleNewResultCalculator::UAngleNewResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAngleNewResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

#include "UAutoPWMarkResultCalculator.h"

UAutoPWMarkResultCalculator::UAutoPWMarkResultCalculator(URulerInfo* p_ruler_info) : UPWMarkResultCalculator(p_ruler_info) {}

void UAutoPWMarkResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UAutoPWMarkResultCalculator::FilterResult() {}

void UAutoPWMarkResultCalculator::ConvertToScreenPoint(PWMarkDrawerShapeInfo*, int16_t*, int) {}

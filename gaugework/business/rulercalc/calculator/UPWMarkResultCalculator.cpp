#include "UPWMarkResultCalculator.h"

UPWMarkResultCalculator::UPWMarkResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UPWMarkResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UPWMarkResultCalculator::FilterResult() {}

void UPWMarkResultCalculator::ConvertToScreenPoint(PWMarkDrawerShapeInfo*, int16_t*, int) {}

void UPWMarkResultCalculator::OutPutZeroValue(PWMarkDrawerShapeInfo*) {}

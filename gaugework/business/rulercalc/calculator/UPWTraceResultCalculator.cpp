#include "UPWTraceResultCalculator.h"

UPWTraceResultCalculator::UPWTraceResultCalculator(URulerInfo* p_ruler_info) : UPWMarkResultCalculator(p_ruler_info) {}

void UPWTraceResultCalculator::OutPutZeroValue(PWMarkDrawerShapeInfo*) {}

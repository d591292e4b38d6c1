#include "UEndoTraceResultCalculator.h"

UEndoTraceResultCalculator::UEndoTraceResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UEndoTraceResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UEndoTraceResultCalculator::FinishResult(DrawerShapeInfo**, int) {}

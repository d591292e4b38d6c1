#include "ULVSimpsonResultCalculator.h"

ULVSimpsonResultCalculator::ULVSimpsonResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void ULVSimpsonResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void ULVSimpsonResultCalculator::FinishResult(DrawerShapeInfo**, int) {}

#include "UHipAngleResultCalculator.h"

UHipAngleResultCalculator::UHipAngleResultCalculator(URulerInfo* p_ruler_info, int n_mode)
    : URulerResultCalculator(p_ruler_info), m_nMode(n_mode)
{
}

void UHipAngleResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

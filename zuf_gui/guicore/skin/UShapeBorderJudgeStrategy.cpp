/*
 * Judges the outline by position alone, ignoring the pixel value.
 */
#include "UShapeBorderJudgeStrategy.h"

UShapeBorderJudgeStrategy::UShapeBorderJudgeStrategy(int32_t width, int32_t height)
    : m_nWidth(width), m_nHeight(height)
{
}

// In a 4 by 3 image only (1, 1) and (2, 1) are not border.
bool UShapeBorderJudgeStrategy::IsBorder(unsigned, int x, int y)
{
    return x == 0 || y == 0 || x == m_nWidth - 1 || y == m_nHeight - 1;
}

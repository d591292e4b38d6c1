/*
 * Compares the whole pixel word, alpha byte included, with one key colour; position plays no part.
 */
#include "UBkgColorBorderJudgeStrategy.h"

UBkgColorBorderJudgeStrategy::UBkgColorBorderJudgeStrategy(uint32_t background) : m_nBkgColor(background) {}

bool UBkgColorBorderJudgeStrategy::IsBorder(unsigned pixel, int, int)
{
    return pixel != m_nBkgColor;
}

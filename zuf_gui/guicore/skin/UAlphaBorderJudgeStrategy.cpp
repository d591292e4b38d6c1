/*
 * Compares the whole pixel word, so only a top byte of 0xFF passes.
 */
#include "UAlphaBorderJudgeStrategy.h"

UAlphaBorderJudgeStrategy::UAlphaBorderJudgeStrategy() : m_nThreshold(0xFF000000u) {}

bool UAlphaBorderJudgeStrategy::IsBorder(unsigned pixel, int, int)
{
    return pixel >= m_nThreshold;
}

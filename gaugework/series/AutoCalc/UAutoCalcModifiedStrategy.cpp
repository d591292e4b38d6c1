/*
 * Holds the position shared by the edit strategies, created up front so that GetPoint has
 * something to return before any SetStartPoint.
 */
#include "UAutoCalcModifiedStrategy.h"

UAutoCalcModifiedStrategy::UAutoCalcModifiedStrategy() : m_pPoint(std::make_unique<UPoint>()) {}

UAutoCalcModifiedStrategy::~UAutoCalcModifiedStrategy() = default;

void UAutoCalcModifiedStrategy::SetStartPoint(int16_t x, int16_t y)
{
    *m_pPoint = UPoint(x, y);
}

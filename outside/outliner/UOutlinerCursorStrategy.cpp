/*
 * Turns a ruler mark into cursor dots in one colour.
 */
#include "UOutlinerCursorStrategy.h"

#include "UPoint.h"
#include "URulerMarkLib.h"

// The OR forces full alpha: 0x00FF0000 is kept as 0xFFFF0000, which GetColour then returns.
UOutlinerCursorStrategy::UOutlinerCursorStrategy(int n_strategy_type, int n_shape, uint32_t n_colour)
    : UDotsCursorStrategy(IDU_USER_DEF), m_nStrategyType(n_strategy_type), m_nShape(n_shape),
      m_nColour(n_colour | 0xFF000000u)
{
}

URect UOutlinerCursorStrategy::LoadCursorData(const UPoint& hotPoint)
{
    // Zeroed before the refill, so the count starts afresh on each load.
    m_nValidDots = 0;
    ReadyToFill(URulerMarkLib::CentredDotCount(m_nShape));
    return URulerMarkLib::ForEachCentredDot(m_nShape, hotPoint.GetX(), hotPoint.GetY(),
                                            [this](int x, int y) { AddDot(x, y, m_nColour); });
}

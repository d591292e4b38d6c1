#include "UOutlinerCursorStrategy.h"

#include "UPoint.h"
#include "URulerMarkLib.h"

namespace
{
// The one size the mark library draws its marks in (9 x 9 pixels).
constexpr int kMarkSize = 3;
constexpr int kHeaderSize = 8;
} // namespace

UOutlinerCursorStrategy::UOutlinerCursorStrategy(int n_strategy_type, int n_shape, uint32_t n_colour)
    : UDotsCursorStrategy(IDU_USER_DEF), m_nStrategyType(n_strategy_type), m_nShape(n_shape),
      m_nColour(n_colour | 0xFF000000u)
{
}

URect UOutlinerCursorStrategy::LoadCursorData(const UPoint& hotPoint)
{
    m_nValidDots = 0;
    const short* p_mark = URulerMarkLib::GetRulerMark(m_nShape, kMarkSize);
    if (p_mark == nullptr)
        p_mark = URulerMarkLib::GetRulerMark(0, kMarkSize);
    const int n_width = URulerMarkLib::Width(p_mark);
    const int n_height = URulerMarkLib::Height(p_mark);
    const int n_left = hotPoint.GetX() - n_width / 2;
    const int n_top = hotPoint.GetY() - n_height / 2;
    const int n_dots = p_mark[0];
    ReadyToFill(n_dots);
    for (int i = 0; i < n_dots; ++i)
        AddDot(n_left + p_mark[kHeaderSize + 2 * i], n_top + p_mark[kHeaderSize + 2 * i + 1], m_nColour);
    return URect(n_left, n_top, n_left + n_width, n_top + n_height);
}

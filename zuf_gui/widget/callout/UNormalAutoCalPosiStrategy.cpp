#include "UNormalAutoCalPosiStrategy.h"

#include "UException.h"
#include "UGraphObject.h"
#include "URect.h"

#include <algorithm>

namespace
{
// The margin a box beside its centre widget keeps from the screen's top and
// bottom edges.
constexpr int kBesideScreenMargin = 6;
} // namespace

UNormalAutoCalPosiStrategy::UNormalAutoCalPosiStrategy() = default;

UNormalAutoCalPosiStrategy::~UNormalAutoCalPosiStrategy() = default;

URect UNormalAutoCalPosiStrategy::CalPosi(UGraphObject* centre, const URect& box)
{
    if (centre == nullptr)
        return box;
    UGraphObject* screen = centre->GetScreen();
    const int sw = screen != nullptr ? screen->GetWidth() : 0;
    const int sh = screen != nullptr ? screen->GetHeight() : 0;
    const URect& c = centre->GetBoundRect();
    const int cw = c.Width();
    const int ch = c.Height();
    const int bw = box.Width();
    const int bh = box.Height();
    int left = 0;
    int top = 0;
    // Centred on the centre widget, kept within the screen by the box's own
    // width: a box wider than its centre widget must not run past the edge.
    auto centred = [&]() {
        left = std::max(0, c.Left() - (bw - cw) / 2);
        if (left + bw > sw)
            left = sw - bw;
    };
    if (c.Bottom() + bh <= sh)
    {
        top = c.Bottom();
        centred();
    }
    else if (c.Top() - bh >= 0)
    {
        top = c.Top() - bh;
        centred();
    }
    else if (c.Right() + bw <= sw || c.Left() - bw >= 0)
    {
        left = c.Right() + bw <= sw ? c.Right() : c.Left() - bw;
        top = c.Top() - (bh - ch) / 2;
        if (top < 0)
            top = kBesideScreenMargin;
        if (top + bh > sh)
            top = sh - bh - kBesideScreenMargin;
    }
    else
    {
        UException::Assert("false", "", __FILE__, __LINE__);
    }
    return URect(left, top, left + bw, top + bh);
}

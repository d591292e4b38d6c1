#include "UFractionProgressTouchPadUnit.h"

#include "UException.h"
#include "UTouchPadFractionProgressBar.h"

namespace
{
constexpr short kFractionTextMargin = 5;
} // namespace

UFractionProgressTouchPadUnit::UFractionProgressTouchPadUnit(UObject* parent, short x, short y, short width,
                                                             short height, bool withBar)
    : UProgressTouchPadUnit(parent, x, y, width, height)
{
    if (withBar)
        ReplaceProgressBar(new UTouchPadFractionProgressBar(this, 2, static_cast<short>(2 * height / 3 - 2),
                                                            static_cast<short>(width - 4),
                                                            static_cast<short>(height / 3), true));
    AlignText(kFractionTextMargin);
}

UFractionProgressTouchPadUnit::~UFractionProgressTouchPadUnit() = default;

void UFractionProgressTouchPadUnit::ReplaceProgressBar(UTouchPadProgressBar* bar)
{
    UProgressTouchPadUnit::ReplaceProgressBar(bar);
    m_pFractionBar = dynamic_cast<UTouchPadFractionProgressBar*>(bar);
}

void UFractionProgressTouchPadUnit::SetPercentage(int percent, bool repaint)
{
    // clang-format off
    ZUF_ASSERT(0<=percent && percent<=100);
    // clang-format on
    if (percent < 0 || percent > 100)
        return;
    m_nPercentage = percent;
    if (m_pFractionBar != nullptr)
        m_pFractionBar->SetPercentage(percent, repaint);
    if (repaint)
        Repaint();
}

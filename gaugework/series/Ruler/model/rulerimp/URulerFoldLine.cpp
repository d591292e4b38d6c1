/*
 * Creates the one drawer of the ruler, hands it to the base class and, once the base class has
 * handled a click, sends a freshly calculated set of values through the calculator.
 */
#include "URulerFoldLine.h"

#include "UFoldLineDrawer.h"
#include "URulerInfo.h"
#include "URulerParallel.h"
#include "URulerResultCalculator.h"

#include <cstdint>

namespace
{
constexpr int32_t kType125 = 125;
} // namespace

URulerFoldLine::URulerFoldLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    // The count is worked out from the same info for every type; type 125 differs only in the
    // drawer's last argument.
    m_pFoldLineDrawer = new UFoldLineDrawer(this, URulerParallel::PointCountFor(info),
                                            static_cast<int32_t>(info.m_eRulerType) == kType125);
    AttachObserver(m_pFoldLineDrawer, 0);
    ApplyDistancePenStyle(this, m_pFoldLineDrawer);
    ApplyCursorShapeMng(m_pFoldLineDrawer, m_info);
    BindDrawer(m_pFoldLineDrawer);
}

URulerFoldLine::~URulerFoldLine()
{
    m_pFoldLineDrawer = nullptr;
}

void URulerFoldLine::MouseLBDown(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseLBDown(p_msg);
    // The values of the shape as it stands after the click.
    URulerResultCalculator* p_calc = GetRulerCalculator();
    if (p_calc == nullptr)
        return;
    // Cleared before calculating and again after the output, so this click's values are handed
    // over by themselves and not kept for a later pass.
    ClearCalcResult();
    CalculateResult();
    p_calc->OutputStableResult();
    ClearCalcResult();
}

bool URulerFoldLine::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

bool URulerFoldLine::IsCursorAutoReposit()
{
    return false;
}

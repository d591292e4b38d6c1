/*
 * Draws a set of parallel lines whose number follows from the requested results and whose angle
 * can pass from one ruler to the next. The angle lives in a static member of the drawer class: the
 * constructor loads it from the owner and the destructor saves it back. After each click the
 * results are calculated afresh and output as stable.
 */
#include "URulerParallel.h"

#include "UParallelDrawer.h"
#include "URulerInfo.h"
#include "URulerResultCalculator.h"

#include <cstdint>

namespace
{
constexpr int32_t kRotatableType = 12;
constexpr int32_t kType126 = 126;
constexpr int32_t kSignedDistance = 127;
constexpr int kObserverType = 1;
} // namespace

URulerParallel::URulerParallel(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const auto n_type = static_cast<int32_t>(info.m_eRulerType);
    const bool b_rotatable = n_type == kRotatableType;
    // The angle is shared by all parallel drawers, so it is loaded before the new drawer is made.
    // Without an owner the value already there stays.
    if (m_info.m_pOwner != nullptr)
        UParallelDrawer::m_ncurAngle = static_cast<int16_t>(m_info.m_pOwner->GetParallelAngle());
    m_pParallelDrawer = new UParallelDrawer(this, PointCountFor(info), n_type == kType126, b_rotatable,
                                            info.CheckResultType(kSignedDistance));
    AttachObserver(m_pParallelDrawer, kObserverType);
    m_pParallelDrawer->SetPenStyle(static_cast<LINE_TYPE>(0));
    m_pParallelDrawer->SetCanRotate(b_rotatable);
    if (!b_rotatable)
        m_pParallelDrawer->ResetAngle();
    ApplyCursorShapeMng(m_pParallelDrawer, m_info);
    BindDrawer(m_pParallelDrawer);
}

URulerParallel::~URulerParallel()
{
    if (m_info.m_pOwner != nullptr)
        m_info.m_pOwner->SaveParallelAngle(UParallelDrawer::m_ncurAngle);
    m_pParallelDrawer = nullptr;
}

int URulerParallel::PointCountFor(const URulerInfo& info)
{
    struct Need
    {
        int32_t nMeaning;
        int nPoints;
    };
    // The order is the rule: the first match wins, so the largest need comes first. A ruler with
    // meanings 0 and 2 gets 4 lines, not 2.
    for (const Need& need : {Need{87, 6}, Need{3, 5}, Need{2, 4}, Need{1, 3}, Need{0, 2}})
    {
        if (info.CheckResultType(need.nMeaning))
            return need.nPoints;
    }
    return 2;
}

void URulerParallel::MouseLBDown(UMessage* p_msg)
{
    // The base must take the click first, or the results would describe the shape before it.
    USingleOutlinerRuler::MouseLBDown(p_msg);
    // The values of the shape as it stands after the click.
    URulerResultCalculator* p_calc = GetRulerCalculator();
    if (p_calc == nullptr)
        return;
    // Clearing on both sides keeps old values out of this output and these values out of the next.
    ClearCalcResult();
    CalculateResult();
    p_calc->OutputStableResult();
    ClearCalcResult();
}

bool URulerParallel::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

bool URulerParallel::IsCursorAutoReposit()
{
    return false;
}

bool URulerParallel::OnGetValue(int n_kind, void* p_value)
{
    // The return value stays false even when the point was filled in, so a caller has to look at
    // the point itself.
    if (n_kind == 0 && p_value != nullptr)
        *static_cast<UPoint*>(p_value) = GetRulerPosi();
    return false;
}

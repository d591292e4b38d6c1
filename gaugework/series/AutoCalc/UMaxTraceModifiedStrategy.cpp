/*
 * Applies a mouse edit to the max trace: the ruler changes the trace, the drawer repaints it, then
 * the results are recalculated. Each accepted position becomes the starting point of the next
 * move.
 */
#include "UMaxTraceModifiedStrategy.h"

#include "UAutoCalcPWMarkDrawer.h"
#include "UMeasImgInterface.h"
#include "URulerAutoCalc.h"

#include <vector>

bool UMaxTraceModifiedStrategy::IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y)
{
    return p_ruler != nullptr && p_ruler->IsMeetedMovingCriterion(x, y);
}

void UMaxTraceModifiedStrategy::MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y)
{
    // m_pPoint must still hold the previous position during this call, so it is overwritten only
    // after the move is accepted.
    if (p_ruler == nullptr || !p_ruler->CalibrateTrace(x, y, m_pPoint.get()))
        return;
    *m_pPoint = UPoint(x, y);
    UAutoCalcPWMarkDrawer* p_drawer = p_ruler->m_pMaxDrawer;
    if (p_drawer != nullptr)
        p_drawer->EraseAll();
    const int n = p_ruler->GetTotalCycleLength();
    if (n < 1)
        return;
    std::vector<int16_t> xs(size_t(n), 0);
    std::vector<int16_t> ys(size_t(n), 0);
    // Selector 0 fetches the max trace; the mean trace's edit passes 1.
    if (!p_ruler->GetTracePoints(xs.data(), ys.data(), 0))
        return;
    UMeasImgInterface* p_img = p_ruler->GetImgInterface();
    if (p_drawer != nullptr && p_img != nullptr)
        p_drawer->DrawRealImgAutoTrace(n, xs.data(), ys.data(), p_img->GetImgVRevFlag(p_ruler->GetImgId()));
    // Recalculation needs a valid first peak pair, but no drawer; the point marks are redrawn only
    // for a single cycle.
    if (!p_ruler->m_vecPeakPairs.empty() && p_ruler->m_vecPeakPairs.front().bValid)
    {
        p_ruler->CalcRsltFromModifiedSpeedEdge();
        if (p_ruler->m_nCycleCount == 1)
            p_ruler->DrawPointMark(xs.data(), ys.data());
    }
}

void UMaxTraceModifiedStrategy::FinishMove(URulerAutoCalc*) {}

void UMaxTraceModifiedStrategy::CancelMove(URulerAutoCalc*, int16_t, int16_t) {}

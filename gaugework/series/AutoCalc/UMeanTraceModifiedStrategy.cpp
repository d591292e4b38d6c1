/*
 * Applies a mouse edit to the mean trace: change, erase, fetch the points, draw, recalculate.
 * Unlike the max trace's edit it passes no previous position and leaves m_pPoint alone, so no line
 * joins one move to the next.
 */
#include "UMeanTraceModifiedStrategy.h"

#include "UAutoCalcPWMarkDrawer.h"
#include "UMeasImgInterface.h"
#include "URulerAutoCalc.h"

#include <algorithm>
#include <functional>
#include <vector>

bool UMeanTraceModifiedStrategy::IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y)
{
    return p_ruler != nullptr && p_ruler->IsMeetedMovingCriterion(x, y);
}

void UMeanTraceModifiedStrategy::MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y)
{
    if (p_ruler == nullptr || !p_ruler->CalibrateTrace(x, y, nullptr))
        return;
    UAutoCalcPWMarkDrawer* p_drawer = p_ruler->m_pMeanDrawer;
    if (p_drawer != nullptr)
        p_drawer->EraseAll();
    const int n = p_ruler->GetTotalCycleLength();
    if (n < 1)
        return;
    std::vector<int16_t> xs(size_t(n), 0);
    std::vector<int16_t> ys(size_t(n), 0);
    if (!p_ruler->GetTracePoints(xs.data(), ys.data(), 1))
        return;
    // The search looks for two neighbours that differ; finding none means a flat trace, which is
    // left undrawn. Heights 40, 40, 40 are constant and 40, 41, 40 are not; a single column counts
    // as constant.
    const bool b_constant = std::adjacent_find(ys.begin(), ys.end(), std::not_equal_to<>()) == ys.end();
    UMeasImgInterface* p_img = p_ruler->GetImgInterface();
    if (!b_constant && p_drawer != nullptr && p_img != nullptr)
        p_drawer->DrawRealImgAutoTrace(n, xs.data(), ys.data(), p_img->GetImgVRevFlag(p_ruler->GetImgId()));
    // Recalculation does not depend on the drawing above, so a flat trace still updates the
    // results.
    if (!p_ruler->m_vecPeakPairs.empty() && p_ruler->m_vecPeakPairs.front().bValid)
        p_ruler->CalcRsltFromModifiedSpeedEdge();
}

void UMeanTraceModifiedStrategy::FinishMove(URulerAutoCalc*) {}

void UMeanTraceModifiedStrategy::CancelMove(URulerAutoCalc*, int16_t, int16_t) {}

#include "UMiddleLineModifiedStrategy.h"

#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "URulerAutoCalc.h"

bool UMiddleLineModifiedStrategy::IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t)
{
    if (p_ruler == nullptr)
        return false;
    const int k = p_ruler->m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis;
    return x + s_nLeastSpacing < p_ruler->AxisX(k + 1) && p_ruler->AxisX(k - 1) < x - s_nLeastSpacing;
}

void UMiddleLineModifiedStrategy::MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t)
{
    if (p_ruler == nullptr)
        return;
    // The line is painted again at its new place by the next update.
    UAutoCalcPWMarkDrawer* p_drawer = p_ruler->GetAxisDrawer(p_ruler->m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis);
    if (p_drawer == nullptr)
        return;
    p_drawer->EraseAll();
    p_drawer->SetCoord0(UPoint(x, p_drawer->GetCoord0().GetY()));
}

void UMiddleLineModifiedStrategy::FinishMove(URulerAutoCalc* p_ruler)
{
    if (p_ruler == nullptr)
        return;
    if (!p_ruler->IsPointMode())
        p_ruler->SetDPeakPair();
    // The traces themselves did not change: without this the next update
    // would keep the erased line off the screen.
    p_ruler->m_bTraceDrawn = false;
}

void UMiddleLineModifiedStrategy::CancelMove(URulerAutoCalc*, int16_t, int16_t) {}

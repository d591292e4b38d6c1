/*
 * Lets the last cycle line be dragged sideways: IsMovable checks the spacing, MoveTo shifts the
 * coordinate kept by the drawer, and FinishMove writes it into the cycle table.
 */
#include "URightLineModifiedStrategy.h"

#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UMeasImgInterface.h"
#include "URulerAutoCalc.h"

bool URightLineModifiedStrategy::IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t)
{
    if (p_ruler == nullptr)
        return false;
    const int k = p_ruler->m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis;
    // With the previous line at 100, an x of 130 is refused and 131 is accepted.
    return p_ruler->AxisX(k - 1) < x - s_nLeastSpacing;
}

void URightLineModifiedStrategy::MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t)
{
    if (p_ruler == nullptr)
        return;
    UMeasImgInterface* p_img = p_ruler->GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect r = p_img->GetImgBoundRect(p_ruler->GetImgId());
    // The line is painted again at its new place by the next update.
    UAutoCalcPWMarkDrawer* p_drawer = p_ruler->GetAxisDrawer(p_ruler->m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis);
    if (p_drawer == nullptr)
        return;
    p_drawer->EraseAll();
    p_drawer->SetCoord0(UPoint(x, r.Top()));
}

void URightLineModifiedStrategy::FinishMove(URulerAutoCalc* p_ruler)
{
    if (p_ruler == nullptr)
        return;
    if (!p_ruler->IsPointMode())
        p_ruler->SetDPeakPair();
    // Comes after the write-back: the update reads the cycles from the image side again, so an
    // unsaved line would jump back.
    p_ruler->Timeout();
}

void URightLineModifiedStrategy::CancelMove(URulerAutoCalc*, int16_t, int16_t) {}

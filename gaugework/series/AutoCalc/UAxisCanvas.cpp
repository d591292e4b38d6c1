/*
 * Turns mouse events on a cycle line into requests to its handler: entering and leaving send a
 * colour, a press passes on its packed position.
 */
#include "UAxisCanvas.h"

#include "UAutoCalcPWMarkHandler.h"
#include "ULayoutInfoFile.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"

UAxisCanvas::UAxisCanvas(UObject* p_handler, int n_id, int x, int y) : UInGroupPtn(p_handler, n_id, x, y) {}

void UAxisCanvas::OnMouseIn(UMessage*)
{
    // Without a preset accessor the colour sent is 0.
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    RequestToParent(UAutoCalcPWMarkHandler::s_nReqColor, p_accessor != nullptr ? p_accessor->GetActiveRulerColor() : 0);
}

void UAxisCanvas::OnMouseOut()
{
    // The resting colour is read again on each leave, so OnMouseIn has nothing to save.
    const auto n_colour = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MeasAutoAxis"));
    RequestToParent(UAutoCalcPWMarkHandler::s_nReqColor, n_colour);
}

void UAxisCanvas::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    RequestToParent(UAutoCalcPWMarkHandler::s_nReqActivate, static_cast<uint32_t>(p_msg->LParam));
}

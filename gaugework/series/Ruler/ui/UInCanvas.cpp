/*
 * Turns mouse events on one piece into requests to its parent canvas, so that the whole ruler
 * reacts and not just the piece. The right to edit is asked anew at every event, and without it no
 * colour, hover or activation request goes out.
 */
#include "UInCanvas.h"

#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "URulerCanvas.h"

#include <cstdint>

namespace
{
// Looks the accessor up at each call, so a new preset colour shows at the next event; without an
// accessor the colour is 0.
uint32_t ActiveColor()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetActiveRulerColor() : 0;
}

uint32_t RestingColor()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetRestingRulerColor() : 0;
}
} // namespace

UInCanvas::UInCanvas(UObject* p_canvas, int n_id, int x, int y) : UInGroupPtn(p_canvas, n_id, x, y) {}

UInCanvas::~UInCanvas() = default;

bool UInCanvas::CanEdit()
{
    return RequestToParent(URulerCanvas::s_nReqCanEdit, 0) != 0;
}

void UInCanvas::OnMouseIn(UMessage* p_msg)
{
    if (!CanEdit())
        return;
    RequestToParent(URulerCanvas::s_nReqPenColor, ActiveColor());
    RequestToParent(URulerCanvas::s_nReqMouseIn, p_msg != nullptr ? p_msg->LParam : 0);
    RequestToParent(URulerCanvas::s_nReqHover, 1);
}

void UInCanvas::MouseMove(UMessage* p_msg)
{
    UInGroupPtn::MouseMove(p_msg);
    if (!CanEdit())
        return;
    RequestToParent(URulerCanvas::s_nReqPenColor, ActiveColor());
}

void UInCanvas::OnMouseOut()
{
    if (!CanEdit())
        return;
    // The ruler or its adapter may put a colour of its own in the query.
    int n_colour = static_cast<int>(RestingColor());
    // The request carries the address of a local variable, so a receiver must write its colour
    // during the call and not keep the address.
    RequestToParent(URulerCanvas::s_nReqRestingColor, static_cast<long long>(reinterpret_cast<intptr_t>(&n_colour)));
    RequestToParent(URulerCanvas::s_nReqMouseOut, 0);
    // Pen and side line are painted after the query, because it may have replaced the colour.
    RequestToParent(URulerCanvas::s_nReqPenColor, static_cast<uint32_t>(n_colour));
    RequestToParent(URulerCanvas::s_nReqHover, 0);
    RequestToParent(URulerCanvas::s_nReqSideLine, static_cast<uint32_t>(n_colour));
}

void UInCanvas::MouseLBDown(UMessage* p_msg)
{
    // The toolkit's own button handling stays out: the click belongs to the
    // ruler.
    if (!CanEdit() || p_msg == nullptr)
        return;
    RequestToParent(URulerCanvas::s_nReqReActivate, p_msg->LParam);
    // UMeasViewUIAdapter skips presses whose WParam is 2; as 1, this message would be taken there.
    if (p_msg->WParam == 2)
        p_msg->WParam = 1;
}

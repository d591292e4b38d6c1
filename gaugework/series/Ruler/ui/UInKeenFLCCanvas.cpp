/*
 * Passes mouse events on one follicle's pattern to the message interface under the pattern's id,
 * alongside the normal group handling. Without an interface the pattern behaves as a plain group.
 */
#include "UInKeenFLCCanvas.h"

#include "UMessage.h"
#include "URulerKeenFLCCanvasMsg.h"

UInKeenFLCCanvas::UInKeenFLCCanvas(UObject* p_canvas, int n_id, int x, int y) : UInGroupPtn(p_canvas, n_id, x, y) {}

UInKeenFLCCanvas::~UInKeenFLCCanvas() = default;

void UInKeenFLCCanvas::VisuallyHide()
{
    // While a view is popped to the top the pattern keeps its place and is
    // only repainted.
    if (RequestToParent(s_nReqPopping, 0, 0) == 1)
    {
        InvalidateRegion(nullptr);
        return;
    }
    UInGroupPtn::VisuallyHide();
}

void UInKeenFLCCanvas::OnMouseIn(UMessage* p_msg)
{
    if (m_pMsg != nullptr)
        m_pMsg->OnPatternMouseIn(GetId());
    UInGroupPtn::OnMouseIn(p_msg);
}

void UInKeenFLCCanvas::OnMouseOut()
{
    if (m_pMsg != nullptr)
        m_pMsg->OnPatternMouseOut(GetId());
    UInGroupPtn::OnMouseOut();
}

void UInKeenFLCCanvas::MouseLBDown(UMessage* p_msg)
{
    // The group handles the press first, so the follicle ruler hears of the click afterwards.
    UInGroupPtn::MouseLBDown(p_msg);
    if (m_pMsg == nullptr || p_msg == nullptr)
        return;
    // LParam packs x in the low and y in the high 16 bits: 0x00640032 gives (50, 100). The signed
    // casts keep negative coordinates, so 0xFFFF is -1.
    const auto x = static_cast<int16_t>(p_msg->LParam & 0xFFFF);
    const auto y = static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
    m_pMsg->OnPatternClicked(GetId(), UPoint(x, y));
}

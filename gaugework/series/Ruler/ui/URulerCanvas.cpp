/*
 * Builds the pieces of a ruler drawing and routes their requests: a recolouring is done on the
 * canvas itself, four others go up to the parent, and the rest fall to the base group.
 */
#include "URulerCanvas.h"

#include "UChildMessage.h"
#include "UInCanvas.h"

URulerCanvas::URulerCanvas(UObject* p_parent, int n_id, unsigned int n_colour, int x, int y, int w, int h)
    : UBitPtnGroup(p_parent, n_id, n_colour, x, y, w, h)
{
}

URulerCanvas::~URulerCanvas() = default;

UInGroupPtn* URulerCanvas::AddBitPtn(int n_id, int x, int y)
{
    auto* p_piece = new UInCanvas(this, n_id, x, y);
    p_piece->SetMouseTransparent(true);
    p_piece->SetLocatedStatus(LOCATED_TARGET);
    p_piece->SetExtendParam(s_nExtendParam);
    return p_piece;
}

// RequestToParent sends a request of its own, so the edit answer has to be copied back into Result
// for the piece to see it. The resting colour needs no copy: its answer is written through the
// address in LParam.
void URulerCanvas::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqCanEdit:
        p_request->Result = RequestToParent(s_nReqCanEdit, p_request->LParam);
        return;
    case s_nReqRestingColor:
    case s_nReqReActivate:
    case s_nReqHover:
        RequestToParent(p_request->Message, p_request->LParam);
        return;
    case s_nReqPenColor:
        ChangeColor(static_cast<unsigned int>(p_request->LParam));
        return;
    default:
        UBitPtnGroup::HandleChildRequest(p_request);
        return;
    }
}

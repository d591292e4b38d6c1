/*
 * Creates the follicle patterns, giving each its own registered global id and the one message
 * interface that all of them report to.
 */
#include "URulerKeenFLCCanvas.h"

#include "UID.h"
#include "UInKeenFLCCanvas.h"

// The interface is only borrowed: it is handed to each pattern and not deleted here, so it has to
// outlive their use of it.
URulerKeenFLCCanvas::URulerKeenFLCCanvas(UObject* p_parent, int n_id, unsigned int n_colour, int x, int y, int w,
                                         int h, URulerKeenFLCCanvasMsg* p_msg)
    : UBitPtnGroup(p_parent, n_id, n_colour, x, y, w, h), m_pMsg(p_msg)
{
}

URulerKeenFLCCanvas::~URulerKeenFLCCanvas() = default;

UInGroupPtn* URulerKeenFLCCanvas::AddBitPtn(int, int x, int y)
{
    const int n_id = UID::GetInstance()->GetNewGlobalID();
    auto* p_pattern = new UInKeenFLCCanvas(this, n_id, x, y);
    UID::GetInstance()->RegisterID(n_id, p_pattern);
    p_pattern->SetMouseTransparent(true);
    p_pattern->SetLocatedStatus(LOCATED_TARGET);
    p_pattern->SetExtendParam(s_nExtendParam);
    p_pattern->SetMsgInterface(m_pMsg);
    return p_pattern;
}

#pragma once

// The invisible pattern over one follicle: it tells the follicle ruler when
// the mouse enters or leaves it and where it was clicked.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class URulerKeenFLCCanvasMsg;

class GAUGEWORK_EXPORT UInKeenFLCCanvas : public UInGroupPtn
{
public:
    // The layer's adapters answer 1 while a view is being popped to the top.
    static constexpr int s_nReqPopping = 26551;

    UInKeenFLCCanvas(UObject* p_canvas, int n_id, int x, int y);
    ~UInKeenFLCCanvas() override;

    void SetMsgInterface(URulerKeenFLCCanvasMsg* p_msg) { m_pMsg = p_msg; }
    URulerKeenFLCCanvasMsg* GetMsgInterface() const { return m_pMsg; }

    void VisuallyHide() override;
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;

private:
    URulerKeenFLCCanvasMsg* m_pMsg = nullptr;
};

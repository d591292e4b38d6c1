#pragma once

// The graphic half of a measurement view: a group over the view's image
// inside the layer's group. It hands the mouse to the view, keeps an
// outside point inside the view while a ruler is being placed, and holds
// the groups of the view's rulers (which their rulers own).

#include "GaugeworkExport.h"
#include "UGraphGroup.h"
#include "UMeasViewUIProxy.h"

class GAUGEWORK_EXPORT UMeasViewUIAdapter : public UMeasViewUIProxy, public UGraphGroup
{
public:
    static constexpr int s_nReqCursorRegion = 26541;
    static constexpr int s_nReqMouseOut = 26549;
    static constexpr int s_nReqPopping = 26551;
    static constexpr int s_nReqViewBound = 27056;
    // The view's cursor until a ruler brings its own.
    static constexpr int s_nViewCursor = 15;

    UMeasViewUIAdapter(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h);
    ~UMeasViewUIAdapter() override;
    UMeasViewUIAdapter(const UMeasViewUIAdapter&) = delete;
    UMeasViewUIAdapter& operator=(const UMeasViewUIAdapter&) = delete;

    // --- the port ------------------------------------------------------------------
    bool OnChildRequest(UChildMessage* p_request) override;
    const URect& GetViewBound() override;
    UPoint GetViewPosi() override;
    UPoint GetCursorPosi() override;
    bool CursorPosiInView() override;
    bool CursorInView() override;
    void ChangeViewSize(const URect& rect) override;
    void ShowView() override;
    void SetViewMouseTransparent(bool b_transparent) override;
    void SetViewCursorType(ENUMCURSORSTRATEGYTYPE e_type, UOutliner* p_drawer) override;
    void SetViewCursorType(CursorList e_type) override;
    CursorList GetViewCursorType() override;
    void PopViewToTop() override;
    void PushViewToBottom() override;

    // --- the graphic side ------------------------------------------------------------
    void HandleChildRequest(UChildMessage* p_request) override;
    // The ruler groups below are their rulers': nothing is freed here.
    void FreeChildren() override;
    bool CanProcessGesture(UGestureInfo* p_info) override;
    void MouseMove(UMessage* p_msg) override;
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
    void MouseRBDown(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    void MouseRBDoubleClick(UMessage* p_msg) override;

    bool IsPopping() const { return m_bPop; }

private:
    void ChangeCursorType(bool b_outside);
    void DoubleClick(UMessage* p_msg);

    bool m_bPop = false;
};

#pragma once

// The outer widget of a result view window frame: a scroll box that hands
// scroll, press, drag and size events to the window and to the frame.

#include "GaugeworkExport.h"
#include "UScrollableCtrlBox.h"

class UMeasResultViewUIProxy;

class GAUGEWORK_EXPORT UScrollableCtrlBoxMeasResultView : public UScrollableCtrlBox
{
public:
    static constexpr int s_nMailScrolled = 0x1002013;
    static constexpr int s_nReqPressed = 0x1002007;

    // A null owner stands for the default proxy.
    UScrollableCtrlBoxMeasResultView(UObject* p_parent, UMeasResultViewUIProxy* p_owner,
                                     UMeasResultViewUIProxy* p_frame);

    const char* GetClassName() const override { return "UScrollableCtrlBoxMeasResultView"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void EndMoving() override;
    void OnSizeChanged() override;

private:
    UMeasResultViewUIProxy* m_pOwner; // not owned
    UMeasResultViewUIProxy* m_pFrame; // not owned
};

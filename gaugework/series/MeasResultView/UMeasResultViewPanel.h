#pragma once

// The content panel of a result view window frame: mouse releases, double
// clicks and child messages go to the owning window first.

#include "GaugeworkExport.h"
#include "UPanelCtrl.h"

class UMeasResultViewUIProxy;

class GAUGEWORK_EXPORT UMeasResultViewPanel : public UPanelCtrl
{
public:
    static constexpr int s_nMailQueueSize = 32;

    // A null owner stands for the default proxy.
    UMeasResultViewPanel(UObject* p_parent, UMeasResultViewUIProxy* p_owner);

    const char* GetClassName() const override { return "UMeasResultViewPanel"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void MouseLBUp(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;

private:
    UMeasResultViewUIProxy* m_pOwner; // not owned
};

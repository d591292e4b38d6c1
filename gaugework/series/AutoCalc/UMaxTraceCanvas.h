#pragma once

// The max trace's canvas: lit in the active ruler colour under the mouse,
// back in "MeasAutoMaxCurveColor" when it leaves; a press activates the
// trace for editing and leaves the canvas mouse-transparent.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class GAUGEWORK_EXPORT UMaxTraceCanvas : public UInGroupPtn
{
public:
    UMaxTraceCanvas(UObject* p_handler, int n_id, int x, int y);

    const char* GetClassName() const override { return "UInGroupPtn"; }
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
};

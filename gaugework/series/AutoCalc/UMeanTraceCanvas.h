#pragma once

// The mean trace's canvas: lit in the active ruler colour under the mouse,
// back in "MeasAutoMeanCurveColor" when it leaves; a press activates the
// trace for editing.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class GAUGEWORK_EXPORT UMeanTraceCanvas : public UInGroupPtn
{
public:
    UMeanTraceCanvas(UObject* p_handler, int n_id, int x, int y);

    const char* GetClassName() const override { return "UInGroupPtn"; }
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
};

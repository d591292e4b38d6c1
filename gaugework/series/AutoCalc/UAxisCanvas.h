#pragma once

// A cycle line's canvas: lit in the active ruler colour under the mouse,
// back in "MeasAutoAxis" when it leaves; a press activates the line for
// editing.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class GAUGEWORK_EXPORT UAxisCanvas : public UInGroupPtn
{
public:
    UAxisCanvas(UObject* p_handler, int n_id, int x, int y);

    const char* GetClassName() const override { return "UInGroupPtn"; }
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
};

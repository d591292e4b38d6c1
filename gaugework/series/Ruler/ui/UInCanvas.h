#pragma once

// One drawn piece of a ruler canvas. Under the cursor it asks its ruler
// (through the canvas) whether the ruler may be edited and, when it may,
// paints the ruler in the active colour while the cursor is on it, in the
// resting colour when it leaves, and re-activates the ruler on a click.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class GAUGEWORK_EXPORT UInCanvas : public UInGroupPtn
{
public:
    UInCanvas(UObject* p_canvas, int n_id, int x, int y);
    ~UInCanvas() override;

    // Collected with the toolkit's in-group patterns.
    const char* GetClassName() const override { return "UInGroupPtn"; }
    void OnMouseIn(UMessage* p_msg) override;
    void MouseMove(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;

private:
    bool CanEdit();
};

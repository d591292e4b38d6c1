#pragma once

// The point marks' canvas: it reacts to nothing.

#include "GaugeworkExport.h"
#include "UInGroupPtn.h"

class GAUGEWORK_EXPORT ULabelCanvas : public UInGroupPtn
{
public:
    ULabelCanvas(UObject* p_handler, int n_id, int x, int y);

    const char* GetClassName() const override { return "UInGroupPtn"; }
};

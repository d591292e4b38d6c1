#pragma once

// Whether an operation definition may be offered or started on the images
// on screen (their views, the elastography state, the special features)
// and whether it fits the patient's species.

#include "GaugeworkExport.h"

class UBaseMeasOpDef;

class GAUGEWORK_EXPORT UMeasItemImgTypeMatchTester
{
public:
    // b_all: a composite needs all its sub operations to match, not one.
    static bool IsOpItemMatchImgType(UBaseMeasOpDef* p_op, int n_mask, bool b_all);
    static bool MenuItemMatchedVetType(const UBaseMeasOpDef* p_op);

private:
    static bool IsOpItemMatchedWithView(const UBaseMeasOpDef* p_op, int n_mask, bool b_all);
    static bool IsStrainOpItemMatchCurrElastoType(UBaseMeasOpDef* p_op);
};

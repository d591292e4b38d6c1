#pragma once

#include "UParamLabelGroup.h"

// The program's two label groups: kind 0 the harmonic (parametric) image's
// mode "FinegrainHarmonic", any other kind the tissue mode "FinegrainTissue".
// The texts are formed at construction.
class UFinegrainParamLabelGroup : public UParamLabelGroup {
public:
    UFinegrainParamLabelGroup(int kind, const UGUID& image);
};

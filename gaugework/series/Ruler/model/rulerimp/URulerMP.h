#pragma once

// The three-point venous ruler: the S, D and a points of a venous
// spectrum, one click each, kept to the spectrum region.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerMP : public USingleOutlinerRuler
{
public:
    URulerMP(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;
};

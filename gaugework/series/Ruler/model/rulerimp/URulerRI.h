#pragma once

// The resistance-index ruler: the systolic and then the diastolic point of
// a spectrum. It reports finishing whenever the cursor is on the spectrum,
// before and after its first point.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerRI : public USingleOutlinerRuler
{
public:
    URulerRI(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;
    bool IsFinishingInPW() override;
};

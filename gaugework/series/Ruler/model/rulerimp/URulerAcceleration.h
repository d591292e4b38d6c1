#pragma once

// The acceleration ruler: a slope between two points of a spectrum, the
// time and velocity between them giving the acceleration. The first point
// and the finishing click keep to the spectrum region.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerAcceleration : public USingleOutlinerRuler
{
public:
    URulerAcceleration(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;
};

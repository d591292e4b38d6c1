#pragma once

// The base of the ellipse rulers: one drawer. The state of the shell (a
// second ellipse drawn around or inside the measured one) is the ruler
// base's shell flag and thickness.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerEllipseBase : public USingleOutlinerRuler
{
public:
    URulerEllipseBase(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
};

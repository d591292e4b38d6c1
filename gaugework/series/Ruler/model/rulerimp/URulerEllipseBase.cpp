/*
 * Passes its arguments straight to the single-outliner base, adding nothing.
 */
#include "URulerEllipseBase.h"

URulerEllipseBase::URulerEllipseBase(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
}

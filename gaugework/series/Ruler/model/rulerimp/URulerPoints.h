#pragma once

// The point set: five points, one click each. The cursor is not moved on by
// itself after the first click; the drawer asks for that where it wants it.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerPoints : public USingleOutlinerRuler
{
public:
    URulerPoints(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
};

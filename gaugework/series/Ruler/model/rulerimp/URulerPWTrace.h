#pragma once

// The manual spectrum trace ruler: the hand follows the envelope of a
// Zuvavir spectrum.

#include "URulerPWMark.h"

class GAUGEWORK_EXPORT URulerPWTrace : public URulerPWMark
{
public:
    URulerPWTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
};

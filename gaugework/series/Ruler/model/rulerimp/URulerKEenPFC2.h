#pragma once

// The second pelvic-floor variant (ruler type 139): the six options of the
// base; the urethral angle is measured against the reference line.

#include "URulerKEenPF.h"

class GAUGEWORK_EXPORT URulerKEenPFC2 : public URulerKEenPF
{
public:
    URulerKEenPFC2(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKEenPFC2() override;
};

#pragma once

// The third pelvic-floor variant (ruler type 140): the six options of the
// base; the urethral angle is measured against the second reference line
// through the symphysis.

#include "URulerKEenPF.h"

class GAUGEWORK_EXPORT URulerKEenPFC3 : public URulerKEenPF
{
public:
    URulerKEenPFC3(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKEenPFC3() override;
};

#pragma once

// The first pelvic-floor variant (ruler type 138): eight options, the six
// of the base and the cervix and rectum distances; the urethral angle is
// measured against the vertical, which points upwards on an image that is
// shown the right way up (rotated by 180 degrees and reversed, or not
// rotated by 180 degrees and not reversed).

#include "URulerKEenPF.h"

class GAUGEWORK_EXPORT URulerKEenPFC1 : public URulerKEenPF
{
public:
    URulerKEenPFC1(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKEenPFC1() override;

    uint32_t GetShowMask() override;
    void ApplyHideFlags(const unsigned char* p_hide) override;
};

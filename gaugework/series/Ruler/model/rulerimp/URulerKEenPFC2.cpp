/*
 * Creates the drawer as variant 1 and leaves everything else to the base.
 */
#include "URulerKEenPFC2.h"

URulerKEenPFC2::URulerKEenPFC2(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerKEenPF(p_parent, n_id, info, p_port)
{
    CreatePFDrawer(1);
}

URulerKEenPFC2::~URulerKEenPFC2() = default;

/*
 * Creates the drawer as variant 2 and leaves everything else to the base.
 */
#include "URulerKEenPFC3.h"

URulerKEenPFC3::URulerKEenPFC3(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerKEenPF(p_parent, n_id, info, p_port)
{
    CreatePFDrawer(2);
}

URulerKEenPFC3::~URulerKEenPFC3() = default;

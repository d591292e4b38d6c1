#pragma once

// The radius line of a flow-convergence measurement; the radius is read on
// a frozen image only.

#include "URulerLineBase.h"

class UPISADrawer;

class GAUGEWORK_EXPORT URulerPISA : public URulerLineBase
{
public:
    URulerPISA(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerPISA() override;

    void MouseLBDown(UMessage* p_msg) override;

private:
    UPISADrawer* m_pPISADrawer = nullptr;
};

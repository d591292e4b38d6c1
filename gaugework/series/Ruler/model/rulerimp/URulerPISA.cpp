/*
 * Adds a distance-styled drawer to the line base and puts the frozen-image guard in front of the
 * left click.
 */
#include "URulerPISA.h"

#include "UPISADrawer.h"

namespace
{
constexpr int32_t kPISAFrozenMeanings[] = {15};
}

URulerPISA::URulerPISA(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLineBase(p_parent, n_id, info, p_port)
{
    m_pPISADrawer = new UPISADrawer(this);
    AttachObserver(m_pPISADrawer, 0);
    ApplyDistancePenStyle(this, m_pPISADrawer);
    ApplyCursorShapeMng(m_pPISADrawer, m_info);
    BindDrawer(m_pPISADrawer);
}

URulerPISA::~URulerPISA()
{
    m_pPISADrawer = nullptr;
}

void URulerPISA::MouseLBDown(UMessage* p_msg)
{
    // A blocked click never reaches the base; a null message skips the guard and is passed on.
    if (p_msg != nullptr && !PassesFrozenGuard(this, p_msg, kPISAFrozenMeanings))
        return;
    URulerLineBase::MouseLBDown(p_msg);
}

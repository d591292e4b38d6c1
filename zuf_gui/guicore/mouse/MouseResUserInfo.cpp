/*
 * Copies and frees a mouse request. Since FreeRes deletes the tool-button spec and the
 * accelerator, a copy needs its own clones of both, while the cursor strategy is only pointed to
 * and is never deleted here.
 */
#include "MouseResUserInfo.h"

#include "UAbstractToolButtonSpec.h"
#include "UMouseAcceleratorStrategy.h"

MouseResUserInfo::MouseResUserInfo() = default;

MouseResUserInfo::MouseResUserInfo(const MouseResUserInfo& other)
    : ResUserInfo(other), m_bAbsolute(other.m_bAbsolute), m_bFree(other.m_bFree),
      m_bCursorVisible(other.m_bCursorVisible), m_bRestoreCursor(other.m_bRestoreCursor),
      m_pToolButtonSpec(other.m_pToolButtonSpec != nullptr ? other.m_pToolButtonSpec->Clone() : nullptr),
      m_pCursorStrategy(other.m_pCursorStrategy),
      m_pAccelerator(other.m_pAccelerator != nullptr ? other.m_pAccelerator->Clone() : nullptr),
      m_nCursorX(other.m_nCursorX), m_nCursorY(other.m_nCursorY), m_nMoveCollection(other.m_nMoveCollection),
      m_TrackBallInfo(other.m_TrackBallInfo)
{
}

MouseResUserInfo::~MouseResUserInfo()
{
    MouseResUserInfo::FreeRes();
}

ResUserInfo* MouseResUserInfo::Clone() const
{
    return new MouseResUserInfo(*this);
}

// Resetting the pointers lets the destructor run this again after an explicit call without
// deleting anything twice.
void MouseResUserInfo::FreeRes()
{
    delete m_pToolButtonSpec;
    m_pToolButtonSpec = nullptr;
    delete m_pAccelerator;
    m_pAccelerator = nullptr;
    m_TrackBallInfo.ReleaseData();
}

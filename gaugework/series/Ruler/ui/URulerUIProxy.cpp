#include "URulerUIProxy.h"

#include "ULayoutInfoFile.h"
#include "URuler.h"

URulerUIProxy::~URulerUIProxy()
{
    if (m_pRuler != nullptr && m_pRuler->GetUIProxy() == this)
        m_pRuler->ForgetUIProxy();
}

void URulerUIProxy::SetSupportEditShell(bool) {}

uint32_t URulerUIProxy::RoleColor(RULER_COLOR_TYPE e_type, const RulerColorMap& map)
{
    switch (e_type)
    {
    case RULER_COLOR_ACTIVE:
        return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(s_szActiveColorKey));
    case RULER_COLOR_INACTIVE:
        if (auto it = map.find(RULER_COLOR_INACTIVE); it != map.end())
            return it->second;
        return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(s_szInactiveColorKey));
    default:
        return s_nWhite;
    }
}

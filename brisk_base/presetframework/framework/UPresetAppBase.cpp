#include "UPresetAppBase.h"

#include "UPresetMsg.h"
#include "UPresetServiceManager.h"

UPresetAppBase::UPresetAppBase(UObject* p_parent) : UObject(p_parent, s_nObjectId) {}

UPresetAppBase::~UPresetAppBase()
{
    ReleaseServiceManager();
}

bool UPresetAppBase::Initialize()
{
    // The old manager gives up id 1857 before the new one takes it.
    ReleaseServiceManager();
    m_pManager = new UPresetServiceManager(this, PRESET_SERVICE_MANAGER_ID);
    return m_pManager->Initialize();
}

void UPresetAppBase::ReleaseServiceManager()
{
    delete m_pManager;
    m_pManager = nullptr;
}

void UPresetAppBase::ResetService()
{
    if (m_pManager != nullptr)
        m_pManager->ResetService();
}

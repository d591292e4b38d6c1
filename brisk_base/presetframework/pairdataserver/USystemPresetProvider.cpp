/*
 * Looks up the system preset service with a synchronous message to the preset service manager when
 * a handle is made, keeps the plain pointer and forwards calls to it. The forwarding methods test
 * the pointer first, so a handle without a service answers false, or the default mode, instead of
 * dereferencing null.
 */
#include "USystemPresetProvider.h"

#include "UException.h"
#include "UObject.h"
#include "UPresetGetServiceMsg.h"
#include "USystemDBService.h"

#include <cstdint>

namespace
{
USystemDBService* FindSystemService()
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = USystemDBService::s_nObjectId;
    UObject sender(nullptr, 0);
    const long long n_result = sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, PRESET_MSG_GET_SERVICE, 0,
                                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(&msg)));
    // A zero result or a service of another class gives null, since dynamic_cast checks the real
    // type.
    return n_result != 0 ? dynamic_cast<USystemDBService*>(msg.m_pService) : nullptr;
}
} // namespace

USystemPresetProvider::USystemPresetProvider() : m_pService(FindSystemService())
{
    ZUF_ASSERT(m_pService != nullptr);
}

USystemPresetProvider::~USystemPresetProvider()
{
    m_pService = nullptr;
}

bool USystemPresetProvider::GetValueByTag(int n_tag, void* p_buffer, unsigned* p_size)
{
    return m_pService != nullptr && m_pService->GetValueByTag(n_tag, p_buffer, p_size);
}

bool USystemPresetProvider::SaveValueByTag(int n_tag, const void* p_data, unsigned n_size, bool b_transaction)
{
    return m_pService != nullptr && m_pService->SaveValueByTag(n_tag, p_data, n_size, b_transaction);
}

bool USystemPresetProvider::GetPresetObject(UPresetObject* p_object)
{
    return m_pService != nullptr && m_pService->GetPresetObject(p_object);
}

bool USystemPresetProvider::SetPresetObject(UPresetObject* p_object)
{
    return m_pService != nullptr && m_pService->SavePresetObject(p_object);
}

bool USystemPresetProvider::LoadFactory(UPresetObject* p_object)
{
    // The order matters: the values are read back only after the restore succeeded, so a failed
    // restore skips the read and answers false.
    return m_pService != nullptr && m_pService->LoadFactory(p_object) && m_pService->GetPresetObject(p_object);
}

int USystemPresetProvider::GetMode() const
{
    return m_pService != nullptr ? m_pService->GetPresetItemMode() : USystemDBService::s_nDefaultMode;
}

void USystemPresetProvider::SetMode(int n_mode)
{
    // Without a service the mode is dropped, and GetMode goes on answering 16.
    if (m_pService != nullptr)
        m_pService->SetPresetItemMode(n_mode);
}

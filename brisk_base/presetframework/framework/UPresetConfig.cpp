#include "UPresetConfig.h"

#include "UException.h"
#include "UExamModeFilter.h"
#include "UPresetInitFactory.h"
#include "UPresetInterface.h"
#include "UPresetPacker.h"
#include "UPresetServiceFactory.h"

UPresetConfig* UPresetConfig::m_pInstance = nullptr;

namespace
{
template <class T>
void Replace(T*& p_slot, T* p_new)
{
    if (p_slot == p_new)
        return;
    delete p_slot;
    p_slot = p_new;
}
} // namespace

UPresetConfig* UPresetConfig::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new UPresetConfig();
    return m_pInstance;
}

void UPresetConfig::UnInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

UPresetConfig::~UPresetConfig()
{
    delete m_pInitFactory;
    delete m_pServiceFactory;
    delete m_pPacker;
    delete m_pInterface;
    delete m_pFilter;
}

void UPresetConfig::SetInitFactory(UPresetInitFactory* p_factory)
{
    Replace(m_pInitFactory, p_factory);
}

void UPresetConfig::SetServiceFactory(UPresetServiceFactory* p_factory)
{
    Replace(m_pServiceFactory, p_factory);
}

void UPresetConfig::SetPacker(UPresetPacker* p_packer)
{
    Replace(m_pPacker, p_packer);
}

void UPresetConfig::SetInterface(UPresetInterface* p_interface)
{
    Replace(m_pInterface, p_interface);
}

void UPresetConfig::SetFilter(UExamModeFilter* p_filter)
{
    Replace(m_pFilter, p_filter);
}

UPresetInitFactory* UPresetConfig::GetInitFactory() const
{
    ZUF_ASSERT_MSG(m_pInitFactory != nullptr, "no preset init factory registered");
    return m_pInitFactory;
}

UPresetServiceFactory* UPresetConfig::GetServiceFactory() const
{
    ZUF_ASSERT_MSG(m_pServiceFactory != nullptr, "no preset service factory registered");
    return m_pServiceFactory;
}

UPresetPacker* UPresetConfig::GetPacker() const
{
    ZUF_ASSERT_MSG(m_pPacker != nullptr, "no preset packer registered");
    return m_pPacker;
}

UPresetInterface* UPresetConfig::GetInterface() const
{
    ZUF_ASSERT_MSG(m_pInterface != nullptr, "no preset interface registered");
    return m_pInterface;
}

UExamModeFilter* UPresetConfig::GetFilter() const
{
    ZUF_ASSERT_MSG(m_pFilter != nullptr, "no exam-mode filter registered");
    return m_pFilter;
}

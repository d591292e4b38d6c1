#include "UPresetNotifier.h"

#include "UPresetNotify.h"

UPresetNotifier::UPresetNotifier(UPresetNotify* p_target, unsigned n_modules)
    : m_pTarget(p_target), m_nModules(n_modules)
{
}

void UPresetNotifier::SetModuleNum(unsigned n_modules)
{
    m_nModules = n_modules == 0 ? 1 : n_modules;
}

void UPresetNotifier::operator()(double d_done, double d_total, void* p_user_data)
{
    if (m_nModules == 0)
        m_nModules = 1;
    if (m_pTarget != nullptr)
        m_pTarget->Notify(d_done / m_nModules, d_total, p_user_data);
}

void UPresetNotifier::Complete()
{
    if (m_pTarget != nullptr)
        m_pTarget->Notify(100, 100, nullptr);
}

#include "UOperationLogTranslator.h"

#include "UOperationLogTranslatorPrivate.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace
{
const std::string kUndefined = "undefine!!!";

std::atomic<UOperationLogTranslator*> g_pInstance{nullptr};
std::mutex g_InstanceLock;

const std::string& TextOf(const std::map<int, std::string>& table, int id)
{
    auto it = table.find(id);
    return it == table.end() ? kUndefined : it->second;
}
} // namespace

UOperationLogTranslator* UOperationLogTranslator::GetInstance()
{
    UOperationLogTranslator* instance = g_pInstance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    // The files are read once, by the first caller, while the others wait.
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    instance = g_pInstance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UOperationLogTranslator;
        g_pInstance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UOperationLogTranslator::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete g_pInstance.exchange(nullptr);
}

UOperationLogTranslator::UOperationLogTranslator() : m_pPrivate(new UOperationLogTranslatorPrivate) {}

UOperationLogTranslator::~UOperationLogTranslator()
{
    delete m_pPrivate;
}

const std::string& UOperationLogTranslator::GetEventText(int eventId) const
{
    return TextOf(m_pPrivate->m_Events, eventId);
}

const std::string& UOperationLogTranslator::GetModuleText(int moduleId) const
{
    return TextOf(m_pPrivate->m_Modules, moduleId);
}

const std::string& UOperationLogTranslator::GetLogIdText(int funcId) const
{
    return TextOf(m_pPrivate->m_LogIds, funcId);
}

bool UOperationLogTranslator::IsIgnoredEvent(int eventId) const
{
    const std::vector<int>& ignored = m_pPrivate->m_IgnoredEvents;
    return std::find(ignored.begin(), ignored.end(), eventId) != ignored.end();
}

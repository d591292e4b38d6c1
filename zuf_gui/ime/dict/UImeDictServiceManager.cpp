#include "UImeDictServiceManager.h"

#include "UException.h"
#include "UImeDbService.h"
#include "USysLog.h"

UImeDictServiceManager* UImeDictServiceManager::GetInstance()
{
    static UImeDictServiceManager s_manager;
    return &s_manager;
}

UImeDictServiceManager::UImeDictServiceManager() : m_pServices(new std::map<int, UImeDbService*>)
{
    // The services log as they go: the log is made first so that it is
    // still there when the registry deletes them at exit.
    USysLog::Instance();
}

UImeDictServiceManager::~UImeDictServiceManager()
{
    for (auto& entry : *m_pServices)
        delete entry.second;
    delete m_pServices;
}

UImeDbService* UImeDictServiceManager::GetImeDbService(int n_language) const
{
    const auto found = m_pServices->find(n_language);
    return found != m_pServices->end() ? found->second : nullptr;
}

void UImeDictServiceManager::RegisterImeService(int n_language, UImeDbService* p_service)
{
    ZUF_ASSERT(p_service);
    if (p_service == nullptr)
        return;
    // One owner per service: held under two languages it would be deleted
    // twice.
    for (const auto& entry : *m_pServices)
    {
        const bool b_held_elsewhere = entry.first != n_language && entry.second == p_service;
        ZUF_ASSERT(!b_held_elsewhere);
        if (b_held_elsewhere)
            return;
    }
    const auto found = m_pServices->find(n_language);
    if (found != m_pServices->end() && found->second != p_service)
    {
        delete found->second;
        m_pServices->erase(found);
    }
    p_service->InitDb();
    (*m_pServices)[n_language] = p_service;
}

void UImeDictServiceManager::UnRegisterImeService(int n_language)
{
    const auto found = m_pServices->find(n_language);
    if (found == m_pServices->end())
        return;
    UImeDbService* p_service = found->second;
    m_pServices->erase(found);
    delete p_service;
}

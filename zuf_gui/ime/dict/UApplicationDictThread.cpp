#include "UApplicationDictThread.h"

#include "RudevUrudev.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"

#include <mutex>

namespace
{
// The scheduling policy UThread::Start takes for a plain thread.
constexpr int kNormalPolicy = 0;
} // namespace

UApplicationDictThread::UApplicationDictThread(Provider provider, UApplicationDictBehavior* p_search,
                                               UApplicationDictBehavior* p_fuzzy)
    : UApplicationDict(p_search, p_fuzzy), m_Provider(std::move(provider))
{
}

UApplicationDictThread::UApplicationDictThread(const UApplicationDictThread& other)
    : UApplicationDict(other), UThread(), m_Provider(other.m_Provider)
{
}

UApplicationDictThread::~UApplicationDictThread()
{
    End();
}

UApplicationDict* UApplicationDictThread::Clone() const
{
    return new UApplicationDictThread(*this);
}

void UApplicationDictThread::LoadApplicationDict()
{
    if (!m_Provider)
        return;
    m_bCancel = false;
    Start("UIMEThreadApplication", kNormalPolicy);
}

void UApplicationDictThread::UnLoadApplicationDict()
{
    m_bCancel = true;
    std::lock_guard<ULock> guard(m_Lock);
    UApplicationDict::UnLoadApplicationDict();
}

int UApplicationDictThread::Run()
{
    std::vector<std::string> vec_words = m_Provider(m_bCancel);
    std::lock_guard<ULock> guard(m_Lock);
    // Asked under the lock: an unload that began after the provider
    // returned either waits for this publication and withdraws it, or has
    // set the flag already.
    if (m_bCancel)
        return 0;
    SetAppDict(vec_words);
    UImeDbService* p_service =
        UImeDictServiceManager::GetInstance()->GetImeDbService(RudevUrudev::s_LocalLanguage);
    if (p_service != nullptr)
        p_service->AddApplicationDict(this);
    return 0;
}

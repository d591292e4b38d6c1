/*
 * Keeps the installed strategy in one atomic pointer that it owns and that stays non-null until
 * destruction. A pointer from GetStrategy is valid only until SetStrategy replaces that strategy.
 */
#include "UCrashReportPromptManager.h"

#include "UDefaultCrashReportStrategy.h"

UCrashReportPromptManager* UCrashReportPromptManager::Instance()
{
    static UCrashReportPromptManager manager;
    return &manager;
}

UCrashReportPromptManager::UCrashReportPromptManager() : m_pStrategy(new UDefaultCrashReportStrategy) {}

UCrashReportPromptManager::~UCrashReportPromptManager()
{
    delete m_pStrategy.exchange(nullptr);
}

void UCrashReportPromptManager::SetStrategy(UAbstractCrashReportStrategy* strategy)
{
    if (strategy == nullptr)
        strategy = new UDefaultCrashReportStrategy;
    UAbstractCrashReportStrategy* old = m_pStrategy.exchange(strategy);
    // Installing the current strategy again must not delete it.
    if (old != strategy)
        delete old;
}

UAbstractCrashReportStrategy* UCrashReportPromptManager::GetStrategy() const
{
    return m_pStrategy.load();
}

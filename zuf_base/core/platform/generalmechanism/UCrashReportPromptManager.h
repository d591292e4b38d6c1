#pragma once

#include "ZufBaseExport.h"

#include <atomic>

class UAbstractCrashReportStrategy;

// The seam between the fatal path and the GUI that shows its dialogs: one
// replaceable strategy. Until one is installed the default strategy shows
// nothing and answers "Shutdown".
class ZUF_BASE_EXPORT UCrashReportPromptManager
{
public:
    // Made with the default strategy on first use.
    static UCrashReportPromptManager* Instance();

    // Takes ownership of strategy and deletes the one it replaces; null puts
    // the default strategy back.
    void SetStrategy(UAbstractCrashReportStrategy* strategy);
    // Never null.
    UAbstractCrashReportStrategy* GetStrategy() const;

    UCrashReportPromptManager(const UCrashReportPromptManager&) = delete;
    UCrashReportPromptManager& operator=(const UCrashReportPromptManager&) = delete;
    ~UCrashReportPromptManager();

private:
    UCrashReportPromptManager();

    std::atomic<UAbstractCrashReportStrategy*> m_pStrategy;
};

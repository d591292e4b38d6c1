#pragma once

#include "ZufGuiExport.h"

#include <atomic>

// What a message, warning, error or confirmation box shows: owned copies of
// its title, text and two button captions (a null argument stays null).
// It travels with the requests to the common dialog creator.
class ZUF_GUI_EXPORT ZufBoxInfo
{
public:
    ZufBoxInfo(const char* title, const char* info, const char* okCaption, const char* cancelCaption);
    ~ZufBoxInfo();
    ZufBoxInfo(const ZufBoxInfo&) = delete;
    ZufBoxInfo& operator=(const ZufBoxInfo&) = delete;

    const char* GetTitle() const { return m_pTitle; }
    const char* GetInfo() const { return m_pInfo; }
    const char* GetOKCaption() const { return m_pOKCaption; }
    const char* GetCancelCaption() const { return m_pCancelCaption; }

    // When set, the prompts show no box: confirmations answer yes at once.
    // Read from any thread.
    static bool GetAutoRunState() { return m_bAutoRun.load(); }
    static void SetAutoRunState(bool autoRun) { m_bAutoRun.store(autoRun); }

private:
    static std::atomic<bool> m_bAutoRun;

    char* m_pTitle;
    char* m_pInfo;
    char* m_pOKCaption;
    char* m_pCancelCaption;
};

#pragma once

#include "ZufGuiExport.h"

#include <atomic>

// What a three-button box shows: owned copies of its title, text and Yes,
// No and Cancel captions (a null argument stays null).
class ZUF_GUI_EXPORT ZufBoxInfoEx
{
public:
    ZufBoxInfoEx(const char* title, const char* info, const char* yesCaption, const char* noCaption,
                 const char* cancelCaption);
    ~ZufBoxInfoEx();
    ZufBoxInfoEx(const ZufBoxInfoEx&) = delete;
    ZufBoxInfoEx& operator=(const ZufBoxInfoEx&) = delete;

    const char* GetTitle() const { return m_pTitle; }
    const char* GetInfo() const { return m_pInfo; }
    const char* GetYesCaption() const { return m_pYesCaption; }
    const char* GetNoCaption() const { return m_pNoCaption; }
    const char* GetCancelCaption() const { return m_pCancelCaption; }

    // A flag of its own, which the prompts do not consult (ZufBoxInfo's
    // decides).
    static bool GetAutoRunState() { return m_bAutoRun.load(); }
    static void SetAutoRunState(bool autoRun) { m_bAutoRun.store(autoRun); }

private:
    static std::atomic<bool> m_bAutoRun;

    char* m_pTitle;
    char* m_pInfo;
    char* m_pYesCaption;
    char* m_pNoCaption;
    char* m_pCancelCaption;
};

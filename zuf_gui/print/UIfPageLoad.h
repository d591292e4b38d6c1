#pragma once

#include "UIfLoadRun.h"
#include "UObject.h"
#include "ZufGuiExport.h"

class UIfPageLoadThread;

// Owns the page thread from StartLoad until the thread's end message, and
// remembers the page it was asked for last.
class ZUF_GUI_EXPORT UIfPageLoad : public UObject
{
public:
    UIfPageLoad(UObject* parent, int id);
    ~UIfPageLoad() override;

    // Points the running thread at the page, or starts one for it.
    void StartLoad(int page);
    // Clears the thread's run flag, waits for it and deletes it.
    void Stop();
    int GetLastRequestedPage() const { return m_nLastPage; }
    void SetLastRequestedPage(int page) { m_nLastPage = page; }
    UIfPageLoadThread* GetThread() const { return m_Run.Get(); }

    void HandleSyncMessage(UMessage* msg) override;

private:
    UIfLoadRun<UIfPageLoadThread> m_Run;
    int m_nLastPage = -1;
};

#pragma once

#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>
#include <mutex>

class ULinear4PtsZoomStrategy;

// Loads the pictures that painting asked for and no preloaded page holds,
// scaled to their size on the page with the fast zoom (they are waited for
// on the screen), and drops requests three or more pages away from the
// current page. Each picture that cannot be loaded is tried once per run.
class ZUF_GUI_EXPORT UIfImageLoadThread : public UThread
{
public:
    UIfImageLoadThread();
    // Waits for the thread to end.
    ~UIfImageLoadThread() override;

    void SetCurrentPage(int page) { m_nCurPage.store(page); }
    // Hands a running thread a new current page and tells it to look for
    // requests again; false once its run has decided to end (the requests
    // would wait: the caller starts a new run).
    bool TakePage(int page);
    int GetCurrentPage() const { return m_nCurPage.load(); }
    void Stop() { m_bRun.store(false); }
    bool IsRunFlagSet() const { return m_bRun.load(); }
    // True once the run has ended; its end message is posted just after
    // (so the end handler, which checks this, finds it set), and may not be
    // in the pipe yet.
    bool IsDone() const { return m_bDone.load(); }

protected:
    int Run() override;

private:
    ULinear4PtsZoomStrategy* m_pZoom;
    std::atomic<bool> m_bRun{true};
    std::atomic<int> m_nCurPage{0};
    std::atomic<bool> m_bDone{false};
    // Orders a page handed over against the run's decision to end.
    std::mutex m_EndLock;
    bool m_bEnding = false;
    bool m_bAskedAgain = false;
};

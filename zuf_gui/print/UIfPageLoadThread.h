#pragma once

#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>
#include <mutex>

// Preloads the pictures of the current page and its two neighbours with the
// filter zoom, round after round while the current page changes, and
// unloads pages more than two away from the round's page.
class ZUF_GUI_EXPORT UIfPageLoadThread : public UThread
{
public:
    // `baseDpi` is the reference resolution of the pages' font sizes.
    explicit UIfPageLoadThread(int baseDpi) : m_nBaseDpi(baseDpi) {}
    // Waits for the thread to end.
    ~UIfPageLoadThread() override;

    void SetCurrentPage(int page) { m_nCurPage.store(page); }
    // Hands a running thread a new current page; false once its run has
    // decided to end (the page would be lost: the caller starts a new run).
    bool TakePage(int page);
    int GetCurrentPage() const { return m_nCurPage.load(); }
    void Stop() { m_bRun.store(false); }
    bool IsRunFlagSet() const { return m_bRun.load(); }
    // True once the run has ended; its end message is posted just after
    // (so the end handler, which checks this, finds it set), and may not be
    // in the pipe yet.
    bool IsDone() const { return m_bDone.load(); }
    // The rounds made so far.
    int Rounds() const { return m_nRounds.load(); }

protected:
    int Run() override;

private:
    // Finds the page's pictures and loads them.
    void LoadPage(int page);

    int m_nBaseDpi;
    std::atomic<bool> m_bRun{true};
    std::atomic<int> m_nCurPage{0};
    std::atomic<bool> m_bDone{false};
    std::atomic<int> m_nRounds{0};
    // Orders a page handed over against the run's decision to end.
    std::mutex m_EndLock;
    bool m_bEnding = false;
};

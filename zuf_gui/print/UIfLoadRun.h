#pragma once

// The one load thread a loader owns, from its start until its end message.
// A thread whose run has ended, or is ending, takes no new page (its end
// message may still be on its way): it is stopped, and the caller starts a
// new run. Only the end of the thread that is here now stops it: an end
// message of one stopped before may arrive after a new thread started.
template <class Thread> class UIfLoadRun
{
public:
    UIfLoadRun() = default;
    ~UIfLoadRun() { Stop(); }
    UIfLoadRun(const UIfLoadRun&) = delete;
    UIfLoadRun& operator=(const UIfLoadRun&) = delete;

    Thread* Get() const { return m_pThread; }
    // Points the running thread at the page; false when no thread runs
    // (any more), for the caller to Begin one.
    bool Redirect(int page)
    {
        if (m_pThread != nullptr && (m_pThread->IsDone() || !m_pThread->TakePage(page)))
            Stop();
        return m_pThread != nullptr;
    }
    // Takes the thread and starts it at the page.
    void Begin(Thread* thread, int page, const char* name)
    {
        m_pThread = thread;
        m_pThread->SetCurrentPage(page);
        m_pThread->Start(name, 0);
    }
    // Clears the thread's run flag, waits for it and deletes it.
    void Stop()
    {
        if (m_pThread == nullptr)
            return;
        m_pThread->Stop();
        m_pThread->End();
        delete m_pThread;
        m_pThread = nullptr;
    }
    // A thread's end message: stops the thread here once its run is over.
    void Ended()
    {
        if (m_pThread != nullptr && m_pThread->IsDone())
            Stop();
    }

private:
    Thread* m_pThread = nullptr;
};

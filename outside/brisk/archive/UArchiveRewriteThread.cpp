#include "UArchiveRewriteThread.h"

#include <utility>

UArchiveRewriteThread::UArchiveRewriteThread(std::function<bool()> rewrite)
    : m_Rewrite(std::move(rewrite)), m_Thread([this]() { Run(); })
{
}

UArchiveRewriteThread::~UArchiveRewriteThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bStop = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void UArchiveRewriteThread::Request()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_nRequested;
    }
    m_Changed.notify_all();
}

bool UArchiveRewriteThread::Finish()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    const std::uint64_t target = m_nRequested;
    m_Changed.wait(lock, [&]() { return m_nDone >= target; });
    return m_bClean;
}

void UArchiveRewriteThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        m_Changed.wait(lock, [&]() { return m_bStop || m_nDone != m_nRequested; });
        // A stop still runs what was requested before it.
        if (m_nDone == m_nRequested)
            return;
        // The run covers every request made before it starts: a deletion
        // committed before then is in the file the run rewrites.
        const std::uint64_t covered = m_nRequested;
        lock.unlock();
        const bool clean = m_Rewrite();
        lock.lock();
        m_nDone = covered;
        m_bClean = clean;
        m_Changed.notify_all();
    }
}

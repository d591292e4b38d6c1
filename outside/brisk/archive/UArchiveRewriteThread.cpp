#include "UArchiveRewriteThread.h"

#include <algorithm>
#include <utility>

UArchiveRewriteThread::UArchiveRewriteThread(std::function<Outcome(UArchiveRewriteThread&)> rewrite,
                                             std::chrono::milliseconds settle, std::chrono::milliseconds retry)
    : m_Rewrite(std::move(rewrite)), m_Settle(settle), m_Retry(retry), m_RetryDelay(retry),
      m_Thread([this]() { Run(); })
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
        m_bRetryOnly = false;
        m_LastRequest = Clock::now();
    }
    m_Changed.notify_all();
}

bool UArchiveRewriteThread::Finish()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // An owed rewrite is tried once more for the caller, as a run it waits
    // for (also when the thread's own try is under way: that one does not
    // wait for readers to leave).
    if (!m_bClean && (m_nDone == m_nRequested || m_bRetryOnly)) {
        ++m_nRequested;
        m_bRetryOnly = false;
    }
    const std::uint64_t target = m_nRequested;
    ++m_nFinishing;
    m_Changed.notify_all();
    m_Changed.wait(lock, [&]() { return m_nDone >= target; });
    --m_nFinishing;
    return m_bClean;
}

void UArchiveRewriteThread::Hold()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nHolds;
}

void UArchiveRewriteThread::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        --m_nHolds;
    }
    m_Changed.notify_all();
}

void UArchiveRewriteThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        // A stop still runs what was requested before it: the owner holds
        // none while it stops the thread. A rewrite left owed is the owner's
        // to finish then.
        const bool pending = m_nDone != m_nRequested;
        if (m_bStop && !pending)
            return;
        if (m_nHolds.load() > 0 || (!pending && m_bClean)) {
            m_Changed.wait(lock);
            continue;
        }
        if (!pending) {
            // Owed: the thread asks itself once the retry time has come.
            if (Clock::now() < m_NextRetry) {
                m_Changed.wait_until(lock, m_NextRetry);
                continue;
            }
            ++m_nRequested;
            m_bRetryOnly = true;
        }
        if (!m_bStop && m_nFinishing == 0 && !m_bRetryOnly) {
            const Clock::time_point quiet = m_LastRequest + m_Settle;
            if (Clock::now() < quiet) {
                // Whatever comes meanwhile (a request, a hold, a caller
                // that waits, the end) is looked at afresh.
                m_Changed.wait_until(lock, quiet, [&]() {
                    return m_bStop || m_nFinishing > 0 || m_nHolds.load() > 0 || m_LastRequest + m_Settle != quiet;
                });
                continue;
            }
        }
        // The run covers every request made before it starts: a deletion
        // committed before then is in the file the run rewrites.
        const std::uint64_t covered = m_nRequested;
        const bool retry = m_bRetryOnly;
        m_bRunIsRetry = retry;
        lock.unlock();
        const Outcome outcome = m_Rewrite(*this);
        lock.lock();
        m_bRunIsRetry = false;
        // One that gave way runs again, for the same requests and any new
        // ones, once the holds have gone.
        if (outcome == Outcome::GaveWay)
            continue;
        m_nDone = covered;
        m_bClean = outcome == Outcome::Clean;
        if (m_nDone == m_nRequested)
            m_bRetryOnly = false;
        if (!m_bClean) {
            m_RetryDelay = retry ? std::min(m_RetryDelay * 2, std::max(m_Retry, s_LongestRetry)) : m_Retry;
            m_NextRetry = Clock::now() + m_RetryDelay;
        }
        m_Changed.notify_all();
    }
}

#pragma once

#include "BriskExport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// What a run of the archive's rewrite left.
enum class UArchiveRewriteOutcome : std::uint8_t {
    // No file of the archive holds what the deletions removed.
    Clean,
    // Something kept it from that (logged); the next request tries again.
    Owed,
    // It stopped for a hold; it runs again when the holds have gone.
    GaveWay,
};

// Runs the archive's rewrite of its database file after deletions where no
// caller waits for it: on a thread of its own, once for every request made
// before it starts (requests made meanwhile make one more run). A burst of
// deletions (the exams checked in the exam table, deleted one after the
// other) makes one run: it starts once no request has come for the settle
// time, at once when someone waits for it (Finish) or the thread ends. The
// rewrite holds the file's write lock while it runs, so it gives way to the
// archive's own deletions: none starts while a deletion holds it, and one
// that is running stops (ShouldGiveWay) and runs again once the last hold
// has gone. A rewrite left owed (another connection kept it from its end)
// is tried again by the thread itself until it is done: a retry interval
// after the run that left it owed, then at twice the interval before, up to
// s_LongestRetry; and by the next caller that waits for it.
class BRISK_EXPORT UArchiveRewriteThread {
public:
    using Outcome = UArchiveRewriteOutcome;
    using Clock = std::chrono::steady_clock;
    // Longer than the exam table takes between two deletions of a burst.
    static constexpr std::chrono::milliseconds s_Settle{250};
    // Soon after a reader that held the journal has gone; a try while it
    // stays costs one look at the journal. Something that keeps the rewrite
    // from its end for longer (a full disk) is met less often.
    static constexpr std::chrono::milliseconds s_Retry{1000};
    static constexpr std::chrono::milliseconds s_LongestRetry{64000};

    explicit UArchiveRewriteThread(std::function<Outcome(UArchiveRewriteThread&)> rewrite,
                                   std::chrono::milliseconds settle = s_Settle,
                                   std::chrono::milliseconds retry = s_Retry);
    // Runs what was requested before, then stops.
    ~UArchiveRewriteThread();

    UArchiveRewriteThread(const UArchiveRewriteThread&) = delete;
    UArchiveRewriteThread& operator=(const UArchiveRewriteThread&) = delete;

    void Request();
    // Waits until every request made so far has run, starting the run
    // without the settle time, and runs a rewrite that the last run left
    // owed once more; true when the last run left the file clean (also when
    // nothing was ever requested). Never called while this thread holds the
    // rewrite.
    bool Finish();

    // While a hold lasts no run starts, and the one running is asked to
    // stop; holds nest.
    void Hold();
    void Release();
    // Asked by the running rewrite, from any thread.
    bool ShouldGiveWay() const { return m_nHolds.load() > 0; }
    // Asked by the running rewrite: whether the thread started this run by
    // itself, to try an owed rewrite again, with no request since and no
    // caller waiting for it.
    bool IsRetry() const { return m_bRunIsRetry.load(); }

    // Holds the rewrite for a scope; nothing without a thread.
    class Scope {
    public:
        explicit Scope(UArchiveRewriteThread* thread) : m_pThread(thread)
        {
            if (m_pThread != nullptr)
                m_pThread->Hold();
        }
        ~Scope()
        {
            if (m_pThread != nullptr)
                m_pThread->Release();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        UArchiveRewriteThread* m_pThread;
    };

private:
    void Run();

    std::function<Outcome(UArchiveRewriteThread&)> m_Rewrite;
    const std::chrono::milliseconds m_Settle;
    const std::chrono::milliseconds m_Retry;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    // Requests made and requests that a finished run covered.
    std::uint64_t m_nRequested = 0;
    std::uint64_t m_nDone = 0;
    bool m_bClean = true;
    bool m_bStop = false;
    // When the last request came, and how many callers wait in Finish.
    Clock::time_point m_LastRequest;
    int m_nFinishing = 0;
    // When the thread tries an owed rewrite again, after how long since the
    // last try, and whether the requests not yet run are only that try of
    // its own.
    Clock::time_point m_NextRetry;
    std::chrono::milliseconds m_RetryDelay;
    bool m_bRetryOnly = false;
    // Changed under m_Lock; read by the running rewrite without it.
    std::atomic<int> m_nHolds{0};
    std::atomic<bool> m_bRunIsRetry{false};
    std::thread m_Thread;
};

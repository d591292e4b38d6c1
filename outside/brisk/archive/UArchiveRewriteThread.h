#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Runs the archive's rewrite of its database file after deletions where no
// caller waits for it: on a thread of its own, once for every request made
// before it starts (requests made meanwhile make one more run). The rewrite
// answers whether the file is clean afterwards.
class UArchiveRewriteThread {
public:
    explicit UArchiveRewriteThread(std::function<bool()> rewrite);
    // Runs what was requested before, then stops.
    ~UArchiveRewriteThread();

    UArchiveRewriteThread(const UArchiveRewriteThread&) = delete;
    UArchiveRewriteThread& operator=(const UArchiveRewriteThread&) = delete;

    void Request();
    // Waits until every request made so far has run; true when the last run
    // left the file clean (also when nothing was ever requested).
    bool Finish();

private:
    void Run();

    std::function<bool()> m_Rewrite;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    // Requests made and requests that a finished run covered.
    std::uint64_t m_nRequested = 0;
    std::uint64_t m_nDone = 0;
    bool m_bClean = true;
    bool m_bStop = false;
    std::thread m_Thread;
};

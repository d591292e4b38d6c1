#include "UThreadEndWatch.h"

#include <pthread.h>

#include <cstdlib>
#include <utility>

namespace
{
// The value of the watch's key on an armed thread. Its destructor runs in
// the C library's clean-up rounds, in the key order of the first round; Qt's
// clean-up of the thread runs in that first round, so the end is reported
// in the second: the value sets itself again once.
struct EndReport
{
    std::promise<void> ended;
    bool bSecondRound = false;
};

pthread_key_t s_Key;

void ReportEnd(void* value)
{
    auto* report = static_cast<EndReport*>(value);
    if (!report->bSecondRound && ::pthread_setspecific(s_Key, report) == 0)
    {
        report->bSecondRound = true;
        return;
    }
    report->ended.set_value();
    delete report;
}

// Made once for the process: a key is never deleted, since an armed thread
// may end while the process is on its way out.
bool MakeKey()
{
    return ::pthread_key_create(&s_Key, &ReportEnd) == 0;
}
} // namespace

void UThreadEndWatch::Arm()
{
    static const bool s_bKey = MakeKey();
    if (!s_bKey)
        return;
    auto* report = new EndReport();
    std::future<void> ended = report->ended.get_future();
    if (::pthread_setspecific(s_Key, report) != 0)
    {
        delete report;
        return;
    }
    std::future<void> earlier;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        earlier = std::exchange(m_Ended, std::move(ended));
        m_Watched = std::this_thread::get_id();
    }
    // A thread started again while its earlier run was still ending: the
    // earlier end is waited for here, as nobody else will.
    if (earlier.valid())
        earlier.wait();
}

void UThreadEndWatch::WaitForEnd()
{
    std::future<void> ended;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Ended.valid() || m_Watched == std::this_thread::get_id())
            return;
        ended = std::move(m_Ended);
    }
    ended.wait();
}

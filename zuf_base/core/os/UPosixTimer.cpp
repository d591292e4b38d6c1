#include "UPosixTimer.h"

#include "UTimer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <system_error>
#include <thread>

namespace UOperationSystem
{
namespace
{
std::atomic<uint32_t> g_NextTimerId{1};

uint32_t NewTimerId()
{
    uint32_t id = g_NextTimerId.fetch_add(1);
    if (id == 0)
        id = g_NextTimerId.fetch_add(1);
    return id;
}
} // namespace

// What the timer thread needs; shared with it so that a thread told to stop
// from its own callback can outlive the timer object safely.
struct UPosixTimer::Schedule
{
    std::mutex mutex;
    std::condition_variable cond;
    bool stop = false;
    std::thread thread;
};

UPosixTimer::UPosixTimer(UTimer* owner, uint32_t periodMs, bool start)
    : m_pOwner(owner), m_uPeriod(periodMs), m_bRunning(start)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (start)
        StartLocked();
}

UPosixTimer::~UPosixTimer()
{
    std::shared_ptr<Schedule> schedule;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bRunning && m_uTimerId != 0)
            schedule = StopLocked();
    }
    Finish(schedule);
}

bool UPosixTimer::StartLocked()
{
    auto schedule = std::make_shared<Schedule>();
    UTimer* owner = m_pOwner;
    const auto period = std::chrono::milliseconds(m_uPeriod == 0 ? 1 : m_uPeriod);
    try
    {
        schedule->thread = std::thread([schedule, owner, period] {
            auto next = std::chrono::steady_clock::now() + period;
            std::unique_lock<std::mutex> lock(schedule->mutex);
            for (;;)
            {
                if (schedule->cond.wait_until(lock, next, [&] { return schedule->stop; }))
                    return;
                lock.unlock();
                if (owner)
                    owner->OnTimer();
                lock.lock();
                if (schedule->stop)
                    return;
                next += period;
                const auto now = std::chrono::steady_clock::now();
                if (next <= now)
                    next = now + (period - (now - next) % period);
            }
        });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    m_pSchedule = std::move(schedule);
    m_uTimerId = NewTimerId();
    return true;
}

std::shared_ptr<UPosixTimer::Schedule> UPosixTimer::StopLocked()
{
    std::shared_ptr<Schedule> schedule = std::move(m_pSchedule);
    m_uTimerId = 0;
    m_bRunning = false;
    if (schedule)
    {
        std::lock_guard<std::mutex> lock(schedule->mutex);
        schedule->stop = true;
    }
    return schedule;
}

// Outside the timer's own lock, so a callback that uses the timer while it is
// being stopped cannot deadlock with the stopping thread.
void UPosixTimer::Finish(const std::shared_ptr<Schedule>& schedule)
{
    if (!schedule)
        return;
    schedule->cond.notify_all();
    if (schedule->thread.get_id() == std::this_thread::get_id())
        schedule->thread.detach(); // stopped from its own callback
    else if (schedule->thread.joinable())
        schedule->thread.join();
}

int UPosixTimer::Resume()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bRunning)
        return 0;
    if (!StartLocked())
        return 1;
    m_bRunning = true;
    return 0;
}

int UPosixTimer::Suspend()
{
    std::shared_ptr<Schedule> schedule;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_bRunning)
            return 0;
        if (m_uTimerId == 0)
            return 1;
        schedule = StopLocked();
    }
    Finish(schedule);
    return 0;
}

bool UPosixTimer::Running()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bRunning;
}
} // namespace UOperationSystem

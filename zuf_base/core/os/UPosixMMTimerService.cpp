/*
 * Runs periodic callbacks on one thread, which the first accepted SetEvent starts. Callers and
 * that thread share a State block, whose mutex guards the timers, the raised periods and the id of
 * the running callback. The thread picks the earliest timer, calls back with the mutex released,
 * then books the next due time if the timer still exists. Changes to the timers are signalled
 * through one condition variable, which wakes both the thread and callers waiting in KillEvent.
 */
#include "UPosixMMTimerService.h"

#include <system_error>
#include <time.h>

UPosixMMTimerService::UPosixMMTimerService() : m_pState(std::make_shared<State>()) {}

UPosixMMTimerService::~UPosixMMTimerService()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->stop = true;
        // A callback running now will find no entry to book again when it returns.
        m_pState->events.clear();
    }
    m_pState->changed.notify_all();
    if (!m_Thread.joinable())
        return;
    // Destroyed from one of its own callbacks: the thread cannot wait for
    // itself. It holds its own share of the state and ends as soon as the
    // callback returns.
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

uint32_t UPosixMMTimerService::TimeGetTime()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is made in 64 bits before the cut: 4294968 seconds give 4294968000 ms, which wraps
    // to 704.
    return MillisecondsOf(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

bool UPosixMMTimerService::GetDevCaps(uint32_t& minPeriod, uint32_t& maxPeriod)
{
    minPeriod = kMinPeriod;
    maxPeriod = kMaxPeriod;
    return true;
}

uint32_t UPosixMMTimerService::BeginPeriod(uint32_t period)
{
    if (period < kMinPeriod || period > kMaxPeriod)
        return NoCanDo;
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    ++m_pState->raised[period];
    return NoError;
}

uint32_t UPosixMMTimerService::EndPeriod(uint32_t period)
{
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    auto it = m_pState->raised.find(period);
    if (it == m_pState->raised.end())
        return NoCanDo;
    // The entry goes with its last raise, so one EndPeriod too many finds nothing and gets
    // NoCanDo.
    if (--it->second == 0)
        m_pState->raised.erase(it);
    return NoError;
}

uint32_t UPosixMMTimerService::RaisedCount(uint32_t period)
{
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    auto it = m_pState->raised.find(period);
    return it == m_pState->raised.end() ? 0 : it->second;
}

size_t UPosixMMTimerService::EventCount()
{
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    return m_pState->events.size();
}

uint32_t UPosixMMTimerService::NewIdLocked(State& state)
{
    // Ids are never 0 and never one of a live timer, also after the counter
    // wrapped.
    for (;;)
    {
        // A killed timer whose callback still runs has left the map. Reusing its id would make Run
        // book the new timer by the old one's schedule, so runningId is skipped too.
        const uint32_t id = state.nextId++;
        if (id != 0 && state.events.find(id) == state.events.end() && id != state.runningId)
            return id;
    }
}

uint32_t UPosixMMTimerService::SetEvent(uint32_t delay, uint32_t resolution, UMMTimerCallback callback, uintptr_t user)
{
    if (!callback || delay < kMinPeriod || delay > kMaxPeriod)
        return 0;
    State& state = *m_pState;
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.stop)
        return 0;
    if (!m_Thread.joinable())
    {
        try
        {
            // Run begins by taking the mutex held here, so it reads no state before threadId is
            // set.
            m_Thread = std::thread([shared = m_pState] { Run(shared); });
        }
        catch (const std::system_error&)
        {
            return 0;
        }
        state.threadId = m_Thread.get_id();
    }
    const Clock::duration period = std::chrono::milliseconds(delay);
    const uint32_t id = NewIdLocked(state);
    state.events.emplace(id, Event{Clock::now() + period, period, callback, user});
    state.changed.notify_all();
    return id;
}

uint32_t UPosixMMTimerService::KillEvent(uint32_t id)
{
    State& state = *m_pState;
    std::unique_lock<std::mutex> lock(state.mutex);
    auto it = state.events.find(id);
    if (it == state.events.end())
        return InvalidParam;
    // With the entry gone no further call can begin, and the wait below outlasts one already
    // begun. The caller must therefore hold no lock that the callback takes, or each would wait
    // for the other.
    state.events.erase(it);
    state.changed.notify_all();
    // A callback may kill its own timer; it cannot wait for itself.
    if (state.threadId != std::this_thread::get_id())
        state.changed.wait(lock, [&] { return state.runningId != id; });
    return NoError;
}

UPosixMMTimerService::Clock::time_point UPosixMMTimerService::NextDue(Clock::time_point due, Clock::duration period,
                                                                      Clock::time_point now)
{
    Clock::time_point next = due + period;
    // With due 100, period 10 and now 137, next starts as 110; 27 % 10 leaves 7, so the result is
    // 137 + 3 = 140. A point equal to now is passed over: now 130 also gives 140.
    if (next <= now && period > Clock::duration::zero())
        next = now + (period - (now - next) % period);
    return next;
}

void UPosixMMTimerService::Run(const std::shared_ptr<State>& shared)
{
    State& state = *shared;
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.stop)
    {
        if (state.events.empty())
        {
            state.changed.wait(lock);
            continue;
        }
        // The map is ordered by id, not by time, hence the full scan. On equal due times the lower
        // id wins.
        auto earliest = state.events.begin();
        for (auto it = state.events.begin(); it != state.events.end(); ++it)
            if (it->second.due < earliest->second.due)
                earliest = it;
        // A copy: the timer may be killed (its entry freed) during the wait.
        const Clock::time_point due = earliest->second.due;
        if (Clock::now() < due)
        {
            // Any change (a new, killed or stopped timer) wakes the wait early.
            state.changed.wait_until(lock, due);
            // Waking proves nothing by itself, so the loop checks stop and picks the earliest
            // timer afresh.
            continue;
        }
        const uint32_t id = earliest->first;
        // Copied because the callback runs without the mutex and its entry may be erased
        // meanwhile.
        const Event event = earliest->second;
        state.runningId = id;
        lock.unlock();
        event.callback(id, 0, event.user, 0, 0);
        lock.lock();
        state.runningId = 0;
        // The next time is counted from the scheduled due time, not from the actual call, so
        // lateness does not add up.
        auto again = state.events.find(id);
        if (again != state.events.end())
            again->second.due = NextDue(event.due, event.period, Clock::now());
        state.changed.notify_all();
    }
}

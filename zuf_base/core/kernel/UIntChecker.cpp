#include "UIntChecker.h"

#include "UCommonTimer.h"
#include "UException.h"
#include "UInterrupt.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <deque>
#include <list>
#include <string>

namespace
{
struct IntRecord
{
    UInterrupt* m_pInterrupt;
    UTimeRep m_nInterval;
    bool m_bOneShot;
    UTimeRep m_nLeftTime;
};

// The checker's state. Interrupts are registered by objects with static
// storage too (and unregister in their destructors at exit), so the state is
// made on first use and never destroyed.
struct CheckerState
{
    bool initialised = false; // g_bInitIntChecker: Reset has run
    UCommonTimer checkTimer;  // time since the last check
    std::list<IntRecord> records;
    std::deque<UInterrupt*> due;
};

CheckerState& State()
{
    static CheckerState* const state = new CheckerState;
    return *state;
}

UTimeRep Sum(const UTimeRep& a, const UTimeRep& b)
{
    // The constructor carries whole seconds out of the microseconds.
    return UTimeRep(a.GetSecond() + b.GetSecond(), a.GetMicroSecond() + b.GetMicroSecond());
}

UTimeRep FromMicroseconds(unsigned int us)
{
    return UTimeRep(us / 1000000u, us % 1000000u);
}
} // namespace

void UIntChecker::Reset()
{
    CheckerState& s = State();
    s.checkTimer.StartT();
    for (IntRecord& r : s.records)
        r.m_pInterrupt->m_bRegistered = false;
    s.records.clear();
    for (UInterrupt* i : s.due)
        i->m_bDue = false;
    s.due.clear();
    s.initialised = true;
}

void UIntChecker::ResetForTesting()
{
    Reset();
    CheckerState& s = State();
    // The check clock of a new process has never been started.
    s.checkTimer.StopT();
    s.checkTimer = UCommonTimer();
    s.initialised = false;
}

void UIntChecker::Register(UInterrupt* interrupt, unsigned int intervalMicroseconds, bool oneShot)
{
    CheckerState& s = State();
    // Named as the report has always named the flag.
    const bool g_bInitIntChecker = s.initialised;
    ZUF_ASSERT(g_bInitIntChecker);
    Unregister(interrupt);
    // The next check subtracts all the time since the previous check, so the
    // time already gone since then is added: the first call comes one full
    // interval from now.
    const UTimeRep interval = FromMicroseconds(intervalMicroseconds);
    s.records.push_back({interrupt, interval, oneShot, Sum(interval, s.checkTimer.Now())});
    interrupt->m_bRegistered = true;
}

void UIntChecker::Unregister(UInterrupt* interrupt)
{
    CheckerState& s = State();
    if (interrupt->m_bRegistered)
    {
        s.records.remove_if([interrupt](const IntRecord& r) { return r.m_pInterrupt == interrupt; });
        interrupt->m_bRegistered = false;
    }
    if (interrupt->m_bDue)
    {
        s.due.erase(std::remove(s.due.begin(), s.due.end(), interrupt), s.due.end());
        interrupt->m_bDue = false;
    }
}

bool UIntChecker::Execute()
{
    CheckerState& s = State();
    const UTimeRep elapsed = s.checkTimer.Now();
    s.checkTimer.StartT();

    for (auto iter = s.records.begin(); iter != s.records.end();)
    {
        if (iter->m_nLeftTime <= elapsed)
        {
            // Time past the due moment is not carried over: the next call
            // comes one full interval after this check.
            iter->m_nLeftTime = iter->m_nInterval;
            UInterrupt* interrupt = iter->m_pInterrupt;
            if (!interrupt->m_bDue)
            {
                s.due.push_back(interrupt);
                interrupt->m_bDue = true;
            }
            if (iter->m_bOneShot)
            {
                interrupt->m_bRegistered = false;
                iter = s.records.erase(iter);
                continue;
            }
        }
        else
        {
            iter->m_nLeftTime -= elapsed;
            ZUF_ASSERT(iter->m_nLeftTime<=iter->m_nInterval);
        }
        ++iter;
    }

    if (s.due.empty())
        return false;

    UInterrupt* interrupt = s.due.front();
    s.due.pop_front();
    interrupt->m_bDue = false;
    // The handler may delete the interrupt; the log needs the name after it.
    const std::string name = interrupt->m_Name;

    // A local stopwatch: a response may run a nested loop that checks
    // interrupts again.
    UCommonTimer responseTimer;
    responseTimer.StartT();
    interrupt->Response();
    const uint32_t ms = responseTimer.Now().ToMillisecond();
    responseTimer.StopT();

    if (ms > SlowResponseMs)
        USysLog::Instance()->Warn("zuvavir.status.MsgTime",
                                  UStrLogItem("Interrupt Name:  %s;  Time: %d ms",
                                              name.empty() ? "NoName Interrupt!" : name.c_str(),
                                              static_cast<int>(ms)));
    return true;
}

bool UIntChecker::GetMinIntTime(UTimeRep& out)
{
    CheckerState& s = State();
    if (s.records.empty())
        return false;
    auto iter = std::min_element(s.records.begin(), s.records.end(), [](const IntRecord& a, const IntRecord& b) {
        return !(b.m_nLeftTime <= a.m_nLeftTime);
    });
    if (iter == s.records.end())
    {
        ZUF_ASSERT(s.records.end() != iter);
        return false;
    }
    out = iter->m_nLeftTime;
    return true;
}

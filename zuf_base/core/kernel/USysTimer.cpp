/*
 * Caches the machine's local date and time, and passes changes on to the machine's clock. A
 * reading goes from USystemClock through ReadTime into the cache and is then published; a setter
 * checks its argument, stores it, and lets WriteTime build the clock value from the cache. Writers
 * share one mutex, while readers, including the C functions at the end, load a single atomic word
 * without locking. Messages reach the same setters and getters through HandleSyncMessage.
 */
#include "USysTimer.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UIntChecker.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USysTimeAlarmee.h"
#include "USystemClock.h"
#include "USelectionPromptManager.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace
{
constexpr int APP_OBJECT_ID = 0x1000001;
constexpr int MSG_SYSTEM_STATE = 0x1001009;
constexpr short SYSTEM_STATE_READ = 9;
constexpr short SYSTEM_TIME_WPARAM = 25;

// The cache as other threads see it: the Julian day in the high half and the
// milliseconds of the day in the low half of one word, so a reader takes
// both from the same reading. Constant-initialised: valid before any
// constructor of this library runs.
std::atomic<uint64_t> g_CachedWord{0};
// Serialises writers, which read, change and store the cache.
std::mutex g_CacheWriteLock;

// The clock takes times of day: a negative time is refused like one past
// midnight.
UTime ClockTime(const UTime& t)
{
    // For example, -1 becomes INVALID_TIME and 0 (midnight) passes unchanged, so the setters need
    // just one IsValid test.
    return t.GetMSecond() < 0 ? UTime(UTime::INVALID_TIME) : t;
}

uint64_t Pack(const UDateTime& v)
{
    // Day 2440588 with 1000 ms gives 2440588 * 2^32 + 1000. The casts through uint32_t stop a
    // negative millisecond count from sign-extending over the day in the high half.
    return static_cast<uint64_t>(static_cast<uint32_t>(v.Date().GetJulian())) << 32 |
           static_cast<uint32_t>(v.Time().GetMSecond());
}

UDateTime Unpack(uint64_t word)
{
    // Narrowing to 32 bits drops the day and leaves the milliseconds; the signed casts restore a
    // negative value that Pack stored.
    return UDateTime(UDate(static_cast<int32_t>(static_cast<uint32_t>(word >> 32))),
                     UTime(static_cast<int32_t>(static_cast<uint32_t>(word))));
}
} // namespace

UDateTime USysTimer::ms_SysDateTime;
UCommonTimer USysTimer::ms_CommonTimer;

USysTimer::USysTimer(UObject* parent, int id)
    : UObject(parent, id), m_pAlarmee(new USysTimeAlarmee(this)), m_bTimeInException(false), m_StartTime(),
      m_StartTimeRep()
{
    // The cache must be filled first, because the default check and the start time below both read
    // it. Virtual calls made here run this class's versions, even when a derived class overrides
    // them.
    ReadTime();
    m_bTimeInException = IsDefaultValue();
    m_StartTime = CurrentTime();
    m_StartTimeRep = TimeNow();
    SubscribeMessage(MSG_SYSTEM_TIME);
    RegisterAlarmee();
}

USysTimer::~USysTimer()
{
    // The alarm unregisters itself, so the loop never calls into a timer
    // that is gone.
    delete m_pAlarmee;
    m_pAlarmee = nullptr;
}

// Callers hold g_CacheWriteLock. Both copies change together: the object whose address is
// published, and the word that lock-free readers load.
void USysTimer::StoreCache(const UDateTime& value)
{
    ms_SysDateTime = value;
    g_CachedWord.store(Pack(value), std::memory_order_release);
}

void USysTimer::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_CacheWriteLock);
    ms_SysDateTime = UDateTime();
    // Stored directly as 0, the word's initial value, whatever an empty UDateTime would pack to.
    g_CachedWord.store(0, std::memory_order_release);
}

UDateTime USysTimer::CurrentDateTime()
{
    return Unpack(g_CachedWord.load(std::memory_order_acquire));
}

UDate USysTimer::CurrentDate()
{
    return CurrentDateTime().Date();
}

UTime USysTimer::CurrentTime()
{
    return CurrentDateTime().Time();
}

UTimeRep USysTimer::TimeNow()
{
    return ms_CommonTimer.Now();
}

void USysTimer::SetDate(const UDate& date)
{
    // An invalid value would reach the machine's clock; it is refused whole.
    if (!date.IsValid())
    {
        ZUF_ASSERT(date.IsValid());
        return;
    }
    {
        // The time is read under the lock, so a reading stored by another writer cannot be
        // overwritten with an older time. CurrentTime only loads the atomic word, so it does not
        // lock the mutex a second time.
        std::lock_guard<std::mutex> guard(g_CacheWriteLock);
        StoreCache(UDateTime(date, CurrentTime()));
    }
    WriteTime();
}

void USysTimer::SetTime(const UTime& requested)
{
    const UTime time = ClockTime(requested);
    if (!time.IsValid())
    {
        ZUF_ASSERT(time.IsValid());
        return;
    }
    {
        std::lock_guard<std::mutex> guard(g_CacheWriteLock);
        StoreCache(UDateTime(CurrentDate(), time));
    }
    // The lock's scope has ended here; WriteTime takes the new value from the cache, not from an
    // argument.
    WriteTime();
}

void USysTimer::SetDateTime(const UDateTime& requested)
{
    // Only the time half is normalised; a bad date or a bad time then refuses the whole pair, so
    // neither half is stored alone.
    const UDateTime date_time(requested.Date(), ClockTime(requested.Time()));
    if (!date_time.IsValid())
    {
        ZUF_ASSERT(date_time.IsValid());
        return;
    }
    {
        std::lock_guard<std::mutex> guard(g_CacheWriteLock);
        StoreCache(date_time);
    }
    WriteTime();
}

bool USysTimer::UpdateTime()
{
    ReadTime();
    return true;
}

void USysTimer::Init()
{
    ReadTime();
}

void USysTimer::RegisterAlarmee()
{
    m_pAlarmee->Register(AlarmIntervalMicroseconds, false);
}

void USysTimer::SetSysTime()
{
    WriteTime();
}

void USysTimer::ReadTime()
{
    timespec now{};
    tm local{};
    if (USystemClock::Instance()->Now(&now))
    {
        // localtime_r fills a caller-owned struct, so other threads' conversions cannot change it
        // before it is cached.
        const time_t seconds = now.tv_sec;
        if (localtime_r(&seconds, &local) != nullptr)
        {
            std::lock_guard<std::mutex> guard(g_CacheWriteLock);
            // The tm struct counts years from 1900 and months from 0: tm_year 124 and tm_mon 0
            // become 2024 and 1. Milliseconds are stored as 0, which keeps readings at whole
            // seconds.
            StoreCache(UDateTime(UDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                                 UTime(local.tm_hour, local.tm_min, local.tm_sec, 0)));
        }
    }
    // An unreadable clock keeps the last reading, which is published again.
    PublishSysTime();
}

void USysTimer::WriteTime()
{
    // All fields below come from this one snapshot, so a concurrent reading cannot mix two times.
    const UDateTime value = CurrentDateTime();
    // The setters refuse invalid values; this guards the cache as a whole
    // (for example an empty date never read from a clock).
    if (!value.IsValid() || value.Time().GetMSecond() < 0)
    {
        ZUF_ASSERT(value.IsValid() && value.Time().GetMSecond() >= 0);
        return;
    }
    tm local{};
    local.tm_year = value.Year() - 1900;
    local.tm_mon = value.Month() - 1;
    local.tm_mday = value.Day();
    local.tm_hour = value.Hour();
    local.tm_min = value.Minute();
    local.tm_sec = value.Second();
    // A negative value makes mktime work out whether daylight saving time applies to this local
    // time.
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    timespec when{};
    when.tv_sec = seconds;
    // A time set with 250 ms gives 250000000 ns.
    when.tv_nsec = static_cast<long>(value.MSecond()) * 1000000L;
    // When mktime fails, the clock is not touched. Either failure is only logged, and the cache
    // keeps the requested value until the next successful reading.
    if (seconds == static_cast<time_t>(-1) || !USystemClock::Instance()->Set(when))
        USysLog::Instance()->Error("zuvavir.systimer",
                                   UStrLogItem("The system time could not be set to %04d-%02d-%02d %02d:%02d:%02d",
                                               value.Year(), value.Month(), value.Day(), value.Hour(),
                                               value.Minute(), value.Second()));
    const int wd = value.DayOfWeek();
    ZUF_ASSERT(wd >=1 && wd <= 7);
}

void USysTimer::PublishSysTime()
{
    // The message carries an address, not a copy, so a receiver that needs this particular reading
    // later must copy it while handling the message.
    PublishMessage(MSG_SYSTEM_TIME, SYSTEM_TIME_WPARAM, reinterpret_cast<long long>(&ms_SysDateTime));
}

bool USysTimer::IsDefaultValue()
{
    const UDateTime v = CurrentDateTime();
    return v.Year() == 1970 && v.Month() == 1 && v.Day() == 1 && v.Time().GetMSecond() == 0;
}

void USysTimer::CheckOscillator()
{
    const uint32_t seconds = UTimeRep::Elapsed(TimeNow(), m_StartTimeRep).GetSecond();
    // Whole elapsed seconds are compared, so only 2 and 3 pass; at 1 or 4 the flag stays as it
    // was.
    if (seconds > 1 && seconds < 4)
    {
        ReadTime();
        if (m_StartTime < CurrentTime())
            m_bTimeInException = false;
        else if (CurrentDateTime().Second() == 0)
            m_bTimeInException = true;
    }
}

void USysTimer::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_SYSTEM_TIME:
        // Any answer other than 1 keeps the subscription, so the question is repeated with the
        // next reading. The answer 1 ends it, so the warning is shown at most once per
        // subscription.
        if (SendSyncMessage(APP_OBJECT_ID, MSG_SYSTEM_STATE, SYSTEM_STATE_READ, 0) == 1)
        {
            UnSubscribeMessage(MSG_SYSTEM_TIME);
            if (m_bTimeInException)
            {
                static char text[] = "System time is in exception, please check backup battery.";
                ZufWarningBox(NLSTranslate(text));
            }
        }
        break;
    case MSG_SET_DATE:
        // The sender's object is read through its address during this call, so it must stay alive
        // until the message has been handled.
        if (msg->LParam != 0)
            SetDate(*reinterpret_cast<const UDate*>(static_cast<intptr_t>(msg->LParam)));
        else
        {
            // Nothing was sent: reported as the empty date it stands for.
            const UDate date;
            ZUF_ASSERT_MSG(date.IsValid(), "no date");
        }
        break;
    case MSG_SET_TIME:
        if (msg->LParam != 0)
            SetTime(*reinterpret_cast<const UTime*>(static_cast<intptr_t>(msg->LParam)));
        else
        {
            const UTime time(UTime::INVALID_TIME);
            ZUF_ASSERT_MSG(time.IsValid(), "no time");
        }
        break;
    case MSG_SET_DATE_TIME:
        if (msg->LParam != 0)
            SetDateTime(*reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(msg->LParam)));
        else
        {
            const UDateTime date_time;
            ZUF_ASSERT_MSG(date_time.IsValid(), "no date and time");
        }
        break;
    case MSG_GET_DATE:
        // The results are plain numbers: a Julian day here, and milliseconds since midnight below,
        // where 01:00:00 gives 3600000.
        msg->Result = CurrentDate().GetJulian();
        break;
    case MSG_GET_TIME:
        msg->Result = CurrentTime().GetMSecond();
        break;
    default:
        break;
    }
}

extern "C" int GetCurDate(int* year, int* month, int* day)
{
    // One snapshot, so the three values belong together.
    const UDate d = USysTimer::CurrentDate();
    int y = 0, m = 0, dd = 0;
    // Julian day 0 marks an empty date and skips the conversion, so year, month and day all come
    // back as 0.
    if (d.GetJulian() != 0)
        UDate::JulianToGregorian(d.GetJulian(), y, m, dd);
    if (year)
        *year = y;
    if (month)
        *month = m;
    if (day)
        *day = dd;
    return dd;
}

extern "C" int GetCurTime(int* hour, int* minute, int* second)
{
    // One snapshot serves all three values, so 10:59:59 turning into 11:00:00 cannot be returned
    // as 10:00:00.
    const UTime t = USysTimer::CurrentTime();
    if (hour)
        *hour = t.Hour();
    if (minute)
        *minute = t.Minute();
    if (second)
        *second = t.Second();
    return t.Second();
}

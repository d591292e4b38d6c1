#pragma once

#include "UCommonTimer.h"
#include "UDateTime.h"
#include "UObject.h"
#include "UTimeRep.h"
#include "ZufBaseExport.h"

class USysTimeAlarmee;

// The system timer (object 0x1000006): keeps the current local date and time
// in a class-wide cache of whole seconds, re-reads the machine's clock every
// 0.3 s through its alarm interrupt on the main task, publishes each reading
// as message 0x100002C, and sets the machine's clock on request.
//
// Most code reads "now" from this cache rather than from the operating
// system, so the time the system sees advances in whole seconds and only
// while the main task runs its loop. The cache is read from any thread: date
// and time are kept as one 64-bit word, so a reader never sees the date of
// one reading with the time of another.
class ZUF_BASE_EXPORT USysTimer : public UObject
{
public:
    static constexpr int SysTimerId = 0x1000006;
    static constexpr int MSG_SYSTEM_TIME = 0x100002C; // published with every reading
    static constexpr int MSG_SET_DATE = 0x100002E;     // lParam: const UDate*
    static constexpr int MSG_SET_TIME = 0x100002F;     // lParam: const UTime*
    static constexpr int MSG_SET_DATE_TIME = 0x1000030; // lParam: const UDateTime*
    static constexpr int MSG_GET_DATE = 0x100108D;     // result: the Julian day
    static constexpr int MSG_GET_TIME = 0x100108E;     // result: milliseconds of the day
    static constexpr unsigned AlarmIntervalMicroseconds = 300000;

    USysTimer(UObject* parent, int id);
    ~USysTimer() override;

    // The cached values; safe from any thread.
    static UDate CurrentDate();
    static UTime CurrentTime();
    static UDateTime CurrentDateTime();
    // The time since the message manager started ms_CommonTimer.
    static UTimeRep TimeNow();
    // For test programs, which run many cases in one process: empties the
    // cache, as before the first reading.
    static void ResetForTesting();

    // Replace the date, the time or both in the cache and set the machine's
    // clock from it (WriteTime). An invalid argument is reported and changes
    // nothing: neither the cache nor the clock.
    void SetDate(const UDate& date);
    void SetTime(const UTime& time);
    void SetDateTime(const UDateTime& date_time);

    void HandleSyncMessage(UMessage* msg) override;

    // Re-reads the clock (and publishes it); true.
    virtual bool UpdateTime();
    virtual void Init();
    // Registers the alarm as a periodic interrupt every 0.3 s.
    virtual void RegisterAlarmee();

    // The stopwatch behind TimeNow; the message manager starts it.
    static UCommonTimer ms_CommonTimer;

protected:
    // Reads the machine's local time into the cache (whole seconds) and
    // publishes it.
    virtual void ReadTime();
    virtual void SetSysTime();
    // Sets the machine's local time from the cache; the cache is not re-read
    // and nothing is published.
    virtual void WriteTime();

    // Publishes 0x100002C: wParam 25, lParam the address of ms_SysDateTime.
    void PublishSysTime();
    // The cache holds 1 January 1970, 00:00:00.000.
    static bool IsDefaultValue();
    // Two or three seconds after construction: a clock that did not advance
    // since then marks the time as in exception.
    void CheckOscillator();

    bool TimeInException() const { return m_bTimeInException; }

    // The cached reading. Its address is what 0x100002C carries; it is
    // written on the main task only, under the cache's lock, together with
    // the word that other threads read.
    static UDateTime ms_SysDateTime;

private:
    static void StoreCache(const UDateTime& value);

    USysTimeAlarmee* m_pAlarmee;
    bool m_bTimeInException;
    UTime m_StartTime;
    UTimeRep m_StartTimeRep;
};

#ifdef __cplusplus
extern "C" {
#endif
// The cached date; returns the day. Null out-parameters are skipped.
ZUF_BASE_EXPORT int GetCurDate(int* year, int* month, int* day);
// The cached time of day; returns the second.
ZUF_BASE_EXPORT int GetCurTime(int* hour, int* minute, int* second);
#ifdef __cplusplus
}
#endif

#pragma once

#include "ULocale.h"
#include "ZufBaseExport.h"

class ULocaleProviderImp;

// The process-wide point where a host plugs in its own source of locale
// values. Callers prepare their own value first and then ask; with no
// source installed the value stays as the caller prepared it.
//
// No lock: the source is installed at start-up, before other threads ask.
class ZUF_BASE_EXPORT ULocaleProvider
{
public:
    // The one provider, made on the first call (safe against concurrent
    // first calls).
    static ULocaleProvider* Instance();

    // Takes ownership of `implementation` and deletes the one installed
    // before; null uninstalls. Installing the installed one again changes
    // nothing.
    void SetDateTimeProviderImp(ULocaleProviderImp* implementation);

    void GetShortDateFormat(ULocale::SHORT_DATE_FORMAT& format);
    void GetTimeFormat(ULocale::TIME_FORMAT& format);
    void GetCurrentLocale(ULocale& locale);

    virtual ~ULocaleProvider();
    ULocaleProvider(const ULocaleProvider&) = delete;
    ULocaleProvider& operator=(const ULocaleProvider&) = delete;

private:
    friend class ULocaleProviderTestAccess;

    ULocaleProvider();

    void GetTimeZone(int& time_zone);

    ULocaleProviderImp* m_pImp; // owned; null when none is installed

    static ULocaleProvider* m_pInstance;
};

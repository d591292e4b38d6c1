#pragma once

#include "ULocale.h"
#include "ZufBaseExport.h"

// A host's source of locale values, installed in ULocaleProvider. Each
// request writes the host's value into its argument.
class ZUF_BASE_EXPORT ULocaleProviderImp
{
public:
    virtual ~ULocaleProviderImp();
    virtual void GetShortDateFormat(ULocale::SHORT_DATE_FORMAT& format) = 0;
    virtual void GetTimeFormat(ULocale::TIME_FORMAT& format) = 0;
    virtual void GetTimeZone(int& time_zone) = 0;
    virtual void GetCurrentLocale(ULocale& locale) = 0;
};

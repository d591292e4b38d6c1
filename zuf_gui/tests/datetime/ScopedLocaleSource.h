#pragma once

// A locale source for the scope: the locale provider answers with the
// formats and the locale the test chooses. The provider is left with no
// source afterwards, as in a new process.

#include "ULocale.h"
#include "ULocaleProvider.h"
#include "ULocaleProviderImp.h"

class ScopedLocaleSource
{
public:
    struct Values
    {
        ULocale::SHORT_DATE_FORMAT dateFormat = ULocale::YEAR_AHEAD_FORMAT;
        ULocale::TIME_FORMAT timeFormat = ULocale::T24HOURS_FORMAT;
        ULocale locale{static_cast<ULocale::LANGUAGE>(1), static_cast<ULocale::COUNTRY>(29)};
    };

    ScopedLocaleSource() { ULocaleProvider::Instance()->SetDateTimeProviderImp(new Source(&m_Values)); }
    ~ScopedLocaleSource() { ULocaleProvider::Instance()->SetDateTimeProviderImp(nullptr); }
    ScopedLocaleSource(const ScopedLocaleSource&) = delete;
    ScopedLocaleSource& operator=(const ScopedLocaleSource&) = delete;

    Values& Set() { return m_Values; }

private:
    class Source : public ULocaleProviderImp
    {
    public:
        explicit Source(const Values* values) : m_pValues(values) {}
        void GetShortDateFormat(ULocale::SHORT_DATE_FORMAT& format) override { format = m_pValues->dateFormat; }
        void GetTimeFormat(ULocale::TIME_FORMAT& format) override { format = m_pValues->timeFormat; }
        void GetTimeZone(int& zone) override { zone = 0; }
        void GetCurrentLocale(ULocale& locale) override { locale = m_pValues->locale; }

    private:
        const Values* m_pValues;
    };

    Values m_Values;
};

// A locale with the chosen short date form and time form.
inline ULocale MakeLocale(ULocale::SHORT_DATE_FORMAT date, ULocale::DATE_SEPARATOR separator,
                          ULocale::TIME_FORMAT time = ULocale::T24HOURS_FORMAT)
{
    ULocale locale(static_cast<ULocale::LANGUAGE>(1), static_cast<ULocale::COUNTRY>(29));
    locale.SetShortDateFormat(date);
    locale.SetDateSeparator(separator);
    locale.SetTimeFormat(time);
    locale.SetPersian(false);
    return locale;
}

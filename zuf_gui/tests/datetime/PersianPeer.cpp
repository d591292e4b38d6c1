/*
 * Converts between Persian calendar dates and Julian day numbers through one ICU calendar, which
 * both conversions overwrite on each call.
 */
#include "PersianPeer.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>

struct PersianPeer::Impl
{
    std::unique_ptr<icu::Calendar> cal;
};

PersianPeer::PersianPeer() : m_pImpl(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_pImpl->cal.reset(icu::Calendar::createInstance(icu::Locale("en@calendar=persian"), status));
    // A failed creation leaves the pointer null, so Ok() must be true before either conversion
    // dereferences it.
    if (U_FAILURE(status))
        m_pImpl->cal.reset();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PersianPeer::~PersianPeer() = default;

bool PersianPeer::Ok() const
{
    return m_pImpl->cal != nullptr;
}

int PersianPeer::ToJulian(int year, int month0, int day, int* days)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& cal = *m_pImpl->cal;
    // Drops fields left by the previous call, which could otherwise mix with the new date.
    cal.clear();
    cal.set(year, month0, day);
    const int julian = cal.get(UCAL_JULIAN_DAY, status);
    // The length depends on the year too: month0 11 gives 29 days, or 30 in a leap year.
    if (days != nullptr)
        *days = cal.getActualMaximum(UCAL_DAY_OF_MONTH, status);
    return U_SUCCESS(status) ? julian : -1;
}

void PersianPeer::FromJulian(int julian, int& year, int& month0, int& day)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& cal = *m_pImpl->cal;
    cal.clear();
    cal.set(UCAL_JULIAN_DAY, julian);
    year = cal.get(UCAL_EXTENDED_YEAR, status);
    month0 = cal.get(UCAL_MONTH, status);
    day = cal.get(UCAL_DATE, status);
}

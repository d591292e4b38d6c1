#pragma once

// Helpers of the date and time controls' tests.

#include "UMessage.h"
#include "UObject.h"
#include "UStrConvertor.h"

// Answers the system timer's questions (object 0x1000006): the date
// (0x100108D) with a chosen Julian day, the time (0x100108E) with chosen
// milliseconds of the day.
class DateSource : public UObject
{
public:
    explicit DateSource(int julian, int milliseconds = 0)
        : UObject(nullptr, 0x1000006), m_nJulian(julian), m_nMilliseconds(milliseconds)
    {
    }
    void SetMilliseconds(int milliseconds) { m_nMilliseconds = milliseconds; }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x100108D)
            msg->Result = m_nJulian;
        else if (msg->Message == 0x100108E)
            msg->Result = m_nMilliseconds;
    }

private:
    int m_nJulian;
    int m_nMilliseconds;
};

// The calendar the system shows dates in, for the scope.
class ScopedCalendarType
{
public:
    explicit ScopedCalendarType(ULocale::CALENDAR_TYPE type) : m_eSaved(UStrConvertor::m_sCalendarType)
    {
        UStrConvertor::m_sCalendarType = type;
    }
    ~ScopedCalendarType() { UStrConvertor::m_sCalendarType = m_eSaved; }
    ScopedCalendarType(const ScopedCalendarType&) = delete;
    ScopedCalendarType& operator=(const ScopedCalendarType&) = delete;

private:
    ULocale::CALENDAR_TYPE m_eSaved;
};

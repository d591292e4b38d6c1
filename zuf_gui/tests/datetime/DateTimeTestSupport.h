#pragma once

// Helpers of the date and time controls' tests.

#include "UMessage.h"
#include "UObject.h"
#include "UStrConvertor.h"

// Answers the system timer's date question (object 0x1000006, message
// 0x100108D) with a chosen Julian day.
class DateSource : public UObject
{
public:
    explicit DateSource(int julian) : UObject(nullptr, 0x1000006), m_nJulian(julian) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == 0x100108D)
            msg->Result = m_nJulian;
    }

private:
    int m_nJulian;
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

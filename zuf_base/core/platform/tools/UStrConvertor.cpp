#include "UStrConvertor.h"

ULocale::SHORT_DATE_FORMAT UStrConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
ULocale::TIME_FORMAT UStrConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
ULocale::CALENDAR_TYPE UStrConvertor::m_sCalendarType = ULocale::GREGORIAN_CALENDAR;

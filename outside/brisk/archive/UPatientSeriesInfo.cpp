/*
 * Resets a series record and converts its date-time; each conversion overwrites one field from the
 * other, which stays unchanged.
 */
#include "UPatientSeriesInfo.h"

#include "UArchiveDateTime.h"

void UPatientSeriesInfo::Reset()
{
    *this = UPatientSeriesInfo();
}

void UPatientSeriesInfo::ConvertTimeToInt()
{
    m_nSeriesDateTime = UArchiveDateTime::ToInt(m_SeriesDateTime);
}

void UPatientSeriesInfo::ConvertIntToTime()
{
    m_SeriesDateTime = UArchiveDateTime::FromInt(m_nSeriesDateTime);
}

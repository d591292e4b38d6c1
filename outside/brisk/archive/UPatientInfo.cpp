/*
 * Passes resets and time conversions on to the parts; the patient part has no date-time to
 * convert, so only resets reach it.
 */
#include "UPatientInfo.h"

void UPatientInfo::Reset()
{
    m_BasicInfo.Reset();
    m_StudyInfo.Reset();
    m_SeriesInfo.Reset();
}

void UPatientInfo::ConvertTimeToInt()
{
    m_StudyInfo.ConvertTimeToInt();
    m_SeriesInfo.ConvertTimeToInt();
}

void UPatientInfo::ConvertIntToTime()
{
    m_StudyInfo.ConvertIntToTime();
    m_SeriesInfo.ConvertIntToTime();
}

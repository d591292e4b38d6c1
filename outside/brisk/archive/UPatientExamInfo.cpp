/*
 * Resets a study record and converts its date-time between two fields; changing one leaves the
 * other stale until converted.
 */
#include "UPatientExamInfo.h"

#include "UArchiveDateTime.h"

void UPatientExamInfo::Reset()
{
    *this = UPatientExamInfo();
}

void UPatientExamInfo::ConvertTimeToInt()
{
    m_nStudyDateTime = UArchiveDateTime::ToInt(m_StudyDateTime);
}

void UPatientExamInfo::ConvertIntToTime()
{
    m_StudyDateTime = UArchiveDateTime::FromInt(m_nStudyDateTime);
}

/*
 * Derives both date-time objects from their integers; ConvertIntToTime must run again whenever an
 * integer changes.
 */
#include "UExamNodeData.h"

#include "UArchiveDateTime.h"

void UExamNodeData::ConvertIntToTime()
{
    m_StudyDateTime = UArchiveDateTime::FromInt(m_nStudyDateTime);
    m_SeriesDateTime = UArchiveDateTime::FromInt(m_nSeriesDateTime);
}

void UExamNodeData::Reset()
{
    *this = UExamNodeData();
}

/*
 * Resets a file's record and converts its creation time between the UDateTime and the number
 * stored in its row.
 */
#include "UExamFilesInfo.h"

#include "UArchiveDateTime.h"

void UExamFilesInfo::Reset()
{
    *this = UExamFilesInfo();
}

void UExamFilesInfo::ConvertTimeToInt()
{
    m_nCreationDateTime = UArchiveDateTime::ToInt(m_CreationDateTime);
}

void UExamFilesInfo::ConvertIntToTime()
{
    m_CreationDateTime = UArchiveDateTime::FromInt(m_nCreationDateTime);
}

/*
 * Resets a file record and converts its creation time; after changing m_CreationDateTime, call
 * ConvertTimeToInt, since the number is what gets stored.
 */
#include "UPatientLevelFileInfo.h"

#include "UArchiveDateTime.h"

void UPatientLevelFileInfo::Reset()
{
    *this = UPatientLevelFileInfo();
}

void UPatientLevelFileInfo::ConvertTimeToInt()
{
    m_nCreationDateTime = UArchiveDateTime::ToInt(m_CreationDateTime);
}

void UPatientLevelFileInfo::ConvertIntToTime()
{
    m_CreationDateTime = UArchiveDateTime::FromInt(m_nCreationDateTime);
}

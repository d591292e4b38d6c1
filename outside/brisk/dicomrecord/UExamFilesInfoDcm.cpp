#include "UExamFilesInfoDcm.h"

UExamFilesInfoDcm::UExamFilesInfoDcm()
    : m_nFileSize(0), m_nCreateDate(0), m_nCreateTime(0), m_nCreateDateTime(0), m_nInstanceNumber(0), m_nFileKind(0)
{
}

void UExamFilesInfoDcm::Reset()
{
    *this = UExamFilesInfoDcm();
}

void UExamFilesInfoDcm::ConvertTimeToInt()
{
    // In 64 bits: a Julian day of today times a day's milliseconds is far
    // beyond 32 bits.
    m_nCreateDateTime = static_cast<std::int64_t>(m_nCreateDate) * MSECONDS_PER_DAY + m_nCreateTime;
}

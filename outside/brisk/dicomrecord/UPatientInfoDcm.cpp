#include "UPatientInfoDcm.h"

void UPatientInfoDcm::Reset()
{
    m_BasicInfo.Reset();
    m_ExamInfo.Reset();
    m_SeriesInfo.Reset();
}

bool UPatientInfoDcm::ConvertCharCodeTo(const char* from, const char* to)
{
    // Every part is converted even when an earlier one fails.
    const bool basic = m_BasicInfo.ConvertCharCodeTo(from, to);
    const bool exam = m_ExamInfo.ConvertCharCodeTo(from, to);
    const bool series = m_SeriesInfo.ConvertCharCodeTo(from, to);
    return basic && exam && series;
}

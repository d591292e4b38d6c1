#include "UExamFileFilter.h"

UExamFileFilter::UExamFileFilter(std::int32_t series_index) : m_nSeriesIndex(series_index), m_bHasFileName(false) {}

void UExamFileFilter::SetSeriesIndex(std::int32_t series_index)
{
    m_nSeriesIndex = series_index;
}

void UExamFileFilter::SetFileName(const char* file_name)
{
    m_bHasFileName = true;
    m_strFileName = file_name != nullptr ? file_name : "";
}

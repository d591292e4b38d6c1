/*
 * Stores the criteria of an exam file listing; the constructors and setters keep the values as
 * given and check no index.
 */
#include "UExamFileFilter.h"

UExamFileFilter::UExamFileFilter(std::int32_t series_index) : m_nSeriesIndex(series_index), m_bHasFileName(false) {}

UExamFileFilter::UExamFileFilter(std::int32_t patient_index, std::int32_t study_index, std::int32_t series_index)
    : m_nPatientIndex(patient_index), m_nStudyIndex(study_index), m_nSeriesIndex(series_index), m_bHasFileName(false)
{
}

void UExamFileFilter::SetPatientIndex(std::int32_t patient_index)
{
    m_nPatientIndex = patient_index;
}

void UExamFileFilter::SetStudyIndex(std::int32_t study_index)
{
    m_nStudyIndex = study_index;
}

void UExamFileFilter::SetSeriesIndex(std::int32_t series_index)
{
    m_nSeriesIndex = series_index;
}

void UExamFileFilter::SetFileName(const char* file_name)
{
    // The flag is set for null too, which is kept as an empty name, because a std::string must not
    // be assigned from a null pointer.
    m_bHasFileName = true;
    m_strFileName = file_name != nullptr ? file_name : "";
}

void UExamFileFilter::SetInstanceUID(const char* uid)
{
    m_strInstanceUID = uid != nullptr ? uid : "";
}

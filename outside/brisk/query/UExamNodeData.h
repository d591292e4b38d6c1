#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"

// One exam (series) as a patient query finds it: the three indexes that
// name it in the archive, with the patient's ID and name and the dates of
// the study and the series.
class BRISK_EXPORT UExamNodeData {
public:
    std::int32_t m_nPatientIndex = 0;
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nSeriesIndex = 0;
    std::string m_strPatientID;
    std::string m_strPatientName;
    std::int64_t m_nStudyDateTime = 0;
    std::int64_t m_nSeriesDateTime = 0;
    // Filled from the numbers by ConvertIntToTime.
    UDateTime m_StudyDateTime;
    UDateTime m_SeriesDateTime;

    void ConvertIntToTime();
};

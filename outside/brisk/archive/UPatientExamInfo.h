#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"

// One study of a patient. Its study instance UID is unique among the
// studies of that patient.
class BRISK_EXPORT UPatientExamInfo {
public:
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nPatientIndex = 0;
    std::string m_strStudyUID;
    std::string m_strStudyDescription;
    std::string m_strAccessionNumber;
    std::string m_strAppRegion;
    UDateTime m_StudyDateTime;
    // The date and time as one number (ConvertTimeToInt), for ordering.
    std::int64_t m_nStudyDateTime = 0;
    std::int32_t m_nAge = 0;
    std::int32_t m_nAgeUnit = 0;
    float m_fHeight = 0.0f;
    std::int32_t m_nHeightUnit = 0;
    float m_fWeight = 0.0f;
    std::int32_t m_nWeightUnit = 0;

    void Reset();
    // m_nStudyDateTime from m_StudyDateTime, and the other way round.
    void ConvertTimeToInt();
    void ConvertIntToTime();
};

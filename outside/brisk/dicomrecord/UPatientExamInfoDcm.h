#pragma once

#include "BriskExport.h"
#include "UDateTime.h"

#include <cstdint>
#include <string>

// The study a DICOM file belongs to, with the patient's age, height and
// weight at the time of the study.
class BRISK_EXPORT UPatientExamInfoDcm
{
public:
    UPatientExamInfoDcm();

    void Reset();
    // Converts every text from one code page into another; a text that does
    // not convert keeps its bytes. True when all converted.
    bool ConvertCharCodeTo(const char* from, const char* to);

    std::string m_strStudyInstanceUID;
    std::string m_strStudyDescription;
    std::string m_strAccessionNumber;
    // Referring Physician's Name as shown (its name parts joined by blanks).
    std::string m_strReferringPhysician;
    // Study Date and Study Time; the empty date at time 0 when not recorded.
    UDateTime m_StudyDateTime;
    // Age value and its unit code; 0 and 0 when not recorded.
    std::int32_t m_nAge;
    std::int32_t m_nAgeUnit;
    // Height and weight with their unit codes; 0 and 0 when not recorded.
    float m_fHeight;
    std::int32_t m_nHeightUnit;
    float m_fWeight;
    std::int32_t m_nWeightUnit;
};

#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"

// One exam (series) as a patient query finds it: the three indexes that
// name it in the archive, with the patient's ID and name and the dates of
// the study and the series. A record read by series index (the exam table's
// read) also carries the patient's name parts, gender, age and birthday,
// the exam type and the counts of its images and clips.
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
    // The patient's given, family and middle names, as stored.
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strMiddleName;
    std::int32_t m_nGender = 0;
    std::int32_t m_nExamType = 0;
    // The age recorded with the study; 0 when none was.
    std::int32_t m_nAge = 0;
    // The patient's birthday (UPatientBasicInfo::PackBirthday); 0 when none
    // was recorded.
    std::int32_t m_nBirthday = 0;
    // Images are the exam's single-frame files (file type 16), clips all its
    // other files: both are 0 exactly when the exam holds no file.
    std::int32_t m_nImageCount = 0;
    std::int32_t m_nClipCount = 0;

    // Back to a record of no exam.
    void Reset();
    void ConvertIntToTime();
};

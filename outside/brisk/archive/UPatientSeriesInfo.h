#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UDateTime.h"
#include "UGUID.h"
#include "UPatientAttributeDef.h"

// One series of a study: an exam of the archive, with its own exam folder.
// Its series instance UID is unique among the series of that study.
class BRISK_EXPORT UPatientSeriesInfo {
public:
    std::int32_t m_nSeriesIndex = 0;
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nPatientIndex = 0;
    std::string m_strSeriesUID;
    // A second identifier of the series; the importers give it the UID.
    std::string m_strSeriesID;
    std::string m_strSeriesNumber;
    std::string m_strSeriesDescription;
    std::string m_strModality;
    // Character set of the series' texts.
    std::string m_strCharCode;
    std::string m_strComments;
    std::string m_strBodyPart;
    // Who ran the exam.
    std::string m_strOperator;
    std::int32_t m_nExamType = 0;
    // The exam mode the images were taken in; null when not recorded.
    UGUID m_ExamMode{0};
    UDateTime m_SeriesDateTime;
    std::int64_t m_nSeriesDateTime = 0;
    UPatientAttributeDef::Labels m_nLabels = 0;

    void Reset();
    void ConvertTimeToInt();
    void ConvertIntToTime();
};

#pragma once

#include "BriskExport.h"
#include "UPatientBasicInfo.h"
#include "UPatientExamInfo.h"
#include "UPatientSeriesInfo.h"

// A patient with one of its studies and one series of that study: what one
// DICOM file or one exam request brings into the archive.
class BRISK_EXPORT UPatientInfo {
public:
    UPatientBasicInfo m_BasicInfo;
    UPatientExamInfo m_StudyInfo;
    UPatientSeriesInfo m_SeriesInfo;

    void Reset();
    // The study's and the series' date-time numbers from their dates and times.
    void ConvertTimeToInt();
    void ConvertIntToTime();
};

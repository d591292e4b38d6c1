#pragma once

#include "BriskExport.h"
#include "UPatientBasicInfoDcm.h"
#include "UPatientExamInfoDcm.h"
#include "UPatientSeriesInfoDcm.h"

// The patient, study and series of one DICOM file. The record owns the three
// parts; the pointers it hands out stay valid as long as the record.
class BRISK_EXPORT UPatientInfoDcm
{
public:
    UPatientBasicInfoDcm* GetBasicInfo() { return &m_BasicInfo; }
    UPatientExamInfoDcm* GetExamInfo() { return &m_ExamInfo; }
    UPatientSeriesInfoDcm* GetSeriesInfo() { return &m_SeriesInfo; }
    const UPatientBasicInfoDcm* GetBasicInfo() const { return &m_BasicInfo; }
    const UPatientExamInfoDcm* GetExamInfo() const { return &m_ExamInfo; }
    const UPatientSeriesInfoDcm* GetSeriesInfo() const { return &m_SeriesInfo; }

    void Reset();
    // Converts the texts of the three parts; true when all converted.
    bool ConvertCharCodeTo(const char* from, const char* to);

private:
    UPatientBasicInfoDcm m_BasicInfo;
    UPatientExamInfoDcm m_ExamInfo;
    UPatientSeriesInfoDcm m_SeriesInfo;
};

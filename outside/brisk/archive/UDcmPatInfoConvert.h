#pragma once

#include "BriskExport.h"

class UPatientBasicInfo;
class UPatientBasicInfoDcm;
class UPatientExamInfo;
class UPatientExamInfoDcm;
class UPatientInfoEx;
class UPatientInfoExDcm;
class UPatientSeriesInfo;
class UPatientSeriesInfoDcm;

// Turns the records that the DICOM reader decodes from a file into archive
// records. Indexes and the date-time numbers are left to the archive and to
// ConvertTimeToInt.
class BRISK_EXPORT UDcmPatInfoConvert {
public:
    // The name as shown joins the family, given and middle names (those
    // present, with one blank between two); the birthday is packed.
    static void ConvertBasicInfo(const UPatientBasicInfoDcm& dcm, UPatientBasicInfo& info);
    static void ConvertStudyInfo(const UPatientExamInfoDcm& dcm, UPatientExamInfo& info);
    static void ConvertSeriesInfo(const UPatientSeriesInfoDcm& dcm, UPatientSeriesInfo& info);
    // Copies of the study's and the series' extra-value trees.
    static void ConvertExInfo(const UPatientInfoExDcm& dcm, UPatientInfoEx& info);
};

#pragma once

#include "BriskExport.h"

#include <string>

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
    // A person's name as shown: the family, given and middle names that are
    // present, with one blank between two.
    static std::string JoinNameParts(const std::string& family, const std::string& given,
                                     const std::string& middle);
    // The name as shown is JoinNameParts of the three parts; the birthday is
    // packed.
    static void ConvertBasicInfo(const UPatientBasicInfoDcm& dcm, UPatientBasicInfo& info);
    static void ConvertStudyInfo(const UPatientExamInfoDcm& dcm, UPatientExamInfo& info);
    static void ConvertSeriesInfo(const UPatientSeriesInfoDcm& dcm, UPatientSeriesInfo& info);
    // Copies of the study's and the series' extra-value trees.
    static void ConvertExInfo(const UPatientInfoExDcm& dcm, UPatientInfoEx& info);
};

#pragma once

#include "BriskExport.h"

#include <cstdint>
#include <string>

// The patient as a DICOM file describes it, before the archive converts it
// into its own patient record.
class BRISK_EXPORT UPatientBasicInfoDcm
{
public:
    static constexpr std::int32_t GENDER_OTHER = 2;

    UPatientBasicInfoDcm();

    // Every field back to its default.
    void Reset();
    // Converts every text from one code page into another; a text that does
    // not convert keeps its bytes. True when all converted.
    bool ConvertCharCodeTo(const char* from, const char* to);

    std::string m_strPatientID;
    std::string m_strOtherPatientIDs;
    // The three parts of the name.
    std::string m_strMiddleName;
    std::string m_strFamilyName;
    std::string m_strGivenName;
    // 0 male, 1 female, 2 other or not recorded.
    std::int32_t m_nGender;
    // Julian day number; 0 when not recorded.
    std::int32_t m_nBirthday;
};

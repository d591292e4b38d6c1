#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"

// The patient as the archive stores it: one row per patient, found by its
// patient ID, which no two patients share.
class BRISK_EXPORT UPatientBasicInfo {
public:
    // Index the archive gave the patient; 0 for a patient not stored yet.
    std::int32_t m_nPatientIndex = 0;
    std::string m_strPatientID;
    std::string m_strOtherPatientID;
    // The name texts: the name as shown, then its first, last and middle
    // parts.
    std::string m_strName;
    std::string m_strFirstName;
    std::string m_strLastName;
    std::string m_strMiddleName;
    static constexpr std::int32_t s_nGenderMale = 0;
    static constexpr std::int32_t s_nGenderFemale = 1;
    // Also the gender of a patient whose gender is not recorded.
    static constexpr std::int32_t s_nGenderOther = 2;

    std::int32_t m_nGender = s_nGenderOther;
    // year << 16 | month << 8 | day; 0 when not recorded.
    std::int32_t m_nBirthday = 0;
    // The animal species of a veterinary patient (VetSpecies); -1 for none.
    std::int32_t m_nVetSpecies = -1;

    void Reset();

    static std::int32_t PackBirthday(int year, int month, int day);
    // False for 0 and for a packed value that is no calendar date.
    static bool UnpackBirthday(std::int32_t birthday, int& year, int& month, int& day);
};

#pragma once

#include "GaugeworkExport.h"
#include "UDateTime.h"
#include "UGUID.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

class UDBDateData;

// The patient information of one exam as the measurement package keeps it
// in its store: seven integers, the exam's date and time and exam mode,
// value and unit pairs, the birth date and species, the obstetric reference
// and 17 texts. The host's accessor fills it. Dates are packed as year x
// 65536 + month x 256 + day (-1: none).
class GAUGEWORK_EXPORT UMeasPatientInfoDataDef
{
public:
    // Obstetric reference kinds (OBEDDTYPE): 0 LMP; 1 IVF, 3 BBT and 6 a
    // conception date, 14 days after the LMP; 2 a GA at a previous exam; 4
    // an EDD; 5 none.
    static constexpr int32_t s_nNoOBRef = 5;
    // GetGA's answer when the reference cannot give an age.
    static constexpr int32_t s_nGAUnknown = INT32_MIN;
    // The standard gestation cycle used off the main task, where the host's
    // accessor may not be asked (280 days until set).
    static std::atomic<int32_t> s_std_ga_cycle;

    UMeasPatientInfoDataDef() = default;
    UMeasPatientInfoDataDef(const UMeasPatientInfoDataDef&) = default;
    UMeasPatientInfoDataDef& operator=(const UMeasPatientInfoDataDef&) = default;

    bool IsValid() const { return m_nStudyIndex != -1; }
    bool IsAnonymous() const { return m_nStudyIndex <= 0; }

    // The gestational age in days at the exam date: -1 without a reference,
    // s_nGAUnknown when the reference gives none.
    int32_t GetGA() const;
    // The EDD from the BBT date: flag 2 with the date; 1 when the GA is not
    // valid; 0 without a BBT date.
    void GetBBTEDDDate(UDBDateData& date) const;
    // The age at a packed date from the birth date in a unit (0 years, 1
    // months, 2 weeks, 3 days); false without a birth date or for a date
    // before it.
    bool CalcAge(int32_t n_date, int32_t n_unit, int32_t& n_age) const;
    // The two values kept for a patient item, -1 and -1 when not set.
    void GetItemValueById(int32_t n_id, int32_t& n_first, int32_t& n_second) const;
    void SetItemValueById(int32_t n_id, int32_t n_first, int32_t n_second);

    // The gestation cycle GetGA uses on this thread.
    static int32_t CurrentGACycle();

    // The seven integers: the exam's patient, study (the record id: -1
    // invalid, 0 or less anonymous) and series indexes, the exam index it
    // was read for, the fetus count and number, the GA/EDD unit.
    int32_t m_nPatientIndex = -1;
    int32_t m_nStudyIndex = -1;
    int32_t m_nSeriesIndex = -1;
    int32_t m_nExamIndex = 0;
    int32_t m_nFetusCount = 1;
    int32_t m_nFetusNo = 0;
    int32_t m_nGAEDDUnit = 5;
    UDateTime m_ExamDateTime;
    UGUID m_ExamModeGuid{0};

    // Value and unit pairs; -1 means unset.
    float m_fHeight = -1.0f;
    int32_t m_nHeightUnit = -1;
    float m_fWeight = -1.0f;
    int32_t m_nWeightUnit = -1;
    int32_t m_nAge = -1;
    int32_t m_nAgeUnit = -1;
    int32_t m_nHR = -1;
    int32_t m_nHRUnit = -1;
    int32_t m_nSystolicBP = -1; // the cardiac panel
    int32_t m_nDiastolicBP = -1;
    int32_t m_nBPUnit = -1;
    int32_t m_nLeftArmLowBP = -1; // the vascular panel
    int32_t m_nLeftArmHighBP = -1;
    int32_t m_nRightArmLowBP = -1;
    int32_t m_nRightArmHighBP = -1;
    int32_t m_nArmBPUnit = -1;
    float m_fPSA = -1.0f;
    int32_t m_nPSAUnit = -1;
    float m_fPPSACoef = -1.0f;
    int32_t m_nPPSACoefUnit = -1;
    int32_t m_nRAP = -1;
    int32_t m_nRAPUnit = -1;

    int32_t m_nBirthDate = -1;
    int32_t m_nSpecies = -1; // veterinary; negative: not set
    int32_t m_nOBRefType = s_nNoOBRef;
    int32_t m_nOBRefDate = -1;
    int32_t m_nOBRefGA = -1; // the GA at the previous exam (reference kind 2)

    // The 17 texts.
    std::string m_strLastName;
    std::string m_strFirstName;
    std::string m_strMiddleName;
    std::string m_strPatientId; // empty when the exam has none
    std::string m_strOtherPatientId;
    std::string m_strOperator;
    std::string m_strPhysician;
    std::string m_strReferringPhysician;
    std::string m_strAccessionNumber;
    std::string m_strDescription;
    std::string m_strPrimaryIndication;
    std::string m_strSecondaryIndication;
    std::string m_strCPT4Code;
    std::string m_strCPT4Description;
    std::string m_strInstitution;
    std::string m_strStudyId;
    std::string m_strComments;

private:
    int32_t ExamDatePacked() const;

    std::map<int32_t, std::pair<int32_t, int32_t>> m_mapItemValue;
};

#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UBSACalculator.h"
#include "UOBCalculator.h"
#include "UDateTime.h"

// One study of a patient. Its study instance UID is unique among the
// studies of that patient. Beside the body measures it holds what was
// recorded about the patient for this visit: pressures, heart rate, the
// obstetric history and reference date, the reason for the study and the
// texts the measurement reports print. A value of -1 was not recorded; the
// unit codes are those of the unit converter, and dates held as integers are
// packed as year x 65536 + month x 256 + day.
class BRISK_EXPORT UPatientExamInfo {
public:
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nPatientIndex = 0;
    std::string m_strStudyUID;
    std::string m_strStudyDescription;
    std::string m_strAccessionNumber;
    std::string m_strAppRegion;
    UDateTime m_StudyDateTime;
    // The date and time as one number (ConvertTimeToInt), for ordering.
    std::int64_t m_nStudyDateTime = 0;
    std::int32_t m_nAge = 0;
    std::int32_t m_nAgeUnit = 0;
    float m_fHeight = 0.0f;
    std::int32_t m_nHeightUnit = 0;
    float m_fWeight = 0.0f;
    std::int32_t m_nWeightUnit = 0;

    std::string m_strReferringPhysician;
    std::string m_strPrimaryIndications;
    std::string m_strSecondaryIndications;
    std::string m_strCPT4Code;
    std::string m_strCPT4Description;
    // Free texts the sites fill as they choose.
    std::string m_strSpare1;
    std::string m_strSpare2;
    std::string m_strSpare3;
    std::string m_strSpare4;

    // Blood pressures in the unit of each; the L and R pairs are the left and
    // right arm.
    std::int32_t m_nBPHigh = -1;
    std::int32_t m_nBPHighUnit = 4002;
    std::int32_t m_nBPLow = -1;
    std::int32_t m_nBPLowUnit = 4002;
    std::int32_t m_nBPLHigh = -1;
    std::int32_t m_nBPLHighUnit = 4002;
    std::int32_t m_nBPLLow = -1;
    std::int32_t m_nBPLLowUnit = 4002;
    std::int32_t m_nBPRHigh = -1;
    std::int32_t m_nBPRHighUnit = 4002;
    std::int32_t m_nBPRLow = -1;
    std::int32_t m_nBPRLowUnit = 4002;
    std::int32_t m_nHR = -1;
    std::int32_t m_nHRUnit = 11000;
    // Right atrial pressure.
    std::int32_t m_nRAP = -1;
    std::int32_t m_nRAPUnit = 4002;
    // Prostate-specific antigen and its predicted density coefficient.
    float m_fPSA = -1.0f;
    std::int32_t m_nPSAUnit = 1002;
    float m_fPPSA = 0.12f;
    std::int32_t m_nPPSAUnit = 22000;
    // The body surface area formula (BSAFormula).
    std::int32_t m_nBSAFormula = BSA_FORMULA_73_58;

    // Obstetrics: the number of fetuses, the reference date and its kind
    // (OBEDDTYPE), the gestational age in days at that date when the kind
    // gives it, the last menstrual period of a gynaecology exam, and the
    // counts of pregnancies, births, ectopic pregnancies and abortions.
    std::int32_t m_nGestation = 1;
    std::int32_t m_nGAInputDate = -1;
    std::int32_t m_nGAInputType = OBEDD_NONE;
    std::int32_t m_nReferenceGA = -1;
    std::int32_t m_nGenLMPDate = -1;
    std::int32_t m_nGravidity = -1;
    std::int32_t m_nParturition = -1;
    std::int32_t m_nEctopic = -1;
    std::int32_t m_nAbortion = -1;

    void Reset();
    // m_nStudyDateTime from m_StudyDateTime, and the other way round.
    void ConvertTimeToInt();
    void ConvertIntToTime();
};

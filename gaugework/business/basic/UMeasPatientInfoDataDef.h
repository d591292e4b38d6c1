#pragma once

#include "GaugeworkExport.h"
#include "UBSACalculator.h"
#include "UDateTime.h"
#include "UGUID.h"
#include "UOBCalculator.h"
#include "UUnitConverter.h"

#include <atomic>
#include <cstdint>
#include <string>

class UDate;
class UDBDateData;
class UDBDateTimeData;
class UDBFloatData;
class UDBIntData;
class UDBStrData;

// How GetAge finds the age: from the birthday first, or from the age as
// entered (the birthday is still used for days when the entered age is not
// in days).
enum UAgeCalcMethod : int32_t
{
    AGE_CALC_FROM_BIRTHDAY = 0,
    AGE_CALC_FROM_ENTERED_AGE = 1,
};

// The patient and exam information that measurement calculations,
// recalculation and reports use. A plain value: public fields, copied member
// by member. Dates held as integers are packed as year x 65536 + month x 256
// + day (-1: none). The getters fill the typed value records with a state (0
// no value, 1 out of range, 2 valid; 3 for a valid date-time) and a unit.
class GAUGEWORK_EXPORT UMeasPatientInfoDataDef
{
public:
    // The gestation cycle in days used off the main task, where the host's
    // preset may not be asked.
    static std::atomic<int32_t> s_std_ga_cycle;

    // -1 invalid, 0 anonymous, above 0 a stored patient.
    bool IsValid() const { return m_nPatientKey != -1; }
    bool IsAnonymous() const { return m_nPatientKey <= 0; }

    void GetPatientId(UDBStrData& data) const;
    void GetOtherPatientId(UDBStrData& data) const;
    void GetAccessionNumber(UDBStrData& data) const;
    void GetDescription(UDBStrData& data) const;
    void GetPrimaryIndications(UDBStrData& data) const;
    void GetSecondaryIndications(UDBStrData& data) const;
    void GetCPT4Code(UDBStrData& data) const;
    void GetCPT4Description(UDBStrData& data) const;
    // The present name parts joined by "," (at most 256 characters).
    void GetPatientName(UDBStrData& data) const;
    // "Male" or "Female", translated.
    void GetPatientGender(UDBStrData& data) const;
    void GetPatientBirthday(UDBDateData& data) const;
    void GetPatientStature(UDBFloatData& data) const;
    void GetPatientAvdp(UDBFloatData& data) const;
    void GetPatientHR(UDBIntData& data) const;
    void GetGestation(UDBIntData& data) const;
    void GetGravidity(UDBIntData& data) const;
    void GetParturition(UDBIntData& data) const;
    void GetEctopic(UDBIntData& data) const;
    void GetAbortion(UDBIntData& data) const;
    void GetExamType(UDBIntData& data) const;
    // The text form of the exam mode.
    void GetExamMode(UDBStrData& data) const;
    void GetExamDateTime(UDBDateTimeData& data) const;
    // The right atrial pressure and its unit, whatever the id: the one
    // patient item a stored item can stand for.
    void GetItemValueById(int32_t n_id, int32_t& n_value, int32_t& n_unit) const;
    void GetLMPInputDate(UDBDateData& data) const;
    void GetBBTInputDate(UDBDateData& data) const;

    // Body surface areas in square metres (unit 2000).
    void GetBSA(UDBFloatData& data) const;
    void GetVetBSA(UDBFloatData& data) const { GetBSA(data); }
    void GetHumanBSA(UDBFloatData& data) const;
    void GetCardiPedBSA(UDBFloatData& data) const;

    // The human gestation cycle: the host's preset on the main task,
    // s_std_ga_cycle elsewhere (and wherever the preset answers no standard
    // cycle, or no preset accessor is registered).
    static int32_t CurrentGACycle();
    int32_t GetStdGACycle() const { return CurrentGACycle(); }
    static int32_t GetVetStdGACycle(VetSpecies e_species);

    // The age in a unit of 21000 to 21003 (days, weeks, months, years).
    int32_t GetAge(UnitType e_unit, UAgeCalcMethod e_method) const;
    // The age at the exam date of someone born on the date, in days (21000),
    // months (21002) or years (21003); false (and -1) otherwise.
    bool CalcAge(const UDate& birth, int32_t n_unit, int32_t* p_age) const;

    // The GA in days at the exam date from the obstetric reference, -1 when
    // there is none or it gives none.
    int32_t GetGA() const;
    void GetGA(UDBIntData& data) const;
    void GetLMPEDDDate(UDBDateData& data) const;
    void GetLMPGAValue(UDBIntData& data) const;
    // From the reference date of any kind.
    void GetBBTEDDDate(UDBDateData& data) const;
    void GetBBTGAValue(UDBIntData& data) const;

    // The exam (series) index of the program the record was read for.
    int32_t m_nExamIndex = 0;
    int32_t m_nExamKey1 = 0;
    int32_t m_nExamKey2 = 0;
    int32_t m_nPatientKey = 0;
    int32_t m_nReferenceGA = -1; // the GA at the reference date (kind PRV)
    BSAFormula m_eBSAFormula = BSA_FORMULA_73_58;
    VetSpecies m_eVetSpecies = static_cast<VetSpecies>(-1);
    int32_t m_nGestation = 1; // number of fetuses
    UDateTime m_ExamDateTime;
    UGUID m_ExamMode{0};
    int32_t m_nExamType = -1;
    float m_fHeight = -1.0f;
    int32_t m_eHeightUnit = 3001;
    float m_fWeight = -1.0f;
    int32_t m_eWeightUnit = 8000;
    int32_t m_nAge = -1;
    int32_t m_eAgeUnit = 21003;
    int32_t m_nBPHigh = -1;
    int32_t m_eBPHighUnit = 4002;
    int32_t m_nBPLow = -1;
    int32_t m_eBPLowUnit = 4002;
    int32_t m_nHR = -1;
    int32_t m_eHRUnit = 11000;
    int32_t m_nRAP = -1;
    int32_t m_eRAPUnit = 4002;
    float m_fPSA = -1.0f;
    int32_t m_ePSAUnit = 1002;
    float m_fPPSA = 0.12f;
    int32_t m_ePPSAUnit = 22000;
    int32_t m_nBPLLow = -1;
    int32_t m_eBPLLowUnit = 4002;
    int32_t m_nBPLHigh = -1;
    int32_t m_eBPLHighUnit = 4002;
    int32_t m_nBPRLow = -1;
    int32_t m_eBPRLowUnit = 4002;
    int32_t m_nBPRHigh = -1;
    int32_t m_eBPRHighUnit = 4002;
    int32_t m_nGAInputDate = -1;
    OBEDDTYPE m_eGAInputType = OBEDD_NONE;
    int32_t m_nGender = -1; // 0 male, 1 female
    int32_t m_nBirthday = -1;
    int32_t m_nGenLMPDate = -1;
    int32_t m_nGravidity = -1;
    int32_t m_nParturition = -1;
    int32_t m_nEctopic = -1;
    int32_t m_nAbortion = -1;
    std::string m_strPatientId;
    std::string m_strOtherPatientId;
    std::string m_strOperator;
    std::string m_strSpare1;
    std::string m_strNamePart1;
    std::string m_strNamePart2;
    std::string m_strNamePart3;
    std::string m_strSpare2;
    std::string m_strSpare3;
    std::string m_strSpare4;
    std::string m_strPhysician;
    std::string m_strAccessionNumber;
    std::string m_strDescription;
    std::string m_strPrimaryIndications;
    std::string m_strSecondaryIndications;
    std::string m_strCPT4Code;
    std::string m_strCPT4Description;

private:
    // The exam date packed, -1 when it is no valid day.
    int32_t ExamDatePacked() const;
    // The GA from the reference date of any kind, -1 without one.
    int32_t ReferenceGA(const UOBCalculator& calc) const;
};

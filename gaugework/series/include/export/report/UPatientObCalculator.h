#pragma once

#include "GaugeworkExport.h"
#include "UOBCalculator.h"

class UDate;

// Obstetric dates of a pregnancy from its clinical reference date (LMP,
// IVF, PRV, BBT, DOC) or its EDD and the exam date: the gestational age
// (GA, days, valid from 1 to 315), the EDD, the LMP and the BBT date. Dates
// are packed as year x 65536 + month x 256 + day (negative: no date), or
// given as dates. Every operation answers false and leaves its output alone
// when it has no result; the standard GA cycle is the current one
// (UMeasPatientInfoDataDef::CurrentGACycle).
class GAUGEWORK_EXPORT UPatientObCalculator
{
public:
    // An exam may lie this many days after the EDD, not one more.
    static constexpr int s_nDaysAfterEdd = 35;

    UPatientObCalculator() = delete;

    // n_prev_ga is the GA at the previous exam, read for PRV only.
    static bool CalculateGa(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_ga);
    static bool CalculateGa(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga, int& n_ga);
    static bool CalculateEdd(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_edd);
    // The date is set only when the result is a valid date.
    static bool CalculateEdd(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga, UDate& edd);
    static bool CalculateLmp(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_lmp);
    static bool CalculateLmp(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga, UDate& lmp);
    static bool CalculateBbt(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_bbt);
    static bool CalculateBbt(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga, UDate& bbt);

    static bool CalculateGaFromEdd(int n_edd, int n_exam, int& n_ga);
    static bool CalculateGaFromEdd(const UDate& edd, const UDate& exam, int& n_ga);
    static bool CalculateLmpFromEdd(int n_edd, int n_exam, int& n_lmp);
    static bool CalculateLmpFromEdd(const UDate& edd, const UDate& exam, UDate& lmp);

    // The LMP lies 1 to 315 days before the exam date.
    static bool IsValidLmp(int n_lmp, int n_exam);
    static bool IsValidLmp(const UDate& lmp, const UDate& exam);

    // A date packed; -1 for a date that is no valid day.
    static int PackDate(const UDate& date);
};

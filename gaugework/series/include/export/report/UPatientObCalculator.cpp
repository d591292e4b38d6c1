/*
 * Converts between reference dates, gestational age, EDD, LMP and BBT by the standard cycle. Dates
 * are computed as packed integers; the UDate forms pack their arguments, and most call the integer
 * form of the same name. CalculateGa is the base for the reference kinds: CalculateEdd builds on
 * it, and CalculateLmp and CalculateBbt build on CalculateEdd. The operations that start from an
 * EDD have a check of their own on how late the exam may be. A result is written only after its
 * checks, so a false return leaves the caller's output untouched.
 */
#include "UPatientObCalculator.h"

#include "UDate.h"
#include "UDateConvertor.h"
#include "UMeasPatientInfoDataDef.h"

namespace
{
// The calculator of every operation: the cached standard cycle, so that a
// report application without the program's preset accessor (or with one
// that has no preset) still dates pregnancies by the standard cycle.
UOBCalculator Calculator() { return UOBCalculator(UMeasPatientInfoDataDef::CurrentGACycle()); }

// The date result of a date-object form: set only for a valid date.
void SetIfValid(int n_packed, UDate& out)
{
    const UDate date = UDateConvertor::int_to_date(n_packed);
    // For a negative or invalid packed value out keeps what it held before.
    if (n_packed >= 0 && date.IsValid())
        out = date;
}

bool IsValidPacked(int n_packed) { return n_packed >= 0 && UDateConvertor::int_to_date(n_packed).IsValid(); }

// The checks shared by the EDD-based operations: an EDD, and an exam at
// most s_nDaysAfterEdd days after it.
bool IsExamWithinEdd(int n_edd, int n_exam)
{
    if (!IsValidPacked(n_edd))
        return false;
    // The days are added to a real date, not to the packed number, so that months roll over: one
    // day after January 31 has to be February 1, while adding 1 to the packed value would give day
    // 32.
    const int n_latest = UPatientObCalculator::PackDate(UDateConvertor::int_to_date(n_edd).AddDays(
        UPatientObCalculator::s_nDaysAfterEdd));
    return n_latest >= 0 && n_latest >= n_exam;
}
} // namespace

int UPatientObCalculator::PackDate(const UDate& date)
{
    if (!date.IsValid())
        return -1;
    // Year, month and day occupy separate ranges, so packed dates compare in calendar order. March
    // 15, 2024 gives 132644864 + 768 + 15 = 132645647. February 1 ends in 513 and January 31 of
    // the same year in 287, so the later date is the larger number.
    return date.Year() * 65536 + date.Month() * 256 + date.Day();
}

bool UPatientObCalculator::CalculateGa(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_ga)
{
    // Rejects the -1 that PackDate gives for an invalid date, and a reference after the exam; a
    // reference on the exam day itself may pass.
    if (n_ref < 0 || n_exam < 0 || n_ref > n_exam)
        return false;
    const UOBCalculator calc = Calculator();
    int n_result = UOBCalculator::INVALID_OB_VALUE;
    switch (e_type)
    {
    case OBEDD_LMP:
        n_result = calc.CalcGAfromLMP(n_ref, n_exam);
        break;
    case OBEDD_IVF:
    case OBEDD_DOC:
        n_result = calc.CalcGAfromIVF(n_ref, n_exam);
        break;
    case OBEDD_PRV:
        // The one kind that uses n_prev_ga: here n_ref is the date at which that earlier age was
        // found.
        n_result = calc.CalcGAfromPRV(n_ref, n_prev_ga, n_exam);
        break;
    case OBEDD_BBT:
        n_result = calc.CalcGAfromBBT(n_ref, n_exam);
        break;
    // OBEDD_EDD ends here as well; an age from an EDD comes from CalculateGaFromEdd.
    default:
        return false;
    }
    if (!UOBCalculator::IsValidGA(n_result))
        return false;
    n_ga = n_result;
    return true;
}

bool UPatientObCalculator::CalculateGa(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga,
                                       int& n_ga)
{
    // An invalid UDate is packed to -1 and so refused by the integer form without a check here.
    return CalculateGa(PackDate(ref), e_type, PackDate(exam), n_prev_ga, n_ga);
}

bool UPatientObCalculator::CalculateEdd(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_edd)
{
    int n_ga = 0;
    if (!CalculateGa(n_ref, e_type, n_exam, n_prev_ga, n_ga) || !UOBCalculator::IsValidGA(n_ga))
        return false;
    // The EDD is derived from the age at the exam, not from the reference directly, so a reference
    // kind that CalculateGa accepts needs no formula of its own here.
    const int n_result = Calculator().CalcEDCfromGA(n_ga, n_exam);
    if (n_result == UOBCalculator::INVALID_OB_VALUE)
        return false;
    n_edd = n_result;
    return true;
}

bool UPatientObCalculator::CalculateEdd(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga,
                                        UDate& edd)
{
    int n_edd = 0;
    if (!CalculateEdd(PackDate(ref), e_type, PackDate(exam), n_prev_ga, n_edd))
        return false;
    SetIfValid(n_edd, edd);
    return true;
}

bool UPatientObCalculator::CalculateLmp(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_lmp)
{
    int n_edd = 0;
    // The second step runs only when an EDD was found, and it applies its own limits, so a
    // reference with a valid EDD can still give no LMP.
    return CalculateEdd(n_ref, e_type, n_exam, n_prev_ga, n_edd) && CalculateLmpFromEdd(n_edd, n_exam, n_lmp);
}

bool UPatientObCalculator::CalculateLmp(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga,
                                        UDate& lmp)
{
    int n_lmp = 0;
    if (!CalculateLmp(PackDate(ref), e_type, PackDate(exam), n_prev_ga, n_lmp))
        return false;
    SetIfValid(n_lmp, lmp);
    return true;
}

bool UPatientObCalculator::CalculateBbt(int n_ref, OBEDDTYPE e_type, int n_exam, int n_prev_ga, int& n_bbt)
{
    int n_edd = 0;
    if (!CalculateEdd(n_ref, e_type, n_exam, n_prev_ga, n_edd))
        return false;
    const int n_result = Calculator().CalcBBTfromEDC(n_edd);
    // The sign is tested along with the date, so a negative result is refused before it can reach
    // n_bbt.
    if (!IsValidPacked(n_result))
        return false;
    n_bbt = n_result;
    return true;
}

bool UPatientObCalculator::CalculateBbt(const UDate& ref, OBEDDTYPE e_type, const UDate& exam, int n_prev_ga,
                                        UDate& bbt)
{
    UDate edd;
    if (!CalculateEdd(ref, e_type, exam, n_prev_ga, edd))
        return false;
    // This form goes through the EDD as a date object and packs it again, instead of calling the
    // integer form.
    const int n_result = Calculator().CalcBBTfromEDC(PackDate(edd));
    if (!IsValidPacked(n_result))
        return false;
    bbt = UDateConvertor::int_to_date(n_result);
    return true;
}

bool UPatientObCalculator::CalculateGaFromEdd(int n_edd, int n_exam, int& n_ga)
{
    if (!IsExamWithinEdd(n_edd, n_exam))
        return false;
    const int n_result = Calculator().CalcGAfromEDC(n_edd, n_exam);
    if (!UOBCalculator::IsValidGA(n_result))
        return false;
    n_ga = n_result;
    return true;
}

bool UPatientObCalculator::CalculateGaFromEdd(const UDate& edd, const UDate& exam, int& n_ga)
{
    return CalculateGaFromEdd(PackDate(edd), PackDate(exam), n_ga);
}

bool UPatientObCalculator::CalculateLmpFromEdd(int n_edd, int n_exam, int& n_lmp)
{
    if (!IsExamWithinEdd(n_edd, n_exam))
        return false;
    const int n_result = Calculator().CalcLMPfromEDC(n_edd);
    // The LMP found must also fit the exam: not after it, and giving a valid gestational age on
    // that day.
    if (!IsValidLmp(n_result, n_exam))
        return false;
    n_lmp = n_result;
    return true;
}

bool UPatientObCalculator::CalculateLmpFromEdd(const UDate& edd, const UDate& exam, UDate& lmp)
{
    int n_lmp = 0;
    if (!CalculateLmpFromEdd(PackDate(edd), PackDate(exam), n_lmp))
        return false;
    SetIfValid(n_lmp, lmp);
    return true;
}

bool UPatientObCalculator::IsValidLmp(int n_lmp, int n_exam)
{
    if (n_lmp < 0 || n_exam < 0 || n_lmp > n_exam)
        return false;
    // Date order alone is not enough: an LMP too long before the exam is refused because its age
    // is no longer valid.
    return UOBCalculator::IsValidGA(Calculator().CalcGAfromLMP(n_lmp, n_exam));
}

bool UPatientObCalculator::IsValidLmp(const UDate& lmp, const UDate& exam)
{
    return IsValidLmp(PackDate(lmp), PackDate(exam));
}

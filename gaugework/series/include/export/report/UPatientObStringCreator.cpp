/*
 * Turns the results of UPatientObCalculator into display text in a caller's buffer. The forms that
 * take packed dates calculate and hand the outcome to WriteResult, which formats it and applies
 * the length protocol; the forms that take UDate pack their dates first and go through the packed
 * forms. The form with a std::string output calculates nothing, and the caption lookup stands
 * apart from the dates.
 */
#include "UPatientObStringCreator.h"

#include "NLSTranslate.h"
#include "UDate.h"
#include "UException.h"
#include "UObReferenceKeys.h"
#include "UPatientObCalculator.h"
#include "UStrConvertor.h"

#include <cstring>

namespace
{
enum class ResultKind
{
    GA,
    DATE,
};

// Hands a calculation's result to the caller's buffer by the length
// protocol.
bool WriteResult(char* p_buffer, int* p_length, bool b_ok, int n_result, ResultKind e_kind)
{
    // The public forms skip the calculation on a null pointer but still come here, so this is the
    // one place that reports it. It has to come before any write to p_length.
    if (p_buffer == nullptr || p_length == nullptr)
    {
        UException::Assert(p_buffer == nullptr ? "p_buffer != NULL" : "p_length != NULL", "", __FILE__, __LINE__);
        return false;
    }
    if (!b_ok)
    {
        *p_length = -1;
        return false;
    }
    // The text is built locally first, because the caller's buffer may be too small and must then
    // stay untouched.
    char sz_text[64] = {};
    // A GA is at most 315 days, so narrowing it to short loses nothing.
    if (e_kind == ResultKind::GA)
        UStrConvertor::BuildWeekDay(static_cast<short>(n_result), sz_text);
    else
        UStrConvertor::BuildDate(n_result, sz_text, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    const int n_needed = static_cast<int>(std::strlen(sz_text));
    // The capacity is read before the length overwrites it, as both travel in *p_length. For
    // "40w0d" the length comes back as 5 but the copy needs 6 bytes, so a capacity of 5 fails and
    // a retry must allow one byte more than the reported length.
    const int n_capacity = *p_length;
    *p_length = n_needed;
    if (n_capacity < n_needed + 1)
        return false;
    std::memcpy(p_buffer, sz_text, static_cast<size_t>(n_needed) + 1);
    return true;
}
} // namespace

bool UPatientObStringCreator::CreateGaString(char* p_buffer, int* p_length, int n_ref, OBEDDTYPE e_type, int n_exam,
                                             int n_prev_ga)
{
    int n_ga = 0;
    // The pointer checks come first so that nothing is calculated without a place for the answer;
    // b_ok is then false and WriteResult never formats the 0 in n_ga.
    const bool b_ok = p_buffer != nullptr && p_length != nullptr &&
                      UPatientObCalculator::CalculateGa(n_ref, e_type, n_exam, n_prev_ga, n_ga);
    return WriteResult(p_buffer, p_length, b_ok, n_ga, ResultKind::GA);
}

bool UPatientObStringCreator::CreateGaString(char* p_buffer, int* p_length, const UDate& ref, OBEDDTYPE e_type,
                                             const UDate& exam, int n_prev_ga)
{
    // A date that is no valid day packs to -1, which the packed form takes as no date.
    return CreateGaString(p_buffer, p_length, UPatientObCalculator::PackDate(ref), e_type,
                          UPatientObCalculator::PackDate(exam), n_prev_ga);
}

bool UPatientObStringCreator::CreateGaString(OBEDDTYPE, int, int, const UDate&, std::string& str_out)
{
    str_out.clear();
    return false;
}

bool UPatientObStringCreator::CreateGaStringFromEdd(char* p_buffer, int* p_length, int n_edd, int n_exam)
{
    int n_ga = 0;
    const bool b_ok = p_buffer != nullptr && p_length != nullptr &&
                      UPatientObCalculator::CalculateGaFromEdd(n_edd, n_exam, n_ga);
    return WriteResult(p_buffer, p_length, b_ok, n_ga, ResultKind::GA);
}

bool UPatientObStringCreator::CreateGaStringFromEdd(char* p_buffer, int* p_length, const UDate& edd,
                                                    const UDate& exam)
{
    return CreateGaStringFromEdd(p_buffer, p_length, UPatientObCalculator::PackDate(edd),
                                 UPatientObCalculator::PackDate(exam));
}

bool UPatientObStringCreator::CreateEddString(char* p_buffer, int* p_length, int n_ref, OBEDDTYPE e_type, int n_exam,
                                              int n_prev_ga)
{
    int n_edd = 0;
    const bool b_ok = p_buffer != nullptr && p_length != nullptr &&
                      UPatientObCalculator::CalculateEdd(n_ref, e_type, n_exam, n_prev_ga, n_edd);
    return WriteResult(p_buffer, p_length, b_ok, n_edd, ResultKind::DATE);
}

bool UPatientObStringCreator::CreateEddString(char* p_buffer, int* p_length, const UDate& ref, OBEDDTYPE e_type,
                                              const UDate& exam, int n_prev_ga)
{
    return CreateEddString(p_buffer, p_length, UPatientObCalculator::PackDate(ref), e_type,
                           UPatientObCalculator::PackDate(exam), n_prev_ga);
}

bool UPatientObStringCreator::CreateLmpStringFromEdd(char* p_buffer, int* p_length, int n_edd, int n_exam)
{
    int n_lmp = 0;
    const bool b_ok = p_buffer != nullptr && p_length != nullptr &&
                      UPatientObCalculator::CalculateLmpFromEdd(n_edd, n_exam, n_lmp);
    return WriteResult(p_buffer, p_length, b_ok, n_lmp, ResultKind::DATE);
}

bool UPatientObStringCreator::CreateLmpStringFromEdd(char* p_buffer, int* p_length, const UDate& edd,
                                                     const UDate& exam)
{
    return CreateLmpStringFromEdd(p_buffer, p_length, UPatientObCalculator::PackDate(edd),
                                  UPatientObCalculator::PackDate(exam));
}

const char* UPatientObStringCreator::CreateClinicParamString(OBEDDTYPE e_type)
{
    // A kind without a key gets the fixed text below, which does not pass through translation.
    const char* sz_key = ob_reference_keys::KeyOf(e_type, true);
    if (sz_key == nullptr)
        return ob_reference_keys::kUndefinedType;
    return NLSTranslate(const_cast<char*>(sz_key));
}

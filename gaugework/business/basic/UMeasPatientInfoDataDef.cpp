/*
 * Turns raw patient and exam fields into value records with a state, and derives ages, body
 * surface areas and obstetric dates from them. Most getters set the no-value state first, then
 * write value, unit and valid state once the field passes its check. Obstetric results share one
 * path: CurrentGACycle picks the cycle, a UOBCalculator is built on it, and the packed reference
 * and exam dates go in. Ages from the birthday and gestational ages are counted to the exam date,
 * not to today.
 */
#include "UMeasPatientInfoDataDef.h"

#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBData.h"
#include "UException.h"
#include "UMeasPresetInfoAccessor.h"

#include <cstring>

// Atomic because CurrentGACycle reads it from whichever task asks. It is public and writable, so
// the reader checks the value before using it.
std::atomic<int32_t> UMeasPatientInfoDataDef::s_std_ga_cycle{UOBCalculator::HUMAN_STD_GA};

namespace
{
// Unit codes written into the records. GetAge uses kDays to kYears as a range, so the code between
// them, 21001 for weeks, passes its check too.
constexpr UnitType kNoUnit = 13000;
constexpr UnitType kSquareMetre = 2000;
constexpr UnitType kDays = 21000;
constexpr UnitType kMonths = 21002;
constexpr UnitType kYears = 21003;
constexpr UnitType kGAUnit = 4;
constexpr UnitType kHRUnit = 11000;
constexpr size_t kMaxNameLength = 256;

// Splits a packed date, leaving the output untouched on failure. For example 132645647 gives 2024
// (>> 16), 3 (bits 8 to 15) and 15 (low byte), that is 15 March 2024.
bool UnpackDate(int32_t n_packed, UDate& date)
{
    // Catches the -1 that marks a missing date before the shifts take it apart.
    if (n_packed <= 0)
        return false;
    const int year = n_packed >> 16;
    const int month = (n_packed >> 8) & 0xFF;
    const int day = n_packed & 0xFF;
    if (!UDate::IsValid(year, month, day))
        return false;
    date = UDate(year, month, day);
    return true;
}

void SetValid(UDBData& data, UnitType e_unit)
{
    data.SetFlag(MEAS_DATA_IN_RANGE);
    data.SetUnit(e_unit);
}

// A text value: state 2 with the text when it is not empty, else state 0.
void FillText(const std::string& str_text, UDBStrData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (str_text.empty())
        return;
    data.SetValue(str_text);
    SetValid(data, kNoUnit);
}

// A count that is valid from n_min on.
void FillCount(int32_t n_value, int32_t n_min, UDBIntData& data)
{
    // The minimum decides what zero means: the fetus count passes 1, so 0 is no value, while the
    // other counts pass 0, so 0 is valid and only the negative default is refused.
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (n_value < n_min)
        return;
    data.SetValue(n_value);
    SetValid(data, kNoUnit);
}

// A body surface area; the calculators answer a negative area for what
// they cannot compute (an unknown species or formula).
void FillBSA(float f_bsa, UDBFloatData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    // Written as a negated comparison so that NaN is refused along with negative areas.
    if (!(f_bsa >= 0.0f))
        return;
    data.SetValue(f_bsa);
    SetValid(data, kSquareMetre);
}

// The packed date as a date record (state 2); state 1 when the calculator
// gave no valid day.
void FillDate(int32_t n_packed, UDBDateData& data)
{
    UDate date;
    if (!UnpackDate(n_packed, date))
    {
        data.SetFlag(MEAS_DATA_OUT_RANGE);
        return;
    }
    data.SetValue(date);
    SetValid(data, kNoUnit);
}

void FillGA(int32_t n_ga, UnitType e_unit, UDBIntData& data)
{
    // The number is stored even when it is out of range, so a record in state 1 can still hold -1.
    // Readers must look at the state first.
    data.SetValue(n_ga);
    data.SetUnit(e_unit);
    data.SetFlag(UOBCalculator::IsValidGA(n_ga) ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE);
}

bool IsStandardCycle(int32_t n_cycle)
{
    return n_cycle == UOBCalculator::HUMAN_STD_GA || n_cycle == UOBCalculator::HUMAN_STD_GA_FRENCH;
}
} // namespace

void UMeasPatientInfoDataDef::GetPatientId(UDBStrData& data) const
{
    // FillText leaves the value alone for an empty text, so a reused record would keep an earlier
    // patient's id without this. The other text getters change only the state in that case.
    if (m_strPatientId.empty())
        data.SetValue("");
    FillText(m_strPatientId, data);
}

void UMeasPatientInfoDataDef::GetOtherPatientId(UDBStrData& data) const { FillText(m_strOtherPatientId, data); }
void UMeasPatientInfoDataDef::GetAccessionNumber(UDBStrData& data) const { FillText(m_strAccessionNumber, data); }
void UMeasPatientInfoDataDef::GetDescription(UDBStrData& data) const { FillText(m_strDescription, data); }
void UMeasPatientInfoDataDef::GetPrimaryIndications(UDBStrData& data) const
{
    FillText(m_strPrimaryIndications, data);
}
void UMeasPatientInfoDataDef::GetSecondaryIndications(UDBStrData& data) const
{
    FillText(m_strSecondaryIndications, data);
}
void UMeasPatientInfoDataDef::GetCPT4Code(UDBStrData& data) const { FillText(m_strCPT4Code, data); }
void UMeasPatientInfoDataDef::GetCPT4Description(UDBStrData& data) const { FillText(m_strCPT4Description, data); }

void UMeasPatientInfoDataDef::GetPatientName(UDBStrData& data) const
{
    std::string str_name;
    for (const std::string* p_part : {&m_strNamePart1, &m_strNamePart2, &m_strNamePart3})
    {
        // Empty parts are skipped with their comma: "A", "" and "C" give "A,C".
        if (p_part->empty())
            continue;
        if (!str_name.empty())
            str_name += ',';
        str_name += *p_part;
    }
    if (str_name.size() > kMaxNameLength)
        str_name.resize(kMaxNameLength);
    data.SetValue(str_name);
    // Unlike the other texts, a name with no parts at all is still reported as valid, with an
    // empty value.
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetPatientGender(UDBStrData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_nGender != 0 && m_nGender != 1)
        return;
    // The translation takes a writable text; it is handed a copy.
    char sz_text[8];
    // The longer word, "Female", takes 7 bytes with its terminator and fits the 8-byte buffer; a
    // longer word would need a larger one.
    std::strcpy(sz_text, m_nGender == 0 ? "Male" : "Female");
    data.SetValue(NLSTranslate(sz_text));
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetPatientBirthday(UDBDateData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    UDate birthday;
    // A stored birthday that is no real day gives state 0 here, whereas FillDate reports a bad
    // calculated date as state 1.
    if (!UnpackDate(m_nBirthday, birthday))
        return;
    data.SetValue(birthday);
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetPatientStature(UDBFloatData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    // The small negative bound lets 0 through as a valid height and refuses the -1 default and
    // NaN. The body surface area getters are stricter and need more than 0.
    if (!(m_fHeight > -0.000001f))
        return;
    data.SetValue(m_fHeight);
    SetValid(data, m_eHeightUnit);
}

void UMeasPatientInfoDataDef::GetPatientAvdp(UDBFloatData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!(m_fWeight > -0.000001f))
        return;
    data.SetValue(m_fWeight);
    SetValid(data, m_eWeightUnit);
}

void UMeasPatientInfoDataDef::GetPatientHR(UDBIntData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_nHR <= 0)
        return;
    data.SetValue(m_nHR);
    SetValid(data, kHRUnit);
}

void UMeasPatientInfoDataDef::GetGestation(UDBIntData& data) const { FillCount(m_nGestation, 1, data); }
void UMeasPatientInfoDataDef::GetGravidity(UDBIntData& data) const { FillCount(m_nGravidity, 0, data); }
void UMeasPatientInfoDataDef::GetParturition(UDBIntData& data) const { FillCount(m_nParturition, 0, data); }
void UMeasPatientInfoDataDef::GetEctopic(UDBIntData& data) const { FillCount(m_nEctopic, 0, data); }
void UMeasPatientInfoDataDef::GetAbortion(UDBIntData& data) const { FillCount(m_nAbortion, 0, data); }
void UMeasPatientInfoDataDef::GetExamType(UDBIntData& data) const { FillCount(m_nExamType, 0, data); }

void UMeasPatientInfoDataDef::GetExamMode(UDBStrData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_ExamMode.IsNull())
        return;
    char sz_guid[64];
    m_ExamMode.GetString(sz_guid);
    data.SetValue(sz_guid);
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetExamDateTime(UDBDateTimeData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!m_ExamDateTime.IsValid())
        return;
    data.SetValue(m_ExamDateTime);
    // A date-time has its own valid state, 3, so SetValid is not used and no unit is set.
    data.SetFlag(3);
}

void UMeasPatientInfoDataDef::GetItemValueById(int32_t, int32_t& n_value, int32_t& n_unit) const
{
    // There is no state here: a pressure that was not entered comes out as the -1 default, and the
    // caller has to test for it.
    n_value = m_nRAP;
    n_unit = m_eRAPUnit;
}

void UMeasPatientInfoDataDef::GetLMPInputDate(UDBDateData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    UDate date;
    // All reference kinds share m_nGAInputDate, so the type must match as well. At most one of the
    // LMP and BBT input getters can therefore answer.
    if (m_eGAInputType != OBEDD_LMP || !UnpackDate(m_nGAInputDate, date))
        return;
    data.SetValue(date);
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetBBTInputDate(UDBDateData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    UDate date;
    if (m_eGAInputType != OBEDD_BBT || !UnpackDate(m_nGAInputDate, date))
        return;
    data.SetValue(date);
    SetValid(data, kNoUnit);
}

void UMeasPatientInfoDataDef::GetBSA(UDBFloatData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    // Only the weight is needed here; the species stands in for the height that the two human
    // formulas also require.
    if (!(m_fWeight > 0.0f))
        return;
    FillBSA(UBSACalculator::CalculateVetBSA(m_fWeight, m_eWeightUnit, m_eVetSpecies), data);
}

void UMeasPatientInfoDataDef::GetHumanBSA(UDBFloatData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!(m_fHeight > 0.0f) || !(m_fWeight > 0.0f))
        return;
    FillBSA(UBSACalculator::CalculateHumanBSA(m_fHeight, m_eHeightUnit, m_fWeight, m_eWeightUnit, m_eBSAFormula),
            data);
}

void UMeasPatientInfoDataDef::GetCardiPedBSA(UDBFloatData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!(m_fHeight > 0.0f) || !(m_fWeight > 0.0f))
        return;
    FillBSA(UBSACalculator::CalculateCardiPedBSA(m_fHeight, m_eHeightUnit, m_fWeight, m_eWeightUnit), data);
}

int32_t UMeasPatientInfoDataDef::CurrentGACycle()
{
    // The host's preset is asked on the main task only. A cycle the OB
    // calculator does not know (an accessor that has no preset answers 0)
    // would date every pregnancy wrongly; the standard cycle is used then.
    if (RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id())
    {
        if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        {
            const int32_t n_cycle = p_accessor->GetGACycleForEDD();
            if (IsStandardCycle(n_cycle))
                return n_cycle;
        }
    }
    // Reached off the main task, without an accessor, or when the preset gives no standard cycle.
    // The cached value passes the same test, so the result is always one of the two standard
    // cycles.
    const int32_t n_cached = s_std_ga_cycle.load();
    return IsStandardCycle(n_cached) ? n_cached : UOBCalculator::HUMAN_STD_GA;
}

int32_t UMeasPatientInfoDataDef::GetVetStdGACycle(VetSpecies e_species)
{
    switch (e_species)
    {
    case VET_DOG:
        return 64;
    case VET_CAT:
        return 58;
    case VET_EQUINE:
        return 330;
    case VET_BOVINE:
        return 285;
    case VET_OVINE:
        return 145;
    // An unset species (-1) lands here and gets the same cycle as a dog.
    default:
        return 64;
    }
}

int32_t UMeasPatientInfoDataDef::GetAge(UnitType e_unit, UAgeCalcMethod e_method) const
{
    if (e_unit < kDays || e_unit > kYears)
    {
        ZUF_ASSERT(false);
        return 0;
    }
    // Days are taken from the birthday even for the entered-age method, unless the age was entered
    // in days, because converting years or months gives only a rough day count.
    if (e_method == AGE_CALC_FROM_BIRTHDAY || (e_unit == kDays && m_eAgeUnit != kDays))
    {
        UDate birth;
        int32_t n_age = -1;
        if (UnpackDate(m_nBirthday, birth) && CalcAge(birth, e_unit, &n_age))
            return n_age;
    }
    // Also the way out when the birthday is missing or unusable, and for weeks, which CalcAge does
    // not handle. The cast drops the fraction.
    return static_cast<int32_t>(UUnitConverter::Convert(m_eAgeUnit, static_cast<float>(m_nAge), e_unit));
}

bool UMeasPatientInfoDataDef::CalcAge(const UDate& birth, int32_t n_unit, int32_t* p_age) const
{
    if (p_age == nullptr)
        return false;
    *p_age = -1;
    const UDate& exam = m_ExamDateTime.Date();
    // Refuses a birth after the exam; a birth on the exam day passes and gives age 0.
    if (!birth.IsValid() || !exam.IsValid() || exam.DaysTo(birth) > 0)
        return false;
    const int32_t n_years = exam.Year() - birth.Year();
    if (n_years < 0)
        return false;
    int32_t n_months = n_years * 12 + exam.Month() - birth.Month();
    if (n_months < 0)
        return false;
    // A month counts only once its day is reached. Born 20 May 2000 with an exam on 15 March 2024:
    // 24 * 12 + 3 - 5 = 286, less 1 is 285 months, and 285 / 12 gives 23 years.
    if (exam.Day() < birth.Day())
        --n_months;
    switch (n_unit)
    {
    case kDays:
        *p_age = birth.DaysTo(exam);
        return true;
    case kMonths:
        *p_age = n_months;
        return true;
    case kYears:
        *p_age = n_months / 12;
        return true;
    default:
        return false;
    }
}

int32_t UMeasPatientInfoDataDef::ExamDatePacked() const
{
    const UDate& exam = m_ExamDateTime.Date();
    if (!exam.IsValid())
        return -1;
    // The inverse of UnpackDate; both must keep the same layout.
    return exam.Year() * 65536 + exam.Month() * 256 + exam.Day();
}

int32_t UMeasPatientInfoDataDef::ReferenceGA(const UOBCalculator& calc) const
{
    // Tests only the date, not the kind. GetGA refuses OBEDD_NONE itself, while the BBT getters
    // pass whatever kind is stored on to the calculator.
    if (m_nGAInputDate <= 0)
        return -1;
    return calc.CalcGA(m_eGAInputType, m_nGAInputDate, m_nReferenceGA, ExamDatePacked());
}

int32_t UMeasPatientInfoDataDef::GetGA() const
{
    if (m_eGAInputType == OBEDD_NONE)
        return -1;
    return ReferenceGA(UOBCalculator(GetStdGACycle()));
}

void UMeasPatientInfoDataDef::GetGA(UDBIntData& data) const
{
    const int32_t n_ga = GetGA();
    FillGA(n_ga, kDays, data);
    // Must follow FillGA, which has just marked -1 as out of range. Here -1 means no reference, so
    // the state becomes 0; other invalid ages keep state 1.
    if (n_ga == -1)
        data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasPatientInfoDataDef::GetLMPEDDDate(UDBDateData& data) const
{
    UDBDateData lmp;
    // The local record serves only as a check that the kind is LMP and the day is real; the
    // calculation then uses the packed field.
    GetLMPInputDate(lmp);
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (lmp.GetFlag() != MEAS_DATA_IN_RANGE)
        return;
    FillDate(UOBCalculator(GetStdGACycle()).CalcEDCfromLMP(m_nGAInputDate), data);
}

void UMeasPatientInfoDataDef::GetLMPGAValue(UDBIntData& data) const
{
    UDBDateData lmp;
    GetLMPInputDate(lmp);
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (lmp.GetFlag() != MEAS_DATA_IN_RANGE)
        return;
    FillGA(UOBCalculator(GetStdGACycle()).CalcGAfromLMP(m_nGAInputDate, ExamDatePacked()), kGAUnit, data);
}

void UMeasPatientInfoDataDef::GetBBTEDDDate(UDBDateData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_nGAInputDate <= 0)
        return;
    // One calculator serves both steps, the age at the exam and the due date from that age, so
    // they cannot use different cycles.
    const UOBCalculator calc(GetStdGACycle());
    const int32_t n_ga = ReferenceGA(calc);
    if (!UOBCalculator::IsValidGA(n_ga))
    {
        data.SetFlag(MEAS_DATA_OUT_RANGE);
        return;
    }
    FillDate(calc.CalcEDCfromGA(n_ga, ExamDatePacked()), data);
}

void UMeasPatientInfoDataDef::GetBBTGAValue(UDBIntData& data) const
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_nGAInputDate <= 0)
        return;
    // With a reference date present, a failed calculation stays at state 1, unlike in GetGA, which
    // turns -1 into state 0.
    FillGA(ReferenceGA(UOBCalculator(GetStdGACycle())), kGAUnit, data);
}

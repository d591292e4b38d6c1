#include "UMeasPatientInfoDataDef.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UDBData.h"
#include "UMeasPresetInfoAccessor.h"
#include "UOBCalculator.h"

std::atomic<int32_t> UMeasPatientInfoDataDef::s_std_ga_cycle{UOBCalculator::HUMAN_STD_GA};

namespace
{
bool IsStandardCycle(int32_t n_cycle)
{
    return n_cycle == UOBCalculator::HUMAN_STD_GA || n_cycle == UOBCalculator::HUMAN_STD_GA_FRENCH;
}

bool UnpackDate(int32_t n_packed, UDate& date)
{
    if (n_packed < 0)
        return false;
    const int year = n_packed >> 16;
    const int month = (n_packed >> 8) & 0xFF;
    const int day = n_packed & 0xFF;
    if (!UDate::IsValid(year, month, day))
        return false;
    date = UDate(year, month, day);
    return true;
}
} // namespace

int32_t UMeasPatientInfoDataDef::CurrentGACycle()
{
    // The host's preset is asked on the main task only; other threads use
    // the cached cycle.
    if (RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id())
    {
        if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        {
            const int32_t n_cycle = p_accessor->GetGACycleForEDD();
            if (IsStandardCycle(n_cycle))
                return n_cycle;
        }
    }
    const int32_t n_cached = s_std_ga_cycle.load();
    return IsStandardCycle(n_cached) ? n_cached : UOBCalculator::HUMAN_STD_GA;
}

int32_t UMeasPatientInfoDataDef::ExamDatePacked() const
{
    if (!UDate::IsValid(m_ExamDateTime.Year(), m_ExamDateTime.Month(), m_ExamDateTime.Day()))
        return -1;
    return (m_ExamDateTime.Year() << 16) | (m_ExamDateTime.Month() << 8) | m_ExamDateTime.Day();
}

int32_t UMeasPatientInfoDataDef::GetGA() const
{
    if (m_nOBRefType == s_nNoOBRef || m_nOBRefDate == -1)
        return -1;
    if (m_nOBRefType < OBEDD_LMP || m_nOBRefType > OBEDD_DOC)
        return s_nGAUnknown;
    const UOBCalculator calc(CurrentGACycle());
    const int32_t n_ga =
        calc.CalcGA(static_cast<OBEDDTYPE>(m_nOBRefType), m_nOBRefDate, m_nOBRefGA, ExamDatePacked());
    return n_ga == UOBCalculator::INVALID_OB_VALUE ? s_nGAUnknown : n_ga;
}

void UMeasPatientInfoDataDef::GetBBTEDDDate(UDBDateData& date) const
{
    date.SetFlag(0);
    if (m_nOBRefType != OBEDD_BBT || m_nOBRefDate == -1)
        return;
    date.SetFlag(1);
    if (!UOBCalculator::IsValidGA(GetGA()))
        return;
    const int32_t n_edd = UOBCalculator(CurrentGACycle()).CalcEDCfromBBT(m_nOBRefDate);
    UDate edd;
    if (!UnpackDate(n_edd, edd))
        return;
    date.SetValue(edd);
    date.SetFlag(2);
}

bool UMeasPatientInfoDataDef::CalcAge(int32_t n_date, int32_t n_unit, int32_t& n_age) const
{
    UDate birth;
    UDate at;
    if (!UnpackDate(m_nBirthDate, birth) || !UnpackDate(n_date, at))
        return false;
    const int32_t n_days = birth.DaysTo(at);
    if (n_days < 0)
        return false;
    int32_t n_months = (at.Year() - birth.Year()) * 12 + at.Month() - birth.Month();
    if (at.Day() < birth.Day())
        --n_months;
    switch (n_unit)
    {
    case 0:
        n_age = n_months / 12;
        return true;
    case 1:
        n_age = n_months;
        return true;
    case 2:
        n_age = n_days / 7;
        return true;
    case 3:
        n_age = n_days;
        return true;
    default:
        return false;
    }
}

void UMeasPatientInfoDataDef::GetItemValueById(int32_t n_id, int32_t& n_first, int32_t& n_second) const
{
    auto it = m_mapItemValue.find(n_id);
    n_first = it != m_mapItemValue.end() ? it->second.first : -1;
    n_second = it != m_mapItemValue.end() ? it->second.second : -1;
}

void UMeasPatientInfoDataDef::SetItemValueById(int32_t n_id, int32_t n_first, int32_t n_second)
{
    m_mapItemValue[n_id] = {n_first, n_second};
}

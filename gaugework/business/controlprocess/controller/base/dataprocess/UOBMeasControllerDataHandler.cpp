#include "UOBMeasControllerDataHandler.h"

#include "GA_CALC_PARAM.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGPCalculator.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UOBCalculator.h"
#include "USysTimer.h"
#include "UUnitConverter.h"
#include "UUnivMeasData.h"

#include <cstdint>

namespace
{
// Entry kinds of a record.
constexpr int32_t kMeasuredKind = 0;
constexpr int32_t kGAKind = 2;
constexpr int32_t kEDDKind = 3;
constexpr int32_t kSDKind = 4;
constexpr int32_t kPercentKind = 8;

constexpr int32_t kFloatType = 0;
constexpr int32_t kIntType = 1;
constexpr int32_t kDateType = 5;

// The unit the obstetric entries carry for ages in days; readers go by the
// entry's kind and value type only.
constexpr UnitType kObAgeUnit = 4;
constexpr UnitType kPercentUnit = 14000;
constexpr UnitType kMillimetres = 3002;
constexpr UnitCategoryType kLengths = 3000;

// The SD type of a request before the GA calculator answers, and the two it
// answers with: the spread in the value's unit (growth tables, for an exam
// dated by a plain reference date) or a range of days (GA tables).
constexpr int32_t kSDTypeUnanswered = 2;
constexpr int32_t kSDTypeValueUnit = 0;
constexpr int32_t kSDTypeDays = 1;

// Replaces the record's first entry of the entry's kind, or adds the entry.
void PutEntry(UUnivMeasData& data, const UResultDataItem& entry)
{
    for (UResultDataItem& existing : data.m_vecData)
    {
        if (existing.m_nKind == entry.m_nKind)
        {
            existing = entry;
            return;
        }
    }
    data.m_vecData.push_back(entry);
}

// No value for a negative GA; otherwise whether it is a GA at all.
int32_t GAFlag(int n_ga_days)
{
    if (n_ga_days < 0)
        return MEAS_DATA_NO_VALUE;
    return UOBCalculator::IsValidGA(n_ga_days) ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE;
}

// The current exam's patient information; an empty record without an exam.
UMeasPatientInfoDataDef CurrentPatientInfo()
{
    UMeasPatientInfoDataDef info;
    if (UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB())
        p_db->GetPatientInfo(info);
    return info;
}

int PackDate(const UDate& date)
{
    return date.Year() * 65536 + date.Month() * 256 + date.Day();
}
} // namespace

UOBMeasControllerDataHandler::UOBMeasControllerDataHandler() : UMeasControllerDataHandler(MEAS_DATA_HANDLER_OB) {}

UOBMeasControllerDataHandler::~UOBMeasControllerDataHandler() = default;

void UOBMeasControllerDataHandler::HandleMeasData(UUnivMeasData& data)
{
    UResultDataItem measured;
    if (!UMeasResultConvertor::GetItem(data, measured, kMeasuredKind))
        return;
    const float f_value = GetEntryValue(measured);
    const UnitType e_unit = measured.m_nUnit;
    const std::string str_formula = GetGAFormula(data);

    GA_CALC_PARAM param;
    param.nItemId = data.m_nItemId;
    param.szAuthorId = str_formula.c_str();
    param.fValue = f_value;
    param.eUnit = e_unit;
    param.nGA = 0;
    param.fSD = 0.0f;
    param.nTableKind = kSDTypeUnanswered;
    param.bHasSD = false;
    if (!str_formula.empty())
    {
        // An exam dated by a plain reference date takes the GA from the
        // growth tables.
        UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
        const bool b_by_date = p_db != nullptr && !p_db->IsUsedGATable();
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_CALC_GA, b_by_date ? 1 : 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&param)));
        AddGAValue(data, param);
        AddSDValue(data, param);
        AddEddValueByGA(data, param.nGA);
    }
    CalcPercent(data, f_value);
}

void UOBMeasControllerDataHandler::CalcPercent(UUnivMeasData& data, float f_value)
{
    UDBIntData ga;
    CurrentPatientInfo().GetGA(ga);

    UObject sender(nullptr, 0);
    const long long n_answer = sender.SendSyncMessage(UGACalculator::s_nFormulaPresetId,
                                                      UGACalculator::s_nMsgGetDefaultFGAuthor, 0, data.m_nItemId);
    const auto* sz_formula = reinterpret_cast<const char*>(static_cast<intptr_t>(n_answer));
    const std::string str_formula = sz_formula != nullptr ? sz_formula : "";

    float f_percent = -1.0f;
    int32_t n_sd_type = 0;
    // Growth tables of lengths are in millimetres.
    UResultDataItem measured;
    if (UMeasResultConvertor::GetItem(data, measured, kMeasuredKind) &&
        UUnitConverter::GetUnitCatType(measured.m_nUnit) == kLengths)
        f_value = UUnitConverter::Convert(measured.m_nUnit, GetEntryValue(measured), kMillimetres);

    if (!UGPCalculator::IsValidGP(str_formula.c_str()))
        return;
    if (ga.GetFlag() == MEAS_DATA_IN_RANGE)
        UGPCalculator::CalcPercent(ga, str_formula.c_str(), f_value, f_percent, n_sd_type);
    UpdatePercentValue(data, f_percent, n_sd_type);
}

bool UOBMeasControllerDataHandler::AddGAValue(UUnivMeasData& data, const GA_CALC_PARAM& param)
{
    UResultDataItem entry = UResultDataItem::Make(kGAKind, kObAgeUnit, kIntType, GAFlag(param.nGA));
    entry.m_value.nValue = param.nGA;
    PutEntry(data, entry);
    return true;
}

bool UOBMeasControllerDataHandler::AddSDValue(UUnivMeasData& data, const GA_CALC_PARAM& param)
{
    UnitType e_unit = 0;
    if (param.nTableKind == kSDTypeValueUnit)
        e_unit = param.eUnit;
    else if (param.nTableKind == kSDTypeDays)
        e_unit = kObAgeUnit;
    else
        ZUF_ASSERT(false);
    UResultDataItem entry =
        UResultDataItem::Make(kSDKind, e_unit, kFloatType, param.bHasSD ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE);
    entry.m_value.fValue = param.fSD;
    PutEntry(data, entry);
    return true;
}

bool UOBMeasControllerDataHandler::AddEddValueByGA(UUnivMeasData& data, int n_ga_days)
{
    const UMeasPatientInfoDataDef info = CurrentPatientInfo();
    // An exam without a patient id has no exam date of its own yet: the
    // delivery date counts from today.
    UDate reference;
    if (info.m_strPatientId.empty())
    {
        const UDate today = USysTimer::CurrentDate();
        ZUF_ASSERT(today.IsValid());
        reference = today;
    }
    else
    {
        const UDate exam_date = info.m_ExamDateTime.Date();
        ZUF_ASSERT(exam_date.IsValid());
        reference = exam_date;
    }
    const UOBCalculator calculator(info.GetStdGACycle());
    const int n_edd = calculator.CalcEDCfromGA(n_ga_days, PackDate(reference));

    // The delivery date is only as good as the GA it comes from, and a
    // date that could not be computed is never shown as valid.
    int32_t n_flag = GAFlag(n_ga_days);
    if (n_flag == MEAS_DATA_IN_RANGE && !UDateConvertor::valid_date(n_edd))
        n_flag = MEAS_DATA_OUT_RANGE;
    UResultDataItem entry = UResultDataItem::Make(kEDDKind, 0, kDateType, n_flag);
    entry.m_value.nValue = 0;
    entry.m_date = UDateConvertor::int_to_date(n_edd);
    PutEntry(data, entry);
    return true;
}

bool UOBMeasControllerDataHandler::UpdatePercentValue(UUnivMeasData& data, float f_percent, int n_sd_type)
{
    const bool b_inside = f_percent > 0.0f && f_percent < 100.0f;
    UResultDataItem entry =
        UResultDataItem::Make(kPercentKind, kPercentUnit, kFloatType, b_inside ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE);
    entry.m_nExtra = n_sd_type;
    entry.m_value.fValue = f_percent;
    PutEntry(data, entry);
    return true;
}

std::string UOBMeasControllerDataHandler::GetGAFormula(const UUnivMeasData& data)
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return std::string();
    UMeasQualifier qualifier(data.m_strQualifier);
    if (data.m_strQualifier.empty() || !qualifier.ParseQualifierString())
        qualifier = UMeasQualifier();
    UDBInterface db(p_db);
    UDBStrData formula;
    db.GetGAFormula(formula, data.m_nItemId, &qualifier);
    return formula.GetFlag() == MEAS_DATA_NO_VALUE ? std::string() : std::string(formula.GetValue());
}

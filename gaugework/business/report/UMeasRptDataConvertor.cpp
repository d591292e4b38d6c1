#include "UMeasRptDataConvertor.h"

#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UCheckListValue.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataFormatTool.h"
#include "UDate.h"
#include "UEFWDefManager.h"
#include "UElasStatisRowData.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMessage.h"
#include "UOBDataGaRange.h"
#include "UObject.h"
#include "UReportViewData.h"
#include "UStrConvertor.h"
#include "UTime.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
constexpr int kObFormulaService = 2475;
constexpr int kMsgPercentileBand = 26421;
constexpr int kMsgEFWUnitMode = 26425;
constexpr int kMsgToMainTask = 5552;
constexpr int32_t kStateValid = 2;
constexpr int32_t kNoGAItem = 100216;
constexpr int32_t kHipTypeItem = 100039;
constexpr int32_t kVelocityLikeItem = 114859;
constexpr int32_t kAntrumSeries = 15;
constexpr float kEFWSdBound = 1e15F;

struct SWEISubstitute
{
    int32_t nItem;
    int32_t nCs;
    int32_t nG;
};
constexpr std::array<SWEISubstitute, 12> kSWEISubstitutes = {{{115355, 115737, 115739},
                                                               {115356, 115738, 115740},
                                                               {115361, 115741, 115743},
                                                               {115362, 115742, 115744},
                                                               {115344, 115745, 115746},
                                                               {115347, 115747, 115748},
                                                               {115348, 115749, 115750},
                                                               {115349, 115751, 115752},
                                                               {115350, 115753, 115754},
                                                               {115351, 115755, 115756},
                                                               {115352, 115757, 115758},
                                                               {115353, 115759, 115760}}};

constexpr std::array<int32_t, 6> kRangeItems = {110557, 110558, 110562, 110563, 110565, 114037};

std::string Translate(const char* sz_text)
{
    std::string str_copy = sz_text;
    const char* sz = NLSTranslate(str_copy.data());
    return sz != nullptr ? std::string(sz) : std::string();
}

bool OnMainTask()
{
    return RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id();
}

int64_t AskObFormulaService(int n_msg)
{
    UObject sender;
    return sender.SendSyncMessage(kObFormulaService, n_msg, 0, 0);
}

UBaseMeasItemDefEx* ItemDef(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
}

bool IsRangeItem(int32_t n_item_id)
{
    return std::find(kRangeItems.begin(), kRangeItems.end(), n_item_id) != kRangeItems.end();
}

// The number only: FormatData2String's value text with the given decimals.
std::string FormatNumber(float f_value, int32_t n_unit, int n_decimals)
{
    std::string str_value;
    std::string str_unit;
    UDataFormatTool::FormatData2String(f_value, n_unit, n_decimals, str_value, str_unit);
    return str_value;
}

std::string DefaultStreamText(float f_value)
{
    std::ostringstream out;
    out << f_value;
    return out.str();
}

std::string FormatTwoDecimals(float f_value)
{
    return UStrConvertor::fToChar2(f_value, 2);
}
} // namespace

UMeasRptDataConvertor::UMeasRptDataConvertor(UDBInterface* p_db, UMeasQualifier* p_qualifier,
                                             int32_t n_percentile_band)
    : m_pDB(p_db), m_pQualifier(p_qualifier), m_nPercentileBand(n_percentile_band)
{
}

bool UMeasRptDataConvertor::GetSavedValueString(int32_t n_item_id, const UMeasDBData& row, std::string& str_out)
{
    m_pGivenRow = &row;
    const bool b_done = GetItemStringValue(row.GetIndex() + 1, n_item_id, str_out);
    m_pGivenRow = nullptr;
    return b_done;
}

bool UMeasRptDataConvertor::GetItemStringValue(int32_t n_kind, int32_t n_item_id, std::string& str_out)
{
    str_out.clear();
    if (m_pDB == nullptr)
        return true;
    using R = UMeasResultIndexConvert;
    if (n_kind >= R::RESULT_INDEX_VALUE_1 && n_kind <= R::RESULT_INDEX_VALUE_15)
    {
        ConvertValue2String(true, ReportValueTypeToIndex(n_kind), n_item_id, str_out);
        return true;
    }
    switch (n_kind)
    {
    case R::RESULT_INDEX_DISPLAY_METHOD:
        ConvertValue2String(false, m_pDB->GetRptDisplayMethod(n_item_id, m_pQualifier), n_item_id, str_out);
        break;
    case R::RESULT_INDEX_LAST:
        ConvertValue2String(false, MEAN_USE_LATEST, n_item_id, str_out);
        break;
    case R::RESULT_INDEX_AVERAGE:
        ConvertValue2String(false, MEAN_USE_AVERAGE, n_item_id, str_out);
        break;
    case R::RESULT_INDEX_GA:
    {
        if (n_item_id == kNoGAItem)
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            break;
        }
        UDBIntData ga;
        m_pDB->GetGAValueByMethod(ga, n_item_id, m_pQualifier, m_pDB->GetRptDisplayMethod(n_item_id, m_pQualifier));
        if (ga.GetFlag() == kStateValid)
            UDataFormatTool::FormatData2WeekDayString(ga.GetValue(), str_out);
        break;
    }
    case R::RESULT_INDEX_SD:
    {
        UDBIntData ga;
        m_pDB->GetGAValueByMethod(ga, n_item_id, m_pQualifier, m_pDB->GetRptDisplayMethod(n_item_id, m_pQualifier));
        if (ga.GetFlag() != kStateValid)
            break;
        const UMeasPatientInfoDataDef* p_info = m_pDB->GetPatientInfo();
        if (p_info == nullptr)
            break;
        UDBDateData edd;
        p_info->GetBBTEDDDate(edd);
        if (edd.GetFlag() != kStateValid)
            break;
        UDBFloatData sd;
        m_pDB->GetSdData(sd, n_item_id, m_pQualifier);
        const float f_sd = sd.GetValue();
        if (!sd.HasValue() || !(f_sd > 1e-6F && f_sd < 17990.000001F))
            break;
        const auto n_packed = static_cast<int16_t>(static_cast<int32_t>(f_sd));
        const auto n_minus = static_cast<int8_t>((n_packed >> 8) & 0xFF);
        const auto n_plus = static_cast<int8_t>(n_packed & 0xFF);
        if (sd.GetUnit() == 4)
        {
            std::string str_low;
            std::string str_high;
            UDataFormatTool::FormatData2WeekDayString(ga.GetValue() - n_minus, str_low);
            UDataFormatTool::FormatData2WeekDayString(ga.GetValue() + n_plus, str_high);
            str_out = str_low + "-" + str_high;
            break;
        }
        UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
        if (p_item == nullptr)
        {
            UException::Assert("NULL != p_item", "", __FILE__, __LINE__);
            break;
        }
        const int32_t n_unit = p_item->GetUnit();
        const int n_digits = UUnitConverter::GetUnitDigits(n_unit);
        str_out = FormatNumber(UUnitConverter::Convert(sd.GetUnit(), n_minus, n_unit), n_unit, n_digits) + "-" +
                  FormatNumber(UUnitConverter::Convert(sd.GetUnit(), n_plus, n_unit), n_unit, n_digits);
        break;
    }
    case R::RESULT_INDEX_EDD:
    {
        UDBDateData edd;
        m_pDB->GetEDDValue(edd, n_item_id, m_pQualifier);
        if (!edd.HasValue())
            break;
        char sz_date[64] = {};
        UStrConvertor::BuildDate(edd.GetValue(), sz_date, static_cast<DATE_STR_YEARNUM>(4),
                                 static_cast<ULocale::DATE_SEPARATOR>(0));
        str_out = sz_date;
        break;
    }
    case R::RESULT_INDEX_FORMULA_NAME:
    {
        const bool b_fetal_weight = n_item_id == 38040 || n_item_id == 38041;
        if (b_fetal_weight)
            n_item_id = UEFWDefManager::GetEFWIdByEFWGAId(n_item_id);
        GetFormulaName(n_item_id, str_out, b_fetal_weight);
        break;
    }
    case R::RESULT_INDEX_GROWTH_PERCENT:
    {
        UDBFloatData percent;
        int32_t n_sd_type = 0;
        m_pDB->GetGrowPercent(percent, n_sd_type, n_item_id, m_pQualifier);
        if (percent.HasValue())
            UDataFormatTool::FormatSDPercent2String(percent.GetValue(), n_sd_type, str_out, true);
        break;
    }
    case R::RESULT_INDEX_ZSCORE_0:
    case R::RESULT_INDEX_ZSCORE_1:
    case R::RESULT_INDEX_ZSCORE_2:
    {
        UDBFloatData z;
        m_pDB->GetZScoreValue(z, n_item_id, m_pDB->GetRptDisplayMethod(n_item_id, m_pQualifier),
                              static_cast<UDBInterface::UZScoreDataItemType>(n_kind - R::RESULT_INDEX_ZSCORE_0),
                              m_pQualifier);
        if (z.GetFlag() != 0)
            str_out = FormatTwoDecimals(z.GetValue());
        break;
    }
    case R::RESULT_INDEX_PED_ZSCORE_0:
    case R::RESULT_INDEX_PED_ZSCORE_1:
    {
        UDBFloatData z;
        m_pDB->GetCardiPedZScoreValueByFinalData(z, n_item_id, m_pQualifier);
        if (z.GetFlag() != 0)
            str_out = FormatTwoDecimals(z.GetValue());
        break;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    return true;
}

bool UMeasRptDataConvertor::UseTenNinetyBand(bool b_ask_anywhere) const
{
    if (b_ask_anywhere || OnMainTask())
        return AskObFormulaService(kMsgPercentileBand) != 0;
    return m_nPercentileBand != 0;
}

void UMeasRptDataConvertor::ConvertValue2String(bool b_by_index, int32_t n_index_or_method, int32_t n_item_id,
                                                std::string& str_out)
{
    str_out.clear();
    // 1. Shear-wave items show the sibling of the stored elastography type.
    if (UMeasDefFacade::IsSWElasRatioMeasItem(n_item_id) || UMeasDefFacade::IsSWEIRatioCalcItem(n_item_id) ||
        UMeasDefFacade::IsSWEIDirectCalcItem(n_item_id) || n_item_id == 115355 || n_item_id == 115356)
    {
        const int32_t n_type = m_pDB->GetSWEIDataRptElasType(n_item_id);
        if (n_type == 1 || n_type == 2)
            for (const SWEISubstitute& row : kSWEISubstitutes)
                if (row.nItem == n_item_id)
                {
                    n_item_id = n_type == 1 ? row.nCs : row.nG;
                    break;
                }
    }
    // 2. Fetal weights.
    if (UEFWDefManager::IsEFWResult(n_item_id))
    {
        FillEFWString(n_item_id, str_out);
        return;
    }
    // 3. The definition.
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    if (p_item == nullptr)
        return;
    const int32_t n_data_type = p_item->GetDataType();
    const int32_t n_display_unit = p_item->GetUserUnit();
    const auto read_value = [&](UDBFloatData& data, int32_t n_index_or_method_now) {
        if (b_by_index && m_pGivenRow != nullptr && m_pGivenRow->GetIndex() == n_index_or_method_now)
            UDBInterface::CopyRowValue(data, *m_pGivenRow);
        else if (b_by_index)
            m_pDB->GetMeasValueByIndex(data, n_item_id, n_index_or_method_now, m_pQualifier);
        else
            m_pDB->GetMeasValueByMethod(data, n_item_id, m_pQualifier,
                                        static_cast<UMeasMeanMethod>(n_index_or_method_now));
    };
    // 4. By data type.
    if (n_data_type == 2 || n_data_type == 15)
    {
        UDBStrData text;
        m_pDB->GetFinalMeasValue(text, n_item_id, m_pQualifier);
        if (text.HasValue())
            str_out = text.GetValue();
        return;
    }
    if (n_data_type == 7)
    {
        UDBFloatData data;
        read_value(data, n_index_or_method);
        if (!data.HasValue())
            return;
        const auto f_whole = static_cast<float>(static_cast<int64_t>(data.GetValue() + 0.5F));
        str_out = FormatNumber(UUnitConverter::Convert(data.GetUnit(), f_whole, n_display_unit), n_display_unit,
                               UUnitConverter::GetUnitDigits(n_display_unit));
        return;
    }
    if (n_data_type == 13)
    {
        UDBFloatData data;
        read_value(data, b_by_index ? n_index_or_method : 0);
        if (!data.HasValue())
            return;
        str_out = UCheckListValue(static_cast<uint32_t>(data.GetValue())).GetStrForValidValues(";");
        return;
    }

    // 5. The number.
    const bool b_antrum = b_by_index && UMeasDefFacade::IsKeenAntrumItem(n_item_id);
    if (b_antrum)
        n_index_or_method = AntrumIndexOfRank(n_index_or_method);
    UDBFloatData value;
    if (Translate("RAP") == p_item->GetCaption())
    {
        if (b_by_index && (n_index_or_method == 1 || n_index_or_method == 2))
            return;
        const UMeasPatientInfoDataDef* p_info = m_pDB->GetPatientInfo();
        int32_t n_value = -1;
        int32_t n_unit = UDBData::NO_UNIT;
        if (p_info != nullptr)
            p_info->GetItemValueById(n_item_id, n_value, n_unit);
        if (n_value == -1)
            return;
        value.SetValue(static_cast<float>(n_value));
        value.SetUnit(n_unit);
        value.SetFlag(kStateValid);
    }
    else
    {
        read_value(value, n_index_or_method);
        if (!value.HasValue())
            return;
    }
    // 6. Sign.
    const int32_t n_category = value.GetUnit() / 1000 * 1000;
    if (n_category == 5000 || n_category == 19000 || n_item_id == kVelocityLikeItem)
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        if (p_preset != nullptr && p_preset->IsShowVelocityABS())
            value.SetValue(std::fabs(value.GetValue()));
    }
    if (UMeasDefFacade::IsPelvicBSDResult(n_item_id))
        value.SetValue(std::fabs(value.GetValue()));
    // 7. Special items.
    if (n_item_id == kHipTypeItem)
    {
        str_out = UMeasBasicUtils::GetHipTypeString(static_cast<int>(value.GetValue()));
        return;
    }
    const bool b_valid = value.GetFlag() == kStateValid;
    if (n_item_id == 112435 || n_item_id == 112441)
    {
        const bool b_ten = UseTenNinetyBand(b_by_index);
        const float f_low = b_ten ? 10.0F : 3.0F;
        const float f_high = b_ten ? 90.0F : 97.0F;
        const float f = value.GetValue();
        if (f > f_low && f < f_high)
        {
            str_out = FormatNumber(UUnitConverter::Convert(value.GetUnit(), f, n_display_unit), n_display_unit,
                                   UUnitConverter::GetUnitDigits(n_display_unit));
            if (!b_valid)
                str_out += "*";
        }
        else if (f < f_low)
            str_out = b_ten ? "<10" : "<3";
        else if (f > f_high)
            str_out = b_ten ? ">90" : ">97";
        return;
    }
    // 8. Any other number.
    if (!UUnitConverter::InUnitRange(value.GetValue(), value.GetUnit()))
    {
        str_out = "?";
        return;
    }
    const std::string str_unique = p_item->GetUniqueName();
    if (UMeasDefFacade::IsNTItem(n_item_id) || UMeasDefFacade::IsObITItem(n_item_id))
        str_out = FormatNumber(UUnitConverter::Convert(value.GetUnit(), value.GetValue(), n_display_unit),
                               n_display_unit, 2);
    else if (UMeasDefFacade::IsKeenFollicleVol(n_item_id) || (n_item_id >= 113416 && n_item_id <= 113431))
        str_out = FormatNumber(UUnitConverter::Convert(value.GetUnit(), value.GetValue(), n_display_unit),
                               n_display_unit, 3);
    else if (b_by_index && p_item->HasParameter(14))
    {
        const int n_digits = str_unique.find(".IMT.ROI.Length") != std::string::npos ? 1 : 2;
        str_out = UStrConvertor::fToChar2(UUnitConverter::Convert(value.GetUnit(), value.GetValue(), n_display_unit),
                                          n_digits);
        const char* sz_unit = UUnitConverter::GetUnitName(n_display_unit);
        str_out += sz_unit != nullptr ? sz_unit : "";
    }
    else if (UMeasDefFacade::IsKeenBLines(n_item_id) || UMeasDefFacade::IsKeenIVCItem(n_item_id))
        str_out = FormatNumber(value.GetValue(), value.GetUnit(), 0);
    else if (b_by_index && str_unique == "GYN.Follicle.CD.Num")
        str_out = FormatNumber(value.GetValue(), value.GetUnit(), 0);
    else if (UMeasDefFacade::IsKeenBLinePercent(n_item_id))
        str_out = FormatNumber(value.GetValue(), value.GetUnit(), 1);
    else if (b_antrum)
        FormatAntrum(n_index_or_method, value, n_display_unit, str_out);
    else
        str_out = FormatNumber(UUnitConverter::Convert(value.GetUnit(), value.GetValue(), n_display_unit),
                               n_display_unit, UUnitConverter::GetUnitDigits(n_display_unit));
    // 9. Marks.
    if (!b_by_index && IsRangeItem(n_item_id))
        AppendRange(str_out, n_item_id, value);
    else if (!b_valid)
        str_out += "*";
}

int32_t UMeasRptDataConvertor::AntrumIndexOfRank(int32_t n_rank)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_date_item = p_defs != nullptr ? p_defs->GetItemByUniqueName("ABD.KeenGSV.AREA.Date") : nullptr;
    UBaseMeasItemDefEx* p_time_item = p_defs != nullptr ? p_defs->GetItemByUniqueName("ABD.KeenGSV.AREA.Time") : nullptr;
    if (p_date_item == nullptr)
        UException::Assert("p_antrum_date_item", "", __FILE__, __LINE__);
    if (p_time_item == nullptr)
        UException::Assert("p_antrum_time_item", "", __FILE__, __LINE__);
    if (p_date_item == nullptr || p_time_item == nullptr)
        return n_rank;
    struct Entry
    {
        int64_t nDay;
        int64_t nMs;
        int32_t nIndex;
    };
    std::vector<Entry> vec_entries;
    for (int32_t i = 0; i < kAntrumSeries; ++i)
    {
        UDBFloatData date;
        UDBFloatData time;
        m_pDB->GetMeasValueByIndex(date, p_date_item->GetNodeId(), i, m_pQualifier);
        m_pDB->GetMeasValueByIndex(time, p_time_item->GetNodeId(), i, m_pQualifier);
        const float f_date = date.HasValue() ? date.GetValue() : 0.0F;
        const float f_time = time.HasValue() ? time.GetValue() : 0.0F;
        if (DefaultStreamText(f_date) == "0" || DefaultStreamText(f_time) == "0")
            break;
        vec_entries.push_back({static_cast<int64_t>(f_date), static_cast<int64_t>(f_time), i});
    }
    // By day, then by time of day, as numbers; equal entries keep their order.
    std::stable_sort(vec_entries.begin(), vec_entries.end(), [](const Entry& a, const Entry& b) {
        return a.nDay != b.nDay ? a.nDay < b.nDay : a.nMs < b.nMs;
    });
    if (n_rank >= 0 && n_rank < static_cast<int32_t>(vec_entries.size()))
        return vec_entries[static_cast<size_t>(n_rank)].nIndex;
    return n_rank;
}

void UMeasRptDataConvertor::FormatAntrum(int32_t n_index, const UDBFloatData& value, int32_t n_display_unit,
                                         std::string& str_out)
{
    str_out = FormatNumber(UUnitConverter::Convert(value.GetUnit(), value.GetValue(), n_display_unit), n_display_unit,
                           UUnitConverter::GetUnitDigits(n_display_unit));
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_date_item = p_defs->GetItemByUniqueName("ABD.KeenGSV.AREA.Date");
    UBaseMeasItemDefEx* p_time_item = p_defs->GetItemByUniqueName("ABD.KeenGSV.AREA.Time");
    if (p_date_item == nullptr || p_time_item == nullptr)
        return;
    UDBFloatData date;
    UDBFloatData time;
    m_pDB->GetMeasValueByIndex(date, p_date_item->GetNodeId(), n_index, m_pQualifier);
    m_pDB->GetMeasValueByIndex(time, p_time_item->GetNodeId(), n_index, m_pQualifier);
    const UDate day(static_cast<int>(date.GetValue()));
    const UTime clock(static_cast<int>(time.GetValue()));
    char sz_stamp[64] = {};
    std::snprintf(sz_stamp, sizeof sz_stamp, "%%%02d/%02d %02d:%02d", day.Month(), day.Day(), clock.Hour(),
                  clock.Minute());
    str_out += sz_stamp;
}

void UMeasRptDataConvertor::AppendRange(std::string& str_out, int32_t n_item_id, const UDBFloatData& value)
{
    int32_t n_clinic_ga = -1;
    if (m_pDB->HasClinicGa())
        if (const UMeasPatientInfoDataDef* p_info = m_pDB->GetPatientInfo())
        {
            UDBIntData ga;
            p_info->GetBBTGAValue(ga);
            n_clinic_ga = ga.GetValue();
        }
    UMeasValidRange range;
    const bool b_in_range = UOBDataGaRange().GetItemRange(n_item_id, n_clinic_ga, value.GetValue(), value.GetUnit(), range);
    if (!b_in_range)
        str_out += "*";
    const int n_digits = UUnitConverter::GetUnitDigits(range.m_nUnit);
    if (range.m_nFlag == 1)
        str_out += " (" + FormatNumber(range.m_fMin, range.m_nUnit, n_digits) + "~" +
                   FormatNumber(range.m_fMax, range.m_nUnit, n_digits) + ")";
    else if (range.m_nFlag == 0)
        str_out += " (GA None)";
    else if (range.m_nFlag == 2)
        str_out += " (GA OOR)";
}

void UMeasRptDataConvertor::FillEFWString(int32_t n_item_id, std::string& str_out)
{
    UDBFloatData value;
    m_pDB->GetMeasValueByMethod(value, n_item_id, m_pQualifier, MEAN_USE_AVERAGE);
    if (!value.HasValue())
        return;
    if (!UUnitConverter::InUnitRange(value.GetValue(), value.GetUnit()))
    {
        str_out = "?";
        return;
    }
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    const int32_t n_item_unit = p_item != nullptr ? p_item->GetUserUnit() : value.GetUnit();
    const int n_mode = static_cast<int>(AskObFormulaService(kMsgEFWUnitMode));
    UDataFormatTool::FormatEFWData2String(value.GetValue(), value.GetUnit(), n_mode, n_item_unit, str_out);
}

void UMeasRptDataConvertor::GetEFWSdResultStr(std::string& str_out, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    str_out.clear();
    if (m_pDB == nullptr)
        return;
    UDBStrData formula;
    m_pDB->GetEFWFormula(formula, n_item_id, p_qualifier);
    if (!formula.HasValue() || formula.GetValue()[0] == '\0')
        return;
    const double d_param = UEFWDefManager::GetSDParamOfFormula(formula.GetValue());
    UDBFloatData value;
    m_pDB->GetMeasValueByMethod(value, n_item_id, p_qualifier, MEAN_USE_AVERAGE);
    if (!(d_param > -kEFWSdBound && d_param < kEFWSdBound) || !value.HasValue())
        return;
    const double d_sd = value.GetValue() * d_param;
    if (!(d_sd > -kEFWSdBound && d_sd < kEFWSdBound))
        return;
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    const int32_t n_item_unit = p_item != nullptr ? p_item->GetUserUnit() : value.GetUnit();
    int n_mode = 0;
    if (OnMainTask())
        n_mode = static_cast<int>(AskObFormulaService(kMsgEFWUnitMode));
    else if (void* p_pipe = RudevUrudev::GetPipeInfoToMainTask())
    {
        UMessage record{};
        record.Message = kMsgToMainTask;
        OS_Send_To_Pipe(p_pipe, &record, sizeof record, 0);
    }
    std::string str_text;
    UDataFormatTool::FormatEFWData2String(static_cast<float>(d_sd), value.GetUnit(), n_mode, n_item_unit, str_text);
    str_out = std::string(1, '\x06') + str_text;
}

void UMeasRptDataConvertor::GetFormulaName(int32_t n_item_id, std::string& str_out, bool b_fetal_weight)
{
    m_pDB->GetFormulaName(n_item_id, m_pQualifier, str_out, b_fetal_weight);
}

bool UMeasRptDataConvertor::GetItemUnit(int32_t n_item_id, std::string& str_out)
{
    str_out.clear();
    if (UEFWDefManager::IsEFWResult(n_item_id) || n_item_id == kNoGAItem || n_item_id == 38040 || n_item_id == 38041)
        return true;
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    if (p_item == nullptr)
    {
        UException::Assert("NULL != p_item", "", __FILE__, __LINE__);
        return false;
    }
    int32_t n_unit = p_item->GetUserUnit();
    if (m_pDB != nullptr &&
        (UMeasDefFacade::IsSWElasRatioMeasItem(n_item_id) || n_item_id == 115355 || n_item_id == 115356))
    {
        UDBStrData type;
        m_pDB->GetSWEIDataElasType(type, n_item_id);
        if (std::strcmp(type.GetValue(), "Cs") == 0)
            n_unit = 5000;
    }
    if (n_unit == 4004 && m_pQualifier != nullptr && m_pQualifier->GetValueByCategory(static_cast<UQualifierCategory>(8)) == 1)
        n_unit = 5000;
    const char* sz_name = UUnitConverter::GetUnitName(n_unit);
    str_out = sz_name != nullptr ? sz_name : "";
    return !str_out.empty();
}

std::string UMeasRptDataConvertor::GetElasStaticsStrValue(int32_t n_column, const UElasStatisRowData* p_row,
                                                          bool b_two_decimals)
{
    if (p_row == nullptr)
        return std::string();
    const int n_digits = b_two_decimals ? 2 : 1;
    const auto number = [](float f_value, int n_decimals, double d_factor, const char* sz_suffix) {
        if (f_value < -1e-4F)
            return std::string("---");
        return UStrConvertor::fToChar2(f_value * d_factor, n_decimals) + sz_suffix;
    };
    switch (n_column)
    {
    case -2010: return p_row->m_strName;
    case -2011: return number(p_row->m_fMedian, n_digits, 1.0, "");
    case -2012: return number(p_row->m_fIQR, n_digits, 1.0, "");
    case -2013: return number(p_row->m_fIQRMedian, 1, 100.0, "%");
    case -2014: return number(p_row->m_fMean, n_digits, 1.0, "");
    case -2015: return number(p_row->m_fSD, n_digits, 1.0, "");
    case -2016: return number(p_row->m_fCV, 1, 1.0, "%");
    default: return std::string();
    }
}

namespace
{
constexpr std::array<std::pair<int32_t, const char*>, 4> kElasDispTypes = {
    {{1, "Mean#1"}, {2, "Max#1"}, {3, "Min#2"}, {4, "SD"}}};
} // namespace

std::string UMeasRptDataConvertor::GetElasDispTypeStr(int32_t n_type)
{
    for (const auto& row : kElasDispTypes)
        if (row.first == n_type)
            return row.second;
    return std::string();
}

int32_t UMeasRptDataConvertor::GetElasDispTypeEnum(const std::string& str_text)
{
    for (const auto& row : kElasDispTypes)
        if (str_text == row.second)
            return row.first;
    return 1;
}

std::string GetRptItemMethodCaption(int32_t n_item_id, UDBInterface* p_db, UMeasQualifier* p_qualifier)
{
    return GetRptMethodCaption(p_db != nullptr ? p_db->GetRptDisplayMethod(n_item_id, p_qualifier) : -1);
}

std::string GetRptMethodCaption(int32_t n_method)
{
    static const std::array<const char*, 5> s_captions = {"Last", "Avg", "Max", "Min", "*"};
    if (n_method >= 4 && n_method <= 10)
        n_method = 4;
    if (n_method < 0 || n_method > 4)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return Translate("Last");
    }
    return Translate(s_captions[static_cast<size_t>(n_method)]);
}

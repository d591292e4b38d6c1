/*
 * Builds the patient information rows for a report on first request and keeps them for later
 * calls. AddMeasPtInfoGroup walks the row map, gets a text for each key and drops rows whose text
 * is empty, so the helpers report "no value" by leaving their string untouched. The ultrasound age
 * and due date pass through PerFetusText, which asks for one fetus or joins several. The due date
 * is worked out from the same calculated age that the age row shows.
 */
#include "UMeasPatientInfoDataFilterV2.h"

#include "UAvgGACalcManager.h"
#include "UCuaAuaCalculator.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBaseDataStrategy.h"
#include "UException.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPatientInfoViewData.h"
#include "UOBCalculator.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "USysTimer.h"

#include <vector>

namespace
{
constexpr const char* kAgeByLastUltz = "Age by Last Ultz";
constexpr const char* kUltrasoundAge = "CUA/AUA";
constexpr const char* kUltrasoundEDD = "EDD_CUA/AUA";
constexpr const char* kAvgGaSource = "Avg Ga";
constexpr const char* kEDDSource = "Ultrasound EDD";
constexpr int32_t kValidState = 2;

std::string WeekDayText(int32_t n_days)
{
    // The day count is narrowed to a short, so it has to stay within 32767.
    char sz_text[32] = {};
    UStrConvertor::BuildWeekDay(static_cast<short>(n_days), sz_text);
    return sz_text;
}

// Packs the year above the low 16 bits, the month into the next byte and the day into the lowest:
// 5 March 2024 gives 2024 * 65536 + 3 * 256 + 5 = 132645637. Packed dates therefore compare in
// calendar order.
int32_t PackedDate(const UDate& date) { return date.Year() * 65536 + date.Month() * 256 + date.Day(); }
} // namespace

UMeasPatientInfoDataFilterV2::UMeasPatientInfoDataFilterV2(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus)
    : UReportDataFilterBase(p_manager, e_fetus)
{
    // Maps each row key to the name of its source, which AddMeasPtInfoGroup uses to choose the
    // calculation.
    m_mapRows = {{kAgeByLastUltz, kAgeByLastUltz}, {kUltrasoundAge, kAvgGaSource}, {kUltrasoundEDD, kEDDSource}};
    m_mapCaptions = {{kAgeByLastUltz, Translate(kAgeByLastUltz)},
                     {kUltrasoundAge, Translate("CUA/AUA")},
                     {kUltrasoundEDD, Translate("EDD(CUA/AUA)")}};
}

UMeasPatientInfoDataFilterV2::~UMeasPatientInfoDataFilterV2() = default;

UMeasPatientInfoViewData* UMeasPatientInfoDataFilterV2::GetPatientInfoViewData()
{
    if (m_pDBInterface == nullptr)
        return nullptr;
    // The rows are filled once, so changes in the data after the first call don't show in the
    // returned object. The member is set before AddMeasPtInfoGroup because that method writes into
    // it.
    if (m_pPtInfoViewData == nullptr)
    {
        m_pPtInfoViewData = new UMeasPatientInfoViewData();
        AddMeasPtInfoGroup();
    }
    return m_pPtInfoViewData;
}

std::string UMeasPatientInfoDataFilterV2::ConvertCaption(const std::string& str_key) const
{
    const auto it = m_mapCaptions.find(str_key);
    return it != m_mapCaptions.end() ? it->second : str_key;
}

// Gives the plain value of the current fetus unless there are several and splitting is on.
// Otherwise each value gets its fetus letter, with fetus 1 as A. A fetus without a value is
// skipped but the letters don't shift: "x", "" and "y" give "x(A)  y(C)".
template <typename ValueOf>
std::string UMeasPatientInfoDataFilterV2::PerFetusText(ValueOf value_of)
{
    if (m_nFetusNum <= 1 || !m_bSplitFetus)
        return value_of(m_eCurFetus);
    std::string str_joined;
    for (QUAL_FETUS_ENUM e_fetus = 1; e_fetus <= m_nFetusNum; ++e_fetus)
    {
        const std::string str_value = value_of(e_fetus);
        if (str_value.empty())
            continue;
        if (!str_joined.empty())
            str_joined += "  ";
        str_joined += str_value + "(" + static_cast<char>('A' + e_fetus - 1) + ")";
    }
    return str_joined;
}

void UMeasPatientInfoDataFilterV2::AddMeasPtInfoGroup()
{
    // Must agree with the switch in GetUltraSoundGA, where type 0 takes the CUA path, so that the
    // caption names the method used.
    const std::string str_method =
        UAvgGACalcManager::GetInstance()->GetUAType() != 0 ? Translate("AUA") : Translate("CUA");
    const std::string str_edd_caption = Translate("EDD#02") + "(" + str_method + ")";
    for (const auto& [str_key, sz_source] : m_mapRows)
    {
        std::string str_caption;
        std::string str_value;
        if (str_key == kAgeByLastUltz)
        {
            str_caption = ConvertCaption(str_key);
            str_value = GetAgeByLastUltz();
        }
        else if (str_key == kUltrasoundAge || str_key == kUltrasoundEDD)
        {
            str_caption = str_key == kUltrasoundAge ? str_method : str_edd_caption;
            const std::string str_source = sz_source;
            if (str_source == kAvgGaSource)
            {
                str_value = PerFetusText([this](QUAL_FETUS_ENUM e_fetus) {
                    std::string str_text;
                    GetUltraSoundGA(e_fetus, str_text, nullptr);
                    return str_text;
                });
            }
            else if (str_source == kEDDSource)
            {
                str_caption = str_edd_caption;
                str_value = PerFetusText([this](QUAL_FETUS_ENUM e_fetus) {
                    std::string str_text;
                    GetUltraSoundEDD(e_fetus, str_text);
                    return str_text;
                });
            }
        }
        if (!str_value.empty())
            m_pPtInfoViewData->GetItems().push_back(FormatItem{str_key, str_caption, str_value});
    }
}

std::string UMeasPatientInfoDataFilterV2::GetAgeByLastUltz()
{
    const UMeasPatientInfoDataDef* p_info = m_pDBInterface->GetPatientInfo();
    if (p_info == nullptr)
        return std::string();
    UDBIntData age;
    p_info->GetLMPGAValue(age);
    // Both tests are needed: a value flagged as valid may still be -1, which stands for no age.
    if (age.GetFlag() != kValidState || age.GetValue() == -1)
        return std::string();
    return WeekDayText(age.GetValue());
}

// If a pointer is missing or the type is neither 0 nor 1, age stays as the caller passed it.
// Callers therefore check its flag before using the value.
void UMeasPatientInfoDataFilterV2::GetUltraSoundGA(QUAL_FETUS_ENUM e_fetus, UDBIntData& age)
{
    if (m_pDBInterface == nullptr)
    {
        UException::Assert("m_pDBInterface", "", __FILE__, __LINE__);
        return;
    }
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", __FILE__, __LINE__);
        return;
    }
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, e_fetus);
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    const std::vector<int32_t> vec_items = p_avg->GetTemplateAvgCalcList(*m_pReportTemplate);
    // The calculator is given a pointer to this object, so it is declared first and outlives the
    // calculator.
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(m_pDBInterface->GetDataSource());
    UCuaAuaCalculator calculator(&strategy);
    switch (static_cast<int32_t>(p_avg->GetUAType()))
    {
    case 0:
        calculator.GetCUA(age, &qualifier, vec_items);
        break;
    case 1:
        calculator.GetAvgGAValue(age, &qualifier, vec_items);
        break;
    default:
        break;
    }
}

void UMeasPatientInfoDataFilterV2::GetUltraSoundGA(QUAL_FETUS_ENUM e_fetus, std::string& str_text, UDBIntData*)
{
    UDBIntData age;
    GetUltraSoundGA(e_fetus, age);
    if (age.GetFlag() == kValidState)
        str_text = WeekDayText(age.GetValue());
}

// A caller that already has the age can pass it in p_age; with null it is calculated here.
// str_text changes only when a date was produced.
void UMeasPatientInfoDataFilterV2::GetUltraSoundEDD(QUAL_FETUS_ENUM e_fetus, std::string& str_text, UDBIntData* p_age)
{
    UDBIntData computed;
    if (p_age == nullptr)
    {
        GetUltraSoundGA(e_fetus, computed);
        p_age = &computed;
    }
    if (p_age->GetFlag() != kValidState || !UOBCalculator::IsValidGAForEDD(p_age->GetValue()))
        return;
    const UMeasPatientInfoDataDef* p_info = m_pDBInterface->GetPatientInfo();
    if (p_info == nullptr)
        return;
    UDBDateTimeData exam;
    p_info->GetExamDateTime(exam);
    // The age is taken to hold on the exam day. Without an exam date today is used, so the
    // resulting due date then depends on the day of the call.
    const int32_t n_reference =
        exam.HasValue() ? PackedDate(exam.GetValue().Date()) : PackedDate(USysTimer::CurrentDateTime().Date());
    const int32_t n_edd = UOBCalculator(p_info->GetStdGACycle()).CalcEDCfromGA(p_age->GetValue(), n_reference);
    // The calculator's invalid marker must not reach BuildDate, which expects a packed date.
    if (n_edd == UOBCalculator::INVALID_OB_VALUE)
        return;
    char sz_date[64] = {};
    UStrConvertor::BuildDate(n_edd, sz_date, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    if (sz_date[0] != '\0')
        str_text = sz_date;
}

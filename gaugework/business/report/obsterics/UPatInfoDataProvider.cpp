/*
 * Turns the field key that a column carries in m_strCaption into a caption, a value, options and
 * codes, written back into the same column. One static table feeds two maps, key to data key and
 * key to caption. FillPatInfoColumn looks up the data key, sets the caption by field key and lets
 * FillValue fetch the value by data key; trend, print time and host fields leave that path early.
 * As the caption overwrites the key, a step that needs the key must run before that or use a copy.
 * Until the maps are built, no key is found.
 */
#include "UPatInfoDataProvider.h"

#include "NLSTranslate.h"
#include "UAvgGACalcManager.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataFormatTool.h"
#include "UMeasConfig.h"
#include "UMeasPatientTools.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UPatInfoPageRecords.h"
#include "UPatientInfoKeys.h"
#include "UPatientInfoParaCalculator.h"
#include "UPatinfoAccessor.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "USysTimer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace
{
constexpr const char* kCaptionError = "error!!!";
constexpr int kDataKeyBuffer = 128;
constexpr int kSteModule = 5;
constexpr int kMaxFetus = 15;

std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

// The text of the averaging method in force: the pending choice of the
// report when there is one, else the saved one.
std::string AveragingMethodText()
{
    return Tr(UAvgGACalcManager::GetInstance()->GetUAType() != UOB_UA_CUA ? "AUA" : "CUA");
}

// Groups the spellings of one field, so "DOB" and "D.O.B" share a caption and a data key. For a
// key without a caption GetFieldCaption answers "error!!!", which is why EDD_LMP and BP_UNIT get
// theirs from a branch in FillPatInfoColumn.
struct FieldRow
{
    std::initializer_list<const char*> fieldKeys;
    const char* szCaption; // null: no caption row
    const char* szDataKey; // null: the field key itself
};

// The field table: field keys, caption key, data key.
const std::initializer_list<FieldRow>& FieldRows()
{
    // The caption keys in the LMP, clinical EDD, US GA method and US EDD rows are not what the
    // page shows: those captions are worked out from the accessor or the averaging method. A field
    // key should stand in one row, since a later row would replace its data key.
    static const std::initializer_list<FieldRow> s_rows = {
        {{"PatientName"}, "Name", P_PATIENT_NAME},
        {{"PatientID", "ID"}, "ID", P_PATIENT_ID},
        {{"OtherPatientID"}, "Other Patient IDs", P_OTHER_PATIENT_ID},
        {{"DOB", "D.O.B"}, "DOB#1", P_PATIENT_BIRTHDAY},
        {{"Age", "AGE"}, "Age", P_PATIENT_AGE},
        {{"Gender", "SEX"}, "Gender", P_PATIENT_SEX},
        {{"Exam Type"}, "Exam Type", P_PATIENT_EXAM_TYPE},
        {{"Exam Mode"}, "Exam Mode", P_PATIENT_EXAM_MODE},
        {{"Exam Date"}, "Exam Date", P_PATIENT_EXAM_DATE},
        {{"Accession"}, "Accession #", P_PATIENT_ACCESSION_NUMBER},
        {{"Physician", "Ref.Physician"}, "Ref.Physician", P_PATIENT_PHYSICIAN},
        {{"Operator"}, "Operator", P_PATIENT_OPERATOR},
        {{"Description"}, "Study Description", P_PATIENT_DESCRIPTION},
        {{"Primary Indications"}, "Primary Indications", P_PATIENT_PRIMARY_INDICATIONS},
        {{"Secondary Indications"}, "Secondary Indications", P_PATIENT_SECONDARY_INDICATIONS},
        {{"CPT4Code"}, "CPT4 Code", P_PATIENT_CPT4_CODE},
        {{"CPT4Description"}, "CPT4 Description", P_PATIENT_CPT4_DESCRIPTION},
        {{"Height"}, "Height", P_PATIENT_HEIGHT},
        {{"Weight"}, "Weight", P_PATIENT_WEIGHT},
        {{"BSA"}, "BSA", P_SURFACE_AREA},
        {{"BMI"}, "BMI", P_PATIENT_BMI},
        {{"HR"}, "Heart Rate", P_PATIENT_HR},
        {{"BP"}, "BP", P_PATIENT_BP},
        {{"RAPress", "RAP"}, "RA Press", P_PATIENT_RAP},
        {{"BPR"}, "BP(R)", P_PATIENT_BPR},
        {{"BPL"}, "BP(L)", P_PATIENT_BPL},
        {{"BPRH"}, nullptr, P_BPRH},
        {{"BPRL"}, nullptr, P_BPRL},
        {{"BPLL"}, nullptr, P_BPLL},
        {{"BPLH"}, nullptr, P_BPLH},
        {{"BP_UNIT"}, nullptr, P_BP_UNIT},
        {{"DIAGONAL"}, nullptr, P_DIAGONAL},
        {{"BP_SEG_SYMBOL"}, nullptr, P_BP_SEG_SYMBOL},
        {{"SerumPSA", "PSA"}, "Serum PSA", P_PATIENT_PSA},
        {{"PPSACoefficient", "PPSA"}, "PPSA Coefficient", P_PATIENT_PPSA},
        {{"LMP", "ClinicalGAMethod", "ClinicalGAMethodTrend"}, "LMP", P_PATIENT_LMP},
        {{"ClinicalGa", "ClinicalGaTrend", "Clinical GA"}, "GA", P_LMP_GA},
        {{"ClinicalEDD", "ClinicalEDDTrend"}, "LMP", P_LMP_EDD},
        {{"EDD_LMP"}, nullptr, P_LMP_EDD},
        {{"USGaMethod", "USGaMethodTrend"}, "AUA", P_AVG_GA},
        {{"CUA/AUA"}, nullptr, P_AVG_GA},
        {{"USEDD", "USEDDTrend"}, "EDD#02", P_ULTRASOUND_EDD},
        {{"EDD_CUA/AUA"}, nullptr, P_ULTRASOUND_EDD},
        {{"USGaMethodValue"}, nullptr, "USGaMethodValue"},
        {{"USEDDValue"}, nullptr, "USEDDValue"},
        {{"ElasMetric"}, "ElasMetric", "ElasMetric"},
        {{"Gestations"}, "Gestations", P_PATIENT_GESTATION},
        {{"Gravida"}, "Gravida", P_PATIENT_GRAVIDITY},
        {{"Para"}, "Para", P_PATIENT_PARTURITION},
        {{"Ectopic"}, "Ectopic", P_PATIENT_ECTOPIC},
        {{"Aborta"}, "Abort", P_PATIENT_ABORTION},
        {{"Fetus"}, "Select Fetus", P_SELECT_FETUS},
        {{"GynLmp"}, "LMP", P_PATIENT_GEN_LMP},
        {{"ClinicalComment", "ClinicalCommentTrend"}, "Clinic Comments", P_PATIENT_COMMENTS},
        {{"Print Date"}, "Print Date", "Date"},
        {{"Print Time"}, "Print Time", "Time"},
        {{"VetSpecies"}, "Animal", P_ANIMAL_SPEC},
        {{"HostName"}, "Host", P_HOST_NAME},
        {{"VetNum"}, "No.", P_ANIMAL_NUMBER},
        {{"Smoker"}, "Smoker", P_SMOKER},
        {{"Diabetes"}, "Diabetes", P_DIABETES},
        {{"TotalCholesterol"}, "Total Cholesterol", P_TOTAL_CHOLESTEROL},
        {{"HDLCholesterol"}, "HDL Cholesterol", P_HDL_CHOLESTEROL},
        {{"TotalCholesterol_Unit"}, nullptr, P_TOTAL_CHOLESTEROL_UNIT},
        {{"HDLCholesterol_Unit"}, nullptr, P_HDL_CHOLESTEROL_UNIT},
        {{"V Delivery"}, "V Delivery", P_V_DELIVERY},
        {{"AV Delivery"}, "AV Delivery", P_AV_DELIVERY},
        {{"C Section"}, "C Section", P_C_SECTION},
    };
    return s_rows;
}

bool IsOneOf(const std::string& str_key, std::initializer_list<const char*> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const char* sz) { return str_key == sz; });
}

// Unit texts mark a superscript two with the byte 0x1A; pages show the
// UTF-8 character.
void ReplaceSuperscriptTwo(std::string& str_value)
{
    // Searches from the end and cuts there, so whatever follows the last mark is dropped and
    // earlier marks stay. In "kg/m" plus the mark, the mark is at position 4; the text is cut to
    // "kg/m" and the two UTF-8 bytes are added.
    const size_t n_mark = str_value.rfind('\x1A');
    if (n_mark == std::string::npos)
        return;
    str_value.resize(n_mark);
    str_value += "\xC2\xB2";
}

void SetCodes(SPatInfoColumnData& column, int32_t n_item, int32_t n_value_kind, int32_t n_edit_kind)
{
    column.m_nItemId = n_item;
    column.m_nValueKind = n_value_kind;
    column.m_nEditKind = n_edit_kind;
}

UMeasReportAccessor* ReportAccessor() { return UMeasReportAccessorMng::Instance()->GetAccessor(); }
} // namespace

void UPatInfoDataProvider::InitPatInfoFieldTables()
{
    for (const FieldRow& row : FieldRows())
        for (const char* sz_field : row.fieldKeys)
        {
            // The data key is kept as a pointer, while the caption is translated here and copied;
            // a change of language therefore reaches the captions only after this method runs
            // again.
            m_mapFieldDataKey[sz_field] = row.szDataKey;
            if (row.szCaption != nullptr)
                m_mapFieldCaption[sz_field] = Tr(row.szCaption);
        }
    // The unit fields of the host values are shown under this caption.
    m_mapFieldCaption["mg/dl"] = Tr("mg/dl");
}

void UPatInfoDataProvider::SetExamInfo(int32_t n_patient, int32_t n_study, int32_t n_series, int32_t n_gestations,
                                       int32_t n_fetus, const UGUID& exam_mode, const std::string& str_exam_text,
                                       int32_t n_cur_exam)
{
    // Sets neither the template nor m_PatientInfo, so on a provider that never had a manager the
    // gynaecology header test is false. A later RefreshExamInfo with a manager replaces all these
    // values except the exam text.
    m_nPatientIndex = n_patient;
    m_nStudyIndex = n_study;
    m_nSeriesIndex = n_series;
    m_nGestationCount = n_gestations;
    m_nCurFetus = n_fetus;
    m_ExamModeGuid = exam_mode;
    m_strExamText = str_exam_text;
    m_nCurExamIndex = n_cur_exam;
}

void UPatInfoDataProvider::RefreshExamInfo()
{
    if (m_pReportDataManager == nullptr)
        return;
    m_nPatientIndex = m_pReportDataManager->GetPatientIndex();
    m_nStudyIndex = m_pReportDataManager->GetStudyIndex();
    m_nSeriesIndex = m_pReportDataManager->GetSeriesIndex();
    m_ExamModeGuid = m_pReportDataManager->GetExamModeID();
    m_nCurFetus = m_pReportDataManager->GetCurFetus();
    m_pReportTemplate = m_pReportDataManager->GetCurReportTemplate();
    m_nCurExamIndex = m_pReportDataManager->GetCurExamIndex();
    m_PatientInfo = m_pReportDataManager->GetPatientInfo();
    // The manager's patient record can belong to another exam than the one shown. If its exam
    // index differs from the series index, the application is asked to fill m_PatientInfo for the
    // current patient, study and series; without an accessor the manager's copy stays.
    if (m_nSeriesIndex != m_PatientInfo.m_nExamIndex)
    {
        if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
            p_host->GetPatientInfo(m_nPatientIndex, m_nStudyIndex, m_nSeriesIndex, &m_PatientInfo);
    }
    // Read after the record may have been refilled, so that the count comes from the final one; a
    // negative number gives 0.
    m_nGestationCount = m_PatientInfo.m_nGestation > 0 ? m_PatientInfo.m_nGestation : 0;
}

const char* UPatInfoDataProvider::GetFieldCaption(const SPatInfoColumnData& column) const
{
    // The pointer goes into the caption map, not into the column, so callers can assign it to
    // m_strCaption itself. After that assignment a second call would look up the caption as if it
    // were a key.
    const auto it = m_mapFieldCaption.find(column.m_strCaption);
    return it != m_mapFieldCaption.end() ? it->second.c_str() : kCaptionError;
}

bool UPatInfoDataProvider::IsGynecologyHeader() const
{
    return m_pReportTemplate != nullptr && m_pReportTemplate->GetPatInfoHeaderType() == MEAS_PACK_GYNECOLOGY;
}

void UPatInfoDataProvider::SetLMPCaption(SPatInfoColumnData& column, UPatinfoAccessor& accessor) const
{
    // The buffer starts zeroed, so if nothing is written the caption becomes empty instead of
    // keeping the field key.
    char sz_caption[40] = {};
    accessor.FillLMPDisplayCap(sz_caption, static_cast<int>(sizeof(sz_caption)), IsGynecologyHeader());
    column.m_strCaption = sz_caption;
}

void UPatInfoDataProvider::SetClinicalEDDCaption(SPatInfoColumnData& column, UPatinfoAccessor& accessor) const
{
    char sz_caption[128] = {};
    // The translated default goes in before the call, so the buffer already holds a text if the
    // accessor hands it back unwritten. Copying at most one byte less than the size into a zeroed
    // buffer keeps the terminator even for a long translation. A null answer leaves the field key
    // as the caption.
    std::strncpy(sz_caption, Tr("EDD#01").c_str(), sizeof(sz_caption) - 1);
    if (const char* sz_text = accessor.GetPatientInfo(P_INPUT_LMP_EDD, sz_caption, static_cast<int>(sizeof(sz_caption)),
                                                      nullptr))
        column.m_strCaption = sz_text;
}

void UPatInfoDataProvider::SetGAMethodField(SPatInfoColumnData& column) const
{
    // The options have a fixed order, while the caption names the method in force. The edit code
    // 82 is also the value code that FillPatInfoColumn gives to USGaMethodValue under the same
    // item, 38037.
    column.m_strCaption = AveragingMethodText();
    column.m_vtOptions.push_back(Tr("CUA"));
    column.m_vtOptions.push_back(Tr("AUA"));
    SetCodes(column, 38037, 81, 82);
}

void UPatInfoDataProvider::SetUltrasoundEDDField(SPatInfoColumnData& column) const
{
    // If "EDD#02" translates to "EDD" and the method is AUA, the caption reads "EDD(AUA)". The
    // edit code 84 returns as the value code of USEDDValue.
    column.m_strCaption = Tr("EDD#02") + "(" + AveragingMethodText() + ")";
    SetCodes(column, 38043, 83, 84);
}

void UPatInfoDataProvider::FillPatInfoColumn(SPatInfoColumnData& column)
{
    // Goes on if either the store or the template is there, so the steps below have to allow for
    // one of them being null.
    if (m_pDBInterface == nullptr && m_pReportTemplate == nullptr)
        return;
    const std::string str_field = column.m_strCaption;
    const auto it = m_mapFieldDataKey.find(str_field);
    if (it == m_mapFieldDataKey.end() || it->second == nullptr)
        return;
    // A copy, since the gynaecology case replaces it for the field LMP alone; ClinicalGAMethod
    // keeps P_PATIENT_LMP.
    std::string str_data_key = it->second;
    // A gynaecology header shows the gynaecological LMP in its LMP field.
    if (IsGynecologyHeader() && str_field == "LMP")
        str_data_key = P_PATIENT_GEN_LMP;
    UPatinfoAccessor accessor(m_pDBInterface);

    if (IsOneOf(str_field, {"ClinicalGAMethodTrend", "ClinicalGaTrend", "ClinicalEDDTrend", "USGaMethodTrend",
                            "USEDDTrend", "ClinicalCommentTrend"}))
    {
        // Reads m_strCaption as the field key again, so it has to run while the caption is
        // untouched. It fetches through FillBasicValue and so bypasses the BMI, delivery, fetus
        // and blood pressure cases of FillValue.
        FillTrendColumn(column, str_data_key.c_str());
        return;
    }
    if (str_field == "Print Date" || str_field == "Print Time")
    {
        char sz_text[128] = {};
        if (str_field == "Print Date")
            UStrConvertor::BuildDate(USysTimer::CurrentDate(), sz_text, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
        else
            UStrConvertor::BuildTime(USysTimer::CurrentTime(), sz_text, 64);
        column.m_strValue = sz_text;
        column.m_strCaption = GetFieldCaption(column);
        return;
    }
    if (IsOneOf(str_field, {"Smoker", "Diabetes", "TotalCholesterol", "HDLCholesterol", "TotalCholesterol_Unit",
                            "HDLCholesterol_Unit"}))
    {
        FillHostValue(column, str_field, str_data_key.c_str());
        return;
    }

    if (str_field == "LMP" || str_field == "ClinicalGAMethod")
        SetLMPCaption(column, accessor);
    else if (str_field == "EDD_LMP" || str_field == "ClinicalEDD")
        SetClinicalEDDCaption(column, accessor);
    else if (str_field == "CUA/AUA" || str_field == "USGaMethod")
        SetGAMethodField(column);
    else if (str_field == "EDD_CUA/AUA" || str_field == "USEDD")
        SetUltrasoundEDDField(column);
    else if (str_field == "USGaMethodValue")
        SetCodes(column, 38037, 82, 82);
    else if (str_field == "USEDDValue")
        SetCodes(column, 38043, 84, 84);
    else if (str_field == "Fetus")
    {
        // The options and the current fetus follow later in FillSelectFetus, which FillValue
        // reaches through the data key P_SELECT_FETUS.
        column.m_strCaption = GetFieldCaption(column);
        column.m_nItemId = 89;
        column.m_nValueKind = 90;
        column.m_bHasValue = false;
    }
    else if (str_field == "BP_UNIT")
        column.m_strCaption = "mmHg";
    else if (str_field == "DIAGONAL")
        column.m_strCaption = "/";
    else if (str_field == "ElasMetric" && m_pReportDataManager != nullptr &&
             m_pReportDataManager->GetCurDisplayReportModule() == kSteModule)
    {
        // In report module 5 the value starts as the translated "E", and FillValue leaves it
        // unless the accessor returns a text for this key. In other modules the field takes the
        // plain caption branch.
        column.m_strCaption = Tr("E Metric:");
        column.m_strValue = Tr("E");
        column.m_nItemId = 91;
        column.m_nValueKind = 91;
        column.m_vtOptions.push_back(UMeasPatientTools::GetMetricFlag(0));
        // Without the pack the options are "E" and "G", so "G" sits at position 1 although its
        // metric index is 2. UMeasPatientTools::GetMetricTypeByIndex turns 1 into 2 under the same
        // condition, so both tests must name the same pack.
        if (UMeasConfig::Instance()->IsPackAvailable("SW STE CS"))
            column.m_vtOptions.push_back(UMeasPatientTools::GetMetricFlag(1));
        column.m_vtOptions.push_back(UMeasPatientTools::GetMetricFlag(2));
    }
    else
        column.m_strCaption = GetFieldCaption(column);

    // Works from the data key, so field keys with different captions can share a value:
    // ClinicalEDD and EDD_LMP both use P_LMP_EDD.
    FillValue(column, str_data_key, accessor);
    if (IsOneOf(str_data_key, {P_PATIENT_BMI, P_SURFACE_AREA, P_PATIENT_PPSA}))
        ReplaceSuperscriptTwo(column.m_strValue);
}

void UPatInfoDataProvider::FillHostValue(SPatInfoColumnData& column, const std::string& str_field,
                                         const char* sz_data_key) const
{
    UMeasReportAccessor* p_host = ReportAccessor();
    const bool b_hidden = p_host != nullptr && p_host->IsPatientStoreHidden(m_nPatientIndex);
    if (p_host != nullptr)
        p_host->GetPatientExtraValue(sz_data_key, column.m_strValue, b_hidden, m_nSeriesIndex);
    const bool b_unit = str_field == "TotalCholesterol_Unit" || str_field == "HDLCholesterol_Unit";
    if (!b_unit)
    {
        // The last arm needs no test: the caller admits six keys and the two unit keys are
        // excluded here, which leaves HDLCholesterol for 88.
        const int32_t n_code = str_field == "Smoker"             ? 85
                               : str_field == "Diabetes"         ? 86
                               : str_field == "TotalCholesterol" ? 87
                                                                 : 88;
        column.m_nItemId = n_code;
        column.m_nValueKind = n_code;
        if (n_code == 85 || n_code == 86)
        {
            column.m_vtOptions.push_back(" ");
            column.m_vtOptions.push_back(Tr("true"));
            column.m_vtOptions.push_back(Tr("false"));
        }
        // The host is asked again: its answer may change with the value.
        column.m_bReadOnly = !(p_host != nullptr && p_host->IsPatientStoreHidden(m_nPatientIndex));
    }
    else
        column.m_strCaption = "mg/dl";
    // For a unit field the key has just been replaced by "mg/dl", an entry that
    // InitPatInfoFieldTables adds beside the table; the other fields look up their own key.
    column.m_strCaption = GetFieldCaption(column);
}

void UPatInfoDataProvider::FillValue(SPatInfoColumnData& column, const std::string& str_data_key,
                                     UPatinfoAccessor& accessor) const
{
    UMeasReportAccessor* p_host = ReportAccessor();
    // These two texts come from the application, which is handed the patient archives; if it or
    // the manager is absent, the column keeps its old value.
    if (str_data_key == P_PATIENT_BMI || str_data_key == P_SURFACE_AREA)
    {
        if (m_pReportDataManager == nullptr || p_host == nullptr)
            return;
        auto* p_archives = static_cast<UPatientArchives*>(m_pReportDataManager->GetPatientArchives());
        if (str_data_key == P_PATIENT_BMI)
            p_host->GetPatientBMIText(column.m_strValue, m_nSeriesIndex, p_archives);
        else
            p_host->GetPatientBSAText(column.m_strValue, m_nSeriesIndex, p_archives);
        return;
    }
    if (IsOneOf(str_data_key, {P_V_DELIVERY, P_AV_DELIVERY, P_C_SECTION}))
    {
        // Starts below zero so that a missing accessor, or one that writes nothing, gives an empty
        // text, while a count of 0 is still converted.
        int32_t n_count = -1;
        if (p_host != nullptr)
            p_host->GetDeliveryCount(str_data_key, n_count);
        char sz_count[20] = {};
        column.m_strValue =
            n_count < 0 ? std::string()
                        : std::string(UStrConvertor::fToChar2(n_count, 0, static_cast<int>(sizeof(sz_count)), sz_count));
        return;
    }
    // Has to come first, because FillSelectFetus may replace the value stored here. The blood
    // pressure cases only add codes and pass the column's own edit code back in to keep it.
    FillBasicValue(column, str_data_key, accessor);
    if (str_data_key == P_SELECT_FETUS)
        FillSelectFetus(column);
    else if (str_data_key == P_PATIENT_BPL)
        SetCodes(column, 98, 98, column.m_nEditKind);
    else if (str_data_key == P_PATIENT_BPR)
        SetCodes(column, 99, 99, column.m_nEditKind);
    else if (IsOneOf(str_data_key, {P_BPLL, P_BPLH, P_BPRL, P_BPRH}))
    {
        const int32_t n_code = str_data_key == P_BPLL   ? 100
                               : str_data_key == P_BPLH ? 101
                               : str_data_key == P_BPRL ? 102
                                                        : 103;
        SetCodes(column, n_code, n_code, column.m_nEditKind);
        column.m_bReadOnly = true;
    }
}

void UPatInfoDataProvider::FillBasicValue(SPatInfoColumnData& column, const std::string& str_data_key,
                                          UPatinfoAccessor& accessor) const
{
    if (str_data_key == P_AVG_GA)
    {
        // The result goes through an empty local text, so if the calculator writes nothing the
        // column's old value is cleared; the accessor branch below keeps it instead.
        std::string str_text;
        UPatientInfoParaCalculator::GetUltraSoundGA(m_pDBInterface, m_pReportTemplate, m_nCurFetus, str_text, nullptr);
        column.m_strValue = str_text;
    }
    else if (str_data_key == P_ULTRASOUND_EDD)
    {
        std::string str_text;
        UPatientInfoParaCalculator::GetUltraSoundEDD(m_pDBInterface, m_pReportTemplate, m_nCurFetus, str_text,
                                                     nullptr);
        column.m_strValue = str_text;
    }
    else if (str_data_key == P_PATIENT_COMMENTS)
    {
        if (UMeasReportAccessor* p_host = ReportAccessor())
            p_host->GetPatientComments(m_pDBInterface, column.m_strValue);
    }
    else
    {
        // A key without a callback keeps the value as it was.
        char sz_value[kDataKeyBuffer] = {};
        if (const char* sz_text = accessor.GetPatientInfo(str_data_key.c_str(), sz_value, kDataKeyBuffer, nullptr))
            column.m_strValue = sz_text;
    }
}

void UPatInfoDataProvider::FillSelectFetus(SPatInfoColumnData& column) const
{
    if (m_pDBInterface == nullptr)
        return;
    UDBIntData gestation;
    m_pDBInterface->GetPatientInfo()->GetGestation(gestation);
    // Capped at 15 because GetFetusFlag returns null beyond that, and a std::string must not be
    // built from null. A valid gestation of 20 gives 15 options; one whose flag is not in range
    // gives none.
    const int32_t n_count = gestation.GetFlag() == MEAS_DATA_IN_RANGE ? std::min(gestation.GetValue(), kMaxFetus) : 0;
    for (int32_t i = 1; i <= n_count; ++i)
    {
        const char* sz_flag = UMeasPatientTools::GetFetusFlag(i);
        column.m_vtOptions.push_back(sz_flag);
        // With two gestations and current fetus 2 the options are "Fetus A" and "Fetus B" and the
        // value is "Fetus B". A current fetus outside the count leaves the value from
        // FillBasicValue.
        if (i == m_nCurFetus)
            column.m_strValue = sz_flag;
    }
}

void UPatInfoDataProvider::FillTrendColumn(SPatInfoColumnData& column, const char* sz_data_key)
{
    UPatinfoAccessor accessor(m_pDBInterface);
    const std::string str_field = column.m_strCaption;
    if (str_field == "ClinicalGAMethodTrend")
        SetLMPCaption(column, accessor);
    else if (str_field == "ClinicalEDDTrend")
        SetClinicalEDDCaption(column, accessor);
    else if (str_field == "USGaMethodTrend")
        SetGAMethodField(column);
    else if (str_field == "USEDDTrend")
        SetUltrasoundEDDField(column);
    else
        column.m_strCaption = GetFieldCaption(column);
    // The data key becomes a std::string, which must not be built from null. Trend fields share
    // the data key of their plain field, so ClinicalEDDTrend asks for the same value as
    // ClinicalEDD.
    FillBasicValue(column, sz_data_key != nullptr ? sz_data_key : "", accessor);
}

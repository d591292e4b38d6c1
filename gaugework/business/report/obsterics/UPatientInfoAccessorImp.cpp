#include "UPatientInfoAccessorImp.h"

#include "NLSTranslate.h"
#include "UBSACalculator.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataFormatTool.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UGUID.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPatientTools.h"
#include "UMeasReportAccessor.h"
#include "UOBCalculator.h"
#include "UPatientInfoKeys.h"
#include "UPatientInfoTextOut.h"
#include "UStrConvertor.h"
#include "USystemPresetProvider.h"

#include <array>
#include <cstdint>
#include <string>

namespace
{
constexpr const char* kSourceFile = "business/report/obsterics/UPatientInfoCommAccessor";
constexpr float kNotEnteredBelow = -0.000001F;
constexpr UnitType kCentimetre = 3001;
constexpr UnitType kInch = 3003;
constexpr UnitType kKilogram = 8000;
constexpr UnitType kPound = 8003;
constexpr UnitType kSquareMetre = 2000;
constexpr int32_t kImperialUnits = 1;

using patient_info_text::CopyBounded;

void WriteText(char* p_out, int n_size, const std::string& str_text) { CopyBounded(p_out, n_size, str_text.c_str()); }

// A value converted to the display unit, with that unit's decimals and
// translated name.
void WriteValueWithUnit(char* p_out, int n_size, float f_value, UnitType e_from, UnitType e_to)
{
    char sz_text[128] = {};
    UUnitConverter::GetStrForValueAndUnit(f_value, e_from, e_to, sz_text, static_cast<int>(sizeof(sz_text)));
    CopyBounded(p_out, n_size, sz_text);
}

void WriteDate(char* p_out, int n_size, const UDate& date)
{
    char sz_text[128] = {};
    UStrConvertor::BuildDate(date, sz_text, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    CopyBounded(p_out, n_size, sz_text);
}

void WritePackedDate(char* p_out, int n_size, int n_packed)
{
    if (n_packed >= 0)
        WriteDate(p_out, n_size, UDateConvertor::int_to_date(n_packed));
}

void WriteCount(char* p_out, int n_size, int n_value)
{
    if (n_value >= 0)
        WriteText(p_out, n_size, std::to_string(n_value));
}

void WriteNotBlank(char* p_out, int n_size, const std::string& str_text)
{
    if (!UStrConvertor::IsBlankString(str_text.c_str()))
        WriteText(p_out, n_size, str_text);
}

// A text of the record as its 1024-character holder gives it.
template <typename Getter>
void WriteHeldText(char* p_out, int n_size, const UMeasPatientInfoDataDef& info, Getter getter)
{
    UDBStrData data;
    (info.*getter)(data);
    CopyBounded(p_out, n_size, data.GetValue());
}

int32_t PackedDate(const UDate& date)
{
    return date.IsValid() ? date.Year() * 65536 + date.Month() * 256 + date.Day() : -1;
}

// The unit system the report application names: inch and pound for 1.
bool IsImperialUnitSystem()
{
    UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor();
    if (p_accessor == nullptr)
        return false;
    int32_t n_value = 0;
    unsigned n_size = sizeof(n_value);
    USystemPresetProvider().GetValueByTag(p_accessor->GetUnitSystemTag(), &n_value, &n_size);
    return n_value == kImperialUnits;
}

// The clinical EDD from the clinical GA at the exam date; -1 for none.
int32_t ClinicalEDD(int n_ga, const UMeasPatientInfoDataDef& info)
{
    if (!UOBCalculator::IsValidGA(n_ga))
        return UOBCalculator::INVALID_OB_VALUE;
    return UOBCalculator(UMeasPatientInfoDataDef::CurrentGACycle())
        .CalcEDCfromGA(n_ga, PackedDate(info.m_ExamDateTime.Date()));
}

struct ExamTypeRow
{
    int nType;
    const char* szCaption;
};
constexpr std::array<ExamTypeRow, 15> kExamTypes = {{
    {0, "OB"}, {1, "GYN"}, {2, "CARD"}, {3, "VAS"}, {4, "ABD"}, {5, "URO"}, {6, "SMP"}, {7, "PED"},
    {8, "BREAST"}, {11, "EM FAST"}, {12, "EM ABD"}, {13, "EM OB"}, {14, "EM Vascular"}, {15, "EM Superficial"},
    {16, "Nerve Blocks"},
}};
} // namespace

UPatientInfoAccessorImp::UPatientInfoAccessorImp(UDBInterface* p_db) : m_pDBInterface(p_db)
{
    if (m_pDBInterface == nullptr)
        UException::Assert("NULL != m_pDBInterface", "", kSourceFile, __LINE__);
    Initialize();
}

UPatientInfoAccessorImp::~UPatientInfoAccessorImp() = default;

const char* UPatientInfoAccessorImp::OnExcuteOnFunc(const char* sz_key, char* p_out, int n_out_size)
{
    if (sz_key == nullptr)
        return nullptr;
    const auto it = m_mapOnFunc.find(sz_key);
    if (it == m_mapOnFunc.end())
        return nullptr;
    return (this->*(it->second))(sz_key, p_out, n_out_size);
}

void UPatientInfoAccessorImp::Initialize()
{
    m_mapOnFunc.clear();
    RegisterOnFunc(P_PATIENT_NAME, &UPatientInfoAccessorImp::OnQueryPatientName);
    RegisterOnFunc(P_PATIENT_ID, &UPatientInfoAccessorImp::OnQueryPatientId);
    RegisterOnFunc(P_OTHER_PATIENT_ID, &UPatientInfoAccessorImp::OnQueryOtherPatientId);
    RegisterOnFunc(P_PATIENT_HEIGHT, &UPatientInfoAccessorImp::OnQueryPatientHeight);
    RegisterOnFunc(P_PATIENT_WEIGHT, &UPatientInfoAccessorImp::OnQueryPatientWeight);
    RegisterOnFunc(P_PATIENT_AGE, &UPatientInfoAccessorImp::OnQueryPatientAge);
    RegisterOnFunc(P_PATIENT_SEX, &UPatientInfoAccessorImp::OnQueryPatientSex);
    RegisterOnFunc(P_PATIENT_BP, &UPatientInfoAccessorImp::OnQueryPatientBP);
    RegisterOnFunc(P_PATIENT_HR, &UPatientInfoAccessorImp::OnQueryPatientHR);
    RegisterOnFunc(P_SURFACE_AREA, &UPatientInfoAccessorImp::OnQuerySurfaceArea);
    RegisterOnFunc(P_PATIENT_LMP, &UPatientInfoAccessorImp::OnQueryPatientLMP);
    RegisterOnFunc(P_PATIENT_GEN_LMP, &UPatientInfoAccessorImp::OnQueryPatientGenLMP);
    RegisterOnFunc(P_LMP_EDD, &UPatientInfoAccessorImp::OnQueryLMPEDD);
    RegisterOnFunc(P_LMP_GA, &UPatientInfoAccessorImp::OnQueryLMPGA);
    RegisterOnFunc(P_PATIENT_RAP, &UPatientInfoAccessorImp::OnQueryPatientRap);
    RegisterOnFunc(P_PATIENT_PSA, &UPatientInfoAccessorImp::OnQueryPatientPSA);
    RegisterOnFunc(P_PATIENT_PPSA, &UPatientInfoAccessorImp::OnQueryPatientPPSA);
    RegisterOnFunc(P_PATIENT_BPL, &UPatientInfoAccessorImp::OnQueryPatientBPL);
    RegisterOnFunc(P_PATIENT_BPR, &UPatientInfoAccessorImp::OnQueryPatientBPR);
    RegisterOnFunc(P_PATIENT_OPERATOR, &UPatientInfoAccessorImp::OnQueryPatientOperator);
    RegisterOnFunc(P_PATIENT_EXAM_DATE, &UPatientInfoAccessorImp::OnQueryPatientExamDate);
    RegisterOnFunc(P_INPUT_LMP_EDD, &UPatientInfoAccessorImp::OnQueryPatientInputEDDTiTle);
    RegisterOnFunc(P_PATIENT_BIRTHDAY, &UPatientInfoAccessorImp::OnQueryPatientBirthday);
    RegisterOnFunc(P_PATIENT_PHYSICIAN, &UPatientInfoAccessorImp::OnQueryPatientPhysician);
    RegisterOnFunc(P_PATIENT_DIAGNOSTICIAN, &UPatientInfoAccessorImp::OnQueryPatientDiagnostician);
    RegisterOnFunc(P_PATIENT_GESTATION, &UPatientInfoAccessorImp::OnQueryPatientGestation);
    RegisterOnFunc(P_PATIENT_GRAVIDITY, &UPatientInfoAccessorImp::OnQueryPatientGravidity);
    RegisterOnFunc(P_PATIENT_PARTURITION, &UPatientInfoAccessorImp::OnQueryPatientParturition);
    RegisterOnFunc(P_PATIENT_ECTOPIC, &UPatientInfoAccessorImp::OnQueryPatientEctopic);
    RegisterOnFunc(P_PATIENT_ABORTION, &UPatientInfoAccessorImp::OnQueryPatientAbortion);
    RegisterOnFunc(P_PATIENT_DESCRIPTION, &UPatientInfoAccessorImp::OnQueryPatientDescription);
    RegisterOnFunc(P_PATIENT_PRIMARY_INDICATIONS, &UPatientInfoAccessorImp::OnQueryPatientPrimaryIndications);
    RegisterOnFunc(P_PATIENT_SECONDARY_INDICATIONS, &UPatientInfoAccessorImp::OnQueryPatientSecondaryIndications);
    RegisterOnFunc(P_PATIENT_CPT4_CODE, &UPatientInfoAccessorImp::OnQueryPatientCPT4Code);
    RegisterOnFunc(P_PATIENT_CPT4_DESCRIPTION, &UPatientInfoAccessorImp::OnQueryPatientCPT4Description);
    RegisterOnFunc(P_PATIENT_EXAM_TYPE, &UPatientInfoAccessorImp::OnQueryPatientExamType);
    RegisterOnFunc(P_PATIENT_EXAM_MODE, &UPatientInfoAccessorImp::OnQueryPatientExamMode);
    RegisterOnFunc(P_PATIENT_ACCESSION_NUMBER, &UPatientInfoAccessorImp::OnQueryPatientAccessionNumber);
    RegisterOnFunc(P_BPLL, &UPatientInfoAccessorImp::OnQueryPatientBPLLow);
    RegisterOnFunc(P_BPLH, &UPatientInfoAccessorImp::OnQueryPatientBPLHigh);
    RegisterOnFunc(P_BPRL, &UPatientInfoAccessorImp::OnQueryPatientBPRLow);
    RegisterOnFunc(P_BPRH, &UPatientInfoAccessorImp::OnQueryPatientBPRHigh);
    RegisterOnFunc(P_BP_UNIT, &UPatientInfoAccessorImp::OnQueryPatientBPUnit);
}

void UPatientInfoAccessorImp::RegisterOnFunc(const std::string& str_key, OnFunc p_func)
{
    m_mapOnFunc.emplace(str_key, p_func);
}

void UPatientInfoAccessorImp::GetPatientInfo(UDBInterface* p_db, UMeasPatientInfoDataDef& info)
{
    if (p_db != nullptr)
        p_db->GetPatientBasicData(info);
}

UMeasPatientInfoDataDef UPatientInfoAccessorImp::ClearedInfo(char* p_out, int n_out_size) const
{
    CopyBounded(p_out, n_out_size, "");
    UMeasPatientInfoDataDef info;
    GetPatientInfo(m_pDBInterface, info);
    return info;
}

const char* UPatientInfoAccessorImp::AnswerHeldText(char* p_out, int n_out_size, TextGetter getter) const
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WriteHeldText(p_out, n_out_size, info, getter);
    return p_out;
}

const char* UPatientInfoAccessorImp::AnswerCount(char* p_out, int n_out_size,
                                                 int32_t UMeasPatientInfoDataDef::*p_count) const
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WriteCount(p_out, n_out_size, info.*p_count);
    return p_out;
}

// The callbacks. The key is passed through and not read.

const char* UPatientInfoAccessorImp::OnQueryPatientName(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetPatientName);
}

const char* UPatientInfoAccessorImp::OnQueryPatientId(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetPatientId);
}

const char* UPatientInfoAccessorImp::OnQueryOtherPatientId(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetOtherPatientId);
}

const char* UPatientInfoAccessorImp::OnQueryPatientHeight(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_fHeight > kNotEnteredBelow)
        WriteValueWithUnit(p_out, n_out_size, info.m_fHeight, info.m_eHeightUnit,
                           IsImperialUnitSystem() ? kInch : kCentimetre);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientWeight(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_fWeight > kNotEnteredBelow)
        WriteValueWithUnit(p_out, n_out_size, info.m_fWeight, info.m_eWeightUnit,
                           IsImperialUnitSystem() ? kPound : kKilogram);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientAge(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_nAge >= 0)
        WriteValueWithUnit(p_out, n_out_size, static_cast<float>(info.m_nAge), info.m_eAgeUnit, info.m_eAgeUnit);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientSex(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    CopyBounded(p_out, n_out_size, UMeasPatientTools::GetGenderString(static_cast<Gender>(info.m_nGender)));
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientBP(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    OnQueryPatientBPRL(info.m_nBPLow, info.m_nBPHigh, info.m_eBPLowUnit, p_out, n_out_size);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientHR(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_nHR >= 0)
    {
        std::string str_value;
        std::string str_unit;
        UDataFormatTool::FormatData2String(static_cast<float>(info.m_nHR), info.m_eHRUnit,
                                           UUnitConverter::GetUnitDigits(info.m_eHRUnit), str_value, str_unit);
        WriteText(p_out, n_out_size, str_value + str_unit);
    }
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQuerySurfaceArea(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_fWeight > 0.0F)
    {
        // A species the formula does not know gives -1, shown as it is.
        const float f_bsa = UBSACalculator::CalculateVetBSA(info.m_fWeight, info.m_eWeightUnit, info.m_eVetSpecies);
        WriteValueWithUnit(p_out, n_out_size, f_bsa, kSquareMetre, kSquareMetre);
    }
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientLMP(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    const int n_ga = info.GetGA();
    if (n_ga == UOBCalculator::INVALID_OB_VALUE || !UOBCalculator::IsValidGA(n_ga))
        return p_out;
    switch (info.m_eGAInputType)
    {
    case OBEDD_IVF:
    case OBEDD_BBT:
    case OBEDD_DOC:
        // These kinds show the date that was entered, not the LMP before it.
        WritePackedDate(p_out, n_out_size, info.m_nGAInputDate);
        break;
    default:
    {
        const int32_t n_edd = ClinicalEDD(n_ga, info);
        if (n_edd != UOBCalculator::INVALID_OB_VALUE)
            WritePackedDate(p_out, n_out_size,
                            UOBCalculator(UMeasPatientInfoDataDef::CurrentGACycle()).CalcLMPfromEDC(n_edd));
        break;
    }
    }
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientGenLMP(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WritePackedDate(p_out, n_out_size, info.m_nGenLMPDate);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryLMPEDD(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    const int32_t n_edd = ClinicalEDD(GetCalGA(), info);
    if (n_edd != UOBCalculator::INVALID_OB_VALUE)
        WritePackedDate(p_out, n_out_size, n_edd);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryLMPGA(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    const int n_ga = info.GetGA();
    if (n_ga != UOBCalculator::INVALID_OB_VALUE && UOBCalculator::IsValidGA(n_ga))
    {
        char sz_text[32] = {};
        UStrConvertor::BuildWeekDay(static_cast<short>(n_ga), sz_text);
        CopyBounded(p_out, n_out_size, sz_text);
    }
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientRap(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_nRAP >= 0)
        WriteValueWithUnit(p_out, n_out_size, static_cast<float>(info.m_nRAP), info.m_eRAPUnit, info.m_eRAPUnit);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientPSA(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_fPSA > kNotEnteredBelow)
        WriteValueWithUnit(p_out, n_out_size, info.m_fPSA, info.m_ePSAUnit, info.m_ePSAUnit);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientPPSA(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_fPPSA > kNotEnteredBelow)
        WriteValueWithUnit(p_out, n_out_size, info.m_fPPSA, info.m_ePPSAUnit, info.m_ePPSAUnit);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPL(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    OnQueryPatientBPRL(info.m_nBPLLow, info.m_nBPLHigh, info.m_eBPLHighUnit, p_out, n_out_size);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPR(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    OnQueryPatientBPRL(info.m_nBPRLow, info.m_nBPRHigh, info.m_eBPRHighUnit, p_out, n_out_size);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientOperator(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WriteNotBlank(p_out, n_out_size, info.m_strOperator);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientExamDate(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WriteDate(p_out, n_out_size, info.m_ExamDateTime.Date());
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientInputEDDTiTle(const char*, char* p_out, int n_out_size)
{
    // The caption is appended to the caller's text (the translated "EDD#01"
    // of a page), within the buffer.
    UMeasPatientInfoDataDef info;
    GetPatientInfo(m_pDBInterface, info);
    const std::string str_caption = "(" + patient_info_text::ReferenceCaption(info.m_eGAInputType) + ")";
    patient_info_text::AppendBounded(p_out, n_out_size, str_caption.c_str());
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientBirthday(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WritePackedDate(p_out, n_out_size, info.m_nBirthday);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientPhysician(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    WriteNotBlank(p_out, n_out_size, info.m_strPhysician);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientDiagnostician(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor())
    {
        std::string str_name;
        p_accessor->GetDiagnostician(str_name, info.m_nExamIndex);
        WriteNotBlank(p_out, n_out_size, str_name);
    }
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientGestation(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_nGestation > 0)
        WriteCount(p_out, n_out_size, info.m_nGestation);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientGravidity(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nGravidity);
}

const char* UPatientInfoAccessorImp::OnQueryPatientParturition(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nParturition);
}

const char* UPatientInfoAccessorImp::OnQueryPatientEctopic(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nEctopic);
}

const char* UPatientInfoAccessorImp::OnQueryPatientAbortion(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nAbortion);
}

const char* UPatientInfoAccessorImp::OnQueryPatientDescription(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetDescription);
}

const char* UPatientInfoAccessorImp::OnQueryPatientPrimaryIndications(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetPrimaryIndications);
}

const char* UPatientInfoAccessorImp::OnQueryPatientSecondaryIndications(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetSecondaryIndications);
}

const char* UPatientInfoAccessorImp::OnQueryPatientCPT4Code(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetCPT4Code);
}

const char* UPatientInfoAccessorImp::OnQueryPatientCPT4Description(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetCPT4Description);
}

const char* UPatientInfoAccessorImp::OnQueryPatientExamType(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    if (info.m_nExamType >= 0)
        CopyBounded(p_out, n_out_size, GetExamTypeName(info.m_nExamType));
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientExamMode(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    UGUID exam_mode = info.m_ExamMode;
    if (exam_mode == UGUID(0))
    {
        // An exam without a stored mode is shown with the mode in use now.
        if (UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
            exam_mode = p_image->GetCurExamMode();
    }
    GetExamModeName(exam_mode, p_out, n_out_size);
    return p_out;
}

const char* UPatientInfoAccessorImp::OnQueryPatientAccessionNumber(const char*, char* p_out, int n_out_size)
{
    return AnswerHeldText(p_out, n_out_size, &UMeasPatientInfoDataDef::GetAccessionNumber);
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPLLow(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nBPLLow);
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPLHigh(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nBPLHigh);
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPRLow(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nBPRLow);
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPRHigh(const char*, char* p_out, int n_out_size)
{
    return AnswerCount(p_out, n_out_size, &UMeasPatientInfoDataDef::m_nBPRHigh);
}

const char* UPatientInfoAccessorImp::OnQueryPatientBPUnit(const char*, char* p_out, int n_out_size)
{
    const UMeasPatientInfoDataDef info = ClearedInfo(p_out, n_out_size);
    CopyBounded(p_out, n_out_size, UUnitConverter::GetUnitName(info.m_eBPRHighUnit));
    return p_out;
}

void UPatientInfoAccessorImp::OnQueryPatientBPRL(int n_low, int n_high, UnitType e_unit, char* p_out, int n_out_size)
{
    if (n_low < 0 && n_high < 0)
        return;
    std::string str_text;
    if (n_high >= 0)
        str_text += std::to_string(n_high);
    str_text += "/";
    if (n_low >= 0)
        str_text += std::to_string(n_low);
    str_text += UUnitConverter::GetUnitName(e_unit);
    WriteText(p_out, n_out_size, str_text);
}

const char* UPatientInfoAccessorImp::GetExamTypeName(int n_type)
{
    for (const ExamTypeRow& row : kExamTypes)
        if (row.nType == n_type)
            return NLSTranslate(const_cast<char*>(row.szCaption));
    return "";
}

void UPatientInfoAccessorImp::GetExamModeName(const UGUID& exam_mode, char* p_out, int n_out_size)
{
    UExamModeDef mode;
    if (!UExamModeProvider().GetExamModeByGUID(exam_mode, mode))
        return;
    const std::string str_caption = mode.GetCaptionAbbr(true);
    if (!str_caption.empty())
        WriteText(p_out, n_out_size, str_caption);
}

int UPatientInfoAccessorImp::GetCalGA()
{
    UMeasPatientInfoDataDef info;
    GetPatientInfo(m_pDBInterface, info);
    return info.GetGA();
}

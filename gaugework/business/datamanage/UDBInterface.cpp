#include "UDBInterface.h"

#include "UBaseMeasItemDefEx.h"
#include "UBSACalculator.h"
#include "UCardiacPedZScoreCalculator.h"
#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "GA_CALC_PARAM.h"
#include "UCuaAuaCalculator.h"
#include "UDataBaseDataStrategy.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGPCalculator.h"
#include "UOBTableManager.h"
#include "UObExamSDTypeSource.h"
#include "UZScoreCalculator.h"
#include "UZScoreParamHolder.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatItemValue.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr int32_t kNoPackage = 18;
constexpr int32_t kAnyIndex = -8;
constexpr int32_t kNoScanMode = -1;

// Items that carry the elasticity type of the shear-wave results.
constexpr int32_t kRatioTypeCarrier = 115343;
constexpr int32_t kDirectTypeCarrier = 115354;
constexpr int32_t kDirectItemA = 115355;
constexpr int32_t kDirectItemB = 115356;

// The item shown for an item under the shear-wave types E, Cs and G.
struct SWEIDisplayRow
{
    int32_t nE;
    int32_t nCs;
    int32_t nG;
};
constexpr SWEIDisplayRow kSWEIDisplay[] = {
    {115355, 115737, 115739}, {115356, 115738, 115740}, {115361, 115741, 115743}, {115362, 115742, 115744},
    {115344, 115745, 115746}, {115347, 115747, 115748}, {115348, 115749, 115750}, {115349, 115751, 115752},
    {115350, 115753, 115754}, {115351, 115755, 115756}, {115352, 115757, 115758}, {115353, 115759, 115760},
};

std::string QualifierText(const UMeasQualifier* p_qualifier)
{
    return p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
}

void SetFound(UDBData& data)
{
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    data.SetUnit(UDBData::NO_UNIT);
}
} // namespace

UDBInterface::UDBInterface(UDataBase* p_store) : m_pDataBase(p_store)
{
    ZUF_ASSERT(NULL != m_pDataBase);
}

UDBInterface::UDBInterface(const UDBInterface& other) = default;
UDBInterface& UDBInterface::operator=(const UDBInterface& other) = default;
UDBInterface::~UDBInterface() = default;

std::string UDBInterface::CutText(const std::string& str_text, size_t n_max)
{
    if (str_text.size() <= n_max)
        return str_text;
    // Step back over continuation bytes so that the byte after the cut
    // starts a character.
    size_t n_cut = n_max;
    while (n_cut > 0 && (static_cast<unsigned char>(str_text[n_cut]) & 0xC0U) == 0x80U)
        --n_cut;
    return str_text.substr(0, n_cut);
}

void UDBInterface::SetText(UDBStrData& data, const std::string& str_text)
{
    data.SetValue(CutText(str_text));
}

UDataBase* UDBInterface::PatientStore() const
{
    if (!HasStore())
        return nullptr;
    if (m_pDataBase->IsTempDB())
    {
        UException::Assert("Can not run to here!", "", __FILE__, __LINE__);
        return UMeasDataManager::Instance()->GetCurMeasDB();
    }
    return m_pDataBase;
}

int32_t UDBInterface::GetMeasPackId(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return p_item != nullptr ? p_item->getParameter(1) : kNoPackage;
}

UUnivMeasData UDBInterface::MakeSaveRecord(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index,
                                           int32_t n_state) const
{
    UUnivMeasData record;
    record.m_nItemParam = GetMeasPackId(n_item_id);
    record.m_uid = UGUID(0);
    record.m_nItemId = n_item_id;
    record.m_strQualifier = QualifierText(p_qualifier);
    record.m_nMeasSequence = n_index;
    record.m_nScanMode = kNoScanMode;
    record.m_nEdited = 0;
    record.m_bValid = n_state != MEAS_DATA_NO_VALUE;
    return record;
}

void UDBInterface::GetPatientBasicData(UMeasPatientInfoDataDef& info) const
{
    if (UDataBase* p_store = PatientStore())
        p_store->GetPatientInfo(info);
}

bool UDBInterface::SavePatientBasicData(const UMeasPatientInfoDataDef& info)
{
    if (UDataBase* p_store = PatientStore())
        p_store->SavePatientInfo(info);
    return HasStore();
}

const UMeasPatientInfoDataDef* UDBInterface::GetPatientInfo() const
{
    if (HasStore())
        m_pDataBase->GetPatientInfo(m_PatientInfo);
    return &m_PatientInfo;
}

void UDBInterface::GetPatientInfoById(int32_t /*n_id*/, int32_t& n_value, int32_t& n_unit)
{
    UDataBase* p_store = PatientStore();
    if (p_store == nullptr)
        return;
    UMeasPatientInfoDataDef info;
    p_store->GetPatientInfo(info);
    n_value = info.m_nRAP;
    n_unit = info.m_eRAPUnit;
}

void UDBInterface::SetPatientInfoById(int32_t /*n_id*/, int32_t n_value)
{
    UDataBase* p_store = PatientStore();
    if (p_store == nullptr)
        return;
    UMeasPatientInfoDataDef info;
    p_store->GetPatientInfo(info);
    info.m_nRAP = n_value;
    p_store->SavePatientInfo(info);
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    ZUF_ASSERT(NULL != p_host);
    if (p_host != nullptr)
        p_host->SavePatInfoItem(UMeasPatItemValue("RAP", n_value, 0));
}

void UDBInterface::GetFindDataStrValue(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    std::string str_value;
    if (!HasStore() || p_qualifier == nullptr ||
        !m_pDataBase->GetAnalysisData(str_value, std::to_string(n_item_id), p_qualifier->GetQualifier()))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetFound(data);
    SetText(data, str_value);
}

void UDBInterface::SaveFetusScoreData(const UDBIntData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    const std::string str_value = data.HasValue() ? std::to_string(data.GetValue()) : std::string();
    m_pDataBase->SaveAnalysisData(str_value, std::to_string(n_item_id), QualifierText(p_qualifier));
}

void UDBInterface::SaveBreastFindData(const UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    const std::string str_value = data.HasValue() ? std::string(data.GetValue()) : std::string();
    m_pDataBase->SaveAnalysisData(str_value, std::to_string(n_item_id), QualifierText(p_qualifier));
}

void UDBInterface::GetRefDataInfo(UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    std::string str_value;
    const std::string str_qualifier = QualifierText(p_qualifier);
    if (!HasStore() ||
        !m_pDataBase->GetSpecialData(str_value, n_item_id, p_qualifier != nullptr ? str_qualifier.c_str() : nullptr,
                                     0, MEAS_APPEND_INFO_1))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetFound(data);
    SetText(data, str_value);
}

bool UDBInterface::GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                          bool b_first)
{
    return HasStore() && m_pDataBase->GetVasRatioRefItemCond(n_item_id, str_qualifier, n_condition, b_first);
}

bool UDBInterface::SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                           int32_t n_second, bool b_recalculate)
{
    return HasStore() &&
           m_pDataBase->SaveVasRatioRefItemCond(n_item_id, str_qualifier, n_first, n_second, b_recalculate);
}

bool UDBInterface::IsItemDisplayInReport(int32_t n_item_id)
{
    return HasStore() && m_pDataBase->IsItemDisplayInReport(n_item_id);
}

void UDBInterface::GetSWEIDataElasType(UDBStrData& data, int32_t n_item_id)
{
    int32_t n_carrier = -1;
    if (n_item_id == kRatioTypeCarrier || n_item_id == kDirectTypeCarrier)
        n_carrier = n_item_id;
    else if (UMeasDefFacade::IsSWElasRatioMeasItem(n_item_id) || UMeasDefFacade::IsSWEIRatioCalcItem(n_item_id))
        n_carrier = kRatioTypeCarrier;
    else if (n_item_id == kDirectItemA || n_item_id == kDirectItemB || UMeasDefFacade::IsSWEIDirectCalcItem(n_item_id))
        n_carrier = kDirectTypeCarrier;

    std::string str_type;
    if (!HasStore() || !m_pDataBase->GetSpecialData(str_type, n_carrier, nullptr, 0, MEAS_APPEND_INFO_2))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // Shear-wave speed is shown only where its package is installed; the
    // shear modulus stands for it elsewhere.
    if (str_type == "Cs" && !UMeasConfig::Instance()->IsPackAvailable("SW STE CS"))
        str_type = "G";
    SetFound(data);
    SetText(data, str_type);
}

UMeasDefFacade::SWEIMeasItemType UDBInterface::GetSWEIDataRptElasType(int32_t n_item_id)
{
    UDBStrData data;
    GetSWEIDataElasType(data, n_item_id);
    if (!data.HasValue())
        return UMeasDefFacade::SWEI_E;
    const std::string str_type = data.GetValue();
    if (str_type == "G")
        return UMeasDefFacade::SWEI_G;
    if (str_type == "Cs")
        return UMeasDefFacade::SWEI_CS;
    return UMeasDefFacade::SWEI_E;
}

int32_t UDBInterface::GetSWEIResultDisplayItem(int32_t n_item_id)
{
    const UMeasDefFacade::SWEIMeasItemType e_type = GetSWEIDataRptElasType(n_item_id);
    if (e_type == UMeasDefFacade::SWEI_E)
        return n_item_id;
    for (const SWEIDisplayRow& row : kSWEIDisplay)
    {
        if (row.nE == n_item_id)
            return e_type == UMeasDefFacade::SWEI_CS ? row.nCs : row.nG;
    }
    return n_item_id;
}

bool UDBInterface::SaveSWEIDataElasType(UDBStrData& data, int32_t n_item_id, UDataIndex n_index)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, nullptr, n_index, data.GetFlag());
    if (data.HasValue())
    {
        UResultDataItem entry;
        entry.m_nKind = 15;
        entry.m_nUnit = 0;
        entry.m_nValueType = 2;
        entry.m_nDataFlag = 2;
        entry.m_strText = data.GetValue();
        record.m_vecData.push_back(entry);
    }
    return m_pDataBase->SaveData(&record, false, nullptr);
}

// Obstetrics and z-scores

namespace
{
constexpr int32_t kHCCACCFormulaType = 4;
constexpr int32_t kEFWFormulaType = 2;
constexpr int32_t kEFWGPFormulaType = 3;
constexpr int32_t kStdSDTypeFormula = 5;
constexpr int32_t kCustomSDTypeFormula = 6;
constexpr int32_t kBPDItemId = 110514;
constexpr int32_t kFLItemId = 110517;
constexpr UnitType kCentimetre = 3001;
constexpr UnitType kSquareCentimetre = 2002;
constexpr UnitType kDays = 21000;
constexpr UnitType kWeeks = 21001;
constexpr UnitCategoryType kLengthCategory = 3000;
constexpr UnitCategoryType kAreaCategory = 2000;

bool NearZero(double d) { return d >= -1e-6 && d <= 1e-6; }

int32_t ThreadGACycle() { return UMeasPatientInfoDataDef().GetStdGACycle(); }

void SetZScore(UDBFloatData& out, float f_z)
{
    out.SetValue(f_z);
    out.SetUnit(0);
    out.SetFlag(std::fabs(static_cast<double>(f_z) + 1.0) <= 1e-6 ? MEAS_DATA_OUT_RANGE : MEAS_DATA_IN_RANGE);
}

std::vector<std::string> Split(const std::string& str_text, char c_sep)
{
    std::vector<std::string> vec;
    size_t n_from = 0;
    while (true)
    {
        const size_t n_at = str_text.find(c_sep, n_from);
        vec.push_back(str_text.substr(n_from, n_at == std::string::npos ? std::string::npos : n_at - n_from));
        if (n_at == std::string::npos)
            break;
        n_from = n_at + 1;
    }
    return vec;
}

// Whether a text is a whole decimal integer that fits an int.
bool ParseInt(const std::string& str_text, int32_t& n_value)
{
    if (str_text.empty())
        return false;
    char* p_end = nullptr;
    errno = 0;
    const long l_value = std::strtol(str_text.c_str(), &p_end, 10);
    if (errno != 0 || p_end == nullptr || *p_end != '\0' || l_value < INT32_MIN || l_value > INT32_MAX)
        return false;
    n_value = static_cast<int32_t>(l_value);
    return true;
}

// Sets the OB table library's SD source to a store for the length of one
// call and back to none on every way out.
class ScopedSDDataSource
{
public:
    ScopedSDDataSource(UOBTableManager* p_lib, UDataBase* p_db) : m_pLib(p_lib)
    {
        if (m_pLib != nullptr)
            m_pLib->SetSDDataSourceDB(p_db);
    }
    ~ScopedSDDataSource()
    {
        if (m_pLib != nullptr)
            m_pLib->SetSDDataSourceDB(nullptr);
    }
    ScopedSDDataSource(const ScopedSDDataSource&) = delete;
    ScopedSDDataSource& operator=(const ScopedSDDataSource&) = delete;

private:
    UOBTableManager* m_pLib;
};

// The exam SD types the OB table library asks for, read through a query
// interface on the store it names (the current exam's when none).
class DBObExamSDTypeSource : public UObExamSDTypeSource
{
public:
    bool GetObTableSDType(UDataBase* p_db, int32_t& n_sd_type, int32_t n_item_id, const char* sz_author_id) override
    {
        n_sd_type = -1;
        if (p_db == nullptr)
            p_db = UMeasDataManager::Instance()->GetCurMeasDB();
        if (p_db == nullptr || sz_author_id == nullptr)
            return false;
        bool b_custom = false;
        if (UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator())
            b_custom = p_calc->GetObTableLib()->IsCustomAuthorId(sz_author_id);
        UDBInterface db(p_db);
        return db.GetObTableSDType(n_sd_type, n_item_id, sz_author_id, b_custom, nullptr);
    }
};
} // namespace

bool UDBInterface::ReadObValue(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                               UMeasMeanMethod e_method)
{
    UMeasDBData row;
    if (!HasStore() || !m_pDataBase->GetDataByMethod(row, n_item_id, p_qualifier, e_method))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return false;
    }
    data.SetFlag(row.GetValidFlag());
    data.SetUnit(row.GetUnit());
    data.SetValue(static_cast<float>(std::strtod(row.GetValueStr().c_str(), nullptr)));
    return data.HasValue();
}

UMeasMeanMethod UDBInterface::DisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    return HasStore() ? m_pDataBase->GetRptDisplayMethod(n_item_id, p_qualifier) : MEAN_USE_LATEST;
}

void UDBInterface::GetGAValueByMethod(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                      UMeasMeanMethod e_method)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!HasStore())
        return;
    std::string str_formula;
    const bool b_formula =
        m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, UCuaAuaCalculator::s_nGAFormulaType);
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, e_method) || !b_formula)
        return;
    UCuaAuaCalculator::CalcGAValue(data, n_item_id, value, str_formula, ThreadGACycle());
}

void UDBInterface::GetGAValueByFinalData(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetGAValueByMethod(data, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier));
}

void UDBInterface::GetSdData(UDBFloatData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!HasStore())
        return;
    std::string str_formula;
    UDBFloatData value;
    if (!m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, UCuaAuaCalculator::s_nGAFormulaType) ||
        !ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    GA_CALC_PARAM param;
    if (!UCuaAuaCalculator::GetGACalcParam(param, n_item_id, value, str_formula))
        return;
    data.SetValue(param.fSD);
    data.SetUnit(s_nGAUnit);
    data.SetFlag(MEAS_DATA_HAS_VALUE);
}

void UDBInterface::GetEDDValue(UDBDateData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    UDBIntData ga;
    GetGAValueByFinalData(ga, n_item_id, p_qualifier);
    if (!ga.HasValue())
        return;
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr || !p_info->m_ExamDateTime.IsValid())
        return;
    const UDate& exam = p_info->m_ExamDateTime.Date();
    const int32_t n_exam = exam.Year() * 65536 + exam.Month() * 256 + exam.Day();
    if (!UOBCalculator::IsValidGA(ga.GetValue()))
        return;
    const int32_t n_edd = UOBCalculator(ThreadGACycle()).CalcEDCfromGA(ga.GetValue(), n_exam);
    if (n_edd == UOBCalculator::INVALID_OB_VALUE)
        return;
    data.SetValue(UDate(n_edd >> 16, (n_edd >> 8) & 0xFF, n_edd & 0xFF));
    data.SetUnit(UDBData::NO_UNIT);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

void UDBInterface::GetGrowPercent(UDBFloatData& data, int32_t& n_sd_type, int32_t n_item_id,
                                  UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    UMeasPatientInfoDataDef info;
    m_pDataBase->GetPatientInfo(info);
    UDBIntData ga;
    ga.SetValue(info.GetGA());
    ga.SetUnit(kDays);
    ga.SetFlag(ga.GetValue() == -1                          ? MEAS_DATA_NO_VALUE
               : UOBCalculator::IsValidGA(ga.GetValue()) ? MEAS_DATA_IN_RANGE
                                                          : MEAS_DATA_OUT_RANGE);
    std::string str_table;
    for (const UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
    {
        if (entry.nMeasId == n_item_id)
        {
            str_table = entry.strAuthorId;
            break;
        }
    }
    UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calc == nullptr)
        return;
    UOBTableManager* p_lib = p_calc->GetObTableLib();
    if (p_lib == nullptr)
        UException::Assert("m_pObTableLib", "", __FILE__, __LINE__);
    // The library reads the exam's SD choices from the current exam unless
    // told otherwise; the guard puts it back however this call ends, so it
    // never keeps a store that its owner may delete.
    const bool b_other_store = p_lib != nullptr && m_pDataBase != UMeasDataManager::Instance()->GetCurMeasDB();
    ScopedSDDataSource source(b_other_store ? p_lib : nullptr, m_pDataBase);
    if (ga.GetFlag() != MEAS_DATA_IN_RANGE || !UGPCalculator::IsValidGP(str_table.c_str()))
        return;
    const float f_value = value.GetUnit() == kCentimetre ? value.GetValue() * 10.0f : value.GetValue();
    float f_percent = 0.0f;
    int32_t n_type = -1;
    if (!UGPCalculator::CalcPercent(ga, str_table.c_str(), f_value, f_percent, n_type))
        return;
    data.SetValue(f_percent);
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    n_sd_type = n_type;
}

void UDBInterface::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    if (!HasStore())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(m_pDataBase);
    UCuaAuaCalculator(&strategy).GetUA(data, p_qualifier);
}

void UDBInterface::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items)
{
    if (!HasStore())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(m_pDataBase);
    UCuaAuaCalculator(&strategy).GetUA(data, p_qualifier, vec_items);
}

void UDBInterface::GetFormulaText(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                  int32_t n_type)
{
    std::string str_formula;
    if (!HasStore() || !m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, n_type))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetText(data, str_formula);
    data.SetUnit(s_nFormulaUnit);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

void UDBInterface::GetGAFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    ZUF_ASSERT(NULL != p_qualifier);
    // GA formulas are chosen per fetus only.
    UMeasQualifier fetus;
    if (p_qualifier != nullptr && p_qualifier->HasCategory(QUAL_FETUS))
        fetus.SetValueByCategory(QUAL_FETUS, p_qualifier->GetFetusQualifier());
    GetFormulaText(data, n_item_id, &fetus, UCuaAuaCalculator::s_nGAFormulaType);
}

void UDBInterface::GetEFWFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetFormulaText(data, n_item_id, p_qualifier, kEFWFormulaType);
}

void UDBInterface::GetHCCACCFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetFormulaText(data, n_item_id, p_qualifier, kHCCACCFormulaType);
}

void UDBInterface::GetEFWGPFormula(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    std::string str_formula;
    if (!HasStore() || !m_pDataBase->GetFormula(str_formula, s_nEFWGPItemId, p_qualifier, kEFWGPFormulaType))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetValue(static_cast<int32_t>(std::strtol(str_formula.c_str(), nullptr, 10)));
    data.SetUnit(s_nFormulaUnit);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

bool UDBInterface::GetObTableSDType(int32_t& n_sd_type, int32_t n_item_id, std::string str_table, bool b_custom,
                                    const UMeasQualifier* p_qualifier)
{
    n_sd_type = -1;
    std::string str_text;
    if (!HasStore() ||
        !m_pDataBase->GetFormula(str_text, n_item_id, p_qualifier, b_custom ? kCustomSDTypeFormula : kStdSDTypeFormula))
        return false;
    for (const std::string& str_piece : Split(str_text, ';'))
    {
        const std::vector<std::string> vec_parts = Split(str_piece, ':');
        int32_t n_value = -1;
        if (vec_parts.size() == 2 && vec_parts[0] == str_table && ParseInt(vec_parts[1], n_value))
            n_sd_type = n_value;
    }
    return true;
}

bool UDBInterface::SaveObTableSDType(int32_t n_item_id, const std::string& str_table, bool b_custom,
                                     const UMeasQualifier* p_qualifier, int32_t n_sd_type)
{
    if (!HasStore())
        return false;
    const std::string str_pair = str_table + ":" + std::to_string(n_sd_type);
    // A name whose pair does not fit is refused: cut, it would name
    // another table.
    if (str_table.empty() || str_pair.size() > s_nSDPairMax)
    {
        UException::Assert("str_pair.size() <= s_nSDPairMax", "", __FILE__, __LINE__);
        return false;
    }
    const int32_t n_type = b_custom ? kCustomSDTypeFormula : kStdSDTypeFormula;
    std::string str_text;
    std::string str_new;
    if (!m_pDataBase->GetFormula(str_text, n_item_id, p_qualifier, n_type) || str_text.empty())
        str_new = str_pair;
    else if (str_text.find(str_table) == std::string::npos)
        str_new = str_text + ";" + str_pair;
    else
    {
        for (const std::string& str_piece : Split(str_text, ';'))
        {
            if (str_piece.empty())
                continue;
            if (!str_new.empty())
                str_new += ";";
            str_new += str_piece.find(str_table) != std::string::npos ? str_pair : str_piece;
        }
    }
    return m_pDataBase->SaveFormula(str_new, n_item_id, p_qualifier, n_type);
}

void UDBInterface::RegisterObExamSDTypeSource()
{
    UObExamSDTypeSourceMng::Instance()->RegisterAccessor(new DBObExamSDTypeSource());
}

bool UDBInterface::HasZScore(int32_t n_item_id) { return UZScoreParamHolder::Instance()->HasParam(n_item_id); }

void UDBInterface::GetZScoreValue(UDBFloatData& data, int32_t n_item_id, UMeasMeanMethod e_method,
                                  UZScoreDataItemType e_type, UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, e_method))
        return;
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    UDBIntData patient_ga;
    if (p_info != nullptr)
        p_info->GetBBTGAValue(patient_ga);
    float f_weeks = 0.0f;
    if (patient_ga.HasValue())
    {
        f_weeks = UUnitConverter::Convert(kDays, static_cast<float>(patient_ga.GetValue()), kWeeks);
        const int32_t n_weeks = static_cast<int32_t>(f_weeks);
        if (n_weeks < 15 || n_weeks > 39)
        {
            data.SetFlag(MEAS_DATA_NO_VALUE);
            return;
        }
    }
    UDBFloatData reference;
    switch (e_type)
    {
    case ZSCORE_REF_BPD:
    case ZSCORE_REF_FL:
    {
        const int32_t n_ref = e_type == ZSCORE_REF_BPD ? kBPDItemId : kFLItemId;
        if (ReadObValue(reference, n_ref, p_qualifier, DisplayMethod(n_ref, p_qualifier)))
            reference.SetValue(UUnitConverter::Convert(reference.GetUnit(), reference.GetValue(), kCentimetre));
        reference.SetUnit(kCentimetre);
        break;
    }
    case ZSCORE_REF_GA:
        if (patient_ga.HasValue())
        {
            reference.SetValue(f_weeks);
            reference.SetUnit(kWeeks);
            reference.SetFlag(MEAS_DATA_HAS_VALUE);
        }
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    if (!reference.HasValue() || NearZero(reference.GetValue()))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    CalcZScoreValue(data, n_item_id, value, e_type, reference);
}

void UDBInterface::GetZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id, UZScoreDataItemType e_type,
                                             UMeasQualifier* p_qualifier)
{
    GetZScoreValue(data, n_item_id, DisplayMethod(n_item_id, p_qualifier), e_type, p_qualifier);
}

void UDBInterface::CalcZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value,
                                   UZScoreDataItemType e_type, UDBFloatData& reference)
{
    float f_value = value.GetValue();
    if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kLengthCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kCentimetre);
    else if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kAreaCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kSquareCentimetre);
    if (NearZero(f_value))
    {
        out.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    const UZScoreCoeff* p_coeff = e_type == ZSCORE_REF_BPD  ? p_holder->GetBPDCoeff(n_item_id)
                                  : e_type == ZSCORE_REF_FL ? p_holder->GetFLCoeff(n_item_id)
                                                            : p_holder->GetGACoeff(n_item_id);
    SetZScore(out, UZScoreCalculator::CalcZScore(f_value, p_coeff, reference.GetValue()));
}

bool UDBInterface::HasCardiPedZScore(int32_t n_item_id) { return UCardiacPedZScoreCalculator().HasZScore(n_item_id); }

void UDBInterface::GetCardiPedZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id,
                                                     UMeasQualifier* p_qualifier)
{
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr)
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    const int32_t n_years = p_info->GetAge(21003, AGE_CALC_FROM_BIRTHDAY);
    if (n_years >= 18 || (n_years >= 4 && UCardiacPedZScoreCalculator().Is3Item(n_item_id)))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    if (!(p_info->m_fHeight > 0.0f) || !(p_info->m_fWeight > 0.0f))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDBFloatData bsa;
    bsa.SetValue(UBSACalculator::CalculateCardiPedBSA(p_info->m_fHeight, p_info->m_eHeightUnit, p_info->m_fWeight,
                                                      p_info->m_eWeightUnit));
    bsa.SetUnit(2000);
    bsa.SetFlag(MEAS_DATA_IN_RANGE);
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    CalcCardiPedZScoreValue(data, n_item_id, value, bsa);
}

void UDBInterface::CalcCardiPedZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value,
                                           UDBFloatData& bsa)
{
    constexpr UnitType kMillimetre = 3002;
    float f_value = value.GetValue();
    if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kLengthCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kMillimetre);
    else if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kAreaCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kSquareCentimetre);
    if (NearZero(f_value))
    {
        out.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetZScore(out, UCardiacPedZScoreCalculator().CalcCardiPedZScore(n_item_id, f_value, bsa.GetValue()));
}

void UDBInterface::GetListForAvgGA(UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items,
                                   std::vector<std::string>& vec_names)
{
    for (int32_t n_id : vec_items)
    {
        if (UEFWDefManager::IsEFWResult(n_id))
            continue;
        UDBIntData ga;
        GetGAValueByFinalData(ga, n_id, p_qualifier);
        if (ga.GetFlag() != MEAS_DATA_IN_RANGE || ga.GetValue() <= 0)
            continue;
        if (UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id))
            vec_names.emplace_back(p_item->GetUniqueName());
    }
}

bool UDBInterface::HasClinicGa()
{
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr)
        return false;
    UDBDateData edd;
    p_info->GetBBTEDDDate(edd);
    return edd.GetFlag() == MEAS_DATA_IN_RANGE;
}

int32_t UDBInterface::GetHCCACCFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name)
{
    if (!UHCCACCDefManager::IsHCCACCResult(n_item_id))
        UException::Assert("UHCCACCDefManager::GetInstance()->IsHCCACCResult(nItemId)", "", __FILE__, __LINE__);
    UDBStrData formula;
    GetHCCACCFormula(formula, n_item_id, p_qualifier);
    if (!formula.HasValue())
        return -1;
    struct NameRow
    {
        int32_t nItem;
        const char* szFormula;
        const char* szName;
    };
    static const NameRow rows[] = {
        {110559, "OB.HCc_Chitty", "HCc_Chitty"},       {110559, "OB.HCc_Hadlock", "HCc_Hadlock"},
        {110559, "OB.HCc_Nicolaides", "HCc_Nicolaides"}, {110559, "OB.HCc_Jeanty", "HCc_Jeanty"},
        {110559, "OB.HCc_Hansmann", "HCc_Hansmann"},   {110559, "OB.HCc_CFEF_2006", "HCc_CFEF_2006"},
        {114884, "OB.ACc_Chitty", "ACc_Chitty"},       {114884, "OB.ACc_Hadlock", "ACc_Hadlock"},
        {114884, "OB.ACc_Nicolaides", "ACc_Nicolaides"}, {114884, "OB.ACc_CFEF_2006", "ACc_CFEF_2006"},
    };
    for (const NameRow& row : rows)
    {
        if (row.nItem == n_item_id && std::string(formula.GetValue()) == row.szFormula)
        {
            str_name = row.szName;
            break;
        }
    }
    return -1;
}

#include "UDBInterface.h"

#include "UBaseMeasItemDefEx.h"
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

#include <cstddef>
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

#include "UReportDataFilterV2.h"

#include "UDBInterface.h"
#include "UMeasDBAssignData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportTemplate.h"
#include "UReportViewData.h"
#include "UUnitConverter.h"

#include <vector>

namespace
{
constexpr int32_t kAssignedItemType = 12;
constexpr int32_t kVelocityUnitCategory = 5000;
constexpr int32_t kCmUnitCategory = 19000;
constexpr int32_t kLastLesion = 10;
// The sub-report modules with special tables.
constexpr int32_t kModuleIMT = 2;
constexpr int32_t kModuleQIMT = 3;
constexpr int32_t kModuleQAS = 4;
} // namespace

UReportDataFilterV2::UReportDataFilterV2(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus)
    : UReportDataFilterBase(p_manager, e_fetus), m_pManager(p_manager)
{
    InitViewList();
}

UReportDataFilterV2::~UReportDataFilterV2() = default;

void UReportDataFilterV2::InitViewList()
{
    // Byte 0x0C is the degree glyph of the report fonts.
    static constexpr const char* kAngles[] = {"60", "90", "120", "150", "180", "210", "240", "270", "300"};
    QUAL_ANGLE_ENUM n_key = 1;
    for (const char* sz_angle : kAngles)
        m_mapViewList[n_key++] = {std::string(sz_angle) + '\x0C', std::string(sz_angle) + "_"};
    for (const char* sz_word : {"ANTE", "LATE", "POST"})
        m_mapViewList[n_key++] = {sz_word, std::string(sz_word) + "_"};
}

void UReportDataFilterV2::GetViewFlagDesc(QUAL_ANGLE_ENUM e_angle, std::pair<std::string, std::string>& desc)
{
    auto it = m_mapViewList.find(e_angle);
    if (it != m_mapViewList.end())
        desc = it->second;
}

UReportViewData* UReportDataFilterV2::GetRptViewData()
{
    if (m_pDBInterface == nullptr)
        return nullptr;
    if (m_pViewData != nullptr)
        return m_pViewData;
    m_pViewData = new UReportViewData();
    m_bAssignedDataPending = true;
    if (m_pManager != nullptr && m_pManager->IsIVFHistReport())
        AddIVFHistGroup();
    AddEMGroup();
    AddMeasRootGroupExceptElas();
    AddSTEElasMeasRootGroup();
    AddStrainMeasRootGroup();
    AddElasSpecialData();
    AddIMTRootGroup();
    AddFindData();
    return m_pViewData;
}

void UReportDataFilterV2::AddMeasDefGroups(int32_t n_kind)
{
    if (m_pReportTemplate == nullptr)
        return;
    auto* p_root = new UReportGrpItems(n_kind, 0);
    if (m_pReportTemplate->IsGeneralTemplate())
        p_root->SetRptDataType(0);
    m_pViewData->SetPackType(m_pReportTemplate->GetPatInfoHeaderType());

    std::vector<int32_t> vec_ids;
    m_pReportTemplate->GetRptStudyId(vec_ids);
    bool b_any_study = false;
    for (int32_t n_id : vec_ids)
    {
        UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_id);
        if (p_study == nullptr)
            continue;
        b_any_study = true;
        p_root->SetGroupId(n_id);
        p_root->SetCaption(p_study->GetCaption());
        AddSubItemsOfRptStudy2Group(p_root, p_study, n_kind, true);
    }
    if (!b_any_study)
    {
        delete p_root;
        return;
    }
    if (IsOBReport())
    {
        m_pViewData->AddMeasGroup(OrganizeOBGrp(p_root));
    }
    else
    {
        if (m_bAssignedDataPending)
            AddAssignedDataModule(p_root);
        m_pViewData->AddMeasGroup(p_root);
    }
    m_bAssignedDataPending = false;
}

bool UReportDataFilterBase::AddAssignedDataModule(UReportGrpItems* p_group)
{
    if (p_group == nullptr || m_pReportTemplate == nullptr || m_pDBInterface == nullptr)
        return false;
    std::vector<UMeasDBAssignData> vec_records;
    m_pDBInterface->GetAssignedData(m_pReportTemplate->GetName(), vec_records);
    if (m_pReportTemplate->IMTDataVisible())
    {
        std::vector<UMeasDBAssignData> vec_imt;
        m_pDBInterface->GetAssignedData("IMTReportTemplate", vec_imt);
        vec_records.insert(vec_records.end(), vec_imt.begin(), vec_imt.end());
    }
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    for (const UMeasDBAssignData& record : vec_records)
    {
        const UMeasDBAssignData::Data& data = record.GetData();
        std::string str_value = data.m_strValue;
        const auto n_category = static_cast<int32_t>(UUnitConverter::GetUnitCatType(data.m_nUnit));
        if (!str_value.empty() && p_preset != nullptr && p_preset->IsShowVelocityABS() &&
            (n_category == kVelocityUnitCategory || n_category == kCmUnitCategory) && str_value[0] == '-')
        {
            str_value.erase(0, 1);
        }
        const char* sz_unit = UUnitConverter::GetUnitName(data.m_nUnit);
        if (sz_unit != nullptr)
            str_value += sz_unit;
        auto* p_item = new UReportMeasItem(-1);
        p_item->SetMeasQualifier(new UMeasQualifier());
        p_item->SetItemType(kAssignedItemType);
        p_item->SetCaption(data.m_strName);
        p_item->SetFinalValue(str_value);
        p_group->AddItem(p_item);
    }
    return !vec_records.empty();
}

void UReportDataFilterV2::AddElasSpecialData()
{
    if (m_pReportTemplate == nullptr || m_pDBInterface == nullptr)
        return;
    UElasTablePreviewData data;
    int32_t n_lsm_type = -1;
    if (m_pReportTemplate->LSMDataVisible())
        n_lsm_type = ELAS_REPORT_LSM;
    else if (m_pReportTemplate->IsGeneralTemplate())
        n_lsm_type = ELAS_REPORT_TSM;
    if (n_lsm_type != -1)
    {
        const auto e_type = static_cast<ElasReportDataType>(n_lsm_type);
        UElasRptTableData table;
        m_pDBInterface->GetLSMData(table, e_type);
        if (table.HasValue())
        {
            m_pDBInterface->GetLSMStatisData(data.m_LSMStatis, e_type);
            if (m_bDetail)
                data.m_LSMTable = table;
        }
    }
    const auto add_lesions = [this](ElasReportDataType e_type, int32_t n_mode,
                                    std::vector<UElasTablePreviewData::LesionRow>& vec_rows) {
        if (n_mode == 0)
            return;
        for (int32_t n_lesion = 0; n_lesion <= kLastLesion; ++n_lesion)
        {
            if (!m_pDBInterface->HasSTQDataByIndex_STEQ(e_type, -1, n_lesion, n_mode))
                continue;
            UElasTablePreviewData::LesionRow row;
            row.nKey = n_lesion;
            m_pDBInterface->GetSTQStatisData_STEQ(e_type, row.statis, n_lesion, n_mode);
            if (m_bDetail)
                m_pDBInterface->GetSTQData_STEQ(e_type, row.table, n_lesion, n_mode);
            vec_rows.push_back(row);
        }
    };
    add_lesions(ELAS_REPORT_STEQ, m_pReportTemplate->GetSTEQModeType(), data.m_vecSTEQLesions);
    add_lesions(ELAS_REPORT_STQ, m_pReportTemplate->GetSTQModeType(), data.m_vecSTQLesions);
    m_pViewData->SetElasSpecialData(data);
}

void UReportDataFilterV2::AddIMTRootGroup()
{
    if (m_pManager == nullptr)
        return;
    for (REPORT_SUB_MODULE_TYPE n_module : m_pManager->GetAllSubRptModule())
    {
        if (n_module == kModuleIMT)
        {
            AddIMTTable();
            AddCompositMeanIMT();
        }
        else if (n_module == kModuleQIMT)
        {
            AddQIMTTable();
        }
        else if (n_module == kModuleQAS)
        {
            AddQASTable();
        }
    }
}

void UReportDataFilterV2::AddFindData()
{
    if (m_pReportTemplate == nullptr)
        return;
    if (m_pReportTemplate->BreastAnalysisVisible())
        ParseBreastFindData();
    else if (m_pReportTemplate->GetName() == Translate("Thyroid"))
        ParseThyroidFindData();
}

#include "UDataBaseDataStrategy.h"

#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDataManager.h"

namespace
{
// Reports name this file as the place of the failed check.
constexpr const char* kSourceFile = "gaugework/business/datamanage/UDataStrategyBase";
} // namespace

UDataBaseDataStrategy::~UDataBaseDataStrategy() = default;

UMeasDataStrategyType UDataBaseDataStrategy::GetStrategyType() const { return MEAS_DATA_STRATEGY_DATABASE; }

UDataStrategyBase* UDataBaseDataStrategy::Clone() const { return new UDataBaseDataStrategy(*this); }

void UDataBaseDataStrategy::GetPatientInfo(UMeasPatientInfoDataDef& info)
{
    if (m_pDataSource == nullptr || m_pDataSource->IsTempDB())
    {
        UException::Assert("Can not run to here!", "", kSourceFile, __LINE__);
        if (UDataBase* p_current = UMeasDataManager::Instance()->GetCurMeasDB())
            p_current->GetPatientInfo(info);
        return;
    }
    m_pDataSource->GetPatientInfo(info);
}

bool UDataBaseDataStrategy::GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data)
{
    return m_pDataSource != nullptr && m_pDataSource->GetDataById(n_item_id, p_data);
}

bool UDataBaseDataStrategy::SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected)
{
    if (m_pDataSource == nullptr)
    {
        UException::Assert("false", "", kSourceFile, __LINE__);
        return false;
    }
    return m_pDataSource->SaveData(p_data, b_recalculate, p_affected);
}

void UDataBaseDataStrategy::UpdateDBDisplayState(int32_t n_op_id)
{
    if (m_pDataSource != nullptr)
        m_pDataSource->UpdateDBDisplayState(n_op_id);
}

bool UDataBaseDataStrategy::GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                       int32_t n_formula_type)
{
    return m_pDataSource != nullptr && m_pDataSource->GetFormula(str_formula, n_item_id, p_qualifier, n_formula_type);
}

bool UDataBaseDataStrategy::GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                        const UMeasQualifier* p_qualifier)
{
    return m_pDataSource != nullptr && m_pDataSource->GetDataList(vec_data, n_item_id, p_qualifier);
}

bool UDataBaseDataStrategy::GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    if (m_pDataSource == nullptr)
        return false;
    const UMeasMeanMethod e_method = m_pDataSource->GetRptDisplayMethod(n_item_id, p_qualifier);
    return m_pDataSource->GetDataByMethod(data, n_item_id, p_qualifier, e_method);
}

bool UDataBaseDataStrategy::GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                            UMeasMeanMethod e_method)
{
    return m_pDataSource != nullptr && m_pDataSource->GetDataByMethod(data, n_item_id, p_qualifier, e_method);
}

bool UDataBaseDataStrategy::GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                           int32_t n_index)
{
    return m_pDataSource != nullptr && m_pDataSource->GetDataByIndex(data, n_item_id, p_qualifier, n_index);
}

DATA_TYPE UDataBaseDataStrategy::GetDataType(int32_t n_item_id)
{
    return m_pDataSource != nullptr ? m_pDataSource->GetDataType(n_item_id) : DATA_TYPE_NONE;
}

bool UDataBaseDataStrategy::GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier,
                                           int32_t n_index, UMeasAppendInfo e_kind)
{
    return m_pDataSource != nullptr &&
           m_pDataSource->GetSpecialData(str_value, n_item_id, sz_qualifier, n_index, e_kind);
}

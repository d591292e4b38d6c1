#include "UControllerDataStrategy.h"

#include "UBaseMeasController.h"
#include "UException.h"
#include "UDBMeasManage.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"

UControllerDataStrategy::~UControllerDataStrategy()
{
    m_pController = nullptr;
}

UMeasDataStrategyType UControllerDataStrategy::GetStrategyType() const
{
    return MEAS_DATA_STRATEGY_CONTROLLER;
}

UDataStrategyBase* UControllerDataStrategy::Clone() const
{
    return new UControllerDataStrategy(*this);
}

void UControllerDataStrategy::GetPatientInfo(UMeasPatientInfoDataDef& info)
{
    if (UDataBase* p_current = UMeasDataManager::Instance()->GetCurMeasDB())
        p_current->GetPatientInfo(info);
}

bool UControllerDataStrategy::GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data)
{
    if (m_pController == nullptr || p_data == nullptr)
        return false;
    for (const UUnivMeasData& result : m_pController->GetResult())
    {
        if (result.m_nItemId != n_item_id)
            continue;
        if (!result.m_bValid)
            return false;
        UMeasResultConvertor::GetRowDataFromUnivData(result, *p_data);
        return true;
    }
    return false;
}

bool UControllerDataStrategy::SaveData(UUnivMeasData*, bool, std::vector<int32_t>*)
{
    return false;
}

bool UControllerDataStrategy::GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                          const UMeasQualifier* p_qualifier)
{
    UMeasDBData data;
    if (!GetMeasData(data, n_item_id, p_qualifier))
        return false;
    vec_data.clear();
    vec_data.push_back(data);
    return true;
}

bool UControllerDataStrategy::GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    return GetMeasData(data, n_item_id, p_qualifier);
}

bool UControllerDataStrategy::GetDataByMethod(UMeasDBData& data, int32_t n_item_id,
                                              const UMeasQualifier* p_qualifier, UMeasMeanMethod)
{
    return GetMeasData(data, n_item_id, p_qualifier);
}

bool UControllerDataStrategy::GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                             int32_t)
{
    return GetMeasData(data, n_item_id, p_qualifier);
}

bool UControllerDataStrategy::GetMeasData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    if (m_pController == nullptr)
    {
        ZUF_ASSERT(NULL != m_pController);
        return false;
    }
    std::vector<UMeasDBData> rows(1);
    rows[0].SetItemId(n_item_id);
    rows[0].SetQualifier(p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
    if (m_pController->GetResult(&rows))
    {
        data = rows.front();
        return true;
    }
    return false;
}

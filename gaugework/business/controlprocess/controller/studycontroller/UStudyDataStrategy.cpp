/*
 * Routes result reads and writes to the study set as data source. The three single-result getters
 * and GetDataList all go through LookUp, so the mean method and the index have no effect and a
 * list holds exactly one entry. Without a study, LookUp and SaveData assert and return false.
 * Patient data is the exception: it comes from the current measurement database.
 */
#include "UStudyDataStrategy.h"

#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasStudy.h"

UMeasDataStrategyType UStudyDataStrategy::GetStrategyType() const { return MEAS_DATA_STRATEGY_STUDY; }

UDataStrategyBase* UStudyDataStrategy::Clone() const { return new UStudyDataStrategy(*this); }

void UStudyDataStrategy::GetPatientInfo(UMeasPatientInfoDataDef& info)
{
    // Without a current database the caller's info stays as it was.
    if (UDataBase* p_current = UMeasDataManager::Instance()->GetCurMeasDB())
        p_current->GetPatientInfo(info);
}

bool UStudyDataStrategy::GetMeasDataById(int32_t, std::vector<UMeasDBData>*) { return false; }

// The recalculate flag and the list of affected ids are ignored; the list is not filled.
bool UStudyDataStrategy::SaveData(UUnivMeasData* p_data, bool, std::vector<int32_t>*)
{
    if (m_pStudy == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    return m_pStudy->SaveData(p_data);
}

bool UStudyDataStrategy::LookUp(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    if (m_pStudy == nullptr)
    {
        UException::Assert("NULL != m_pStudy", "", __FILE__, __LINE__);
        return false;
    }
    // The request entry lives on this stack frame, so the answer is copied into data before
    // returning and no pointer from the list is kept.
    UMeasDBData raw;
    raw.SetItemId(n_item_id);
    raw.SetQualifier(p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
    std::vector<UMeasDBData*> vec_list{&raw};
    if (!m_pStudy->GetResult(vec_list, false) || vec_list.empty() || vec_list.front() == nullptr)
        return false;
    data = *vec_list.front();
    return true;
}

bool UStudyDataStrategy::GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                     const UMeasQualifier* p_qualifier)
{
    UMeasDBData data;
    if (!LookUp(data, n_item_id, p_qualifier))
        return false;
    // Cleared only after a successful lookup, so a failed call leaves the caller's list untouched.
    vec_data.clear();
    vec_data.push_back(data);
    return true;
}

bool UStudyDataStrategy::GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    return LookUp(data, n_item_id, p_qualifier);
}

bool UStudyDataStrategy::GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                         UMeasMeanMethod)
{
    return LookUp(data, n_item_id, p_qualifier);
}

bool UStudyDataStrategy::GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                        int32_t)
{
    return LookUp(data, n_item_id, p_qualifier);
}

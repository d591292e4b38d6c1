/*
 * Answers a calculator's reads from the results that a controller currently holds. GetDataList,
 * GetFinalData, GetDataByMethod and GetDataByIndex all end in GetMeasData, which sends the
 * controller a one-row request, while GetMeasDataById scans the result list itself. When an
 * automatic thyroid controller has no answer, GetMeasData goes on to the other such controllers in
 * the control tree. The controller must be set before a read and must outlive its use here and in
 * the clones.
 */
#include "UControllerDataStrategy.h"

#include "UBaseMeasController.h"
#include "UException.h"
#include "UDBMeasManage.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasKeenThyroidController.h"
#include "UMeasResultConvertor.h"
#include "UMeasStepControllerFinder.h"
#include "UObject.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The measurement manager walks the whole control tree with a visitor.
constexpr int kStrategyManagerId = 2471;
constexpr int kStrategyTravelAll = 26157;

// A thyroid controller whose first ruler the analysis drew, or null.
const UMeasKeenThyroidController* StrategyAutoThyroid(const UBaseMeasController* p_controller)
{
    // The cast also accepts subclasses, so the name comparison narrows the match to controllers
    // that report exactly this class name.
    const auto* p_thyroid = dynamic_cast<const UMeasKeenThyroidController*>(p_controller);
    if (p_thyroid == nullptr || std::strcmp(p_thyroid->GetControllerName(), "UMeasKeenThyroidController") != 0)
        return nullptr;
    return p_thyroid->GetAutoDrawFlg() ? p_thyroid : nullptr;
}

// One request row of the item and qualifier; the controller's answer goes
// into data.
bool StrategyAskController(UBaseMeasController* p_controller, int32_t n_item_id, const std::string& str_qualifier,
                           UMeasDBData& data)
{
    std::vector<UMeasDBData> rows(1);
    // The row goes in as the request and comes back as the answer, so item and qualifier must be
    // set before the call. Only the first row returned is used, and data stays unchanged on
    // failure.
    rows[0].SetItemId(n_item_id);
    rows[0].SetQualifier(str_qualifier);
    if (!p_controller->GetResult(&rows) || rows.empty())
        return false;
    data = std::move(rows.front());
    return true;
}
} // namespace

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
    // The copy shares the borrowed controller pointer, and the caller owns the copy.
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
        // The first record with the id decides: if it is invalid and a later one with the same id
        // is valid, the answer is still false and p_data gets nothing.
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
    // Cleared only after a successful read, so a failed one leaves the caller's list as it was.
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
    const std::string str_qualifier = p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
    if (StrategyAskController(m_pController, n_item_id, str_qualifier, data))
        return true;
    // The automatic thyroid analysis measures one nodule with several
    // controllers: a value this one lacks may come from another of them.
    if (StrategyAutoThyroid(m_pController) == nullptr)
        return false;
    UMeasStepControllerFinder finder;
    UObject sender(nullptr, 0);
    // The call is synchronous, so the finder can live on the stack and its list is ready on
    // return. The pointer becomes a UTravelFunctor pointer before it becomes an integer, because
    // the integer carries no type and must be cast back to the same one.
    sender.SendSyncMessage(kStrategyManagerId, kStrategyTravelAll, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(static_cast<UTravelFunctor*>(&finder))));
    for (UStepController* p_other : finder.m_vecFound)
    {
        // The first automatic thyroid controller that answers wins; the others found are passed
        // over.
        if (StrategyAutoThyroid(p_other) != nullptr && StrategyAskController(p_other, n_item_id, str_qualifier, data))
            return true;
    }
    return false;
}

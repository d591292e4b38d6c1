#include "UMeasIntegrateStudy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGroupIdFindFunctor_V2.h"
#include "UMeasDataInfo.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultConvertor.h"
#include "UMeasStudyDesc.h"
#include "UStudyDataStrategy.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
constexpr int s_nIntegrateReqAnnounce = 26532;
constexpr int s_nIntegrateReqRetain = 26556;
constexpr int s_nIntegrateReqStrategy = 26564;
constexpr int s_nIntegrateReqResetChanged = 26566;
constexpr int s_nIntegrateReqStrain = 26567;
// Variables of these ids are context values, never measured results.
constexpr int32_t s_nIntegrateFirstContextVar = 1024;
constexpr int32_t s_nIntegrateLastContextVar = 1058;

template <class T>
T* IntegrateFromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

long long IntegrateToParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

bool IntegrateIsItem(int32_t n_item_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id) != nullptr; }

bool IntegrateIsCalcItem(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return p_item != nullptr && p_item->IsCalcItem();
}

bool IntegrateIsCoherent()
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_preset != nullptr && p_preset->IsContentAndRulerCoherent();
}

// Showing a hidden result again is the controller's own protected step; a
// member pointer taken in a derived class reaches it for any controller.
struct IntegrateShowAccess : UBaseMeasController
{
    static void Recover(UBaseMeasController* p_controller)
    {
        (p_controller->*(&IntegrateShowAccess::RecoverResultShow))();
    }
};

void IntegrateHide(UStepController* p_controller)
{
    p_controller->ClearResultWindow();
    p_controller->SetResultIsHidden(true);
}
} // namespace

UMeasIntegrateStudy::UMeasIntegrateStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasNextSubStudy(p_parent, n_study_id, e_view_type), m_pDataStrategy(new UStudyDataStrategy())
{
    m_pDataStrategy->SetDataSource(this);
}

UMeasIntegrateStudy::~UMeasIntegrateStudy()
{
    delete m_pDataStrategy;
    m_pDataStrategy = nullptr;
}

void UMeasIntegrateStudy::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nIntegrateReqAnnounce:
    {
        m_vecSavedResult.clear();
        auto* p_starting = IntegrateFromParam<UStepController>(p_request->LParam);
        if (p_starting != nullptr)
        {
            for (const auto& [n_group, p_other] : GetControllersInSameGroup(p_starting->GetGroupId()))
            {
                if (p_other->GetMeasId() == p_starting->GetMeasId())
                    continue;
                std::vector<UUnivMeasData> vec_records = p_other->GetResult();
                for (UUnivMeasData& record : vec_records)
                {
                    if (IntegrateIsItem(record.m_nItemId))
                        SaveData(&record);
                }
            }
        }
        UMeasNextSubStudy::HandleChildRequest(p_request);
        break;
    }
    case s_nIntegrateReqRetain:
        p_request->Result = NeedRetainController(IntegrateFromParam<UStepController>(p_request->LParam)) ? 1 : 0;
        break;
    case s_nIntegrateReqStrategy:
        p_request->Result = IntegrateToParam(m_pDataStrategy);
        break;
    case s_nIntegrateReqResetChanged:
        m_bSubResultChanged = false;
        break;
    case s_nIntegrateReqStrain:
        p_request->Result =
            IntegrateToParam(GetRelativeStrainController(IntegrateFromParam<UStepController>(p_request->LParam)));
        break;
    default:
        UMeasNextSubStudy::HandleChildRequest(p_request);
        break;
    }
}

bool UMeasIntegrateStudy::GetResult(std::vector<UMeasDBData*>& vec_data, bool b_same_scan_mode)
{
    // A caller that hands no request row gets nothing: there is no row to
    // take out of an empty list.
    if (vec_data.empty() || vec_data.front() == nullptr)
    {
        UException::Assert("p_result && p_result->size() > 0", "", __FILE__, __LINE__);
        return false;
    }
    UMeasDBData* p_request = vec_data.front();
    vec_data.erase(vec_data.begin());
    for (auto it = m_vecSubMeasResult.rbegin(); it != m_vecSubMeasResult.rend(); ++it)
    {
        if (!it->m_bValid || it->m_nItemId != p_request->GetItemId() ||
            it->m_strQualifier != p_request->GetQualifier())
            continue;
        if (b_same_scan_mode && it->m_nScanMode != p_request->GetScanMode())
            continue;
        m_vecAnsweredRows.clear();
        UMeasResultConvertor::GetRowDataFromUnivData(*it, m_vecAnsweredRows);
        for (UMeasDBData& row : m_vecAnsweredRows)
            vec_data.push_back(&row);
        return true;
    }
    vec_data.insert(vec_data.begin(), p_request);
    return false;
}

bool UMeasIntegrateStudy::HasData(UMeasDataInfo* p_info)
{
    if (p_info == nullptr)
    {
        UException::Assert("p_data_info", "", __FILE__, __LINE__);
        return false;
    }
    return std::any_of(m_vecSubMeasResult.begin(), m_vecSubMeasResult.end(),
                       [p_info](const UUnivMeasData& data) { return data.m_nItemId == p_info->m_nItemId; });
}

void UMeasIntegrateStudy::EraseSaved(int32_t n_item_id)
{
    m_vecSavedResult.erase(std::remove_if(m_vecSavedResult.begin(), m_vecSavedResult.end(),
                                          [n_item_id](const USavedItem& item) { return item.nItemId == n_item_id; }),
                           m_vecSavedResult.end());
}

UMeasIntegrateStudy::USavedEntry* UMeasIntegrateStudy::FindSaved(int32_t n_item_id)
{
    for (USavedItem& item : m_vecSavedResult)
    {
        if (item.nItemId == n_item_id && !item.lstEntries.empty())
            return &item.lstEntries.front();
    }
    return nullptr;
}

bool UMeasIntegrateStudy::SaveData(UUnivMeasData* p_data)
{
    if (p_data == nullptr)
        return true;
    EraseSaved(p_data->m_nItemId);
    if (p_data->m_bValid)
    {
        USavedItem item;
        item.nItemId = p_data->m_nItemId;
        item.lstEntries.push_back(USavedEntry{*p_data, {}});
        m_vecSavedResult.push_back(std::move(item));
    }
    return true;
}

void UMeasIntegrateStudy::ClearSubMeasResult()
{
    m_vecSavedResult.clear();
    m_vecSubMeasResult.clear();
}

void UMeasIntegrateStudy::RegisterSubMeasResult(int32_t n_group_id, const std::vector<UUnivMeasData>* p_results)
{
    if (p_results != nullptr)
    {
        for (const UUnivMeasData& record : *p_results)
        {
            if (record.m_bValid)
            {
                UUnivMeasData copy = record;
                SaveData(&copy);
                RegisterController(record.m_nOpId, n_group_id);
            }
            else if (BelongCurGroup(n_group_id))
            {
                EraseSaved(record.m_nItemId);
            }
        }
    }
    m_bSubResultChanged = true;
}

void UMeasIntegrateStudy::PrepareRelativeCalcData(int32_t n_calc_item_id, bool b_mark_used)
{
    m_vecSubMeasResult.clear();
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_calc_item_id);
    auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item);
    if (p_calc == nullptr || !p_calc->IsCalcItem() || p_calc->GetFormulaDef() == nullptr)
        return;
    std::vector<USavedEntry*> vec_chosen;
    bool b_complete = true;
    const int32_t n_count = p_calc->GetVariableCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        const int32_t n_var = p_calc->GetVariableByIndex(i).GetId();
        if (n_var >= s_nIntegrateFirstContextVar && n_var <= s_nIntegrateLastContextVar)
            continue;
        USavedEntry* p_entry = FindSaved(n_var);
        if (p_entry == nullptr ||
            std::find(p_entry->vecUsedBy.begin(), p_entry->vecUsedBy.end(), n_calc_item_id) != p_entry->vecUsedBy.end())
        {
            b_complete = false;
            continue;
        }
        vec_chosen.push_back(p_entry);
    }
    for (USavedEntry* p_entry : vec_chosen)
    {
        if (b_complete && b_mark_used)
            p_entry->vecUsedBy.push_back(n_calc_item_id);
        m_vecSubMeasResult.push_back(p_entry->data);
    }
}

void UMeasIntegrateStudy::OnMeasFinish(const UChildMessage* p_request)
{
    if (UStepController* p_current = GetCurController())
    {
        const std::vector<UUnivMeasData> vec_records = p_current->GetResult();
        const bool b_has_calc = std::any_of(vec_records.begin(), vec_records.end(), [](const UUnivMeasData& data) {
            return data.m_bValid && IntegrateIsCalcItem(data.m_nItemId);
        });
        if (b_has_calc && ShowHiddenControllers(p_current->GetGroupId(), p_current->GetMeasId()))
        {
            p_current->ClearResultWindow();
            p_current->NotifyResult();
        }
    }
    UMeasStudyDesc* p_desc = GetMenuDesc();
    if (UMeasDefFacade::IsAutoBladderStudy(GetMeasId()) && p_desc != nullptr && p_desc->GetNextIndex() > 0)
        p_desc->SetCurrentIndex(p_desc->GetNextIndex());
    UMeasNextSubStudy::OnMeasFinish(p_request);
}

std::vector<UStepController*> UMeasIntegrateStudy::GetStepControllers() const
{
    std::vector<UStepController*> vec_controllers;
    auto* p_self = const_cast<UMeasIntegrateStudy*>(this);
    if (!p_self->HasChildren())
        return vec_controllers;
    for (Level_Iterator it = p_self->LBegin(); it != p_self->LEnd(); ++it)
    {
        const char* sz_class = (*it)->GetClassName();
        if (sz_class == nullptr || std::strcmp(sz_class, "StepController") != 0)
            continue;
        if (auto* p_controller = dynamic_cast<UStepController*>(*it))
            vec_controllers.push_back(p_controller);
    }
    return vec_controllers;
}

std::map<int32_t, UStepController*> UMeasIntegrateStudy::GetControllersInSameGroup(int32_t n_group_id) const
{
    std::map<int32_t, UStepController*> map_group;
    for (UStepController* p_controller : GetStepControllers())
    {
        if (BelongOneGroup(n_group_id, p_controller->GetGroupId()))
            map_group.emplace(p_controller->GetGroupId(), p_controller);
    }
    return map_group;
}

std::vector<UStepController*> UMeasIntegrateStudy::FilterRepeatedControllers(
    const std::map<int32_t, UStepController*>& map_group, int32_t n_meas_id)
{
    std::vector<UStepController*> vec_kept;
    std::vector<int32_t> vec_taken{n_meas_id};
    for (auto it = map_group.rbegin(); it != map_group.rend(); ++it)
    {
        const int32_t n_meas = it->second->GetMeasId();
        if (std::find(vec_taken.begin(), vec_taken.end(), n_meas) != vec_taken.end())
            continue;
        vec_taken.push_back(n_meas);
        vec_kept.push_back(it->second);
    }
    return vec_kept;
}

bool UMeasIntegrateStudy::ShowHiddenControllers(int32_t n_group_id, int32_t n_meas_id)
{
    const std::vector<UStepController*> vec_kept =
        FilterRepeatedControllers(GetControllersInSameGroup(n_group_id), n_meas_id);
    if (vec_kept.empty())
        return false;
    for (UStepController* p_controller : vec_kept)
    {
        if (UMeasDefManagerEx::GetInstance()->GetOpItemById(p_controller->GetMeasId()) == nullptr)
            continue;
        if (p_controller->IsResultIsHidden())
        {
            p_controller->SetResultIsHidden(false);
            IntegrateShowAccess::Recover(p_controller);
        }
        else
        {
            p_controller->ClearResultWindow();
            p_controller->NotifyResult();
        }
    }
    return true;
}

bool UMeasIntegrateStudy::NeedRetainController(const UStepController* p_controller) const
{
    if (p_controller == nullptr || CurGroupFinished())
        return false;
    return BelongCurGroup(p_controller->GetGroupId());
}

UUnivMeasData UMeasIntegrateStudy::GetHRData()
{
    ZUF_ASSERT(false);
    return {};
}

UStepController* UMeasIntegrateStudy::GetRelativeStrainController(UStepController* p_strain)
{
    if (p_strain == nullptr)
        return nullptr;
    auto it_own = m_mapGroupOfController.find({p_strain->GetGroupId(), p_strain->GetMeasId()});
    if (it_own == m_mapGroupOfController.end())
        return nullptr;
    const int32_t n_cycle = it_own->second;
    for (const auto& [key, n_entry_cycle] : m_mapGroupOfController)
    {
        if (n_entry_cycle != n_cycle || key.second == p_strain->GetMeasId())
            continue;
        UGroupIdFindFunctor_V2 finder(key.first);
        Travel(this, finder);
        auto* p_found = dynamic_cast<UStepController*>(finder.m_pFound);
        if (p_found != nullptr && UMeasDefFacade::IsStrainRatioSubOp(p_found->GetMeasId()))
            return p_found;
    }
    return nullptr;
}

void UMeasIntegrateStudy::ClearNoRulerResult()
{
    UStepController* p_current = GetCurController();
    for (UStepController* p_controller : GetStepControllers())
    {
        if (p_controller == p_current || !p_controller->IsNoRelativeRuler())
            continue;
        if (CurGroupFinished() || !BelongCurGroup(p_controller->GetGroupId()))
            DeleteAssignController(p_controller);
        else
            IntegrateHide(p_controller);
    }
}

void UMeasIntegrateStudy::DoPassiveDelete(bool b_full, UStepController* p_controller)
{
    if (p_controller == nullptr)
        return;
    const int32_t n_group = p_controller->GetGroupId();
    if (b_full && !CurGroupFinished() && BelongCurGroup(n_group) && !p_controller->CanBeDeletedDirectly())
    {
        p_controller->DeleteStartedRuler();
        if (!IntegrateIsCoherent())
            return;
        IntegrateHide(p_controller);
        for (const auto& [n_other_group, p_other] : GetControllersInSameGroup(n_group))
        {
            if (p_other->IsNoRelativeRuler())
                IntegrateHide(p_other);
        }
        return;
    }
    const bool b_coherent = IntegrateIsCoherent();
    if (b_coherent || p_controller->IsUnSupportRetainWithoutRuler())
        DeleteAssignController(p_controller);
    else
        p_controller->DeleteStartedRuler();
    if (!b_coherent)
        return;
    const std::map<int32_t, UStepController*> map_group = GetControllersInSameGroup(n_group);
    const bool b_all_rulerless = std::all_of(map_group.begin(), map_group.end(),
                                             [](const auto& entry) { return entry.second->IsNoRelativeRuler(); });
    if (!b_all_rulerless)
        return;
    for (const auto& [n_other_group, p_other] : map_group)
        DeleteAssignController(p_other);
}

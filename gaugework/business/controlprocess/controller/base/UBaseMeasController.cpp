/*
 * Holds the results of one measurement and passes them on to the display and the database.
 * SetResult keeps one entry per item id; NotifyResult gathers the entries meant for display into a
 * group and publishes it, while SaveResult corrects each entry and stores it through the
 * controller's own clone of the save strategy. A reset empties an entry but leaves it in the list,
 * so validity has to be checked separately. While the results are hidden nothing is published
 * until ShowResult clears the flag. NeedSaveResult, CorrectResult and AddExtraResult are neutral
 * steps at fixed points of these paths.
 */
#include "UBaseMeasController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDataStrategyBase.h"
#include "UException.h"
#include "UMeasAutoTestTable.h"
#include "UMeasConfig.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDBData.h"
#include "UMeasDataInfo.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{
constexpr int32_t s_nMsgResultGroup = 5421;
constexpr int32_t s_nReqApplyQualifier = 26560;
constexpr int32_t s_nMassIdBase = 131057;
constexpr int32_t s_nNoduleIdBase = 131432;

// SaveOneResult drops entries of these kinds from the copy it stores.
bool IsDerivedObstetricKind(int32_t n_kind)
{
    return n_kind == UMeasResultConvertor::KIND_GA || n_kind == UMeasResultConvertor::KIND_EDD ||
           n_kind == UMeasResultConvertor::KIND_SD || n_kind == UMeasResultConvertor::KIND_PERCENTILE;
}

UBaseMeasItemDefEx* FindItem(int32_t n_item_id)
{
    return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
}

// The unique name of a measurement item; empty for any other id.
std::string ItemUniqueName(int32_t n_item_id)
{
    if (FindItem(n_item_id) == nullptr)
        return std::string();
    const char* sz_name = UMeasDefManagerEx::GetInstance()->GetUniqueNameById(n_item_id);
    return sz_name != nullptr ? sz_name : std::string();
}
} // namespace

UBaseMeasController::UBaseMeasController(UObject* p_parent, int32_t n_meas_id, int32_t n_group_id,
                                         int16_t n_channel, UDataStrategyBase* p_default,
                                         UDataStrategyBase* p_candidate, UDataStrategyBase* p_save)
    : UMeasControlBaseElement(p_parent, n_meas_id), m_nGroupId(n_group_id), m_nChannel(n_channel),
      m_pDefaultStrategy(p_default), m_pCandidateStrategy(p_candidate)
{
    // The save strategy is cloned, and the clone belongs to the controller, which deletes it. The
    // default and candidate strategies are borrowed and must outlive their use here. Without a
    // save strategy nothing can be stored.
    if (p_save != nullptr)
        m_pSaveStrategy = p_save->Clone();
}

UBaseMeasController::UBaseMeasController(UObject* p_parent, const UControllerCreateInfo& info)
    : UBaseMeasController(p_parent, info.m_nMeasId, info.m_nGroupId, info.m_nChannel, info.m_pDefaultStrategy,
                          info.m_pCandidateStrategy, info.m_pSaveStrategy)
{
}

UBaseMeasController::~UBaseMeasController()
{
    delete m_pDataHandler;
    delete m_pSaveStrategy;
}

const char* UBaseMeasController::GetClassName() const
{
    return "MeasController";
}

bool UBaseMeasController::CanResumeMeas()
{
    return false;
}

void UBaseMeasController::SetGroupId(int32_t n_group_id)
{
    m_nGroupId = n_group_id;
}

void UBaseMeasController::ResetChannel(int16_t) {}

// Entries are matched by item id alone, so a result for the same item under another qualifier
// replaces the earlier one.
void UBaseMeasController::SetResult(const UUnivMeasData& data)
{
    for (UUnivMeasData& result : m_vecResult)
    {
        if (result.m_nItemId == data.m_nItemId)
        {
            result = data;
            return;
        }
    }
    m_vecResult.push_back(data);
}

// The first element of the list is the request and the list is also the answer, so it must not be
// empty on entry. Only valid entries with both the requested item id and the same qualifier text
// are converted into rows.
bool UBaseMeasController::GetResult(std::vector<UMeasDBData>* p_result)
{
    if (p_result == nullptr || p_result->empty())
    {
        ZUF_ASSERT(p_result && p_result->size() > 0);
        return false;
    }
    // The request is moved out before the list is cleared, because it is still needed for the
    // search.
    UMeasDBData request = std::move(p_result->front());
    p_result->clear();
    bool b_found = false;
    for (const UUnivMeasData& result : m_vecResult)
    {
        if (result.m_bValid && result.m_nItemId == request.GetItemId() &&
            result.m_strQualifier == request.GetQualifier())
        {
            UMeasResultConvertor::GetRowDataFromUnivData(result, *p_result);
            b_found = true;
        }
    }
    // Without a match the request goes back into the list, so the caller gets its own element
    // again together with false.
    if (!b_found)
        p_result->push_back(std::move(request));
    return b_found;
}

// An entry that was reset is found as well, so true does not mean the data is valid; the caller
// has to look at m_bValid.
bool UBaseMeasController::GetResult(int32_t n_item_id, UUnivMeasData& data) const
{
    for (const UUnivMeasData& result : m_vecResult)
    {
        if (result.m_nItemId == n_item_id)
        {
            data = result;
            return true;
        }
    }
    return false;
}

bool UBaseMeasController::IsCompleted()
{
    return false;
}

bool UBaseMeasController::HasData(UMeasDataInfo* p_data_info)
{
    ZUF_ASSERT(p_data_info);
    if (p_data_info == nullptr)
        return false;
    return std::any_of(m_vecResult.begin(), m_vecResult.end(),
                       [&](const UUnivMeasData& result) { return result.m_nItemId == p_data_info->m_nItemId; });
}

// Item id, qualifier and the other fields stay in place, so a later SetResult fills the same
// entry. Stopping at the first match is enough because SetResult keeps one entry per id.
void UBaseMeasController::ResetResult(int32_t n_item_id)
{
    for (UUnivMeasData& result : m_vecResult)
    {
        if (result.m_nItemId == n_item_id)
        {
            result.m_bValid = false;
            result.m_vecData.clear();
            return;
        }
    }
}

void UBaseMeasController::ResetResult()
{
    for (UUnivMeasData& result : m_vecResult)
    {
        result.m_bValid = false;
        result.m_vecData.clear();
    }
}

// Accepts 0 to 2 and ignores other numbers. Entries with a negative sequence keep it: for a call
// with 2, an entry at 0 moves to 2 while one at -1 stays.
void UBaseMeasController::ResetResultIndex(int32_t n_sequence)
{
    if (n_sequence < 0 || n_sequence > 2)
        return;
    for (UUnivMeasData& result : m_vecResult)
    {
        if (result.m_nMeasSequence >= 0)
            result.m_nMeasSequence = n_sequence;
    }
}

void UBaseMeasController::SaveResult(bool b_recalculate)
{
    for (UUnivMeasData& result : m_vecResult)
    {
        if (!NeedSaveResult(result))
            continue;
        // The correction works on the kept entry and not on a copy, so a later NotifyResult shows
        // the corrected value too.
        CorrectResult(result);
        SaveOneResult(result, b_recalculate);
    }
}

// Works on a copy so that the kept result still has its derived entries for display. The return
// value reports the first save only, not the extra ones for the position or for sequence -1.
bool UBaseMeasController::SaveOneResult(UUnivMeasData& data, bool b_recalculate)
{
    if (m_pSaveStrategy == nullptr)
        return false;
    // The derived obstetric entries are worked out again when read.
    UUnivMeasData copy = data;
    std::erase_if(copy.m_vecData, [](const UResultDataItem& item) { return IsDerivedObstetricKind(item.m_nKind); });
    const bool b_saved = m_pSaveStrategy->SaveData(&copy, b_recalculate, nullptr);
    SaveMassPositionData(copy);

    const UBaseMeasItemDefEx* p_item = FindItem(copy.m_nItemId);
    // A valid calculation item with measuring method 0, stored at sequence 0 and with flag 1 on
    // its first entry, is saved a second time at sequence -1. The check for an empty list is
    // needed because the filter above may have removed every entry.
    if (p_item != nullptr && p_item->IsCalcItem() && p_item->GetMeasMethod() == 0 && copy.m_bValid &&
        copy.m_nMeasSequence == 0 && !copy.m_vecData.empty() && copy.m_vecData.front().m_nDataFlag == 1)
    {
        copy.m_nMeasSequence = -1;
        m_pSaveStrategy->SaveData(&copy, b_recalculate, nullptr);
    }
    return b_saved;
}

// Stores three position values beside a breast mass or thyroid nodule result and does nothing for
// other items. The save strategy must exist; SaveOneResult has checked that before the call.
void UBaseMeasController::SaveMassPositionData(const UUnivMeasData& data)
{
    std::vector<int32_t> vec_items;
    bool b_mass = UMeasDefFacade::IsMassMeasItem(data.m_nItemId, vec_items) && !vec_items.empty();
    bool b_nodule = false;
    // The nodule lookup reuses the same list and runs only when the item is no mass, so at most
    // one of the two flags is set.
    if (!b_mass)
        b_nodule = UMeasDefFacade::IsNoduleMeasItem(data.m_nItemId, vec_items) && !vec_items.empty();
    if (!b_mass && !b_nodule)
        return;

    const std::string str_prefix = b_mass ? "SML.Breast.Mass." : "SML.Thyroid.Nodule.";
    // The number is cut out of the unique name of the last related item: the prefix goes first,
    // then everything from the next dot on. A name such as "SML.Breast.Mass.2.X" leaves "2".
    std::string str_name = ItemUniqueName(vec_items.back());
    if (str_name.size() < str_prefix.size())
        return;
    str_name.erase(0, str_prefix.size());
    const size_t n_dot = str_name.find('.');
    if (n_dot != std::string::npos)
        str_name.erase(n_dot);
    const int32_t n_number = std::atoi(str_name.c_str());

    UUnivMeasData position;
    position.m_nItemParam = data.m_nItemParam;
    position.m_nOpId = -1;
    position.m_uid = UGUID();
    // The number is added to the base of its kind: mass 2 gives item 131059, nodule 2 gives
    // 131434.
    position.m_nItemId = n_number + (b_mass ? s_nMassIdBase : s_nNoduleIdBase);
    position.m_nScanMode = -1;
    position.m_nEdited = 0;
    position.m_bValid = true;
    if (b_mass)
    {
        UMeasQualifier qualifier(data.m_strQualifier);
        if (!qualifier.ParseQualifierString() || data.m_strQualifier.empty())
            position.m_strQualifier = qualifier.CreateQualifierString();
        else
            position.m_strQualifier = qualifier.GetQualifier();
    }
    else
    {
        position.m_strQualifier = data.m_strQualifier;
    }
    UResultDataItem entry;
    entry.m_nKind = UMeasResultConvertor::KIND_VALUE;
    entry.m_nUnit = 13000;
    entry.m_nValueType = MEAS_VALUE_INT;
    entry.m_nDataFlag = 2;
    entry.m_nExtra = 0;
    position.m_vecData.push_back(entry);

    const std::array<int32_t, 3> values = UMeasParamMng::GetInstance()->GetMassPositionValues();
    // One record is reused for all three saves; only the sequence and the value change, so value 0
    // is stored at sequence 0 and value 2 at sequence 2.
    for (int32_t n_sequence = 0; n_sequence < 3; ++n_sequence)
    {
        position.m_nMeasSequence = n_sequence;
        position.m_vecData.front().m_value.nValue = values[n_sequence];
        m_pSaveStrategy->SaveData(&position, true, nullptr);
    }
}

// Publishes nothing while the results are hidden or when no item is left to show. The group lives
// on this stack frame, so the address in the message is good only until the method returns.
void UBaseMeasController::NotifyResult()
{
    if (m_bResultHidden)
        return;
    UMeasResultGroup group;
    PrepareGroupData(group);
    if (group.m_vecItem.empty())
        return;
    const bool b_completed = IsCompleted();
    // The second argument is 0 for a completed measurement and 1 for one still going on. The
    // automatic test is told only about completed ones, and it gets the full result list,
    // including items not on display.
    PublishMessage(s_nMsgResultGroup, b_completed ? 0 : 1, reinterpret_cast<long long>(&group));
    if (b_completed && UMeasConfig::Instance()->IsEngineerUser())
        UMeasAutoTestTable::GetMeasAutoTestTable()->NotifyAutoTestResult(group.m_nMeasId, m_vecResult);
}

// Sends a group without items whose state is false; SetGroupInfo sets the state to true for groups
// that carry results.
void UBaseMeasController::ClearResultWindow()
{
    UMeasResultGroup group;
    group.m_nGroupId = m_nGroupId;
    group.m_bState = false;
    PublishMessage(s_nMsgResultGroup, 0, reinterpret_cast<long long>(&group));
}

void UBaseMeasController::Save(UFrmControllerData&) {}

void UBaseMeasController::Load(UFrmControllerData&) {}

// The parameter manager fills the qualifier first, by the operation when the measurement id
// belongs to one and otherwise by the item alone. The parent is asked afterwards with a pointer to
// the same qualifier, so it can still alter what was filled in.
void UBaseMeasController::ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item)
{
    qualifier.Clear();
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (p_op != nullptr)
        p_params->QueryQualifierValueByMeasId(p_op, p_item, qualifier);
    else
        p_params->QueryQualifierValue(p_item, qualifier);
    std::pair<int64_t, UMeasQualifier*> request{GetMeasId(), &qualifier};
    RequestToParent(s_nReqApplyQualifier, 0, reinterpret_cast<long long>(&request));
}

void UBaseMeasController::ApplyItemQualifierById(UMeasQualifier& qualifier, int32_t n_item_id)
{
    ApplyItemQualifier(qualifier, FindItem(n_item_id));
}

void UBaseMeasController::SetGroupInfo(UMeasResultGroup& group)
{
    group.m_nGroupId = m_nGroupId;
    group.m_bState = true;
    GetGroupData(group);
    GetResultList(group.m_vecResultList);
}

void UBaseMeasController::PrepareGroupData(UMeasResultGroup& group)
{
    SetGroupInfo(group);
    // Room for every result: a grown list would copy each item made so far.
    group.m_vecItem.reserve(group.m_vecItem.size() + m_vecResult.size());
    for (const UUnivMeasData& result : m_vecResult)
    {
        if (NeedDispResult(result.m_nItemId))
            OrgnizeResult(group, result);
    }
    AddExtraResult(group);
}

// Differs from PrepareGroupData in two ways: items with ".Theta" in their unique name are included
// even when not meant for display, and AddExtraResult is not called. Their ids are added to the
// caller's set, which is not cleared first.
void UBaseMeasController::PrepareGroupDataForAssign(UMeasResultGroup& group, std::set<int32_t>& set_theta_items)
{
    SetGroupInfo(group);
    group.m_vecItem.reserve(group.m_vecItem.size() + m_vecResult.size());
    for (const UUnivMeasData& result : m_vecResult)
    {
        const bool b_theta = ItemUniqueName(result.m_nItemId).find(".Theta") != std::string::npos;
        if (b_theta)
            set_theta_items.insert(result.m_nItemId);
        if (NeedDispResult(result.m_nItemId) || b_theta)
            OrgnizeResult(group, result);
    }
}

void UBaseMeasController::AddExtraResult(UMeasResultGroup&) {}

void UBaseMeasController::OrgnizeResult(UMeasResultGroup& group, const UUnivMeasData& data)
{
    // Filled where it stays: nothing below touches the group's list.
    UMeasResultItem& item = group.m_vecItem.emplace_back();
    item.SetKey(data.m_nOpId, data.m_nItemId);
    if (const UBaseMeasItemDefEx* p_item = FindItem(data.m_nItemId))
    {
        // For these items the caption is followed by the number of sub results, so four of them
        // give "(4)" after the caption. A text longer than 255 characters is cut off.
        if (UMeasDefFacade::IsAFICalcItem(data.m_nItemId))
        {
            char sz_name[256];
            std::snprintf(sz_name, sizeof(sz_name), "%s(%d)", p_item->GetCaption(),
                          static_cast<int>(data.m_vecSubUID.size()));
            item.SetName(sz_name);
        }
        else
        {
            item.SetName(p_item->GetCaption());
        }
    }
    // An invalid result still gets its key and name, so its row appears without a value.
    item.m_bValid = data.m_bValid;
    if (data.m_bValid)
    {
        UMeasQualifier qualifier(data.m_strQualifier);
        qualifier.ParseQualifierString();
        const bool b_single_fetus = !UMeasParamMng::GetInstance()->HasMultiFetus();
        for (const auto& [e_category, n_value] : qualifier.GetCategoryMap())
        {
            UMeasResultItemProperty property;
            property.m_nCategory = e_category;
            // With a single fetus the fetus number is replaced by -1; the other categories keep
            // their values.
            property.m_nValue = (e_category == QUAL_FETUS && b_single_fetus) ? -1 : n_value;
            item.m_vecProperty.push_back(property);
        }
        UMeasResultConvertor::GetRefDataInfo(data, item.m_mapRefItem);
        item.m_nValueRangeTag = UMeasResultConvertor::GetValueRangeTag(data, m_pDefaultStrategy, item.m_validRange);
        item.SetValue(UMeasResultConvertor::ConvertUnivDataToStructData(data));
        item.m_nUnit = UMeasResultConvertor::GetMeasValueUnit(data);
        item.m_nMeasSequence = data.m_nMeasSequence;
        item.m_bTemporary = m_bTemporary;
        item.m_resultUID = data.m_uid;
    }
}

void UBaseMeasController::RefreshResultList(int32_t n_op_id)
{
    m_vecResultList.clear();
    UMeasOpResultTools::GetResultList(n_op_id, m_vecResultList);
}

// The controller takes ownership and deletes the handler it had; null just removes it. Setting the
// current handler again is refused, because deleting the old one would leave the pointer to freed
// memory.
void UBaseMeasController::SetDataHandler(UMeasControllerDataHandler* p_handler)
{
    if (p_handler != nullptr && p_handler == m_pDataHandler)
    {
        ZUF_ASSERT(p_handler != m_pDataHandler);
        return;
    }
    delete m_pDataHandler;
    m_pDataHandler = p_handler;
}

UMeasControllerDataHandlerType UBaseMeasController::GetDataHandlerType() const
{
    if (m_pDataHandler == nullptr)
    {
        ZUF_ASSERT(m_pDataHandler);
        return static_cast<UMeasControllerDataHandlerType>(3);
    }
    return m_pDataHandler->GetType();
}

// Reads through the save strategy, so without one the answer is false and the data is left
// untouched.
bool UBaseMeasController::GetDBDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                            int32_t n_method)
{
    if (m_pSaveStrategy == nullptr)
        return false;
    return m_pSaveStrategy->GetDataByMethod(data, n_item_id, p_qualifier, static_cast<UMeasMeanMethod>(n_method));
}

void UBaseMeasController::ShowResult()
{
    // The flag has to be cleared before the results are shown again, since NotifyResult returns at
    // once while it is set. When nothing was hidden, the window is cleared and filled anew.
    if (m_bResultHidden)
    {
        m_bResultHidden = false;
        RecoverResultShow();
        return;
    }
    ClearResultWindow();
    NotifyResult();
}

// Results can still be set and saved while hidden; only their publishing stops.
void UBaseMeasController::HideResult()
{
    ClearResultWindow();
    m_bResultHidden = true;
}

void UBaseMeasController::GetGroupData(UMeasResultGroup& group)
{
    group.m_nMeasId = GetMeasId();
    group.m_nChannel = m_nChannel;
}

// Replaces the list's contents with those for this controller's measurement id, whereas
// RefreshResultList fills the member list for an operation given by the caller.
void UBaseMeasController::GetResultList(std::vector<int32_t>& vec_list)
{
    vec_list.clear();
    UMeasOpResultTools::GetResultList(GetMeasId(), vec_list);
}

URulerInfo* UBaseMeasController::GetRulerIdentify(int32_t, int32_t, bool)
{
    return nullptr;
}

bool UBaseMeasController::NeedDispResult(int32_t n_item_id)
{
    return UMeasOpResultTools::IsInDispSet(GetMeasId(), n_item_id);
}

void UBaseMeasController::ResetControlerUID(UUnivMeasData*) {}

void UBaseMeasController::RecoverResultShow()
{
    NotifyResult();
}

// Invalid entries are let through as well, so SaveResult also hands emptied results to the save
// strategy.
bool UBaseMeasController::NeedSaveResult(const UUnivMeasData&) const
{
    return true;
}

void UBaseMeasController::CorrectResult(UUnivMeasData&) {}

/*
 * Runs a measurement whose value is entered in a dialog instead of being drawn with a ruler. Start
 * is called twice: the first call posts a restart message, the second opens the dialog through
 * OnInput. The entered value is written as records through WriteInputResult, and NotifyResult
 * publishes it together with the calculated items of the same operation. The dialog dispatches
 * messages while it is open, so the controller can be deleted during its own call; a shared token
 * guards the code that follows.
 */
#include "UMeasMenuInputController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UDataCalcHandlerGenerator.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMail.h"
#include "UMeasCalcCalculator.h"
#include "UMeasControllerFindFunctorById_V2.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDlgInputer.h"
#include "UMeasInputValue.h"
#include "UMeasQualifier.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UPersistDAGData.h"
#include "UResultDataItem.h"

#include <map>
#include <type_traits>
#include <vector>

namespace
{
constexpr int32_t kMenuMsgTravelTree = 26157;
constexpr int32_t kMenuValueMeaning = 0;
constexpr float kMenuCalcStart = 1e16f;
constexpr int32_t kMenuCalcIndex = -2;

long long MenuParam(const void* p_pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer));
}
} // namespace

UMeasMenuInputController::UMeasMenuInputController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                   const char* sz_name, int16_t n_channel,
                                                   UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                   bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method),
      m_pAlive(std::make_shared<bool>(true))
{
}

// The flag is changed through the shared pointer, so a copy held by a running OnInput still reads
// false after the members are gone.
UMeasMenuInputController::~UMeasMenuInputController() { *m_pAlive = false; }

// This and the next three answers are fixed, since the value comes from a dialog and there is no
// ruler to wait for.
bool UMeasMenuInputController::IsCompleted() { return true; }

bool UMeasMenuInputController::IsMenuInput() { return true; }

bool UMeasMenuInputController::IsNoRelativeRuler() { return true; }

bool UMeasMenuInputController::HasFinishedRuler() { return true; }

// Unlike the fixed answers above, this one depends on the state: the measurement counts only once
// it is done.
bool UMeasMenuInputController::IsValidMeas() { return GetCurState() == DONE_STATE; }

bool UMeasMenuInputController::IsVisibleMeas() { return m_bVisibleMeas; }

void UMeasMenuInputController::GetRulerInfo(URulerInfo&) {}

bool UMeasMenuInputController::IsValidValue(int) { return true; }

void UMeasMenuInputController::PostRestartItem()
{
    PostMessage(s_nManagerId, s_nMsgRestartItem, -1, 0);
}

void UMeasMenuInputController::SubMeasFinished() { PostRestartItem(); }

bool UMeasMenuInputController::Start()
{
    // The first call only posts the restart, the second opens the dialog, and later calls return
    // without doing anything.
    if (m_bFirstStart)
    {
        // The study starts the item again from the message loop, so that
        // the dialog does not open inside the start of the study.
        m_bFirstStart = false;
        PostRestartItem();
        return true;
    }
    if (m_bStarted)
        return true;
    // Set before the dialog opens, because its message loop may deliver another start, which would
    // otherwise open a second dialog.
    m_bStarted = true;
    // False means the controller was deleted during the input, so no member may be used after it.
    if (OnInput())
        PublishMessage(s_nMsgResultsRefreshed, 0, 0);
    return true;
}

bool UMeasMenuInputController::OnInput()
{
    // The dialog's modal loop goes on dispatching messages; one of them may
    // delete this controller ("clear all"). The token tells.
    const std::shared_ptr<bool> p_alive = m_pAlive;
    m_bInputState = true;
    UMeasInputValue value;
    GetInitValue(value);
    const bool b_confirmed = UMeasDlgInputer::Instance()->GetInputValue(GetMeasId(), GetRuler(), value);
    // Tested before any member is touched. The input flag is left alone in this case because it no
    // longer exists.
    if (!*p_alive)
        return false;
    // Called for a cancelled dialog too, with b_confirmed false. It can also lead to the deletion
    // of this controller, hence the second test of the token.
    OnInputFinished(b_confirmed, value);
    if (!*p_alive)
        return false;
    PublishMessage(s_nMsgDialogClosed, 0, 0);
    m_bInputState = false;
    return true;
}

void UMeasMenuInputController::NotifySubMeasFinished()
{
    UpdateDBDisplayState();
    std::vector<int32_t> vec_ids{GetMeasId()};
    // The ruler type goes into the high byte and the low byte stays 0: type 3 gives 768. From type
    // 128 on the short is negative, but its bits are the same.
    const auto n_wparam = static_cast<uint16_t>(static_cast<uint32_t>(GetRuler()) * 256u);
    // The id list is a local variable, so its address is good only while the request runs.
    RequestToParent(s_nReqItemFinished, static_cast<short>(n_wparam), MenuParam(&vec_ids));
}

void UMeasMenuInputController::RegisterResults()
{
    RequestToParent(s_nReqRegisterResults, static_cast<short>(GetGroupId()), MenuParam(&GetResult()));
}

UStepController* UMeasMenuInputController::FindOtherControllerOfItem()
{
    UMeasControllerFindFunctorById_V2 finder(GetMeasId(), this, true);
    // Sent from an object without parent, as the study may answer a
    // request of ours while the tree is walked.
    UObject sender(nullptr, 0);
    // The cast to the base class comes before the cast to a plain address, because the receiver
    // gets no type and must find a UTravelFunctor at exactly that address.
    sender.SendSyncMessage(s_nManagerId, kMenuMsgTravelTree, 0, MenuParam(static_cast<UTravelFunctor*>(&finder)));
    return finder.m_pFoundController;
}

void UMeasMenuInputController::NotifyResult()
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    // Without a measuring operation nothing is published at all, not even an empty group.
    if (p_op == nullptr || !p_op->IsMeasOp())
        return;
    UMeasResultGroup group;
    group.m_nGroupId = GetGroupId();
    group.m_bState = true;
    group.m_nMeasId = -1;
    group.m_nChannel = GetChannel();
    UPersistDAGData::ChildIterator it(p_op);
    while (it.Next())
    {
        auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(it.CurrentData());
        if (p_item == nullptr)
            continue;
        // Each measured item of the operation gets the same entered value, while calculated items
        // get their own value from their formula.
        if (p_item->IsMeasItem())
            OrganizeResult(p_item, group, static_cast<float>(m_nInputValue), IsValidValue(m_nInputValue));
        else if (auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item); p_calc != nullptr && p_item->IsCalcItem())
            OrganizeCalcResult(p_calc, group);
    }
    // The group lives on the stack, so receivers may use its address only during this call.
    PublishMessage(s_nMsgResultGroup, 0, MenuParam(&group));
}

void UMeasMenuInputController::OrganizeResult(const UBaseMeasItemDefEx* p_item, UMeasResultGroup& group,
                                              float f_value, bool b_valid)
{
    UMeasResultItem item;
    item.SetKey(GetMeasId(), p_item->GetNodeId());
    item.m_bValid = b_valid;
    item.SetValue(new UFloatMeasValue(f_value));
    item.m_nUnit = static_cast<int32_t>(p_item->GetUnit());
    item.SetName(p_item->GetCaption());
    group.m_vecItem.push_back(item);
    // Both lists grow together, so the same position in each refers to the same item.
    group.m_vecResultList.push_back(p_item->GetNodeId());
}

void UMeasMenuInputController::OrganizeCalcResult(const UCalcItemDefEx* p_item, UMeasResultGroup& group)
{
    if (p_item->GetFormulaDef() == nullptr)
    {
        // Nothing to compute: the item is shown without a valid value.
        UException::Assert("p_formula_def", "UMeasMenuInputController", __FILE__, __LINE__);
        OrganizeResult(p_item, group, kMenuCalcStart, false);
        return;
    }
    UMeasQualifier qualifier;
    ApplyItemQualifier(qualifier, p_item);
    UDataBaseDataStrategy db_strategy;
    // The calculator gets two sources: the controller's default strategy and this one, which reads
    // the current measurement database.
    db_strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    UDataCalcHandlerGenerator generator;
    UMeasCalcCalculator* p_calculator = generator.CreateCalculator(p_item->GetNodeId());
    // Starting value for the calculation. If the calculator fails without writing a result, the
    // item carries this number and is marked invalid by b_ok.
    float f_value = kMenuCalcStart;
    std::vector<int> vec_scan_mode;
    std::map<int32_t, UMeasQualifier> map_qualifier;
    const bool b_ok = p_calculator->CalcValue(const_cast<UCalcItemDefEx*>(p_item), qualifier, kMenuCalcIndex,
                                              GetDefaultStrategy(), &db_strategy, vec_scan_mode, map_qualifier,
                                              f_value);
    // The calculator is made for this one item and has to be released here.
    delete p_calculator;
    OrganizeResult(p_item, group, f_value, b_ok);
}

template <typename T>
void UMeasMenuInputController::WriteInputValue(int32_t n_output, int32_t n_unit, int32_t n_value_type, T value,
                                               bool b_present)
{
    UUnivMeasData data;
    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(n_output);
    PrepareMetaData(data, p_item, -1);
    // Without a value the record still goes to SetResult, but with no entry and without being
    // marked valid.
    if (b_present && p_item != nullptr)
    {
        data.m_bValid = true;
        UResultDataItem entry = UResultDataItem::Make(kMenuValueMeaning, n_unit, n_value_type,
                                                      p_item->GetDataValidFlag(value, static_cast<UnitType>(n_unit)));
        // The member is chosen at compile time from the type of the value. The caller's
        // n_value_type has to match it, as a reader of the entry has only that to go by.
        if constexpr (std::is_same_v<T, float>)
            entry.m_value.fValue = value;
        else
            entry.m_value.nValue = value;
        data.m_vecData.push_back(entry);
    }
    SetResult(data);
}

// The two overloads choose the template instance: an integer ends up in nValue, a float in fValue.
void UMeasMenuInputController::WriteInputResult(int32_t n_output, int32_t n_unit, int32_t n_value_type,
                                                int32_t n_value, bool b_present)
{
    WriteInputValue(n_output, n_unit, n_value_type, n_value, b_present);
}

void UMeasMenuInputController::WriteInputResult(int32_t n_output, int32_t n_unit, int32_t n_value_type,
                                                float f_value, bool b_present)
{
    WriteInputValue(n_output, n_unit, n_value_type, f_value, b_present);
}

void UMeasMenuInputController::Save(UFrmControllerData& data)
{
    auto* p_ruler = new UFrmRulerData();
    p_ruler->m_nMeasId = GetMeasId();
    p_ruler->m_nRulerType = static_cast<int32_t>(GetRuler());
    p_ruler->m_nControllerType = s_nMenuInputKind;
    data.m_vecRuler.push_back(p_ruler);
    // Calls UStepController directly and so passes over the Save of UMeasStepController; Load does
    // the same.
    UStepController::Save(data);
    // Set after the base call, so nothing written there can replace the controller type.
    data.m_nRootControllerType = s_nMenuInputKind;
}

void UMeasMenuInputController::Load(UFrmControllerData& data)
{
    // The flag is only ever switched on here: loading a record without a finished group leaves it
    // as it was.
    if (data.m_resultGroup.m_bState)
        m_bVisibleMeas = true;
    UStepController::Load(data);
}

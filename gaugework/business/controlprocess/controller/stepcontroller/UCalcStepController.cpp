/*
 * Runs a calculation whose inputs come from several sub measurements, taken one after another.
 * AddSubMeasController fills the list in running order, and a cursor, created on first use, marks
 * the current sub. Start, stop and clearing calls go to that sub, while settings such as group id
 * and colour go to the whole list. The subs report back through HandleChildRequest, which moves
 * the cursor, starts the next sub, recalculates or informs the parent. Once no sub is left to
 * start, the calculation finishes itself. Add the subs before the first such call, as an empty
 * list triggers the assertion in CurrentSubOrAssert.
 */
#include "UCalcStepController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGUID.h"
#include "UMeasDAGNode.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"

#include <cstring>

namespace
{
// Published when the displayed results were refreshed.
constexpr int32_t kCalcMsgResultsRefreshed = 5376;
// Help text shown or hidden; the channel taken by a ruler.
constexpr int32_t kCalcReqHelp = 26526;
constexpr int32_t kCalcReqApplyChannel = 26558;
// The OB circumference calculations that count their OB result as their
// own.
constexpr int32_t kHcResultId = 110515;
constexpr int32_t kAcResultId = 110516;

// Both ends count: 20 and 27 are item nodes, 19 and 28 are not.
bool IsItemNodeType(int32_t n_type)
{
    return n_type >= 20 && n_type <= 27;
}
} // namespace

// The method argument is ignored; the base receives method 1 in each case.
UCalcStepController::UCalcStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                         const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                         UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD /*e_method*/)
    : UStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                      static_cast<CALCITEMMEASMETHOD>(1))
{
}

// The list frees its nodes; the sub controllers are child objects and go
// with this object afterwards.
UCalcStepController::~UCalcStepController() = default;

// The list holds a heap cell with the pointer in it, not the controller itself, so readers
// dereference twice: *pNode->pData is the controller. The order of the calls is the order in which
// the subs run.
void UCalcStepController::AddSubMeasController(UStepController* p_controller)
{
    m_listSubController.AddTail(new SubNode(new UStepController*(p_controller)));
}

bool UCalcStepController::HasSubMeasControllers() const
{
    return m_listSubController.GetCount() > 0;
}

UStepController* UCalcStepController::GetCurSubController() const
{
    if (m_pCurSubIter == nullptr || m_pCurSubIter->pNode == nullptr)
        return nullptr;
    return *m_pCurSubIter->pNode->pData;
}

// The index is zero-based, and -1 until a cursor exists.
int UCalcStepController::GetCurSubIndex() const
{
    return m_pCurSubIter != nullptr ? m_pCurSubIter->nIndex : -1;
}

// Creates the cursor once. With a cursor already in place, or with an empty list, it returns false
// and changes nothing, so b_from_first counts only for the call that creates it. With three subs
// the cursor starts at index 0 or at index 2.
bool UCalcStepController::InitCurSubController(bool b_from_first)
{
    if (m_pCurSubIter != nullptr || m_listSubController.GetCount() == 0)
        return false;
    m_pCurSubIter = std::make_unique<SubCursor>();
    m_pCurSubIter->pList = &m_listSubController;
    if (b_from_first)
    {
        m_pCurSubIter->pNode = m_listSubController.GetHead();
        m_pCurSubIter->nIndex = 0;
    }
    else
    {
        m_pCurSubIter->pNode = m_listSubController.GetTail();
        m_pCurSubIter->nIndex = m_listSubController.GetCount() - 1;
    }
    return true;
}

bool UCalcStepController::CurSubControllerIsFirst() const
{
    return m_listSubController.GetCount() > 0 && m_pCurSubIter != nullptr && m_pCurSubIter->nIndex == 0;
}

// Node and index must move together, since CurSubControllerIsFirst looks only at the index. On the
// last sub nothing moves and the answer is false.
bool UCalcStepController::Forward2NextSubController()
{
    if (m_pCurSubIter == nullptr || m_pCurSubIter->pNode == nullptr || m_pCurSubIter->pNode->pNext == nullptr)
        return false;
    m_pCurSubIter->pNode = m_pCurSubIter->pNode->pNext;
    ++m_pCurSubIter->nIndex;
    return true;
}

bool UCalcStepController::Backward2PrevSubController()
{
    if (m_pCurSubIter == nullptr || m_pCurSubIter->pNode == nullptr || m_pCurSubIter->pNode->pPrev == nullptr)
        return false;
    m_pCurSubIter->pNode = m_pCurSubIter->pNode->pPrev;
    --m_pCurSubIter->nIndex;
    return true;
}

// Creates the cursor at the first sub if there is none yet, but leaves an existing one where it
// stands. The result is null when the list is empty, so callers still test it after the assertion.
UStepController* UCalcStepController::CurrentSubOrAssert()
{
    InitCurSubController(true);
    UStepController* pCurMeasController = GetCurSubController();
    ZUF_ASSERT(pCurMeasController);
    return pCurMeasController;
}

// Returns a snapshot of the pointers. The loops over it do not touch the list's nodes while they
// call into the subs, but the vector owns nothing.
std::vector<UStepController*> UCalcStepController::SubControllers() const
{
    std::vector<UStepController*> vec_subs;
    vec_subs.reserve(static_cast<size_t>(m_listSubController.GetCount()));
    for (SubNode* p_node = m_listSubController.GetHead(); p_node != nullptr; p_node = p_node->pNext)
        vec_subs.push_back(*p_node->pData);
    return vec_subs;
}

// Only the direct subs are compared, not this controller's own id.
bool UCalcStepController::FindControllerByGuid(const UGUID& guid) const
{
    return AnySub([&guid](UStepController* p_sub) { return p_sub->GetUID() == guid; });
}

// Stops at the first sub that satisfies the predicate, so later subs are not asked. An empty list
// gives false.
bool UCalcStepController::AnySub(const std::function<bool(UStepController*)>& pred) const
{
    for (SubNode* p_node = m_listSubController.GetHead(); p_node != nullptr; p_node = p_node->pNext)
    {
        if (pred(*p_node->pData))
            return true;
    }
    return false;
}

void UCalcStepController::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqStepBack:
        StepBackward();
        return;
    case s_nReqSubFinished:
        StepForward(p_request->WParam);
        return;
    case s_nReqSubActive:
        // The calculation is marked as running and the cursor set before the parent hears of it.
        // The parent receives this controller in place of the sub, because the sub is not its
        // direct child.
        SetState(DOING_STATE);
        MoveCursorTo(reinterpret_cast<UStepController*>(static_cast<intptr_t>(p_request->LParam)));
        p_request->Result = RequestToParent(s_nReqSubActive, 0, reinterpret_cast<intptr_t>(this));
        return;
    case s_nReqSubResultsChanged:
        // The own result is recalculated first, so that the parent reacts to the new value.
        CalcRelativeResult();
        p_request->Result = RequestToParent(s_nReqSubResultsChanged, 0, 0);
        return;
    case s_nReqShowSubResults:
        ShowSubResults(p_request->WParam != 0,
                       reinterpret_cast<UStepController*>(static_cast<intptr_t>(p_request->LParam)));
        return;
    default:
        UStepController::HandleChildRequest(p_request);
        return;
    }
}

// Puts the cursor on the given sub. With subs A, B, C and the cursor on C, a request for A is met
// by the backward search, which ends at index 0. With the cursor on A, a request for C needs the
// second search from the head.
void UCalcStepController::MoveCursorTo(UStepController* p_controller)
{
    InitCurSubController(true);
    if (m_pCurSubIter == nullptr)
        return;
    // Backwards from the cursor first: the sub controller that becomes
    // active is usually the current one or one before it.
    SubNode* p_node = m_pCurSubIter->pNode;
    int n_index = m_pCurSubIter->nIndex;
    for (; p_node != nullptr; p_node = p_node->pPrev, --n_index)
    {
        if (*p_node->pData == p_controller)
        {
            m_pCurSubIter->pNode = p_node;
            m_pCurSubIter->nIndex = n_index;
            return;
        }
    }
    n_index = 0;
    SubNode* p_last = nullptr;
    for (p_node = m_listSubController.GetHead(); p_node != nullptr; p_node = p_node->pNext, ++n_index)
    {
        p_last = p_node;
        if (*p_node->pData == p_controller)
            break;
    }
    // Not found: the forward search ends on the last node.
    m_pCurSubIter->pNode = p_node != nullptr ? p_node : p_last;
    // When the loop ran to its end, n_index equals the count, one past the last node, so the index
    // is taken from the count instead.
    m_pCurSubIter->nIndex = p_node != nullptr ? n_index : m_listSubController.GetCount() - 1;
}

// Moves on to the next sub that still needs work. With A just finished, B already completed and C
// open, the loop passes over B and starts C. If C is done as well, the calculation itself finishes
// with the code of the sub that reported.
void UCalcStepController::StepForward(int16_t n_code)
{
    for (;;)
    {
        if (m_pCurSubIter == nullptr || m_pCurSubIter->pNode == nullptr || m_pCurSubIter->pNode->pNext == nullptr)
        {
            OnMeasFinished(n_code);
            UpdateDBDisplayState();
            return;
        }
        Forward2NextSubController();
        RequestToParent(kCalcReqHelp, 0, 0);
        UStepController* p_sub = GetCurSubController();
        const bool b_menu = p_sub->IsMenuInput();
        // A menu input counts as done when it is visible, other subs when they are completed.
        if ((!b_menu && p_sub->IsCompleted()) || (b_menu && p_sub->IsVisibleMeas()))
            continue;
        p_sub->Start();
        return;
    }
}

void UCalcStepController::StepBackward()
{
    if (Backward2PrevSubController())
    {
        GetCurSubController()->BackStart();
        return;
    }
    // The cursor is on the first sub or missing, so the step back is left to the parent.
    RequestToParent(s_nReqStepBack, 0, 0);
}

void UCalcStepController::ShowSubResults(bool b_show, UStepController* p_requester)
{
    if (b_show)
    {
        // The hidden flag is lifted and the window emptied before anything is sent. The completed
        // subs then report ahead of the calculation's own result, and the refresh message goes out
        // last.
        SetResultIsHidden(false);
        ClearResultWindow();
        for (UStepController* p_sub : SubControllers())
        {
            if (p_sub->IsCompleted())
                p_sub->NotifyResultWithoutParent();
        }
        NotifyResult();
        PublishMessage(kCalcMsgResultsRefreshed, 0, 0);
        return;
    }
    // An unfinished calculation ignores a request to hide.
    if (!IsCompleted())
        return;
    bool b_found = false;
    bool b_other_visible = false;
    for (UStepController* p_sub : SubControllers())
    {
        if (p_sub == p_requester)
            b_found = true;
        else if (!b_other_visible)
            b_other_visible = p_sub->IsVisibleMeas();
    }
    // The result is hidden only when the requester is one of the subs and no other sub is visible.
    // With A and B both visible, hiding A changes nothing here. The requester's own visibility is
    // not consulted.
    if (b_found && !b_other_visible)
    {
        ClearResultWindow();
        SetResultIsHidden(true);
    }
}

// Starts the sub under the cursor, which need not be the first one. The report made beforehand
// does not stop the start.
bool UCalcStepController::Start()
{
    UMeasStepController::ReportUnstartable(*this);
    UStepController* p_sub = CurrentSubOrAssert();
    return p_sub != nullptr && p_sub->Start();
}

bool UCalcStepController::BackStart()
{
    // The state goes back to waiting before the current sub is looked up, so it changes even when
    // there is none.
    SetState(WAIT_STATE);
    UStepController* p_cur_controller = CurrentSubOrAssert();
    if (p_cur_controller == nullptr)
    {
        ZUF_ASSERT(p_cur_controller);
        return false;
    }
    ClearRelativeControllers();
    return p_cur_controller->BackStart();
}

bool UCalcStepController::DelayStart()
{
    UStepController* p_sub = CurrentSubOrAssert();
    return p_sub != nullptr && p_sub->DelayStart();
}

void UCalcStepController::SetDelayStartFlag(bool b_delay)
{
    UStepController* p_sub = CurrentSubOrAssert();
    if (p_sub == nullptr)
        return;
    p_sub->SetDelayStartFlag(b_delay);
    // The help request follows the flag, so the parent handles it with the new setting in place.
    RequestToParent(kCalcReqHelp, 0, 0);
}

void UCalcStepController::Stop()
{
    if (UStepController* p_sub = CurrentSubOrAssert())
        p_sub->Stop();
}

void UCalcStepController::ClearUnfinishedMeasResult()
{
    if (UStepController* p_sub = CurrentSubOrAssert())
        p_sub->ClearUnfinishedMeasResult();
}

void UCalcStepController::GetRulerInfo(URulerInfo& info)
{
    if (UStepController* p_sub = CurrentSubOrAssert())
        p_sub->GetRulerInfo(info);
}

void UCalcStepController::ClearTempMeas()
{
    UStepController* p_cur_controller = CurrentSubOrAssert();
    if (p_cur_controller == nullptr)
    {
        ZUF_ASSERT(p_cur_controller);
        return;
    }
    p_cur_controller->ClearTempMeas();
}

bool UCalcStepController::IsValidMeas()
{
    UStepController* p_sub = CurrentSubOrAssert();
    if (p_sub == nullptr)
        return false;
    // Once the cursor has left the first sub, the measurement counts as valid without asking the
    // current one.
    return CurSubControllerIsFirst() ? p_sub->IsValidMeas() : true;
}

bool UCalcStepController::IsTempMeas()
{
    if (GetCurState() != DOING_STATE)
        return false;
    // Only the first sub can make the calculation temporary. With the cursor on a later sub the
    // answer is false, even while the calculation is running.
    UStepController* p_sub = CurrentSubOrAssert();
    return p_sub != nullptr && CurSubControllerIsFirst() && p_sub->IsTempMeas();
}

void UCalcStepController::OnRulerApplyChannel()
{
    InitCurSubController(true);
    // The parent is told of the channel only while the first sub is current; later subs raise no
    // request.
    if (CurSubControllerIsFirst())
        RequestToParent(kCalcReqApplyChannel, 0, GetChannel());
}

void UCalcStepController::SetGroupId(int32_t n_group_id)
{
    UStepController::SetGroupId(n_group_id);
    for (UStepController* p_sub : SubControllers())
        p_sub->SetGroupId(n_group_id);
}

void UCalcStepController::ResetChannel(int16_t n_channel)
{
    SetChannel(n_channel);
    for (UStepController* p_sub : SubControllers())
        p_sub->ResetChannel(n_channel);
}

void UCalcStepController::ChangeRulerColor(int n_color)
{
    for (UStepController* p_sub : SubControllers())
        p_sub->ChangeRulerColor(n_color);
}

void UCalcStepController::DeleteStartedRuler()
{
    for (UStepController* p_sub : SubControllers())
        p_sub->DeleteStartedRuler();
}

void UCalcStepController::ClearIndexCache()
{
    UStepController::ClearIndexCache();
    for (UStepController* p_sub : SubControllers())
        p_sub->ClearIndexCache();
}

void UCalcStepController::Save(UFrmControllerData& data)
{
    // The subs are written before the calculation itself, and Load reads them in the same order.
    for (UStepController* p_sub : SubControllers())
        p_sub->Save(data);
    UStepController::Save(data);
}

void UCalcStepController::Load(UFrmControllerData& data)
{
    for (UStepController* p_sub : SubControllers())
    {
        // Each sub takes over the group id of the calculation before it loads its own data.
        p_sub->SetGroupId(GetGroupId());
        p_sub->Load(data);
    }
    // Without a cursor so far, a loaded calculation stands on its last sub, so a step back begins
    // from the end. An existing cursor stays where it is.
    InitCurSubController(false);
    UStepController::Load(data);
}

// One open sub is enough for false. An empty list counts as completed, because no sub contradicts
// it.
bool UCalcStepController::IsCompleted()
{
    return !AnySub([](UStepController* p_sub) { return !p_sub->IsCompleted(); });
}

bool UCalcStepController::IsVisibleMeas()
{
    return AnySub([](UStepController* p_sub) { return p_sub->IsVisibleMeas(); });
}

// The answer is false whatever the subs hold, whereas HasFinishedRuler does ask them.
bool UCalcStepController::HasStartedRuler()
{
    return false;
}

bool UCalcStepController::HasFinishedRuler()
{
    return AnySub([](UStepController* p_sub) { return p_sub->HasFinishedRuler(); });
}

bool UCalcStepController::HasValidValue()
{
    // A finished calculation has a value by its state alone; before that, one sub with a valid
    // value is enough.
    return GetCurState() == DONE_STATE ||
           AnySub([](UStepController* p_sub) { return p_sub->HasValidValue(); });
}

bool UCalcStepController::IsNoRelativeRuler()
{
    // A waiting calculation answers true without asking the subs. In other states each sub must
    // agree.
    if (GetCurState() == WAIT_STATE)
        return true;
    return !AnySub([](UStepController* p_sub) { return !p_sub->IsNoRelativeRuler(); });
}

bool UCalcStepController::HasData(UMeasDataInfo* p_data_info)
{
    return UStepController::HasData(p_data_info) ||
           AnySub([p_data_info](UStepController* p_sub) { return p_sub->HasData(p_data_info); });
}

bool UCalcStepController::IsCurMeasHalfFinished()
{
    bool b_answer = false;
    bool b_has_previous = false;
    MEAS_CONTROLLER_STATE e_previous = WAIT_STATE;
    for (UStepController* p_sub : SubControllers())
    {
        const MEAS_CONTROLLER_STATE e_state = p_sub->GetCurState();
        b_answer = (b_has_previous && e_state != e_previous) || p_sub->IsCurMeasHalfFinished();
        e_previous = e_state;
        b_has_previous = true;
    }
    return b_answer;
}

bool UCalcStepController::IsCalcController() const
{
    return true;
}

// The first entry of the vector is the request and is replaced by the answer, so an empty vector
// is refused. The base is asked first, then the subs in order, and finally the op definition.
bool UCalcStepController::GetResult(std::vector<UMeasDBData>* p_result)
{
    if (p_result == nullptr || p_result->empty())
        return false;
    // A copy is needed because the vector is cleared and refilled with the request for each sub.
    const UMeasDBData request = p_result->front();
    if (UStepController::GetResult(p_result))
        return true;
    for (UStepController* p_sub : SubControllers())
    {
        p_result->clear();
        p_result->push_back(request);
        if (p_sub->GetResult(p_result))
            return true;
    }
    // From here on, true only says that the item belongs to this calculation; no value is written
    // to the vector.
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    if (p_op == nullptr)
        return false;
    const char* sz_name = p_op->GetUniqueName();
    if ((std::strcmp(sz_name, "COPID.OB.HCc") == 0 && request.GetItemId() == kHcResultId) ||
        (std::strcmp(sz_name, "COPID.OB.ACc") == 0 && request.GetItemId() == kAcResultId))
        return true;
    // The child accessors are called through a non-const pointer; the definition is only read
    // here.
    auto* p_node = const_cast<UBaseMeasOpDef*>(p_op);
    for (int32_t i = 0; i < p_node->GetChildsNum(); ++i)
    {
        UPersistDAGData* pItemDef = p_node->GetChildData(i);
        ZUF_ASSERT(pItemDef);
        // Type and id must both match, so a child outside the item types is passed over even if
        // its id equals the requested one.
        if (pItemDef != nullptr && IsItemNodeType(pItemDef->GetNodeType()) &&
            pItemDef->GetNodeId() == request.GetItemId())
            return true;
    }
    return false;
}

void UCalcStepController::UpdateDBDisplayState()
{
    UMeasStepController::UpdateStoreDisplayState(GetSaveStrategy(), GetMeasId());
}

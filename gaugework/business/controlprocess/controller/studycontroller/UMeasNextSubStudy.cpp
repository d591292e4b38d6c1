/*
 * Counts the finished ops of a cycle and opens the next cycle once no enabled menu entry is left
 * unmeasured. Controller groups are registered with the cycle running at that time, so announcing
 * an old controller moves the study back to its cycle, and the finish of that modification moves
 * it forward again through m_nNextGroup. On a finish the base class acts first, then the finished
 * set, the cycle number and the sub results are brought up to date, and last comes the automatic
 * return. Menu picks and parameter changes run with that return switched off.
 */
#include "UMeasNextSubStudy.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasItemStateCreaterFactory.h"
#include "UMeasStudyDesc.h"
#include "UMessage.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int32_t s_nNextSubManagerId = 2471;
constexpr int s_nNextSubMsgMenuItem = 26135;
constexpr int s_nNextSubMsgAllStop = 26161;
constexpr int s_nNextSubMsgJump = 5454;
constexpr int s_nNextSubReqAnnounce = 26532;
constexpr int s_nNextSubReqAncestors = 26576;
constexpr int s_nNextSubReqClearRemember = 26584;

// Switches automatic return off for one scope and puts the old value back.
class NextSubAutoReturnOff
{
public:
    // The old value is copied in the initialiser list, before the body overwrites the flag. The
    // object holds a reference, so the flag must outlive it.
    explicit NextSubAutoReturnOff(bool& b_flag) : m_bFlag(b_flag), m_bOld(b_flag) { m_bFlag = false; }
    ~NextSubAutoReturnOff() { m_bFlag = m_bOld; }
    NextSubAutoReturnOff(const NextSubAutoReturnOff&) = delete;
    NextSubAutoReturnOff& operator=(const NextSubAutoReturnOff&) = delete;

private:
    bool& m_bFlag;
    bool m_bOld;
};
} // namespace

UMeasNextSubStudy::UMeasNextSubStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasStudy(p_parent, n_study_id, e_view_type)
{
}

UMeasNextSubStudy::~UMeasNextSubStudy() = default;

void UMeasNextSubStudy::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nNextSubReqAnnounce)
    {
        // The running cycle is kept before it is replaced. With cycle 3 running and a controller
        // registered in cycle 1, next becomes 3 and current becomes 1 until the modification
        // finishes.
        m_nNextGroup = m_nCurGroup;
        auto* p_controller = reinterpret_cast<UStepController*>(static_cast<intptr_t>(p_request->LParam));
        if (p_controller != nullptr)
        {
            for (const auto& [key, n_cycle] : m_mapGroupOfController)
            {
                // Only the group half of the key is compared, so the entry with the smallest op id
                // decides. A group that was never registered leaves the current cycle as it is.
                if (key.first == p_controller->GetGroupId())
                {
                    m_nCurGroup = n_cycle;
                    break;
                }
            }
        }
    }
    UMeasStudy::HandleChildRequest(p_request);
}

void UMeasNextSubStudy::HandleMsg(UMessage* p_msg)
{
    if (p_msg->Message != s_nNextSubMsgMenuItem)
    {
        UMeasStudy::HandleMsg(p_msg);
        return;
    }
    // The guard lasts to the end of the handler, so a finish that arrives while the item is being
    // stopped or started cannot send the study back to its parent.
    NextSubAutoReturnOff off(m_bAutoReturn);
    SendSyncMessage(s_nNextSubManagerId, s_nNextSubMsgAllStop, 0, 0);
    OnMeasMenuItem(static_cast<int32_t>(p_msg->LParam), p_msg->WParam, true);
    SetCurrentChild(nullptr);
}

void UMeasNextSubStudy::OnParamChange()
{
    NextSubAutoReturnOff off(m_bAutoReturn);
    UMeasStudy::OnParamChange();
}

void UMeasNextSubStudy::UpdateMenuDesc(UMeasStudyDesc* p_desc)
{
    if (p_desc == nullptr)
        return;
    UMeasItemStateCreaterFactory::UpdateDesc(p_desc, GetMeasId(), GetCascadingLevel(), GetViewType());
    if (!p_desc->Empty())
        p_desc->SetDefaultIndex(0);
}

void UMeasNextSubStudy::ForgetFinishedOps()
{
    m_setFinishedOps.clear();
    if (UMeasStudyDesc* p_desc = GetMenuDesc())
    {
        p_desc->SetCurrentIndex(-1);
        p_desc->SetNextItemIndex(-1);
    }
}

bool UMeasNextSubStudy::ReturnUpperLevel(int32_t n_id)
{
    // The set and the menu indexes are cleared before the base class leaves the study, because
    // that call ends by preparing the parent.
    ForgetFinishedOps();
    return UMeasStudy::ReturnUpperLevel(n_id);
}

void UMeasNextSubStudy::OnClearRemember()
{
    StopMeasOp();
    ClearSubMeasResult();
    ForgetFinishedOps();
}

void UMeasNextSubStudy::OnMeasFinish(const UChildMessage* p_request)
{
    // The base class returns early when no controller is current; the cycle bookkeeping below
    // still runs then.
    UMeasStudy::OnMeasFinish(p_request);
    const auto* p_op_list = reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(p_request->LParam));
    if (p_op_list == nullptr)
        UException::Assert("pOpList", "", __FILE__, __LINE__);
    // The low byte of wParam is the modified flag, while the base class reads the high byte as
    // finishing code: 0x0201 is a modification with code 2.
    const bool b_modified = (static_cast<uint16_t>(p_request->WParam) & 0xFF) != 0;
    // A modified old result does not count towards the running cycle; otherwise it could complete
    // a cycle in which the op was not measured.
    if (!b_modified && p_op_list != nullptr)
        m_setFinishedOps.insert(p_op_list->begin(), p_op_list->end());
    if (GetMenuDesc() == nullptr)
        return;
    if (b_modified)
    {
        if (m_nNextGroup >= 0)
            m_nCurGroup = m_nNextGroup;
        else
            UException::Assert("m_nNextGroup >= 0", "", __FILE__, __LINE__);
        if (m_setFinishedOps.empty())
            ClearSubMeasResult();
    }
    else if (AllItemsFinish())
    {
        ClearSubMeasResult();
        ++m_nCurGroup;
        if (UMeasDefFacade::IsAutoBladderStudy(GetMeasId()))
            RequestToParent(s_nNextSubReqClearRemember, 0, 0);
    }
    if (AutoReturn())
    {
        ForgetFinishedOps();
        // The list starts with this study and the request appends its ancestors. It lives on the
        // stack, so the pointer is valid only during these two calls.
        std::vector<int32_t> vec_ids{GetMeasId()};
        const long long n_param = static_cast<long long>(reinterpret_cast<intptr_t>(&vec_ids));
        RequestToParent(s_nNextSubReqAncestors, 0, n_param);
        PublishMessage(s_nNextSubMsgJump, 1, n_param);
    }
}

bool UMeasNextSubStudy::AutoReturn() const { return m_bAutoReturn && AllItemsFinish(); }

bool UMeasNextSubStudy::AllItemsFinish() const
{
    // Disabled entries are skipped, so with entry 5 enabled, entry 6 disabled and {5} finished the
    // answer is true. It is also true without a menu or with an empty one.
    UMeasStudyDesc* p_desc = GetMenuDesc();
    if (p_desc == nullptr)
        return true;
    for (const UMeasItemInfo& item : *p_desc->GetMenuItemList())
    {
        if (item.m_bEnabled && m_setFinishedOps.count(item.m_nItemId) == 0)
            return false;
    }
    return true;
}

bool UMeasNextSubStudy::RegisterController(int32_t n_op_id, int32_t n_group_id)
{
    // emplace does not overwrite: registering the same group and op again keeps the cycle of the
    // first registration.
    m_mapGroupOfController.emplace(std::make_pair(n_group_id, n_op_id), m_nCurGroup);
    return true;
}

bool UMeasNextSubStudy::BelongOneGroup(int32_t n_group_a, int32_t n_group_b) const
{
    if (n_group_a == n_group_b)
        return false;
    bool b_found_a = false;
    bool b_found_b = false;
    int32_t n_cycle_a = -1;
    int32_t n_cycle_b = -1;
    for (const auto& [key, n_cycle] : m_mapGroupOfController)
    {
        if (key.first == n_group_a)
        {
            b_found_a = true;
            n_cycle_a = n_cycle;
        }
        else if (key.first == n_group_b)
        {
            b_found_b = true;
            n_cycle_b = n_cycle;
        }
    }
    // Both groups must have been found; without these flags two unregistered groups would match
    // through their common start value of -1.
    return b_found_a && b_found_b && n_cycle_a == n_cycle_b;
}

bool UMeasNextSubStudy::BelongCurGroup(int32_t n_group_id) const
{
    for (const auto& [key, n_cycle] : m_mapGroupOfController)
    {
        if (key.first == n_group_id && n_cycle == m_nCurGroup)
            return true;
    }
    return false;
}

// True as long as no controller is registered under the current number, as it is right after the
// number was raised to an unused one.
bool UMeasNextSubStudy::CurGroupFinished() const
{
    for (const auto& entry : m_mapGroupOfController)
    {
        if (entry.second == m_nCurGroup)
            return false;
    }
    return true;
}

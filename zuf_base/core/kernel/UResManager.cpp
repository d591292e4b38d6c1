/*
 * Keeps a list of owned request records and decides which of them may use one resource.
 * HandleSyncMessage turns a request message into a call of the matching virtual method; capture,
 * release, abdication and regain edit the list, settle m_pCurUser and then inform the applicants
 * through SuspendUse and ResumeUse and the listeners through UserChanged. The end of the list
 * stands for "no user", so m_pCurUser must be tested with HasUser before it is read and moved off
 * a node before that node is erased. The previous user is cloned before an edit, because the edit
 * may delete its record.
 */
#include "UResManager.h"

#include "Functor_CompareResUserInfo.h"
#include "UException.h"
#include "UMessage.h"
#include "UResourceApplicant.h"

#include <algorithm>
#include <cstdint>
#include <memory>

UResManager::UResManager(UObject* parent, int id) : UObject(parent, id)
{
    // The list is made after the position that names its end.
    m_pCurUser = m_Candidates.end();
}

UResManager::~UResManager()
{
    for (ResUserInfo* info : m_Candidates)
        delete info;
    m_Candidates.clear();
    m_pCurUser = m_Candidates.end();
}

void UResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // LParam carries the address of the sender's record as an integer. Other messages may put
    // something else there, so info is read only under the request cases.
    auto* info = reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
    switch (msg->Message)
    {
    case MSG_RES_ABDICATE:
    case MSG_RES_REGAIN:
    case MSG_RES_CAPTURE:
    case MSG_RES_RELEASE:
    case MSG_RES_CHANGE:
    case MSG_RES_STATUS:
        ZUF_ASSERT(info);
        break;
    default:
        break;
    }

    switch (msg->Message)
    {
    case MSG_RES_ABDICATE:
        msg->Result = AbdicateUse(info) ? 1 : 0;
        break;
    case MSG_RES_REGAIN:
        msg->Result = RegainUse(info, msg->WParam == 1) ? 1 : 0;
        break;
    case MSG_RES_CAPTURE:
        msg->Result = EndowUse(info);
        break;
    case MSG_RES_RELEASE:
        if (info && FindElem(info) != m_Candidates.end())
        {
            TerminateUse(info);
            UserChanged();
        }
        break;
    case MSG_RES_CHANGE:
        OnChangeResource(info);
        break;
    case MSG_RES_STATUS:
        msg->Result = UseStatus(info);
        break;
    case MSG_RES_USER_CONTEXT_ID:
        // Result is left as it came in when WParam is not 0, and also when there is a user but
        // LParam is not 0.
        if (msg->WParam == 0)
        {
            if (!HasUser())
            {
                msg->Result = 0;
            }
            else if (msg->LParam == 0)
            {
                UResourceApplicant* user = (*m_pCurUser)->m_pApplicant;
                UObject* context = user ? user->Context() : nullptr;
                msg->Result = context ? context->GetId() : 0;
            }
        }
        break;
    case MSG_RES_USER_INFO:
        // Hands out the address of the manager's own record, which is valid only until that
        // candidate is removed or asks again.
        if (HasUser())
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(*m_pCurUser));
        break;
    default:
        Dispatch(msg);
        break;
    }
}

// --- the candidate list ------------------------------------------------------------

UResManager::CandidateList::iterator UResManager::FindElem(const ResUserInfo* info)
{
    return std::find_if(m_Candidates.begin(), m_Candidates.end(), Functor_CompareResUserInfo(info));
}

UResManager::CandidateList::iterator UResManager::GetFirstActiveCandidate()
{
    return std::find_if(m_Candidates.begin(), m_Candidates.end(),
                        [](const ResUserInfo* c) { return !c->m_bRefuse; });
}

UResManager::CandidateList::iterator UResManager::InsertCandidate(const ResUserInfo* requester)
{
    // The sender's request may be a local object, so the list keeps a clone. With priorities 5, 3,
    // 3 in the list, a new candidate with 3 goes between the 5 and the older 3s.
    ResUserInfo* req_copy = requester->Clone();
    ZUF_ASSERT(*req_copy == *requester);
    RemoveCandidate(requester);
    // Before the first candidate that is not stronger: the latest of equal
    // priority stands first.
    auto at = std::find_if(m_Candidates.begin(), m_Candidates.end(),
                           [req_copy](const ResUserInfo* c) { return c->m_nPriority <= req_copy->m_nPriority; });
    return m_Candidates.insert(at, req_copy);
}

void UResManager::RemoveCandidate(const ResUserInfo* requester)
{
    const Functor_CompareResUserInfo same(requester);
    for (auto it = m_Candidates.begin(); it != m_Candidates.end();)
    {
        if (!same(*it))
        {
            ++it;
            continue;
        }
        // The callers choose the next user; until then there is none.
        if (it == m_pCurUser)
            m_pCurUser = m_Candidates.end();
        delete *it;
        it = m_Candidates.erase(it);
    }
}

void UResManager::SuspendUse(const ResUserInfo& old)
{
    // m_pCurUser must already name the new user, since its applicant is passed as the one that
    // took over. A previous user whose record has left the list is not told.
    OnSuspendUse(old);
    if (old.m_pApplicant && FindElem(&old) != m_Candidates.end())
        old.m_pApplicant->OnSuspend(HasUser() ? (*m_pCurUser)->m_pApplicant : nullptr, false);
}

void UResManager::ResumeUse(const ResUserInfo& old)
{
    // The notice goes to the present user; old only says whom it follows.
    if (!HasUser())
        return;
    OnResumeUse(old);
    if (UResourceApplicant* user = (*m_pCurUser)->m_pApplicant)
        user->OnResume(old.m_pApplicant, false);
}

// --- requests -----------------------------------------------------------------------

ResourceCaptureResult UResManager::EndowUse(const ResUserInfo* requester)
{
    if (requester == nullptr)
        return NOT_SHORTLY;
    if (!HasUser())
    {
        ZUF_ASSERT(!requester->m_bRefuse);
        // Without a user, whatever is left in the list has abdicated, so the requester becomes the
        // user wherever its priority places it.
        m_pCurUser = InsertCandidate(requester);
        UserChanged();
        return SHORTLY;
    }

    // InsertCandidate deletes the requester's former record, which may be the current user's. If
    // user A at 5 asks again with 2 while B waits at 3, the list becomes B 3, A 2: B takes over, A
    // is suspended and the answer is NOT_SHORTLY.
    const std::unique_ptr<ResUserInfo> old((*m_pCurUser)->Clone());
    InsertCandidate(requester);
    m_pCurUser = GetFirstActiveCandidate();
    if (!HasUser())
        return NOT_SHORTLY;
    if ((*m_pCurUser)->m_pApplicant != old->m_pApplicant)
        SuspendUse(*old);
    UserChanged();
    // The requester is read after its former record was deleted, so it must not itself be a record
    // of the list.
    const bool isUser = HasUser() && **m_pCurUser == *requester;
    if (!isUser)
        ResumeUse(*old);
    return isUser ? SHORTLY : NOT_SHORTLY;
}

void UResManager::TerminateUse(const ResUserInfo* requester)
{
    if (requester == nullptr || m_Candidates.empty())
        return;
    if (!HasUser())
    {
        RemoveCandidate(requester);
        m_pCurUser = m_Candidates.end();
        UserChanged();
        return;
    }

    const std::unique_ptr<ResUserInfo> old((*m_pCurUser)->Clone());
    RemoveCandidate(requester);
    m_pCurUser = GetFirstActiveCandidate();
    if (!HasUser())
    {
        UserChanged();
        return;
    }
    ZUF_ASSERT(!(*(*m_pCurUser) == *requester));
    // When a waiting candidate leaves, the same applicant stays in use and gets no notice.
    if ((*m_pCurUser)->m_pApplicant != old->m_pApplicant)
    {
        ResumeUse(*old);
        UserChanged();
    }
}

bool UResManager::AbdicateUse(const ResUserInfo* requester)
{
    if (!HasUser() || requester == nullptr)
        return false;
    auto it = FindElem(requester);
    if (it == m_Candidates.end())
        return false;
    (*it)->m_bRefuse = true;
    // A waiting candidate only gets the mark. In both cases the record stays in the list, where
    // RegainUse can find it.
    if (it != m_pCurUser)
        return true;

    const std::unique_ptr<ResUserInfo> old((*it)->Clone());
    m_pCurUser = GetFirstActiveCandidate();
    // With no active candidate left ResumeUse does nothing, but the change is still published.
    ResumeUse(*old);
    UserChanged();
    return true;
}

bool UResManager::RegainUse(const ResUserInfo* requester, bool flag)
{
    auto it = FindElem(requester);
    if (it == m_Candidates.end())
        return false;
    const std::unique_ptr<ResUserInfo> old(HasUser() ? (*m_pCurUser)->Clone() : nullptr);
    (*it)->m_bRefuse = false;

    bool takesOver = !HasUser();
    if (!takesOver)
    {
        const int userPriority = (*m_pCurUser)->m_nPriority;
        // A candidate at 4 facing a user at 4 keeps waiting with flag (4 > 4 fails) and takes over
        // without it (4 >= 4).
        takesOver = flag ? (*it)->m_nPriority > userPriority : (*it)->m_nPriority >= userPriority;
    }
    if (takesOver)
    {
        // splice relinks the node without copying it, so both it and m_pCurUser stay valid.
        m_Candidates.splice(m_Candidates.begin(), m_Candidates, it);
        m_pCurUser = m_Candidates.begin();
    }
    if (old && (*m_pCurUser)->m_pApplicant != old->m_pApplicant)
    {
        SuspendUse(*old);
        UserChanged();
    }
    return true;
}

int UResManager::UseStatus(const ResUserInfo* requester)
{
    auto it = FindElem(requester);
    if (it == m_Candidates.end())
        return RES_NOT_CANDIDATE;
    // A candidate that abdicated is reported as RES_WAITING too.
    return it == m_pCurUser ? RES_USING : RES_WAITING;
}

void UResManager::Dispatch(UMessage*)
{
}

void UResManager::UserChanged()
{
    PublishMessage(MSG_RES_USER_CHANGED, 0, 0);
}

void UResManager::OnChangeResource(ResUserInfo*)
{
}

void UResManager::OnSuspendUse(const ResUserInfo&)
{
}

void UResManager::OnResumeUse(const ResUserInfo&)
{
}

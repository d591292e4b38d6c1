/*
 * Arranges applicants in a tree in which a claim climbs from junior to senior until a top-level
 * applicant puts it to the manager in a synchronous message. A request method such as ReleaseRes
 * either calls its counterpart on the senior or sends the message; the senior updates its ranked
 * list and, where its own claim is affected, calls its own request method, which carries the walk
 * one level up. Suspend and resume notices travel the other way, down the current juniors.
 * m_JuniorApps owns the entries with the requests, while m_NamedJuniors records who points here
 * and is kept in step with m_pSuperApp by NameSenior.
 */
#include "UResourceApplicant.h"

#include "UException.h"
#include "UMessage.h"
#include "UObject.h"
#include "UResourceAppInfo.h"

#include <algorithm>
#include <memory>

namespace
{
// A clone of request that names the senior as the asker: what a senior hands
// upward for the junior that leads.
std::unique_ptr<ResUserInfo> CloneFor(const ResUserInfo& request, UResourceApplicant* senior)
{
    // The copy lives only as long as the call it is passed to, so a receiver that wants to keep
    // the request has to clone it, as SetUserInfo does.
    std::unique_ptr<ResUserInfo> copy(request.Clone());
    copy->m_pApplicant = senior;
    return copy;
}

long long AddressOf(const void* p)
{
    // Message parameters are integers, so a pointer travels as a number. This works because the
    // messages are synchronous: the object behind the address is still alive while the receiver
    // handles it.
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// --- construction ---------------------------------------------------------------

UResourceApplicant::UResourceApplicant(UObject* context, const UString& resourceType)
    : m_pContext(context), m_ResType(resourceType)
{
    ZUF_ASSERT(context);
}

// The manager id is copied before the senior is joined, because ResetSuperApplicant asserts that
// both ids are equal.
UResourceApplicant::UResourceApplicant(const UResourceApplicant& other)
    : m_nResManagerId(other.m_nResManagerId), m_pContext(other.m_pContext), m_ResType(other.m_ResType)
{
    // Joining the senior's list, rather than only naming it, lets the senior
    // clear the copy's pointer when it goes first.
    if (other.m_pSuperApp)
        ResetSuperApplicant(other.m_pSuperApp);
}

UResourceApplicant& UResourceApplicant::operator=(const UResourceApplicant& other)
{
    if (this == &other)
        return *this;
    m_pContext = other.m_pContext;
    m_nResManagerId = other.m_nResManagerId;
    m_ResType = other.m_ResType;
    // The own juniors stay: they name this applicant as their senior.
    if (m_pSuperApp != other.m_pSuperApp)
    {
        // If other's senior is this applicant or stands below it, ResetSuperApplicant refuses and
        // the old senior stays, although the context, id and type have already been taken over.
        if (other.m_pSuperApp)
            ResetSuperApplicant(other.m_pSuperApp);
        else if (m_pSuperApp)
        {
            m_pSuperApp->RemoveJuniorAapp(this);
            NameSenior(nullptr);
        }
    }
    return *this;
}

UResourceApplicant::~UResourceApplicant()
{
    // During destruction virtual calls end in this class, so an override of NotifyOnReleasingRes
    // in a derived class is not reached from this release. A top-level applicant sends it through
    // its context, which must therefore still exist.
    if (CapturingResStatus() != RES_NOT_CANDIDATE)
        ReleaseRes();

    JuniorList juniors;
    juniors.swap(m_JuniorApps);
    for (UResourceAppInfo* entry : juniors)
        delete entry;
    // onSuperAppInvalid makes NameSenior erase the junior from m_NamedJuniors of this object.
    // Walking a swapped-out local list keeps that erase from invalidating the loop.
    std::vector<UResourceApplicant*> named;
    named.swap(m_NamedJuniors);
    for (UResourceApplicant* junior : named)
    {
        if (junior->m_pSuperApp == this)
            junior->onSuperAppInvalid();
    }
    if (m_pSuperApp)
    {
        // ReleaseRes is skipped for a junior that joined but never asked, and such a junior still
        // has an entry to remove.
        m_pSuperApp->RemoveJuniorAapp(this);
        NameSenior(nullptr);
    }
}

void UResourceApplicant::NameSenior(UResourceApplicant* senior)
{
    // Naming the same senior again must not add a second record to its m_NamedJuniors.
    if (m_pSuperApp == senior)
        return;
    if (m_pSuperApp)
    {
        auto& named = m_pSuperApp->m_NamedJuniors;
        named.erase(std::remove(named.begin(), named.end(), this), named.end());
    }
    m_pSuperApp = senior;
    if (senior)
        senior->m_NamedJuniors.push_back(this);
}

// --- structure -----------------------------------------------------------------------

void UResourceApplicant::ResetSuperApplicant(UResourceApplicant* supper_app)
{
    ZUF_ASSERT(nullptr == supper_app || supper_app->m_nResManagerId == m_nResManagerId);
    // A loop of seniors would make every walk up or down the chain endless.
    if (supper_app == this || (supper_app && supper_app->BeJuniorAppOf(this)))
    {
        ZUF_ASSERT_MSG(false, "an applicant cannot be its own senior");
        return;
    }
    // Only the entry goes here; m_pSuperApp still names the old senior until NameSenior has taken
    // this applicant off that senior's record.
    if (m_pSuperApp && m_pSuperApp != supper_app)
        m_pSuperApp->RemoveJuniorAapp(this);
    NameSenior(supper_app);
    // This also runs when the senior is unchanged, and then replaces the entry with one that holds
    // no request.
    if (supper_app)
        supper_app->AppendJuniorApp(this);
}

void UResourceApplicant::AppendJuniorApp(UResourceApplicant* junior)
{
    if (junior == nullptr)
        return;
    // Removing first keeps one entry per junior. The new entry has no request, so it cannot become
    // the current one until the junior asks.
    RemoveJuniorAapp(junior);
    m_JuniorApps.push_back(new UResourceAppInfo(junior));
}

void UResourceApplicant::RemoveJuniorAapp(UResourceApplicant* junior)
{
    // The order of the remaining entries is their ranking and must survive. A partition is used
    // because std::remove_if would leave unspecified pointers in the tail, and the entries there
    // still have to be deleted.
    auto gone = std::stable_partition(m_JuniorApps.begin(), m_JuniorApps.end(),
                                      [junior](const UResourceAppInfo* e) { return e->mApp != junior; });
    for (auto it = gone; it != m_JuniorApps.end(); ++it)
        delete *it;
    m_JuniorApps.erase(gone, m_JuniorApps.end());
}

bool UResourceApplicant::BeJuniorAppOf(const UResourceApplicant* a) const
{
    // The walk starts at the senior, so an applicant is not its own junior; ResetSuperApplicant
    // tests that case separately.
    for (const UResourceApplicant* s = m_pSuperApp; s != nullptr; s = s->m_pSuperApp)
    {
        if (s == a)
            return true;
    }
    return false;
}

int UResourceApplicant::GetJuniorAppCount() const
{
    return static_cast<int>(m_JuniorApps.size());
}

UResourceApplicant* UResourceApplicant::GetJuniorApp(int index) const
{
    const int count = GetJuniorAppCount();
    if (!(0 <= index && count > index))
    {
        ZUF_ASSERT(0 <= index && count > index);
        return nullptr;
    }
    return m_JuniorApps[index]->mApp;
}

UResourceAppInfo* UResourceApplicant::GetJuniorAppInfo(int index) const
{
    const int count = GetJuniorAppCount();
    if (!(0 <= index && count > index))
    {
        ZUF_ASSERT(0 <= index && count > index);
        return nullptr;
    }
    return m_JuniorApps[index];
}

UResourceApplicant::JuniorList::iterator UResourceApplicant::FindJunior(const UResourceApplicant* junior)
{
    return std::find_if(m_JuniorApps.begin(), m_JuniorApps.end(),
                        [junior](const UResourceAppInfo* e) { return e->mApp == junior; });
}

UResourceAppInfo* UResourceApplicant::CurrentEntry() const
{
    auto it = std::find_if(m_JuniorApps.begin(), m_JuniorApps.end(),
                           [](const UResourceAppInfo* e) { return e->IsActive(); });
    return it != m_JuniorApps.end() ? *it : nullptr;
}

bool UResourceApplicant::IsCurrentUser(const UResourceApplicant* a) const
{
    const UResourceAppInfo* cur = CurrentEntry();
    return cur != nullptr && cur->mApp == a;
}

bool UResourceApplicant::IsCurrentUser(int index) const
{
    if (index < 0 || index >= GetJuniorAppCount())
        return false;
    return m_JuniorApps[index] == CurrentEntry();
}

bool UResourceApplicant::IsFirstChild(const UResourceApplicant* a) const
{
    // The first entry need not be the current junior: it may have abdicated or never have asked.
    return !m_JuniorApps.empty() && m_JuniorApps.front()->mApp == a;
}

UResourceAppInfo* UResourceApplicant::GetCurJuniorAppInfo(bool deep) const
{
    UResourceAppInfo* info = CurrentEntry();
    // Descends while the junior reached has a current junior of its own, and otherwise returns the
    // last entry found. If A leads here and B leads under A, deep gives B's entry and a shallow
    // call gives A's.
    while (deep && info && info->mApp)
    {
        UResourceAppInfo* below = info->mApp->CurrentEntry();
        if (below == nullptr)
            break;
        info = below;
    }
    return info;
}

UResourceApplicant* UResourceApplicant::GetCurJuniorApp(bool deep) const
{
    UResourceAppInfo* info = GetCurJuniorAppInfo(deep);
    return info ? info->mApp : nullptr;
}

UResourceApplicant* UResourceApplicant::GetCurUsingApp()
{
    UResourceApplicant* junior = GetCurJuniorApp(true);
    return junior ? junior : this;
}

// --- requests ----------------------------------------------------------------------------

long long UResourceApplicant::SendToManager(int managerId, int message, short wParam, long long lParam,
                                            bool fromContext) const
{
    if (fromContext && m_pContext)
        return m_pContext->SendSyncMessage(managerId, message, wParam, lParam);
    // The manager must not take the context for the asker here, and an
    // applicant without a context still gets its answer.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(managerId, message, wParam, lParam);
}

long long UResourceApplicant::SendToManager(int message, short wParam, const ResUserInfo& request,
                                            bool fromContext) const
{
    return SendToManager(m_nResManagerId, message, wParam, AddressOf(&request), fromContext);
}

ResUsingStatus UResourceApplicant::CapturingResStatus()
{
    // Only the top-level applicant knows the manager's answer; each senior on the way down turns
    // it into an answer for its junior.
    if (m_pSuperApp)
        return m_pSuperApp->JuniorAppCapturingResStatus(this);
    ResUserInfo info(this);
    return static_cast<ResUsingStatus>(SendToManager(MSG_RES_STATUS, 0, info, false));
}

ResourceCaptureResult UResourceApplicant::OnCaptureRes(const ResUserInfo& info)
{
    // The range is checked at each level the request passes, since a senior asks again with its
    // junior's priority.
    ZUF_ASSERT(info.m_nPriority >= PRIORITY_LOWEST && info.m_nPriority <= PRIORITY_HIGHEST);
    if (m_pSuperApp)
        return m_pSuperApp->OnJuniorAppCaptureRes(info, this);
    return static_cast<ResourceCaptureResult>(SendToManager(MSG_RES_CAPTURE, 0, info, false));
}

void UResourceApplicant::ReleaseRes()
{
    if (m_pSuperApp)
    {
        m_pSuperApp->OnJuniorAppReleaseRes(this);
    }
    else
    {
        ResUserInfo info(this);
        SendToManager(MSG_RES_RELEASE, 0, info, true);
    }
    // Runs after the claim was given up, by whichever route.
    NotifyOnReleasingRes(this);
}

bool UResourceApplicant::AbdicateRes()
{
    if (m_pSuperApp)
        return m_pSuperApp->OnJuniorAppToAbdicateRes(this);
    ResUserInfo info(this);
    return SendToManager(MSG_RES_ABDICATE, 0, info, true) != 0;
}

bool UResourceApplicant::RegainRes(bool flag)
{
    if (m_pSuperApp)
        return m_pSuperApp->OnJuniorRegainRes(this, flag);
    // This record only names the asker. The manager finds its stored candidate by applicant and
    // compares the priority kept there.
    ResUserInfo info(this);
    return SendToManager(MSG_RES_REGAIN, flag ? 1 : 0, info, true) != 0;
}

void UResourceApplicant::OnChangeRes(const ResUserInfo& info)
{
    if (m_pSuperApp)
    {
        m_pSuperApp->OnJuniorAppChangeRes(info, this);
        return;
    }
    SendToManager(MSG_RES_CHANGE, 0, info, false);
}

void UResourceApplicant::Dispatch(UMessage* msg)
{
    if (UResourceApplicant* junior = GetCurJuniorApp(false))
        junior->Dispatch(msg);
    else
        OnDispatch(msg);
}

void UResourceApplicant::HandleMessage(UMessage* msg)
{
    if (m_pContext)
        m_pContext->HandleMessage(msg);
}

// --- notifications ------------------------------------------------------------------------

void UResourceApplicant::OnSuspend(UResourceApplicant* by, bool flag)
{
    if (m_pContext)
    {
        // The context learns which manager is concerned but not who caused the change; by is only
        // passed on to the juniors.
        UMessage msg = MakeMessage(nullptr, 0, MSG_RES_SUSPENDED + (flag ? 1 : 0), 0, m_nResManagerId);
        m_pContext->HandleSyncMessage(&msg);
    }
    if (UResourceApplicant* junior = GetCurJuniorApp(false))
        junior->OnSuspend(by, true);
}

void UResourceApplicant::OnResume(UResourceApplicant* by, bool flag)
{
    if (m_pContext)
    {
        UMessage msg = MakeMessage(nullptr, 0, MSG_RES_RESUMED + (flag ? 1 : 0), 0, m_nResManagerId);
        m_pContext->HandleSyncMessage(&msg);
    }
    if (UResourceApplicant* junior = GetCurJuniorApp(false))
        junior->OnResume(by, true);
}

void UResourceApplicant::OnResCapturedBy(UObject* by)
{
    if (m_pContext)
        m_pContext->OnResCapturedBy(by, m_ResType);
}

void UResourceApplicant::OnResReleasedBy(UObject* by)
{
    if (m_pContext)
        m_pContext->OnResReleasedBy(by, m_ResType);
}

void UResourceApplicant::OnDispatch(UMessage*)
{
}

void UResourceApplicant::NotifyOnReleasingRes(UResourceApplicant*)
{
}

// --- a senior arbitrating its juniors -------------------------------------------------------

UResourceAppInfo* UResourceApplicant::TakeJuniorEntry(UResourceApplicant* junior)
{
    // Once taken out, the entry belongs to the caller alone, which must put it back into the list
    // or it leaks.
    auto it = FindJunior(junior);
    if (it == m_JuniorApps.end())
        return new UResourceAppInfo(junior);
    UResourceAppInfo* entry = *it;
    m_JuniorApps.erase(it);
    return entry;
}

ResourceCaptureResult UResourceApplicant::OnJuniorAppCaptureRes(const ResUserInfo& info,
                                                                UResourceApplicant* junior)
{
    if (junior == nullptr)
    {
        ZUF_ASSERT(junior);
        return NOT_SHORTLY;
    }
    // Read before the list changes, so that the junior that stood first can be told if another one
    // passes it.
    UResourceApplicant* previousLeader = m_JuniorApps.empty() ? nullptr : m_JuniorApps.front()->mApp;
    UResourceAppInfo* entry = TakeJuniorEntry(junior);
    // info may be the very record this entry holds, as when OnJuniorRegainRes calls with the
    // stored request. SetUserInfo then leaves it alone; freeing it would leave info dangling for
    // the uses below.
    entry->SetUserInfo(info);

    // Newer requests go before older ones of the same priority.
    const int priority = entry->mUserInfo->m_nPriority;
    // An entry without a request ranks below every request. With 5, 3 and an empty entry in the
    // list, a request of 3 is placed second and one of 5 first.
    auto at = std::find_if(m_JuniorApps.begin(), m_JuniorApps.end(), [priority](const UResourceAppInfo* e) {
        return e->mUserInfo == nullptr || e->mUserInfo->m_nPriority <= priority;
    });
    const bool leads = at == m_JuniorApps.begin();
    m_JuniorApps.insert(at, entry);
    if (!leads)
        return NOT_SHORTLY;

    if (CapturingResStatus() == RES_USING)
    {
        ZUF_ASSERT(false == info.m_bRefuse);
        // Ask again with the junior's priority.
        OnCaptureRes(*CloneFor(info, this));
        if (previousLeader && previousLeader != junior)
            previousLeader->OnResCapturedBy(junior->Context());
    }
    // Here SHORTLY says that the junior stands first in this list, not that the senior holds the
    // resource.
    return SHORTLY;
}

ResUsingStatus UResourceApplicant::JuniorAppCapturingResStatus(UResourceApplicant* junior)
{
    auto it = FindJunior(junior);
    if (it == m_JuniorApps.end())
        return RES_NOT_CANDIDATE;
    // Being current counts as using only if the senior itself is using. If J leads S and S waits
    // at the manager, J gets RES_LEADING_JUNIOR, and so does a K that leads J, because J's own
    // status is not RES_USING.
    if (*it == CurrentEntry())
        return CapturingResStatus() == RES_USING ? RES_USING : RES_LEADING_JUNIOR;
    // Covers juniors that abdicated as well as those that are outranked.
    if ((*it)->mUserInfo)
        return RES_WAITING;
    ZUF_ASSERT(false);
    return RES_NOT_CANDIDATE;
}

void UResourceApplicant::OnJuniorAppChangeRes(const ResUserInfo& info, UResourceApplicant* junior)
{
    auto it = FindJunior(junior);
    if (it == m_JuniorApps.end())
    {
        ZUF_ASSERT(false);
        return;
    }
    (*it)->SetUserInfo(info);
    // The senior's claim stands for its current junior, so only that junior's change goes up,
    // renamed at each level. A waiting junior's change is just stored.
    if (*it == CurrentEntry())
        OnChangeRes(*CloneFor(info, this));
}

void UResourceApplicant::AfterJuniorReleased(UResourceApplicant* junior)
{
    // This can empty a whole chain. If J is the only junior of S and S the only one of T, J's
    // release makes S release at T and T at the manager; the messages about S and then J follow
    // afterwards.
    if (m_JuniorApps.empty())
        ReleaseRes();
    // The junior may be in its destructor at this point, so the address is good only during the
    // call.
    SendToManager(m_nResManagerId, MSG_RES_JUNIOR_RELEASED, 0, AddressOf(junior), true);
}

void UResourceApplicant::OnJuniorAppReleaseRes(UResourceApplicant* child)
{
    if (child == nullptr)
    {
        ZUF_ASSERT(child);
        return;
    }
    UResourceAppInfo* leader = CurrentEntry();
    // Without a current junior there is no leadership to pass on; the entry is dropped and the
    // manager hears nothing.
    if (leader == nullptr)
    {
        RemoveJuniorAapp(child);
        return;
    }
    if (leader->mApp == child)
    {
        // The leader steps back first, so that the next active entry leads
        // when it asks again.
        leader->mUserInfo->m_bRefuse = true;
        if (UResourceAppInfo* next = CurrentEntry())
        {
            const ResourceCaptureResult result = OnJuniorAppCaptureRes(*next->mUserInfo, next->mApp);
            ZUF_ASSERT(SHORTLY == result);
            UResourceApplicant* cur_junior_app = GetCurJuniorApp(false);
            ZUF_ASSERT(cur_junior_app && cur_junior_app != child);
            if (cur_junior_app && cur_junior_app != child)
                cur_junior_app->OnResReleasedBy(child->Context());
        }
    }
    // leader points to the entry that is deleted here, so it must not be used afterwards. The
    // removal has to come before AfterJuniorReleased, which tests whether the list is empty.
    RemoveJuniorAapp(child);
    AfterJuniorReleased(child);
}

bool UResourceApplicant::OnJuniorAppToAbdicateRes(UResourceApplicant* junior_app)
{
    if (junior_app == nullptr)
    {
        ZUF_ASSERT(junior_app);
        return false;
    }
    // Has to be read before the refusal is set, since a junior that refuses no longer counts as
    // current.
    const bool wasCurrent = IsCurrentUser(junior_app);
    auto it = FindJunior(junior_app);
    if (it == m_JuniorApps.end() || (*it)->mUserInfo == nullptr)
        return false;
    (*it)->mUserInfo->m_bRefuse = true;
    if (!wasCurrent)
        return true;

    UResourceAppInfo* leader = CurrentEntry();
    // With no active junior left the senior has nobody to claim for and abdicates too, which may
    // repeat at each level above.
    if (leader == nullptr)
        return AbdicateRes();
    // The senior remains the user as the manager sees it, so the manager is only told of the
    // change below, and the new current junior is resumed directly. With A 5 and B 3, A's
    // abdication makes B current and B hears OnResume from A.
    OnCurrentJuniorAppChanged(*CloneFor(*leader->mUserInfo, this));
    leader->mApp->OnResume(junior_app, false);
    return true;
}

void UResourceApplicant::OnCurrentJuniorAppChanged(const ResUserInfo& info)
{
    // Only the applicant at the top is a candidate at the manager. The request still names the
    // applicant whose juniors changed, not the top one.
    UResourceApplicant* top = this;
    while (top->m_pSuperApp)
        top = top->m_pSuperApp;
    if (top->CapturingResStatus() == RES_USING)
        top->SendToManager(MSG_RES_CUR_JUNIOR_CHANGED, 0, info, false);
}

bool UResourceApplicant::OnJuniorRegainRes(UResourceApplicant* junior, bool flag)
{
    if (IsCurrentUser(junior))
        return true;
    // Taken before the refusal is lifted, because lifting it may already make this junior the
    // current one.
    UResourceAppInfo* previous = CurrentEntry();
    UResourceApplicant* previousApp = previous ? previous->mApp : nullptr;

    auto it = FindJunior(junior);
    if (it == m_JuniorApps.end() || (*it)->mUserInfo == nullptr)
        return false;
    UResourceAppInfo* item = *it;
    item->mUserInfo->m_bRefuse = false;

    if (m_JuniorApps.size() > 1)
    {
        // With flag, only entries of lower priority are passed.
        m_JuniorApps.erase(it);
        // The erase above ended the life of it, so the entry is reached through item. Regaining at
        // 4 against an entry at 4 leaves the junior behind it with flag (4 < 4 fails) and puts it
        // in front without (4 <= 4).
        const int priority = item->mUserInfo->m_nPriority;
        auto at = std::find_if(m_JuniorApps.begin(), m_JuniorApps.end(), [&](const UResourceAppInfo* e) {
            if (e->mUserInfo == nullptr)
                return true;
            return flag ? e->mUserInfo->m_nPriority < priority : e->mUserInfo->m_nPriority <= priority;
        });
        const bool front = at == m_JuniorApps.begin();
        m_JuniorApps.insert(at, item);
        // True means that the request counts again, not that the junior leads.
        if (!front)
            return true;
    }

    const ResUsingStatus status = CapturingResStatus();
    if (status != RES_NOT_CANDIDATE)
    {
        OnJuniorAppCaptureRes(*item->mUserInfo, junior);
        // OnJuniorAppCaptureRes sends no such notice here: the junior already stands first, so it
        // finds no other leader to tell.
        if (previousApp)
            previousApp->OnResCapturedBy(junior->Context());
        // The senior may have abdicated when its last active junior did. Its candidate is then
        // still listed and reported as waiting, and regaining lifts that refusal as well.
        if (status == RES_WAITING)
            RegainRes(false);
    }
    return true;
}

#include "UTouchPadResManager.h"

#include "RudevUrudev.h"
#include "TouchPadResUserInfo.h"
#include "UException.h"
#include "UMessage.h"
#include "UResClear.h"
#include "UTouchPadActionInterface.h"
#include "UTouchPadCtrlMaker.h"

#include <cstdint>
#include <memory>

UTouchPadResManager::UTouchPadResManager(UObject* parent, int id)
    : UResManager(parent, id), m_pResClear(new UResClear(this))
{
}

UTouchPadResManager::~UTouchPadResManager()
{
    delete m_pContainer;
    m_pContainer = nullptr;
    delete m_pResClear;
    m_pResClear = nullptr;
    // Objects still waiting would be lost otherwise.
    ReleaseObjLater();
}

TouchPadResUserInfo* UTouchPadResManager::CurrentUser() const
{
    return HasUser() ? dynamic_cast<TouchPadResUserInfo*>(*m_pCurUser) : nullptr;
}

void UTouchPadResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Only the capture and the change carry a request record.
    TouchPadResUserInfo* record = nullptr;
    if ((msg->Message == MSG_RES_CAPTURE || msg->Message == MSG_RES_CHANGE) && msg->LParam != 0)
        record = dynamic_cast<TouchPadResUserInfo*>(reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(msg->LParam)));
    TouchPadResUserInfo* user = CurrentUser();
    switch (msg->Message)
    {
    case MSG_RES_CAPTURE:
        if (record != nullptr && record->m_bCompatible && user != nullptr && user->m_bCompatible)
        {
            record->m_Navs = user->m_Navs;
            record->m_nNavActivePageId = user->m_nNavActivePageId;
        }
        msg->Result = EndowUse(record);
        PublishMessage(PUB_USER_CHANGED, 0, 0);
        break;
    case MSG_RES_CHANGE:
        ChangeRes(record);
        PublishMessage(PUB_USER_CHANGED, 0, 0);
        break;
    case MSG_CURRENT_DATA_MODAL:
    {
        const TouchPadResUserInfo* info = user;
        ZUF_ASSERT(info);
        msg->Result = info != nullptr && info->m_pStandardMaker != nullptr ? info->m_pStandardMaker->GetModalId() : 0;
        break;
    }
    case MSG_GESTURE_TYPE: msg->Result = user != nullptr ? user->m_GestureType : kNoUserGestureType; break;
    case MSG_ACTIVE_PAGE: ActivePage(static_cast<int>(msg->LParam), msg->WParam); break;
    case MSG_ACTIVE_PAGE_BY_FUNC: ActivePageByFuncID(static_cast<int>(msg->LParam), msg->WParam); break;
    case MSG_CURRENT_CONTAINER: msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_pContainer)); break;
    case MSG_CURRENT_PAGE_INDEX: msg->Result = AskCurrentPageIndex(); break;
    case MSG_SHADOW_SHOWN:
        msg->Result = user != nullptr && user->m_pShadowMaker != nullptr && !m_bShadowPaused ? 1 : 0;
        break;
    case MSG_NEED_NAVIGATION: msg->Result = user != nullptr && user->m_bNeedDoNave ? 1 : 0; break;
    case MSG_IGNORED_1:
    case MSG_IGNORED_2: break;
    case MSG_PAUSE_SHADOW:
        if (m_bShadowMode && !m_bShadowPaused)
        {
            m_bShadowPaused = true;
            ResetContainer();
        }
        break;
    case MSG_RESUME_SHADOW:
        if (m_bShadowPaused)
        {
            m_bShadowPaused = false;
            ResetContainer();
        }
        break;
    case MSG_ENTER_SHADOW:
        if (user != nullptr && user->m_pShadowMaker != nullptr)
        {
            m_bShadowMode = true;
            user->m_bInShadow = true;
            ResetContainer();
        }
        PublishMessage(PUB_SHADOW_ASKED, 0, 0);
        break;
    case MSG_EXIT_SHADOW:
        if (user != nullptr && user->m_pShadowMaker != nullptr)
        {
            user->m_bInShadow = false;
            m_bShadowMode = false;
            ResetContainer();
        }
        break;
    case MSG_DELETE_LATER:
    {
        auto* object = reinterpret_cast<UObject*>(static_cast<intptr_t>(msg->LParam));
        if (object == nullptr)
            break;
        const bool wasEmpty = m_DeleteLater.empty();
        m_DeleteLater.push_back(object);
        if (wasEmpty)
            m_pResClear->Register(kClearPeriod, true);
        break;
    }
    default:
        if (msg->Message >= MSG_KEY_FIRST && msg->Message <= MSG_KEY_LAST)
            OnTouchPadKeyAction(msg);
        else
            UResManager::HandleSyncMessage(msg);
        break;
    }
}

void UTouchPadResManager::SetCurrentContainer(UTouchPadActionInterface* container)
{
    if (container == m_pContainer)
        return;
    delete m_pContainer;
    m_pContainer = container;
}

void UTouchPadResManager::ReleaseObjLater()
{
    // A destructor may ask for more deletions meanwhile.
    while (!m_DeleteLater.empty())
    {
        std::vector<UObject*> objects;
        objects.swap(m_DeleteLater);
        for (UObject* object : objects)
            delete object;
    }
}

void UTouchPadResManager::OnTouchPadKeyAction(UMessage* msg)
{
    if (m_pContainer != nullptr && m_pContainer->IsActive())
        m_pContainer->OnSpinAction(msg);
}

bool UTouchPadResManager::OnAddNaviItems(const int*, int)
{
    return true;
}

ResourceCaptureResult UTouchPadResManager::EndowUse(const ResUserInfo* requester)
{
    const ResourceCaptureResult result = UResManager::EndowUse(requester);
    if (result == SHORTLY)
        ResetContainer();
    return result;
}

void UTouchPadResManager::AfterUserChange(const ResUserInfo& old)
{
    TouchPadResUserInfo* user = CurrentUser();
    if (m_Candidates.empty() || user == nullptr || user->m_pApplicant == old.m_pApplicant)
        return;
    user->LeaveEditMode();
    ResetContainer();
}

void UTouchPadResManager::TerminateUse(const ResUserInfo* requester)
{
    if (m_Candidates.empty() || !HasUser())
    {
        UResManager::TerminateUse(requester);
        return;
    }
    const std::unique_ptr<ResUserInfo> old((*m_pCurUser)->Clone());
    UResManager::TerminateUse(requester);
    AfterUserChange(*old);
}

bool UTouchPadResManager::AbdicateUse(const ResUserInfo* requester)
{
    if (!HasUser())
        return false;
    const std::unique_ptr<ResUserInfo> old((*m_pCurUser)->Clone());
    const bool result = UResManager::AbdicateUse(requester);
    AfterUserChange(*old);
    return result;
}

bool UTouchPadResManager::RegainUse(const ResUserInfo* requester, bool flag)
{
    if (!HasUser())
        return false;
    const std::unique_ptr<ResUserInfo> old((*m_pCurUser)->Clone());
    const bool result = UResManager::RegainUse(requester, flag);
    AfterUserChange(*old);
    return result;
}

void UTouchPadResManager::Dispatch(UMessage*)
{
    ZUF_ASSERT(false);
}

void UTouchPadResManager::TryToRefresh(const ResUserInfo* requester)
{
    TouchPadResUserInfo* user = CurrentUser();
    if (requester == nullptr || m_Candidates.empty() || user == nullptr ||
        requester->m_pApplicant == user->m_pApplicant)
        return;
    user->LeaveEditMode();
    ResetContainer();
}

void UTouchPadResManager::ChangeRes(const ResUserInfo* requester)
{
    const auto* source = dynamic_cast<const TouchPadResUserInfo*>(requester);
    if (source == nullptr)
        return;
    TouchPadResUserInfo* user = CurrentUser();
    if (user != nullptr && user->m_pApplicant == source->m_pApplicant)
    {
        ReplaceCandidateInfo(*user, *source);
        if (user->m_bCompatible)
            user->m_Navs.clear();
        ResetContainer();
        return;
    }
    for (ResUserInfo* candidate : m_Candidates)
    {
        auto* target = dynamic_cast<TouchPadResUserInfo*>(candidate);
        if (target == nullptr || target->m_pApplicant != source->m_pApplicant)
            continue;
        ReplaceCandidateInfo(*target, *source);
        if (user != nullptr && user->m_bCompatible)
            ResetContainer();
    }
}

void UTouchPadResManager::ReplaceCandidateInfo(TouchPadResUserInfo& target, const TouchPadResUserInfo& source)
{
    const bool inShadow = target.m_bInShadow;
    target.FreeRes();
    target.m_pStandardMaker = source.m_pStandardMaker != nullptr ? source.m_pStandardMaker->Clone() : nullptr;
    target.m_pShadowMaker = source.m_pShadowMaker != nullptr ? source.m_pShadowMaker->Clone() : nullptr;
    target.m_bCompatible = source.m_bCompatible;
    target.m_bNeedDoNave = source.m_bNeedDoNave;
    target.m_GestureType = source.m_GestureType;
    target.m_bInShadow = inShadow;
    if (!source.m_bCompatible)
    {
        target.m_Navs = source.m_Navs;
        target.m_nNavActivePageId = source.m_nNavActivePageId;
    }
}

void UTouchPadResManager::ResetContainer()
{
    if (RudevUrudev::GetSysLayer() == nullptr)
        return;
    delete m_pContainer;
    m_pContainer = nullptr;
    TouchPadResUserInfo* user = CurrentUser();
    UTouchPadCtrlMaker* maker = nullptr;
    int message = MSG_SHOW_STANDARD;
    if (m_bShadowMode && !m_bShadowPaused && user != nullptr && user->m_pShadowMaker != nullptr)
    {
        maker = user->m_pShadowMaker;
        message = MSG_SHOW_SHADOW;
    }
    else if (user != nullptr)
    {
        maker = user->m_pStandardMaker;
    }
    SendSyncMessage(ID_TOUCH_IMAGE, message, -1, 0);
    SendSyncMessage(ID_SHADOW_SWITCH, message, 0, 0);
    if (user != nullptr && user->m_bCompatible && maker != nullptr)
    {
        maker->SetNavs(user->m_Navs);
        maker->SetNavActivePageId(user->m_nNavActivePageId);
    }
}

void UTouchPadResManager::ActivePage(int page, short flag)
{
    if (m_pContainer != nullptr)
        m_pContainer->ActivePage(page, flag);
}

void UTouchPadResManager::ActivePageByFuncID(int funcId, int flag)
{
    if (m_pContainer != nullptr)
        m_pContainer->ActivePageByFuncID(funcId, static_cast<short>(flag));
}

int UTouchPadResManager::AskCurrentPageIndex()
{
    return m_pContainer != nullptr ? m_pContainer->AskCurrentPageIndex() : 0;
}

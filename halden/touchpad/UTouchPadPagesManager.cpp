#include "UTouchPadPagesManager.h"

#include "RudevUrudev.h"
#include "UAbstractTouchPadPagesAssistant.h"
#include "UAbstractTouchPadPagesWidgetAdapter.h"
#include "UAbstractTouchPadShadowActionAssistant.h"
#include "UException.h"
#include "UObject.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTouchPadShadowActionManager.h"

#include <algorithm>
#include <functional>

namespace
{
constexpr const char* kPagesLogger = "zuvavir.zuf.gui";

void LogPagesInfo(const UStrLogItem& item)
{
    USysLog::Instance()->Info(kPagesLogger, item);
}

bool Contains(const std::vector<UAbstractTouchPadPagesAssistant*>& list, const UAbstractTouchPadPagesAssistant* a)
{
    return std::find(list.begin(), list.end(), a) != list.end();
}

void EraseAll(std::vector<UAbstractTouchPadPagesAssistant*>& list, const UAbstractTouchPadPagesAssistant* a)
{
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

// The news goes from a short-lived sender; nobody at the id: nothing.
void SendPagesChanged()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UTouchPadPagesManager::kPagesChangedReceiverId, UTouchPadPagesManager::MSG_PAGES_CHANGED,
                           0, 0);
}
} // namespace

UTouchPadPagesManager* UTouchPadPagesManager::m_pInstance = nullptr;
int UTouchPadPagesManager::s_nNextAssistantId = 0;

UTouchPadPagesManager* UTouchPadPagesManager::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new UTouchPadPagesManager;
    return m_pInstance;
}

void UTouchPadPagesManager::Release()
{
    // Hooks that run while the assistants end reach the manager being
    // released, not a new one.
    delete m_pInstance;
    m_pInstance = nullptr;
}

UTouchPadPagesManager::UTouchPadPagesManager()
    : m_pWidgetAdapter(nullptr), m_nStartRunOnAllEndAssistantId(-1), m_nExitDepth(0)
{
}

UTouchPadPagesManager::~UTouchPadPagesManager()
{
    ReleaseAssistantMap();
    delete m_pWidgetAdapter;
    m_pWidgetAdapter = nullptr;
    std::map<int32_t, UAbstractTouchPadShadowActionAssistant*> shadows;
    shadows.swap(m_ShadowAssistantMap);
    for (auto& entry : shadows)
        DeleteShadowAssistant(entry.second);
    m_AssistantRequestors.clear();
    m_DisplayAssistants.clear();
    m_CollectedPages.clear();
}

int UTouchPadPagesManager::AllocateAssistantId()
{
    return s_nNextAssistantId++;
}

int UTouchPadPagesManager::RegisterTouchPadPagesAssistant(UAbstractTouchPadPagesAssistant* p_assistant)
{
    ZUF_ASSERT(p_assistant);
    if (p_assistant == nullptr)
        return -1;
    ZUF_ASSERT(p_assistant->GetAssistantId() < 0);
    // Registered already (here or before a release): a second entry for one
    // object would delete it twice.
    if (p_assistant->GetAssistantId() >= 0)
        return p_assistant->GetAssistantId();
    const int id = AllocateAssistantId();
    p_assistant->SetAssistantId(id);
    m_AssistantMap[id] = p_assistant;
    return id;
}

void UTouchPadPagesManager::UnRegisterTouchPadPagesAssistant(int id)
{
    if (m_AssistantMap.find(id) == m_AssistantMap.end())
        return;
    RequestExit(id, true);
    auto it = m_AssistantMap.find(id);
    if (it == m_AssistantMap.end())
        return;
    UAbstractTouchPadPagesAssistant* assistant = it->second;
    RemoveAssistantRequestors(assistant);
    m_AssistantMap.erase(it);
    delete assistant;
}

void UTouchPadPagesManager::RegisterTouchPadShadowAssistant(int id, UAbstractTouchPadShadowActionAssistant* assistant)
{
    auto it = m_ShadowAssistantMap.find(id);
    if (it != m_ShadowAssistantMap.end())
    {
        UAbstractTouchPadShadowActionAssistant* old = it->second;
        m_ShadowAssistantMap.erase(it);
        if (old != assistant)
            DeleteShadowAssistant(old);
    }
    m_ShadowAssistantMap[id] = assistant;
}

UAbstractTouchPadPagesAssistant* UTouchPadPagesManager::GetTouchPadPagesAssistant(int id)
{
    auto it = m_AssistantMap.find(id);
    return it != m_AssistantMap.end() ? it->second : nullptr;
}

int UTouchPadPagesManager::GetRunningAssistantId()
{
    for (const auto& entry : m_AssistantMap)
    {
        if (entry.second->GetRunState() == RunningState)
            return entry.first;
    }
    return -1;
}

void UTouchPadPagesManager::SetWidgetAdapter(UAbstractTouchPadPagesWidgetAdapter* adapter)
{
    if (adapter == m_pWidgetAdapter)
        return;
    delete m_pWidgetAdapter;
    m_pWidgetAdapter = adapter;
}

void UTouchPadPagesManager::ApplyUseWidget(UGraphObject* parent)
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->ApplyUseWidget(parent);
}

void UTouchPadPagesManager::ApplyNoUseWidget()
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->ApplyNoUseWidget();
}

std::vector<UAbstractTouchPadPagesAssistant*> UTouchPadPagesManager::AssistantsNow() const
{
    std::vector<UAbstractTouchPadPagesAssistant*> out;
    for (const auto& entry : m_AssistantMap)
        out.push_back(entry.second);
    return out;
}

// --- entry -------------------------------------------------------------------------------

void UTouchPadPagesManager::RequestEntry(int id, UTouchPadPagesDisplayMode mode)
{
    if (RudevUrudev::s_IsBackZuvavir)
    {
        LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestEntry is back_zuvavir, ignored"));
        return;
    }
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestEntry start : %d", id));
    UAbstractTouchPadPagesAssistant* requested = GetTouchPadPagesAssistant(id);
    if (requested == nullptr)
    {
        LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestEntry end :%d", id));
        return;
    }
    if (requested->GetRunState() == RunningState)
    {
        RequestUpdatePages(requested);
        LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestEntry end :%d", id));
        return;
    }
    requested->SetDisplayMode(mode);
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RecoverAllPage();
    if (mode == ShareDisplayMode)
        OnRequestEntryShareDisplayMode(id);
    else if (mode == UnShareDisplayMode)
        OnRequestEntryUnShareDisplayMode(id);

    UAbstractTouchPadPagesAssistant* displayed = GetDisplayTouchPadPagesAssistant(id);
    if (displayed == nullptr)
        return;
    // A hook may have unregistered the requested assistant meanwhile.
    requested = GetTouchPadPagesAssistant(id);
    if (requested != nullptr)
        UpdateAssistantRequestors(requested);
    if (displayed != requested)
    {
        UpdateAssistantDisplayStatus(displayed);
        UpdateAssistantRequestors(displayed);
    }
    UpdateAssistantShadowManager(displayed);
    Regenerate(displayed, true);
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestEntry end :%d", id));
}

void UTouchPadPagesManager::OnRequestEntryShareDisplayMode(int id)
{
    // Only running ones give way: shared ones are suspended, unshared ones
    // suspended when they may be, else ended.
    ChangeOthersAndRun(id, [](UAbstractTouchPadPagesAssistant* a) {
        if (a->GetRunState() != RunningState)
            return;
        if (a->GetDisplayMode() == ShareDisplayMode)
            a->SetRunState(SuspendState);
        else if (a->GetDisplayMode() == UnShareDisplayMode)
            a->SetRunState(a->IsCanBeEnterSuspendState() ? SuspendState : EndState);
        else
            UException::Assert("not suport display mode", "", __FILE__, __LINE__);
    });
}

void UTouchPadPagesManager::OnRequestEntryUnShareDisplayMode(int id)
{
    // Every one not ended gives way: suspended when it is the start
    // assistant or may be suspended, else ended.
    ChangeOthersAndRun(id, [this](UAbstractTouchPadPagesAssistant* a) {
        if (a->GetRunState() == EndState)
            return;
        const bool suspend =
            a->GetAssistantId() == m_nStartRunOnAllEndAssistantId || a->IsCanBeEnterSuspendState();
        a->SetRunState(suspend ? SuspendState : EndState);
    });
}

void UTouchPadPagesManager::ChangeOthersAndRun(int id,
                                               const std::function<void(UAbstractTouchPadPagesAssistant*)>& giveWay)
{
    const std::vector<UAbstractTouchPadPagesAssistant*> assistants = AssistantsNow();
    for (UAbstractTouchPadPagesAssistant* a : assistants)
        a->SetRequestAssistantId(id);
    for (UAbstractTouchPadPagesAssistant* a : assistants)
    {
        // Hooks of earlier ones may have unregistered it.
        if (a->GetAssistantId() != id && GetTouchPadPagesAssistant(a->GetAssistantId()) == a)
            giveWay(a);
    }
    if (UAbstractTouchPadPagesAssistant* requested = GetTouchPadPagesAssistant(id))
        requested->SetRunState(RunningState);
}

UAbstractTouchPadPagesAssistant* UTouchPadPagesManager::GetDisplayTouchPadPagesAssistant(int id)
{
    UAbstractTouchPadPagesAssistant* requested = GetTouchPadPagesAssistant(id);
    if (requested == nullptr || m_nStartRunOnAllEndAssistantId < 0)
        return nullptr;
    if (requested->GetDisplayMode() == UnShareDisplayMode)
        return requested;
    if (!m_DisplayAssistants.empty() &&
        m_DisplayAssistants.front()->GetDisplayPriority() > requested->GetDisplayPriority())
        return m_DisplayAssistants.front();
    UAbstractTouchPadPagesAssistant* candidate = requested;
    for (UAbstractTouchPadPagesAssistant* entry : m_DisplayAssistants)
    {
        if (entry->GetAssistantId() != id && entry->GetRunState() != EndState &&
            entry->GetDisplayPriority() > candidate->GetDisplayPriority())
            candidate = entry;
    }
    return candidate;
}

// --- the two lists -----------------------------------------------------------------------

void UTouchPadPagesManager::UpdateAssistantRequestors(UAbstractTouchPadPagesAssistant* assistant)
{
    if (!Contains(m_AssistantRequestors, assistant))
        m_AssistantRequestors.insert(m_AssistantRequestors.begin(), assistant);
    auto start = std::find_if(m_AssistantRequestors.begin(), m_AssistantRequestors.end(),
                              [this](const UAbstractTouchPadPagesAssistant* a) {
                                  return a->GetAssistantId() == m_nStartRunOnAllEndAssistantId;
                              });
    if (start != m_AssistantRequestors.end())
    {
        m_AssistantRequestors.erase(start);
        if (UAbstractTouchPadPagesAssistant* last = GetTouchPadPagesAssistant(m_nStartRunOnAllEndAssistantId))
            m_AssistantRequestors.push_back(last);
    }

    EraseAll(m_DisplayAssistants, assistant);
    auto place = m_DisplayAssistants.begin();
    for (auto it = m_DisplayAssistants.begin(); it != m_DisplayAssistants.end(); ++it)
    {
        if ((*it)->GetDisplayPriority() > assistant->GetDisplayPriority())
            place = it + 1;
    }
    m_DisplayAssistants.insert(place, assistant);
}

void UTouchPadPagesManager::RemoveAssistantRequestors(UAbstractTouchPadPagesAssistant* assistant)
{
    EraseAll(m_AssistantRequestors, assistant);
    EraseAll(m_DisplayAssistants, assistant);
}

void UTouchPadPagesManager::UpdateAssistantDisplayStatus(UAbstractTouchPadPagesAssistant* displayed)
{
    // Marks only: the hooks of these moves have run, or must not.
    for (UAbstractTouchPadPagesAssistant* a : m_DisplayAssistants)
    {
        if (a->m_nRunStateType == RunningState)
            a->m_nRunStateType = SuspendState;
    }
    displayed->m_nRunStateType = RunningState;
}

void UTouchPadPagesManager::UpdateAssistantShadowManager(UAbstractTouchPadPagesAssistant* assistant)
{
    UTouchPadShadowActionManager* shadow = UTouchPadShadowActionManager::Instance();
    shadow->SetCanBeEnterShadow(assistant->IsCanBeEnterShadow());
    shadow->SetGestureConverType(assistant->GetGestureConverType());
    auto it = m_ShadowAssistantMap.find(assistant->GetAssistantId());
    shadow->SetActionAssistant(it != m_ShadowAssistantMap.end() ? it->second : nullptr);
}

// --- pages -------------------------------------------------------------------------------

void UTouchPadPagesManager::CollectPages(std::vector<UPageAndTabItem>& pages, int id)
{
    pages.clear();
    m_CollectedPages.clear();
    UAbstractTouchPadPagesAssistant* assistant = GetTouchPadPagesAssistant(id);
    if (assistant != nullptr && assistant->GetDisplayMode() == UnShareDisplayMode)
    {
        assistant->GetPagesList(pages);
        if (!pages.empty())
            m_CollectedPages[id] = pages;
        return;
    }
    // A hook called from here must not change the walk.
    const std::vector<UAbstractTouchPadPagesAssistant*> requestors = m_AssistantRequestors;
    for (UAbstractTouchPadPagesAssistant* requestor : requestors)
    {
        if (requestor->GetDisplayMode() == UnShareDisplayMode)
            continue;
        std::vector<UPageAndTabItem> own;
        requestor->GetPagesList(own);
        if (own.empty())
            continue;
        pages.insert(pages.end(), own.begin(), own.end());
        m_CollectedPages[requestor->GetAssistantId()] = own;
    }
}

void UTouchPadPagesManager::Regenerate(UAbstractTouchPadPagesAssistant* displayed, bool setStyle)
{
    std::vector<UPageAndTabItem> pages;
    CollectPages(pages, displayed->GetAssistantId());
    UPageAndTabItem* active = displayed->GetActivePage();
    if (m_pWidgetAdapter == nullptr || active == nullptr)
        return;
    if (setStyle)
        m_pWidgetAdapter->SetWidgetStyle(displayed->GetDisplayStyle());
    // A copy: the active item lives in the assistant's list.
    UPageAndTabItem activeItem = *active;
    m_pWidgetAdapter->FastGenerate(pages, activeItem);
    SendPagesChanged();
}

void UTouchPadPagesManager::RequestUpdatePages(UAbstractTouchPadPagesAssistant* assistant)
{
    const int running = GetRunningAssistantId();
    if (running == -1 || assistant == nullptr)
        return;
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RecoverAllPage();
    if (assistant->GetAssistantId() != running)
        return;
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestUpdatePages start :%d , %d", assistant->GetAssistantId(),
                             running));
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(MSG_BEFORE_PAGES_UPDATE, 0, 0);
    }
    assistant->OnRunningUpdate();
    UpdateAssistantShadowManager(assistant);
    std::vector<UPageAndTabItem> pages;
    CollectPages(pages, assistant->GetAssistantId());
    UPageAndTabItem* active = assistant->GetActivePage();
    UpdateAssistantRequestors(assistant);
    if (m_pWidgetAdapter != nullptr && active != nullptr)
    {
        UPageAndTabItem activeItem = *active;
        m_pWidgetAdapter->FastGenerate(pages, activeItem);
        SendPagesChanged();
    }
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestUpdatePages end :%d , %d", assistant->GetAssistantId(),
                             running));
}

void UTouchPadPagesManager::RequestActivePageChange(const UPageAndTabItem& item)
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RequestActivePageChange(item);
}

void UTouchPadPagesManager::RequestPagesChangeOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour,
                                                    bool before)
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RequestPagesChangeOnAdd(item, neighbour, before);
}

void UTouchPadPagesManager::RequestPagesChangeOnRemove(const UPageAndTabItem& item)
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RequestPagesChangeOnRemove(item);
}

void UTouchPadPagesManager::UpdateActivePageByClicked(const UPageAndTabItem& item)
{
    int owner = -1;
    for (const auto& group : m_CollectedPages)
    {
        if (std::find(group.second.begin(), group.second.end(), item) != group.second.end())
        {
            owner = group.first;
            break;
        }
    }
    UAbstractTouchPadPagesAssistant* assistant = GetTouchPadPagesAssistant(owner);
    if (assistant == nullptr)
        return;
    UpdateAssistantDisplayStatus(assistant);
    UpdateAssistantRequestors(assistant);
    UpdateAssistantShadowManager(assistant);
}

// --- exit --------------------------------------------------------------------------------

void UTouchPadPagesManager::RequestExit(int id, bool resume)
{
    if (RudevUrudev::s_IsBackZuvavir)
    {
        LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestExit is back_zuvavir, ignored"));
        return;
    }
    ++m_nExitDepth;
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestExit start :%d", id));
    if (UAbstractTouchPadPagesAssistant* assistant = GetTouchPadPagesAssistant(id))
    {
        if (assistant->GetRunState() == EndState)
        {
            RemoveAssistantRequestors(assistant);
        }
        else
        {
            if (m_pWidgetAdapter != nullptr)
                m_pWidgetAdapter->RecoverAllPage();
            OnRequestExit(id, resume);
            // An exit asked for from inside another leaves the showing to
            // the outer one.
            if (!resume || m_nExitDepth > 1)
            {
                --m_nExitDepth;
                return;
            }
            UAbstractTouchPadPagesAssistant* next = !m_DisplayAssistants.empty()
                                                        ? m_DisplayAssistants.front()
                                                        : GetTouchPadPagesAssistant(m_nStartRunOnAllEndAssistantId);
            if (next == nullptr)
            {
                --m_nExitDepth;
                return;
            }
            UpdateAssistantShadowManager(next);
            Regenerate(next, true);
        }
    }
    --m_nExitDepth;
    LogPagesInfo(UStrLogItem("UTouchPadPagesManager::RequestExit end :%d", id));
}

void UTouchPadPagesManager::OnRequestExit(int id, bool resume)
{
    UAbstractTouchPadPagesAssistant* assistant = GetTouchPadPagesAssistant(id);
    if (assistant == nullptr)
        return;
    RemoveAssistantRequestors(assistant);
    assistant->SetRunState(EndState);
    if (!resume || GetRunningAssistantId() != -1)
        return;
    if (!m_AssistantRequestors.empty())
    {
        m_AssistantRequestors.front()->SetRunState(RunningState);
        return;
    }
    if (m_nStartRunOnAllEndAssistantId >= 0 && m_nStartRunOnAllEndAssistantId != id)
    {
        if (UAbstractTouchPadPagesAssistant* start = GetTouchPadPagesAssistant(m_nStartRunOnAllEndAssistantId))
            start->SetRunState(RunningState);
    }
}

// --- release -----------------------------------------------------------------------------

void UTouchPadPagesManager::ReleaseAssistantMap()
{
    if (m_pWidgetAdapter != nullptr)
        m_pWidgetAdapter->RecoverAllPage();
    const bool widgetGone = m_pWidgetAdapter != nullptr && m_pWidgetAdapter->IsHaveFreeWidget();
    std::map<int32_t, UAbstractTouchPadPagesAssistant*> assistants;
    assistants.swap(m_AssistantMap);
    // Hooks that ask the manager for an assistant find none while they end.
    for (auto& entry : assistants)
    {
        UAbstractTouchPadPagesAssistant* assistant = entry.second;
        if (widgetGone)
            assistant->NotifyFreeWidget();
        assistant->SetRunState(EndState);
        EraseAll(m_AssistantRequestors, assistant);
        EraseAll(m_DisplayAssistants, assistant);
        delete assistant;
    }
}

void UTouchPadPagesManager::DeleteShadowAssistant(UAbstractTouchPadShadowActionAssistant* assistant)
{
    if (assistant == nullptr)
        return;
    UTouchPadShadowActionManager* shadow = UTouchPadShadowActionManager::Instance();
    if (shadow->GetActionAssistant() == assistant)
        shadow->SetActionAssistant(nullptr);
    delete assistant;
}

void UTouchPadPagesManager::ForgetDeletedAssistant(UAbstractTouchPadPagesAssistant* assistant,
                                                   const std::vector<UPageAndTabItem>& pages)
{
    UTouchPadPagesManager* manager = m_pInstance;
    if (manager == nullptr)
        return;
    // The tab widget shows every page of an assistant it got pages of, or of
    // the displayed one (pages added later included).
    auto shown = manager->m_CollectedPages.find(assistant->GetAssistantId());
    if (shown != manager->m_CollectedPages.end() || assistant->GetRunState() == RunningState)
    {
        for (const UPageAndTabItem& item : pages)
            manager->RequestPagesChangeOnRemove(item);
    }
    if (shown != manager->m_CollectedPages.end())
        manager->m_CollectedPages.erase(shown);
    manager->RemoveAssistantRequestors(assistant);
    auto registered = manager->m_AssistantMap.find(assistant->GetAssistantId());
    if (registered != manager->m_AssistantMap.end() && registered->second == assistant)
        manager->m_AssistantMap.erase(registered);
}

#pragma once

#include "HaldenExport.h"
#include "UPageAndTabItem.h"
#include "UTouchPadPagesDisplayMode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class UAbstractTouchPadPagesAssistant;
class UAbstractTouchPadPagesWidgetAdapter;
class UAbstractTouchPadShadowActionAssistant;
class UGraphObject;

// The process-wide arbiter of the touch panel's tab pages. Application
// parts register pages assistants and ask for entry or exit; the manager
// decides which assistants run, are suspended or end, which one is
// displayed, collects the pages to show and hands them to the tab widget
// through the widget adapter. It owns the assistants, their shadow action
// assistants and the adapter. Main task thread only.
class HALDEN_EXPORT UTouchPadPagesManager
{
public:
    // Sent to the hosting application's receiver after each regeneration.
    static constexpr int kPagesChangedReceiverId = 0x1001066;
    static constexpr int MSG_PAGES_CHANGED = 0x1001199;
    // Published before a page update (editable panels leave edit mode).
    static constexpr int MSG_BEFORE_PAGES_UPDATE = 0x10000F0;

    static UTouchPadPagesManager* Instance();
    // Destroys the manager (assistants ended and deleted, adapter and shadow
    // assistants deleted); a later Instance makes a new one. Ids go on.
    static void Release();
    // The id the next registration gets, for inspection; ids are never
    // reused within a process.
    static int PeekNextAssistantId() { return s_nNextAssistantId; }

    virtual ~UTouchPadPagesManager();
    UTouchPadPagesManager(const UTouchPadPagesManager&) = delete;
    UTouchPadPagesManager& operator=(const UTouchPadPagesManager&) = delete;

    // Takes ownership and gives a new id. An assistant that carries an id
    // already is reported and keeps it: nothing is entered twice.
    int RegisterTouchPadPagesAssistant(UAbstractTouchPadPagesAssistant* assistant);
    // Ends, drops and deletes the assistant; its shadow assistant stays.
    void UnRegisterTouchPadPagesAssistant(int id);
    // Replaces (and deletes) the shadow assistant held for the id.
    void RegisterTouchPadShadowAssistant(int id, UAbstractTouchPadShadowActionAssistant* assistant);
    void RequestEntry(int id, UTouchPadPagesDisplayMode mode);
    void RequestExit(int id, bool resume);
    UAbstractTouchPadPagesAssistant* GetTouchPadPagesAssistant(int id);
    // The smallest registered id whose assistant runs, or -1.
    int GetRunningAssistantId();
    void SetStartRunOnAllEndAssistantId(int id) { m_nStartRunOnAllEndAssistantId = id; }
    int GetStartRunOnAllEndAssistantId() const { return m_nStartRunOnAllEndAssistantId; }
    // Deletes the adapter held so far.
    void SetWidgetAdapter(UAbstractTouchPadPagesWidgetAdapter* adapter);
    UAbstractTouchPadPagesWidgetAdapter* GetWidgetAdapter() { return m_pWidgetAdapter; }
    void ApplyUseWidget(UGraphObject* parent);
    void ApplyNoUseWidget();
    // The user picked a tab: its owner becomes the displayed assistant.
    void UpdateActivePageByClicked(const UPageAndTabItem& item);

    // For inspection: requestors newest first, the display order, the pages
    // last handed to the tab widget by owner.
    const std::vector<UAbstractTouchPadPagesAssistant*>& GetAssistantRequestors() const
    {
        return m_AssistantRequestors;
    }
    const std::vector<UAbstractTouchPadPagesAssistant*>& GetDisplayAssistants() const { return m_DisplayAssistants; }
    const std::map<int32_t, std::vector<UPageAndTabItem>>& GetCollectedPages() const { return m_CollectedPages; }

private:
    friend class UAbstractTouchPadPagesAssistant;

    UTouchPadPagesManager();

    // The assistants' own requests.
    void RequestUpdatePages(UAbstractTouchPadPagesAssistant* assistant);
    void RequestActivePageChange(const UPageAndTabItem& item);
    void RequestPagesChangeOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour, bool before);
    void RequestPagesChangeOnRemove(const UPageAndTabItem& item);
    // An assistant is being deleted while it holds pages: what the tab
    // widget shows of them is taken out, and nothing keeps pointing at it.
    static void ForgetDeletedAssistant(UAbstractTouchPadPagesAssistant* assistant,
                                       const std::vector<UPageAndTabItem>& pages);

    void CollectPages(std::vector<UPageAndTabItem>& pages, int id);
    UAbstractTouchPadPagesAssistant* GetDisplayTouchPadPagesAssistant(int id);
    void OnRequestEntryShareDisplayMode(int id);
    void OnRequestEntryUnShareDisplayMode(int id);
    void OnRequestExit(int id, bool resume);
    // Gives every registered assistant the requested id, lets each other
    // one give way (ascending ids), then runs the requested one.
    void ChangeOthersAndRun(int id, const std::function<void(UAbstractTouchPadPagesAssistant*)>& giveWay);
    void RemoveAssistantRequestors(UAbstractTouchPadPagesAssistant* assistant);
    void UpdateAssistantRequestors(UAbstractTouchPadPagesAssistant* assistant);
    void UpdateAssistantDisplayStatus(UAbstractTouchPadPagesAssistant* displayed);
    void UpdateAssistantShadowManager(UAbstractTouchPadPagesAssistant* assistant);
    void ReleaseAssistantMap();
    static int AllocateAssistantId();

    // Shows the displayed assistant's pages: style (when asked), the
    // collected pages, the active page, and the news to the application.
    void Regenerate(UAbstractTouchPadPagesAssistant* displayed, bool setStyle);
    // The registered assistants, ascending ids, as they stand now.
    std::vector<UAbstractTouchPadPagesAssistant*> AssistantsNow() const;
    // The shadow manager must not keep a shadow assistant that is deleted.
    static void DeleteShadowAssistant(UAbstractTouchPadShadowActionAssistant* assistant);

    static UTouchPadPagesManager* m_pInstance;
    static int s_nNextAssistantId;

    std::map<int32_t, UAbstractTouchPadPagesAssistant*> m_AssistantMap;
    UAbstractTouchPadPagesWidgetAdapter* m_pWidgetAdapter;
    int32_t m_nStartRunOnAllEndAssistantId;
    std::vector<UAbstractTouchPadPagesAssistant*> m_AssistantRequestors;
    std::vector<UAbstractTouchPadPagesAssistant*> m_DisplayAssistants;
    std::map<int32_t, std::vector<UPageAndTabItem>> m_CollectedPages;
    std::map<int32_t, UAbstractTouchPadShadowActionAssistant*> m_ShadowAssistantMap;
    int32_t m_nExitDepth;
};

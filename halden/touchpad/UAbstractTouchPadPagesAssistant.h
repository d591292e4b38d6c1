#pragma once

#include "HaldenExport.h"
#include "TouchPadResUserInfo.h"
#include "UAssistantRunStateType.h"
#include "UPageAndTabItem.h"
#include "UPageLayout.h"
#include "UString.h"
#include "UTouchPadPagesAssistantPriority.h"
#include "UTouchPadPagesDisplayMode.h"

#include <cstdint>
#include <vector>

class UTouchPadPagesManager;

// The base through which an application part owns a set of touch-panel tab
// pages and takes part in the pages manager's arbitration. The manager
// moves it between running, suspended and ended; each move calls a hook, so
// pages are made when the assistant leaves the ended state, kept while it
// runs or is suspended, and freed when it ends. The tabs and pages its
// items point to are made on the heap for the assistant, which frees them.
class HALDEN_EXPORT UAbstractTouchPadPagesAssistant
{
public:
    UAbstractTouchPadPagesAssistant();
    // Copies every field, the page list included (the items, not the tabs
    // and pages they point to).
    UAbstractTouchPadPagesAssistant(const UAbstractTouchPadPagesAssistant& other);
    UAbstractTouchPadPagesAssistant& operator=(const UAbstractTouchPadPagesAssistant& other);
    // Must find the assistant ended without pages; pages still held are
    // reported, taken out of the tab widget and freed as ending would.
    virtual ~UAbstractTouchPadPagesAssistant();

    virtual UString GetAssistantInformation();

protected:
    // The transition hooks; a subclass that overrides one calls the base
    // first. During a hook the run state is still the old one.
    virtual void OnEndEnterRunningState();
    virtual void OnSuspendEnterRunningState();
    virtual void OnEndEnterSuspendState();
    virtual void OnRunningEnterSuspendState();
    virtual void OnSuspendEnterSupendState();
    virtual void OnEnterEndState();
    // Before the manager regenerates this running assistant's pages.
    virtual void OnRunningUpdate();
    // Makes the tabs and pages and appends one item per page.
    virtual void CreatePages(std::vector<UPageAndTabItem>& pages) = 0;
    // Each time the manager collects the pages, before it copies them.
    virtual void NoticeCheckPages();
    // The page to activate when this assistant is displayed: the first,
    // null without pages.
    virtual UPageAndTabItem* GetActivePage();

public:
    // Inserts a page at the index (below 0 or past the end: appends) while
    // the assistant has not ended, and has the manager place it beside its
    // neighbour. An item held already changes nothing.
    void AddPage(const UPageAndTabItem& item, int index);
    // Takes the page out of the tab widget (unless ended) and frees its tab
    // and page.
    void RemovePage(const UPageAndTabItem& item);
    // Asks the manager to activate a page of this running assistant.
    void SetActivePage(const UPageAndTabItem& item);
    // Replaces the list (with new tabs and pages), lets the manager show it
    // when notify is set, then frees the old tabs and pages.
    void SetNewPagesList(const std::vector<UPageAndTabItem>& pages, bool notify);

    int GetAssistantId() const { return m_nAssistantId; }
    bool IsRunningState() const { return m_nRunStateType == RunningState; }
    UTouchPadPagesDisplayMode GetDisplayMode() const { return m_eDisplayMode; }
    void SetDisplayMode(UTouchPadPagesDisplayMode mode) { m_eDisplayMode = mode; }
    UMultiTabDisplayStyle GetDisplayStyle() const { return m_eDisplayStyle; }
    void SetDisplayStyle(UMultiTabDisplayStyle style) { m_eDisplayStyle = style; }
    UTouchPadPagesAssistantPriority GetDisplayPriority() const { return m_eDisplayPriority; }
    void SetDisplayPriority(UTouchPadPagesAssistantPriority priority) { m_eDisplayPriority = priority; }
    bool IsCanBeEnterSuspendState() const { return m_bCanBeEnterSuspendState; }
    void SetCanBeEnterSuspendState(bool can) { m_bCanBeEnterSuspendState = can; }
    bool IsCanBeEnterShadow() const { return m_bCanBeEnterShadow; }
    void SetCanBeEnterShadow(bool can) { m_bCanBeEnterShadow = can; }
    GESTURE_CONVERT_TYPE GetGestureConverType() const { return m_eGestureConverType; }
    void SetGestureConverType(GESTURE_CONVERT_TYPE type) { m_eGestureConverType = type; }
    // The tab widget went with the tabs and pages: ending must not free them.
    void NotifyFreeWidget() { m_bFreeWidget = true; }

protected:
    int GetRequestAssistantId() const { return m_nRequestAssistantId; }
    // Has the manager refresh this assistant's pages unless it has ended.
    void UpdatePages();
    // The page list as it stands, for subclasses that pick their active
    // page from it.
    std::vector<UPageAndTabItem>& PagesList() { return m_PagesList; }

private:
    friend class UTouchPadPagesManager;

    UAssistantRunStateType GetRunState() const { return m_nRunStateType; }
    // Runs the hook of the pair (current, target), then stores the target.
    void SetRunState(UAssistantRunStateType state);
    void SetAssistantId(int id) { m_nAssistantId = id; }
    void SetRequestAssistantId(int id) { m_nRequestAssistantId = id; }
    // NoticeCheckPages, then appends a copy of the list.
    void GetPagesList(std::vector<UPageAndTabItem>& pages);

    bool AddPageItem(const UPageAndTabItem& item, int index);
    void RemovePageItem(const UPageAndTabItem& item);
    int InquirePageItem(const UPageAndTabItem& item) const;
    void ReleasePageAndTabList(std::vector<UPageAndTabItem>& pages);
    void NoticeMngActivePageChanged(const UPageAndTabItem& item);
    void NoticeMngPagesListChangedOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour, bool before);
    void NoticeMngPagesListChangedOnRemove(const UPageAndTabItem& item);
    void NoticeUpdatePages();

    std::vector<UPageAndTabItem> m_PagesList;
    UAssistantRunStateType m_nRunStateType;
    int32_t m_nAssistantId;
    UTouchPadPagesDisplayMode m_eDisplayMode;
    UMultiTabDisplayStyle m_eDisplayStyle;
    UTouchPadPagesAssistantPriority m_eDisplayPriority;
    bool m_bCanBeEnterSuspendState;
    bool m_bCanBeEnterShadow;
    GESTURE_CONVERT_TYPE m_eGestureConverType;
    bool m_bFreeWidget;
    int32_t m_nRequestAssistantId;
};

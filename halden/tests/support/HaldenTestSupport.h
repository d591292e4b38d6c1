#pragma once

// Support for the tests of the touch-panel library's pages: a ledger that
// notes the heap tabs and pages the assistants make and free and the hooks
// they run, a counting pages assistant whose hooks make and free such tabs
// and pages, and a recording widget adapter that notes every slot call
// with its items (the manager owns and deletes the adapter, so the notes
// live in a log of the test's).

#include "UAbstractEditDataStorageAssistant.h"
#include "UAbstractTouchPadShadowActionAssistant.h"
#include "UCascadingShadowData.h"
#include "UAbstractPage.h"
#include "UAbstractTouchPadPagesAssistant.h"
#include "UAbstractTouchPadPagesWidgetAdapter.h"
#include "UPageAndTabItem.h"
#include "UAppGuiAdditionalInfo.h"
#include "UPageTab.h"
#include "UTouchpadDataModal.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace haldentest
{
// What the assistants of a test made, freed and ran.
struct PagesLedger
{
    int pagesMade = 0;
    int pagesFreed = 0;
    int tabsMade = 0;
    int tabsFreed = 0;
    // "<assistant> <hook>" in order, and "<item> freed".
    std::vector<std::string> notes;
    std::set<UAbstractPage*> livePages;
    std::set<UPageTab*> liveTabs;

    std::vector<std::string> TakeNotes()
    {
        std::vector<std::string> out;
        out.swap(notes);
        return out;
    }
    // Frees what a test left on purpose (tabs and pages whose widget went).
    void FreeLeftovers();
};

class LedgerPage : public UAbstractPage
{
public:
    LedgerPage(PagesLedger* ledger, const std::string& name) : UAbstractPage(0), m_pLedger(ledger), m_Name(name)
    {
        ++m_pLedger->pagesMade;
        m_pLedger->livePages.insert(this);
    }
    ~LedgerPage() override
    {
        ++m_pLedger->pagesFreed;
        m_pLedger->livePages.erase(this);
        m_pLedger->notes.push_back(m_Name + " freed");
    }
    const std::string& Name() const { return m_Name; }

private:
    PagesLedger* m_pLedger;
    std::string m_Name;
};

// A column tab (its size comes from the layout keys alone).
class LedgerTab : public UPageTab
{
public:
    LedgerTab(PagesLedger* ledger, const std::string& name)
        : UPageTab(name.c_str(), Orientation_West), m_pLedger(ledger)
    {
        ++m_pLedger->tabsMade;
        m_pLedger->liveTabs.insert(this);
    }
    ~LedgerTab() override
    {
        ++m_pLedger->tabsFreed;
        m_pLedger->liveTabs.erase(this);
    }

private:
    PagesLedger* m_pLedger;
};

inline void PagesLedger::FreeLeftovers()
{
    const std::set<UPageTab*> tabs = liveTabs;
    for (UPageTab* tab : tabs)
        delete tab;
    const std::set<UAbstractPage*> pages = livePages;
    for (UAbstractPage* page : pages)
        delete page;
}

// A heap tab and page named name, as the item's caption.
inline UPageAndTabItem MakeLedgerItem(PagesLedger* ledger, const std::string& name)
{
    return UPageAndTabItem(new LedgerTab(ledger, name), new LedgerPage(ledger, name), UString(name.c_str()));
}

// The caption of an item (the name it was made with).
inline std::string ItemName(const UPageAndTabItem& item)
{
    return item.GetCaption().CStr();
}

inline std::string ItemNames(const std::vector<UPageAndTabItem>& items)
{
    std::string out;
    for (const UPageAndTabItem& item : items)
        out += (out.empty() ? "" : ",") + ItemName(item);
    return out;
}

// An assistant whose CreatePages makes pagesPerCreate heap tabs and pages
// named <name><n> (n counts on across creations) and whose hooks note
// "<name> <hook>" in the ledger before the base hook runs. onHook runs
// after the note, for hooks that call the manager back.
class CountingPagesAssistant : public UAbstractTouchPadPagesAssistant
{
public:
    CountingPagesAssistant(std::string name, PagesLedger* ledger, int pagesPerCreate = 1)
        : m_Name(std::move(name)), m_pLedger(ledger), m_nPagesPerCreate(pagesPerCreate)
    {
    }
    ~CountingPagesAssistant() override { m_pLedger->notes.push_back(m_Name + " deleted"); }

    UString GetAssistantInformation() override { return UString(m_Name.c_str()); }

    // A new heap item that the assistant does not hold yet.
    UPageAndTabItem NewItem() { return MakeLedgerItem(m_pLedger, m_Name + std::to_string(m_nNextPage++)); }
    // The page list as it stands.
    std::vector<UPageAndTabItem> Pages() { return PagesList(); }
    std::string PageNames() { return ItemNames(PagesList()); }
    // The protected operations, for the tests.
    void Refresh() { UpdatePages(); }
    int RequestId() const { return GetRequestAssistantId(); }

    std::function<void(const std::string& hook)> onHook;

protected:
    void OnEndEnterRunningState() override
    {
        Note("OnEndEnterRunningState");
        UAbstractTouchPadPagesAssistant::OnEndEnterRunningState();
    }
    void OnSuspendEnterRunningState() override
    {
        Note("OnSuspendEnterRunningState");
        UAbstractTouchPadPagesAssistant::OnSuspendEnterRunningState();
    }
    void OnEndEnterSuspendState() override
    {
        Note("OnEndEnterSuspendState");
        UAbstractTouchPadPagesAssistant::OnEndEnterSuspendState();
    }
    void OnRunningEnterSuspendState() override
    {
        Note("OnRunningEnterSuspendState");
        UAbstractTouchPadPagesAssistant::OnRunningEnterSuspendState();
    }
    void OnSuspendEnterSupendState() override
    {
        Note("OnSuspendEnterSupendState");
        UAbstractTouchPadPagesAssistant::OnSuspendEnterSupendState();
    }
    void OnEnterEndState() override
    {
        Note("OnEnterEndState");
        UAbstractTouchPadPagesAssistant::OnEnterEndState();
    }
    void OnRunningUpdate() override
    {
        Note("OnRunningUpdate");
        UAbstractTouchPadPagesAssistant::OnRunningUpdate();
    }
    void CreatePages(std::vector<UPageAndTabItem>& pages) override
    {
        Note("CreatePages");
        for (int i = 0; i < m_nPagesPerCreate; ++i)
            pages.push_back(NewItem());
    }

private:
    void Note(const std::string& hook)
    {
        m_pLedger->notes.push_back(m_Name + " " + hook);
        if (onHook)
            onHook(hook);
    }

    std::string m_Name;
    PagesLedger* m_pLedger;
    int m_nPagesPerCreate;
    int m_nNextPage = 0;
};

// Notes every slot call with its items into the test's log:
// "RecoverAllPage", "FastGenerate <items> | <active>", "SetWidgetStyle <n>",
// "OnAdd <item> before|after <neighbour>", "OnRemove <item>", "Active
// <item>", "SetWidget", "ApplyUseWidget", "ApplyNoUseWidget",
// "NotifyFreeWidget", "IsHaveFreeWidget" and "deleted".
class RecordingPagesAdapter : public UAbstractTouchPadPagesWidgetAdapter
{
public:
    struct Log
    {
        std::vector<std::string> calls;
        // What IsHaveFreeWidget answers.
        bool freeWidget = false;

        std::vector<std::string> Take()
        {
            std::vector<std::string> out;
            out.swap(calls);
            return out;
        }
    };

    explicit RecordingPagesAdapter(Log* log) : m_pLog(log) {}
    ~RecordingPagesAdapter() override { m_pLog->calls.push_back("deleted"); }

    void NotifyFreeWidget() override { m_pLog->calls.push_back("NotifyFreeWidget"); }
    void SetWidget(UWidget*) override { m_pLog->calls.push_back("SetWidget"); }
    void SetWidgetStyle(UMultiTabDisplayStyle style) override
    {
        m_pLog->calls.push_back("SetWidgetStyle " + std::to_string(style));
    }
    void ApplyUseWidget(UGraphObject*) override { m_pLog->calls.push_back("ApplyUseWidget"); }
    void ApplyNoUseWidget() override { m_pLog->calls.push_back("ApplyNoUseWidget"); }
    void RecoverAllPage() override { m_pLog->calls.push_back("RecoverAllPage"); }
    void FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& active) override
    {
        m_pLog->calls.push_back("FastGenerate " + ItemNames(items) + " | " + ItemName(active));
    }
    void RequestPagesChangeOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour, bool before) override
    {
        m_pLog->calls.push_back("OnAdd " + ItemName(item) + (before ? " before " : " after ") + ItemName(neighbour));
    }
    void RequestPagesChangeOnRemove(const UPageAndTabItem& item) override
    {
        m_pLog->calls.push_back("OnRemove " + ItemName(item));
    }
    void RequestActivePageChange(const UPageAndTabItem& item) override
    {
        m_pLog->calls.push_back("Active " + ItemName(item));
    }
    bool IsHaveFreeWidget() override
    {
        m_pLog->calls.push_back("IsHaveFreeWidget");
        return m_pLog->freeWidget;
    }

private:
    Log* m_pLog;
};
// A storage assistant that notes the descriptions it is asked to save and
// the cancels, answering as the test says; the base keeps the original.
class RecordingStorageAssistant : public UAbstractEditDataStorageAssistant
{
public:
    bool DoSaveData(const UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts) override
    {
        saved.push_back(description);
        savedFacts.push_back(facts);
        return saveAnswer;
    }
    bool DoCancelData() override
    {
        ++cancels;
        return cancelAnswer;
    }

    std::vector<UNewWidgetInfo> saved;
    std::vector<UAppGuiAdditionalInfo> savedFacts;
    int cancels = 0;
    bool saveAnswer = true;
    bool cancelAnswer = false;
};
// A data model of editable touch-panel pages that notes its hooks in
// order ("BeforeEnterEdit", "AfterEnterEdit", "BeforeExitEdit", "UpdateUI",
// "Commit") and supports editing as the test says.
class RecordingDataModal : public UTouchpadDataModal
{
public:
    explicit RecordingDataModal(int id = 0) : UTouchpadDataModal(nullptr, id) {}

    int GetModalKind() override { return kind; }
    bool IsSuportEdit() override { return supportsEdit; }
    void Commit() override { hooks.push_back("Commit"); }
    void UpdateUI() override { hooks.push_back("UpdateUI"); }
    void BeforeEnterEdit() override { hooks.push_back("BeforeEnterEdit"); }
    void AfterEnterEdit() override { hooks.push_back("AfterEnterEdit"); }
    void BeforeExitEdit() override { hooks.push_back("BeforeExitEdit"); }

    std::vector<std::string> TakeHooks()
    {
        std::vector<std::string> out;
        out.swap(hooks);
        return out;
    }

    int kind = 1;
    bool supportsEdit = true;
    std::vector<std::string> hooks;
};

// A shadow assistant of the tests: when the shadow asks for its data it
// first runs onEnter (where a test builds its shadow panel, as an
// application does) and counts the asks; the data it hands out is empty.
// Clones share the count and the hook.
class TestShadowAssistant : public UAbstractTouchPadShadowActionAssistant
{
public:
    struct Shared
    {
        int asked = 0;
        std::function<void()> onEnter;
    };

    explicit TestShadowAssistant(std::shared_ptr<Shared> shared = std::make_shared<Shared>())
        : m_pShared(std::move(shared))
    {
    }
    UCascadingShadowData* GetShadowData() override
    {
        ++m_pShared->asked;
        if (m_pShared->onEnter)
            m_pShared->onEnter();
        return &m_Data;
    }
    UAbstractTouchPadShadowActionAssistant* Clone() const override { return new TestShadowAssistant(m_pShared); }
    const std::shared_ptr<Shared>& State() const { return m_pShared; }

private:
    std::shared_ptr<Shared> m_pShared;
    UCascadingShadowData m_Data;
};
} // namespace haldentest

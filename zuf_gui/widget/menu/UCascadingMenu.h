#pragma once

#include "UMenuElement.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UCascadingMenuData;
class UCheckMenuElemStrategy;
class UMenuPagePanelCreator;
class UElemPackagetData;
class UTitleData;

// The menu widget: a header (the title), a body of entries (optionally in
// several columns) and a footer, built from menu data through the item
// factory. It keeps one current entry, moves it by keys, encoder and
// mouse, scrolls or pages the body, hands the published menu messages to
// all its elements and answers its entries' requests. A cascading menu can
// stand in another one: its entries then take part in the outer menu's
// navigation (the single-entry lists hold the selectable leaves of every
// element, nested menus included).
//
// The menu does not own its data: it reads the packages of the data it was
// built from (and remembers that data's key for choosing the current
// item); whoever replaces the data rebuilds the menu.
class ZUF_GUI_EXPORT UCascadingMenu : public UMenuElement
{
public:
    // Where a page command goes: to the first page, one page up, one page
    // down, to the last page.
    enum UPageType : int32_t
    {
        PageType_First = 0,
        PageType_Up = 1,
        PageType_Down = 2,
        PageType_Last = 3,
    };

    // Built from the data's packages, items per page, columns and key; null
    // data gives an empty menu.
    UCascadingMenu(UObject* parent, int id, UCascadingMenuData* data);
    // Built from the parts; the key is -1.
    UCascadingMenu(UObject* parent, int id, UElemPackagetData* body, int itemsPerPage, UTitleData* title,
                   UElemPackagetData* footer, int columns);
    ~UCascadingMenu() override;

    const char* GetClassName() const override { return "UCascadingMenu"; }
    int GetType() const override { return 37; }
    using UMenuElement::GetWidgetState;
    UWidgetState GetWidgetState() override { return STATE_NORMAL; }
    // The published menu messages (handed to every element), the region and
    // current-item questions of the resource manager; see the source.
    void HandleSyncMessage(UMessage* msg) override;
    // Encoder rotation moves the current entry.
    void HandleMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    void SetNeedtoRemainSpace(bool remain) override;
    // Lays every child out from top to bottom within the indents.
    void LayoutMenuItem(short x, short y, short width, short top) override;
    UMenuElement* IsMe(int64_t id) override;
    UMenuElement* FindAppointedMenuItem(int64_t id) override;
    bool IsValidateRowElement() override { return false; }
    void GetSingleMenuItem(ElementList& list) override;
    void SetState(UMenuState) override {}
    // The hand-over of a published message to the elements.
    void OnMenuMessage(UMessage* msg) override;
    // A new entry next to the entry with the id (one-column menus only);
    // into an empty body without anchor. Null when nothing was inserted.
    UMenuElement* InsertMenuItem(int64_t id, UElemData* data, UInsertPosi posi) override;
    bool RemoveMenuItem(int64_t id) override;
    void InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi) override;
    UMenuElement* RemoveSingleMenuItem(int64_t id, ElementList& list) override;
    short GetHeightByKey(int64_t id) override;
    void SetLevel(int level) override;

    virtual void CreateItemsEx();
    virtual void CreateFooterEx();
    // Makes the entry current (an entry outside the body list is ignored),
    // scrolls it into view and gives it the focus.
    virtual void SetCurMenuItem(UMenuElement* item);
    virtual void OnScrollToAppointedMenu(UMessage* msg);
    virtual bool OnCurMenuItemToDeleted();
    virtual void RefreshCurMenuItem();
    // Chooses the current entry: the appointed one, the current one, the one
    // the resource manager remembers for the menu's key, or the default.
    virtual void OnResetCurMenuItem(UMessage* msg);
    virtual void OnAskMenuItems(UMessage* msg);
    virtual void OnPage(int pageType);
    virtual void SetMenuItemVisible(int index, bool select);
    // Deletes every element; the menu is empty and 0 high afterwards.
    virtual void Clear();
    virtual void OnNotifyMenuRebuild(UChildMessage* request);
    // Restores the page positions of a chain of nested menus.
    virtual bool Evolve(std::vector<int> pages);

    void CreateTitleEx();
    // Moves the current entry step times forwards (kind 2) or backwards
    // (kind 3); without one, may choose the first usable entry.
    void OnScrollCurrent(int step, int kind);
    void OnMultiEncScrolled(UMessage* msg);
    bool CanScrolling(int pageType);
    void MoveBodyItems(short d);
    UMenuElement* GetNextMenuItem(bool skipDisabled);
    UMenuElement* GetPreMenuItem(bool skipDisabled);
    UMenuElement* GetFirstMenuItem(bool skipDisabled);
    UMenuElement* GetLastMenuItem(bool skipDisabled);
    UMenuElement* GetDefaultCurrentMenuItem();
    void CloseAllSubMenu(UMenuElement* except);
    UMenuElement* FindVisibleMenuItem(int64_t id);
    UMenuElement* ScrollToMenu(int64_t id) { return FindAppointedMenuItem(id); }
    int GetCurMenuIndex() const;
    int GetCurAppFuncItemNum();
    UMenuElement* GetFirstAppMenuItem();
    UMenuElement* GetMenuTitle();
    URegion GetMenuRegion();
    short GetColumnWidth() const;
    // Takes the strategy over; the one already held stays.
    void SetCheckMenuElemStrategy(UCheckMenuElemStrategy* strategy);
    // The factory of the page switchers; at load the process-wide default.
    // Not owned.
    static UMenuPagePanelCreator* mPagePanelCreator;
    static void ResetPagePanelCreator(UMenuPagePanelCreator* creator) { mPagePanelCreator = creator; }

    // Stacks the children of a widget from top to bottom (a ForEach
    // callback; data points to the accumulated height, an int).
    static void AccumulateChildHeight(UObjectData* child, void* data);

    UMenuElement* GetCurMenuItem() const { return m_pCurMenuItem; }
    UMenuElement* GetLastOperatedItem() const { return m_pLastOperatedItem; }
    UMenuElement* GetHeaderItem() const { return m_pHeaderItem; }
    ElementList& GetBodyItemList() { return mBodyItemList; }
    ElementList& GetFooterItemList() { return mFooterItemList; }
    ElementList& GetChildMenuList() { return mChildMenuList; }
    int GetColumnNum() const { return mColumnNum; }
    int GetItemsNumPerPage() const { return mItemsPerPage; }
    int GetPageStart() const { return mPageStart; }
    int GetAccumulatedHeight() const { return mAccumulatedHeight; }
    int32_t GetMenuKey() const { return mKey; }
    bool IsCurrentItemLocked() const { return mCurrentItemLock; }
    void SetCurrentItemLock(bool locked) { mCurrentItemLock = locked; }

protected:
    // Clear, then build the header, body and footer again from the parts
    // held, as the constructor does.
    void Rebuild();
    // Takes the parts of the data (an empty menu for null).
    void TakeData(UCascadingMenuData* data);
    // Takes the element out of every list of this menu (and of the nested
    // menu it belongs to) before it is deleted.
    void ForgetElement(UMenuElement* element);
    // Moves every child at or below the element's top, but the element and
    // the one staying, by d.
    void MoveChildrenBelow(UMenuElement* element, UMenuElement* staying, short d);
    void ScrollCurItem(int direction, bool skipDisabled, int step);
    void SetLastOperatedItem(UMenuElement* item) { m_pLastOperatedItem = item; }
    short HeaderHeight() const;
    // The top of the body: the bottom of the header's rectangle, or the
    // menu's top without header.
    int BodyTop() const;

private:
    void OnCreate();
    void CreateEntries(UElemPackagetData* package, bool footer);
    void BroadcastToElements(UMessage* msg);
    UMenuElement* CreateTitleElement(UTitleData* title);
    static UMenuElement* FirstUsableOf(UCascadingMenu* menu);
    static bool IsStaticEntry(const UMenuElement* element);
    UMenuElement* LeafOf(UMenuElement* element, bool forwards, bool skipDisabled);
    bool ContentBelow();

    UElemPackagetData* m_pBodyPackage = nullptr;
    UTitleData* m_pTitleData = nullptr;
    UElemPackagetData* m_pFooterPackage = nullptr;
    int mPageStart = 0;
    int mItemsPerPage = 0;
    int mColumnNum = 1;
    int32_t mKey = -1;
    UMenuElement* m_pCurMenuItem = nullptr;
    ElementList mChildMenuList;
    UMenuElement* m_pLastOperatedItem = nullptr;
    int mAccumulatedHeight = 0;
    UMenuElement* m_pHeaderItem = nullptr;
    ElementList mBodyItemList;
    ElementList mFooterItemList;
    bool mCurrentItemLock = false;
    UCheckMenuElemStrategy* m_pCheckStrategy = nullptr;
};

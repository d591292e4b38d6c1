#pragma once

#include "UMenuElement.h"
#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>

class UCascadingMenuData;
class UCtrlAbstractFactory;
class UItemFactory;
class MenuResUserInfo;

// The scrolling list of menu elements inside a scrollable system menu: one
// element per description of the menu's body package, laid out in one or
// more columns (whole-row elements take a row of their own), with exactly
// one current element that keys, encoder steps and the mouse move. The
// body scrolls so that the current element is always visible, rebuilds its
// lists when a group element opens or closes, and hands the published menu
// notifications to all of its elements. The touch-panel body derives from
// it, so its overrides stay customisation points.
class ZUF_GUI_EXPORT UScrollableMenuBody : public UScrollArea
{
public:
    using ElementList = UMenuElement::ElementList;

    // A null item factory takes the menu item factory; the data stays the
    // caller's (null is reported and gives an empty body).
    UScrollableMenuBody(UObject* parent, short x, short y, short width, short height, UCascadingMenuData* data,
                        MenuResUserInfo* userInfo, UCtrlAbstractFactory* ctrlFactory, UItemFactory* itemFactory);
    ~UScrollableMenuBody() override;

    UScrollableMenuBody(const UScrollableMenuBody&) = delete;
    UScrollableMenuBody& operator=(const UScrollableMenuBody&) = delete;

    const char* GetClassName() const override { return "UScrollableMenuBody"; }
    void HandleChildMessage(UChildMessage* mail) override;
    // The nine menu notifications go to every element.
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    // The menu background stretched over the body.
    void Paint(UPainter* painter) override;
    bool OnTabPressed(unsigned long modifiers) override;
    bool OnLeftPressed(unsigned long modifiers) override;
    bool OnRightPressed(unsigned long modifiers) override;
    bool OnUpPressed(unsigned long modifiers) override;
    bool OnDownPressed(unsigned long modifiers) override;
    // Moves every top-level element by the change.
    void SetOffsetY(int offset) override;
    int GetUnitIncrementX() override { return 0; }
    // One menu row ("MenuItemHeight").
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override { return 0; }
    int GetBlockIncrementY() override { return GetHeight(); }
    int GetContentSizeX() override { return 0; }
    int GetContentSizeY() override { return m_nContentSizeY; }
    int GetHeaderSizeY() override { return 0; }
    void OnScrollBarScrolling(int horizontal, int vertical) override;
    void OnVScrollBarCreated() override { Refresh(); }
    void OnVScrollBarDeleted(bool) override { Refresh(); }
    // The first gesture of each drag closes the elements' open lists.
    void OnTPGesture(UGestureInfo* info) override;

    // Width, column layout and height.
    void Refresh();
    void ResetHeight(short height);
    // -1 lifts the limit.
    void ResetMaxHeight(short height);

    void SetCurMenuItem(UMenuElement* element);
    UMenuElement* FindAppointedMenuItem(long long id);
    UMenuElement* FindVisibleMenuItem(int id);
    UMenuElement* ScrollToMenu(int id);
    // Scrolls so that the element's top or bottom meets the body's edge.
    void ScrollToMenu(UMenuElement* element);

    // Navigation over the selectable list; groups give their first or last
    // item, static elements (type 40) are passed over.
    UMenuElement* GetFirstMenuItem();
    UMenuElement* GetLastMenuItem();
    UMenuElement* GetNextMenuItem(bool wrap);
    UMenuElement* GetPreMenuItem(bool wrap);
    UMenuElement* GetDefaultCurrentMenuItem();
    int GetCurMenuIndex() const;
    // Moves the current element by the steps; answers the steps not taken
    // (with the sign of step).
    int OnScrollCurrent(int step, bool wrap);
    int ScrollCurItem(bool select, int step, bool wrap);

    // lParam: the menu user's request record (the appointed id, whether it
    // is pending and whether the cursor follows); wParam set moves the
    // cursor next to the chosen element.
    void OnResetCurMenuItem(UMessage* msg);
    void OnScrollToMenu(UMessage* msg);
    void RefreshCurMenuItem();
    void CloseAllSubMenu(UMenuElement* keep);
    URegion GetExternRegion();
    int OnJuniorMenuPage();
    void UpdateSubMenu(bool update) { m_bUpdateSubMenu = update; }
    void SetCanBeSupportDirectionKey(bool support);
    void AppendChild(UMenuElement* element);

    UMenuElement* GetCurMenuItem() const { return m_pCurMenuItem; }
    UMenuElement* GetSelectedElem() const { return m_pSelectedElem; }
    const ElementList& GetBodyItemList() const { return mBodyItemList; }
    const ElementList& GetSingleMenuItems() const { return mSingleMenuItems; }
    int GetMaxHeight() const { return m_nMaxHeight; }
    bool GetUpdateSubMenu() const { return m_bUpdateSubMenu; }

private:
    void CreateItems();
    // A group element opened (wParam -1) or closed (wParam = the entries
    // removed; lParam the element).
    void OnNotifyMenuRebuild(UChildMessage* request);
    void OnMouseOverElement(UChildMessage* request);
    void HandToElements(UMessage* msg);
    int RowStep() const;
    int ColumnCount() const;
    bool CurrentTakesWholeRow() const;
    UMenuElement* FirstSelectable();
    // The element at or after (forwards) or before (backwards) the index,
    // as navigation sees it; null when there is none.
    UMenuElement* NavigableFrom(int index, bool forwards);
    void MoveCursorTo(int x, int y);
    void Adopt(UMenuElement* element);
    // The width the element came with; laying out overwrites its width.
    int OwnWidth(const UMenuElement* element) const;

    UCascadingMenuData* m_pMenuItemData = nullptr;
    ElementList mBodyItemList;
    ElementList mSingleMenuItems;
    int16_t m_nContentSizeY = 0;
    UMenuElement* m_pCurMenuItem = nullptr;
    UMenuElement* m_pSelectedElem = nullptr;
    int32_t m_nMaxHeight = -1;
    bool m_bSupportDirectionKey = true;
    UItemFactory* m_pItemFactory = nullptr;
    bool m_bUpdateSubMenu = false;
    bool m_bGestureNotified = false;
    std::map<const UMenuElement*, int16_t> mOwnWidths;
};

#pragma once

#include "MenuResUserInfo.h"
#include "UPoint.h"
#include "UResManager.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>

class UCascadingMenuData;
class UElemPackagetData;
class UGraphObject;
class USysMenuOnOffStrategy;

// The system menu as a shared resource ("MENU"): context objects capture it
// through their UMenuResApplicant with their menu data and a priority, and
// the current user's data (a deep copy the manager keeps) is shown through
// one menu widget (id 0x1001029) built by the system-menu factory on the
// system layer. The manager rebuilds the widget whenever the user or its
// data changes, opens and closes it, remembers the last current item of
// every menu key, adds the navigation entries of other menus to a user's
// title, and asks an optional keeper before closing. It talks to the widget
// by synchronous messages only. Main task only.
class ZUF_GUI_EXPORT UMenuResManager : public UResManager
{
public:
    enum : int
    {
        ID_MENU_RES_MANAGER = 0x100100D,
        ID_SYSTEM_MENU = 0x1001029,
        ID_TOUCHPAD_MENU = 0x1001043,
        ID_UI_CENTRE = 0x1000002,
        ID_SCREEN = 0x1001001,
        // The menu function the UI centre turns on while the menu is open.
        FUNC_MENU = 32782,

        PUB_SELECTION_CHANGED = 0x1000017,
        MSG_OPEN_CLOSE = 0x1000022,
        MSG_DESTROY_WIDGET = 0x1000023,
        MSG_IS_MENU_SHOWN = 0x1000024,
        MSG_SET_STRATEGY = 0x1000063,
        MSG_MENU_POSITION = 0x1000080,
        MSG_PINNED = 0x100105A,
        MSG_SCROLL_TO_ITEM = 0x100106A,
        MSG_CHECK_STRATEGY = 0x100106B,
        MSG_GET_WIDGET = 0x1001073,
        MSG_MAY_HIDE = 0x1001075,
        MSG_NEW_MENU_DATA = 0x1001076,
        MSG_AUTO_HIDE_ALLOWED = 0x1001078,
        MSG_SET_KEEPER = 0x1001079,
        MSG_GET_KEEPER = 0x100107A,
        MSG_FORGET_LAST_ITEMS = 0x100107C,
        MSG_FORWARDED = 0x100108F,
        MSG_LAST_OPERATED = 0x10010B5,
        MSG_RESET_CURRENT = 0x10010B6,
        MSG_LAST_ITEMS = 0x10010B7,
        MSG_ADD_NAVI_ITEMS = 0x100112B,
        MSG_REMOVE_NAVI_ITEMS = 0x100112C,
        MSG_INSERT_ITEM = 0x100113B,
        MSG_REMOVE_ITEM = 0x100113C,
        MSG_MENU_OPENED = 0x100100F,
        MSG_MENU_CLOSED = 0x1001010,
        MSG_SET_FUNCS_OFF = 0x1001023,
        PUB_MENU_ON_OFF = 0x1000015,
    };

    // A child of the parent (the system layer) under the id 0x100100D. It
    // also hands the menu entries the process-wide cursor strategy.
    explicit UMenuResManager(UObject* parent);
    ~UMenuResManager() override;

    UMenuResManager(const UMenuResManager&) = delete;
    UMenuResManager& operator=(const UMenuResManager&) = delete;

    const char* GetClassName() const override { return "UMenuResManager"; }
    void HandleSyncMessage(UMessage* msg) override;

    UGraphObject* GetMenuWidget();
    // The clone on display, null when nothing is shown.
    UCascadingMenuData* GetCurMenuData() const;
    bool IsMenuOpened() const { return mMenuOpened; }
    bool IsMenuPinned() const { return mMenuPinned; }
    bool IsAutoHideAllowed() const { return mAutoHideAllowed; }
    const MenuLastItemTable& GetLastItems() const { return mLastItems; }
    const UPoint& GetMenuPosi() const { return mMenuPosi; }
    USysMenuOnOffStrategy* GetOnOffStrategy() const { return m_pMenuOnOffStrategy; }
    // The current user's stored request, null without one.
    MenuResUserInfo* CurrentUserInfo();

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* requester) override;
    void TerminateUse(const ResUserInfo* requester) override;
    bool AbdicateUse(const ResUserInfo* requester) override;
    bool RegainUse(const ResUserInfo* requester, bool flag) override;
    void OnChangeResource(ResUserInfo* info) override;

private:
    void OpenMenu();
    void CloseMenu();
    // Rebuilds the widget from the new data (the current user's, cloned
    // again); the previous data lends its title's navigation entries.
    void ResetMenu(const UAbstractData* newData, const UAbstractData* previousData);
    // Remembers the widget's last current element under the displayed key.
    void PrepareResetMenu();
    void TryToRefreshMenu(const UAbstractData* previousData);
    void Refresh();
    void ResetCurMenuItem(bool flag);
    void ChangeRes(const MenuResUserInfo* requester);
    void OnAddNaviItems(int key, UElemPackagetData* package);
    void MergeTailNaviItems(const UAbstractData* previousData);
    void OnScrollToItem(const MenuResUserInfo* info);
    void OnItemRequest(UMessage* msg, bool insert);
    void OnSelectionChanged(UMessage* msg);
    // The keeper lets the menu be hidden (always without a keeper).
    bool KeeperAllowsHiding();
    long long SendToMenu(int message, short wParam, long long lParam);
    void TellUiCentre(bool open);
    void DestroyWidget();
    // The kept clone of the current user's request, or null.
    MenuResUserInfo* CloneCurrentUser();

    UGraphObject* m_pMenu = nullptr;
    UCascadingMenuData* m_pCurMenuData = nullptr;
    bool mMenuOpened = false;
    bool mMenuPinned = false;
    bool mAutoHideAllowed = true;
    int32_t mKeeperId = 0;
    USysMenuOnOffStrategy* m_pMenuOnOffStrategy = nullptr;
    MenuLastItemTable mLastItems;
    UPoint mMenuPosi;
    std::map<int32_t, UElemPackagetData*> mTailNaviItems;
};

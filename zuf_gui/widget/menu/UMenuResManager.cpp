/*
 * Keeps the system menu in step with its current user. Changes of user run through the base class
 * and then ResetMenu, which replaces the displayed clone, merges navigation entries and either
 * feeds the live widget or has the factory build one. HandleSyncMessage takes the outside
 * requests: opening, closing, pinning, moving, scrolling and editing entries. Two copies of the
 * data matter here, the user's stored request and the displayed clone, and edits have to reach
 * both because each rebuild starts from the stored one.
 */
#include "UMenuResManager.h"

#include "MenuItemResUserInfo.h"
#include "MenuLParam.h"
#include "RudevUrudev.h"
#include "UCascadingMenuData.h"
#include "UCmdSelectableItemData.h"
#include "UCursorMoveStrategy4.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UGraphObject.h"
#include "ULayoutInfoFile.h"
#include "UMenuElement.h"
#include "UMenuItemElem.h"
#include "UMessage.h"
#include "UResourceApplicant.h"
#include "USysLayer.h"
#include "USysMenuFactory.h"
#include "USysMenuOnOffStrategy.h"
#include "UTitleData.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
const UCascadingMenuData* AsMenuData(const UAbstractData* data)
{
    // Null gives null, and so does data of another type, so callers need just one check for both.
    return dynamic_cast<const UCascadingMenuData*>(data);
}

// Clones of the entries of from that to does not hold yet (by item id): the
// previous title's navigation entries already hold the tail entries of the
// menu shown before, which must not be listed twice.
void AppendMissing(UElemPackagetData* to, const UElemPackagetData* from)
{
    for (int i = 0; i < from->GetChildCount(); ++i)
    {
        const UElemData* entry = from->GetChildAt(i);
        if (entry == nullptr || to->FindElemSpec(entry->GetItemId()) != nullptr)
            continue;
        if (auto* copy = dynamic_cast<UElemData*>(entry->Clone()))
            to->Append(copy);
    }
}

const UAbstractData* DataOf(const ResUserInfo* info)
{
    const auto* menu = dynamic_cast<const MenuResUserInfo*>(info);
    return menu != nullptr ? menu->m_pMenuData : nullptr;
}
} // namespace

UMenuResManager::UMenuResManager(UObject* parent)
    : UResManager(parent, ID_MENU_RES_MANAGER),
      m_pMenuOnOffStrategy(new USysMenuOnOffStrategy),
      mMenuPosi(static_cast<int16_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuPosiX")),
                static_cast<int16_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuPosiY")))
{
    SubscribeMessage(PUB_SELECTION_CHANGED);
    UMenuItemElem::sp_CursorMoveStrategy = UCursorMoveStrategy4::Instance();
}

UMenuResManager::~UMenuResManager()
{
    UnSubscribeMessage(PUB_SELECTION_CHANGED);
    // Hiding goes through the strategy, which is why the strategy is deleted further down. The
    // widget itself is hidden and forgotten here, not deleted.
    if (UGraphObject* menu = GetMenuWidget())
        m_pMenuOnOffStrategy->HideMenu(menu);
    m_pMenu = nullptr;
    delete m_pCurMenuData;
    m_pCurMenuData = nullptr;
    delete m_pMenuOnOffStrategy;
    m_pMenuOnOffStrategy = nullptr;
    // The packages belong to this map, so they are freed with it.
    for (auto& [key, package] : mTailNaviItems)
        delete package;
    mTailNaviItems.clear();
    mLastItems.clear();
}

// --- the widget -------------------------------------------------------------------------

UGraphObject* UMenuResManager::GetMenuWidget()
{
    // Someone else (the system layer's delete request) may have destroyed
    // the widget: it is then forgotten, never touched.
    if (m_pMenu != nullptr && GetDestObj(ID_SYSTEM_MENU) != m_pMenu)
        m_pMenu = nullptr;
    return m_pMenu;
}

UCascadingMenuData* UMenuResManager::GetCurMenuData() const
{
    return m_pCurMenuData;
}

// Calls the widget's handler directly, so the answer is complete when this returns. Without a
// widget the answer is 0, which callers treat as no element or as a refused request.
long long UMenuResManager::SendToMenu(int message, short wParam, long long lParam)
{
    UGraphObject* menu = GetMenuWidget();
    if (menu == nullptr)
        return 0;
    UMessage msg = MakeMessage(this, ID_SYSTEM_MENU, message, wParam, lParam);
    msg.SetReceiverObject(menu);
    menu->HandleSyncMessage(&msg);
    return msg.Result;
}

void UMenuResManager::DestroyWidget()
{
    delete GetMenuWidget();
    m_pMenu = nullptr;
}

MenuResUserInfo* UMenuResManager::CurrentUserInfo()
{
    // The current user is an iterator into the candidates, so it may be dereferenced only while
    // there is a user.
    return HasUser() ? dynamic_cast<MenuResUserInfo*>(*m_pCurUser) : nullptr;
}

MenuResUserInfo* UMenuResManager::CloneCurrentUser()
{
    MenuResUserInfo* user = CurrentUserInfo();
    return user != nullptr ? static_cast<MenuResUserInfo*>(user->Clone()) : nullptr;
}

// --- user changes -------------------------------------------------------------------------

ResourceCaptureResult UMenuResManager::EndowUse(const ResUserInfo* requester)
{
    // The old user's request is cloned before the base class changes the candidates, because its
    // title may still lend navigation entries to the rebuilt menu. A requester that does not get
    // the menu at once leaves the display as it is.
    const std::unique_ptr<MenuResUserInfo> kept(CloneCurrentUser());
    const ResourceCaptureResult result = UResManager::EndowUse(requester);
    if (result == SHORTLY)
        ResetMenu(DataOf(CurrentUserInfo()), kept ? kept->m_pMenuData : nullptr);
    return result;
}

void UMenuResManager::TerminateUse(const ResUserInfo* requester)
{
    if (m_Candidates.empty())
        return;
    const std::unique_ptr<MenuResUserInfo> kept(CloneCurrentUser());
    UResManager::TerminateUse(requester);
    // Rebuilds whoever gave up, even if the current user stays the same. After the last user has
    // gone the data is null, and ResetMenu takes the widget and the clone down.
    ResetMenu(DataOf(CurrentUserInfo()), kept ? kept->m_pMenuData : nullptr);
}

bool UMenuResManager::AbdicateUse(const ResUserInfo* requester)
{
    if (!HasUser())
        return false;
    // Same pattern as in EndowUse: clone first, let the base class choose the user, then rebuild.
    // The rebuild does not depend on the result.
    const std::unique_ptr<MenuResUserInfo> kept(CloneCurrentUser());
    const bool result = UResManager::AbdicateUse(requester);
    ResetMenu(DataOf(CurrentUserInfo()), kept ? kept->m_pMenuData : nullptr);
    return result;
}

bool UMenuResManager::RegainUse(const ResUserInfo* requester, bool flag)
{
    if (!HasUser())
        return false;
    const std::unique_ptr<MenuResUserInfo> kept(CloneCurrentUser());
    const bool result = UResManager::RegainUse(requester, flag);
    ResetMenu(DataOf(CurrentUserInfo()), kept ? kept->m_pMenuData : nullptr);
    return result;
}

void UMenuResManager::OnChangeResource(ResUserInfo* info)
{
    ChangeRes(dynamic_cast<const MenuResUserInfo*>(info));
}

// Replaces the stored data of a candidate, and rebuilds the menu only if that candidate is the
// current user.
void UMenuResManager::ChangeRes(const MenuResUserInfo* requester)
{
    if (requester == nullptr)
        return;
    // A change without data would free the user's menu and rebuild from
    // nothing: it is reported and changes nothing.
    if (requester->m_pMenuData == nullptr)
    {
        UException::Assert("requester->m_pMenuData", "", __FILE__, __LINE__);
        return;
    }
    const auto it = FindElem(requester);
    if (it == m_Candidates.end())
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    auto* stored = dynamic_cast<MenuResUserInfo*>(*it);
    if (stored == nullptr)
        return;
    stored->SetMenuData(requester->m_pMenuData);
    // A waiting candidate just keeps its new data; it is displayed once that candidate becomes the
    // user.
    if (it != m_pCurUser)
        return;
    // ResetMenu deletes the displayed data before it merges, so the previous title has to survive
    // in a clone.
    const std::unique_ptr<UAbstractData> previous(m_pCurMenuData != nullptr ? m_pCurMenuData->Clone() : nullptr);
    ResetMenu(stored->m_pMenuData, previous.get());
}

// --- rebuilding -----------------------------------------------------------------------------

void UMenuResManager::PrepareResetMenu()
{
    // A negative key marks data whose last item is not remembered. For other keys the entry is
    // overwritten: leaving key 5 on item 12 stores 5 -> 12, replacing an earlier item.
    if (GetMenuWidget() == nullptr || m_pCurMenuData == nullptr || m_pCurMenuData->GetKey() < 0)
        return;
    auto* last = MenuLParam::FromLParam<UMenuElement>(SendToMenu(MSG_LAST_OPERATED, 0, 0));
    if (last == nullptr)
        return;
    if (!last->HasValidId())
    {
        UException::Assert("last_item->HasValidId()", "", __FILE__, __LINE__);
        return;
    }
    mLastItems[m_pCurMenuData->GetKey()] = static_cast<int32_t>(last->GetItemId());
}

// Without a user it tears everything down. With one it saves the last item, swaps the data,
// updates or creates the widget, and finally brings the visibility in line with the open flag and
// the keeper.
void UMenuResManager::ResetMenu(const UAbstractData* newData, const UAbstractData* previousData)
{
    MenuResUserInfo* user = CurrentUserInfo();
    if (user == nullptr)
    {
        if (newData != nullptr)
            UException::Assert("NULL==p_menu_data", "", __FILE__, __LINE__);
        // The widget reads the displayed data: it goes first.
        DestroyWidget();
        delete m_pCurMenuData;
        m_pCurMenuData = nullptr;
        return;
    }

    // Pinning overrules the user's wish. The keeper, if set, learns the result before the menu is
    // touched.
    mAutoHideAllowed = !mMenuPinned && user->mAutoHide;
    if (mKeeperId != 0)
        SendSyncMessage(mKeeperId, MSG_NEW_MENU_DATA, 0, mAutoHideAllowed ? 1 : 0);

    if (UGraphObject* menu = GetMenuWidget())
    {
        m_pMenuOnOffStrategy->BeforeReset(menu);
        // Must run before the displayed data is deleted, since the last item is filed under that
        // data's key.
        PrepareResetMenu();
    }
    delete m_pCurMenuData;
    m_pCurMenuData = nullptr;

    if (const UCascadingMenuData* menuData = AsMenuData(newData))
    {
        // Merging edits the title, so it works on a clone and leaves the user's stored data
        // without the added entries.
        m_pCurMenuData = menuData->Clone();
        MergeTailNaviItems(previousData);
    }
    else if (newData != nullptr)
    {
        // Only cascading menu data can be shown.
        UException::Assert("p_menu_data", "", __FILE__, __LINE__);
    }

    // An existing widget is reused and gets the new data by message; the factory is asked only
    // when there is no widget and there is data to show.
    if (GetMenuWidget() != nullptr)
    {
        SendToMenu(MSG_NEW_MENU_DATA, static_cast<short>(user->mMenuLayer), MenuLParam::AddressOf(m_pCurMenuData));
    }
    else if (m_pCurMenuData != nullptr)
    {
        m_pMenu = USysMenuFactory::Instance()->Create(RudevUrudev::GetSysLayer(), m_pCurMenuData, user,
                                                      mMenuPosi.GetX(), mMenuPosi.GetY(), true, 0);
        if (m_pMenu != nullptr)
            m_pMenu->ResetId(ID_SYSTEM_MENU);
    }

    // An already open menu is shown again without going through OpenMenu, so the UI centre, the
    // screen and the subscribers are not told a second time.
    if (mMenuOpened)
    {
        m_pMenuOnOffStrategy->ShowMenu(GetMenuWidget(), true);
        if (GetMenuWidget() != nullptr)
            SendToMenu(MSG_RESET_CURRENT, 0, MenuLParam::AddressOf(CurrentUserInfo()));
        return;
    }
    // A closed menu stays hidden only if the keeper agrees; a refusal opens it right here.
    if (!KeeperAllowsHiding())
    {
        OpenMenu();
    }
    else if (UGraphObject* menu = GetMenuWidget())
    {
        menu->Hide();
        menu->SetCanBeVisible(false);
    }
}

void UMenuResManager::MergeTailNaviItems(const UAbstractData* previousData)
{
    MenuResUserInfo* user = CurrentUserInfo();
    auto pending = std::make_unique<UElemPackagetData>();
    // Only a compatible user gets the registered packages; for others pending stays empty and just
    // the index step below has an effect.
    if (user != nullptr && user->mResCompatible)
    {
        for (const auto& [key, package] : mTailNaviItems)
            if (package != nullptr)
                pending->Append(package);
    }
    UTitleData* header = m_pCurMenuData->GetHeaderSpec();
    if (header != nullptr && pending->GetChildCount() > 0)
    {
        // True when the new menu is itself among the registered entries. With A and B registered
        // and a menu titled A, A is dropped, the previous title's missing entries join B, and the
        // result goes into the title.
        if (pending->Remove(header->GetCaption()))
        {
            const UCascadingMenuData* previous = AsMenuData(previousData);
            const UTitleData* previousHeader = previous != nullptr ? previous->GetHeaderSpec() : nullptr;
            if (previousHeader != nullptr && previousHeader->GetNaviPks() != nullptr)
                AppendMissing(pending.get(), previousHeader->GetNaviPks());
            // The previous title may have listed this menu's own entry.
            pending->Remove(header->GetCaption());
        }
        // An existing package is extended and pending is freed at the end; otherwise the title
        // receives pending itself, hence the release.
        if (UElemPackagetData* navigation = header->GetNaviPks())
            navigation->Append(pending.get());
        else
            header->ResetNaviItems(pending.release());
    }
    if (header != nullptr)
    {
        UElemPackagetData* navigation = header->GetNaviPks();
        const int index = header->GetCurModeIndex();
        // Takes the current mode out of its own navigation, also when nothing was merged. Of three
        // entries, index 2 removes the last, while -1 or 3 removes nothing.
        if (navigation != nullptr && index >= 0 && index < navigation->GetChildCount())
            navigation->RemoveChildAt(index);
    }
}

void UMenuResManager::TryToRefreshMenu(const UAbstractData* previousData)
{
    ResetMenu(DataOf(CurrentUserInfo()), previousData);
}

void UMenuResManager::Refresh()
{
    if (!HasUser())
        return;
    // Cloned because the rebuild frees the displayed data while the merge still needs the previous
    // title.
    const std::unique_ptr<UAbstractData> previous(m_pCurMenuData != nullptr ? m_pCurMenuData->Clone() : nullptr);
    TryToRefreshMenu(previous.get());
}

void UMenuResManager::ResetCurMenuItem(bool flag)
{
    if (CurrentUserInfo() != nullptr && GetMenuWidget() != nullptr)
        SendToMenu(MSG_RESET_CURRENT, flag ? 1 : 0, MenuLParam::AddressOf(CurrentUserInfo()));
}

// Takes the package over. A second package under the same key replaces the first, which is
// deleted.
void UMenuResManager::OnAddNaviItems(int key, UElemPackagetData* package)
{
    auto it = mTailNaviItems.find(key);
    if (it != mTailNaviItems.end())
    {
        delete it->second;
        it->second = package;
        return;
    }
    mTailNaviItems.emplace(key, package);
}

// --- opening and closing --------------------------------------------------------------------

bool UMenuResManager::KeeperAllowsHiding()
{
    // Without a keeper hiding is allowed; with one, any answer other than 1 refuses it.
    return mKeeperId == 0 || SendSyncMessage(mKeeperId, MSG_MAY_HIDE, 0, 0) == 1;
}

void UMenuResManager::TellUiCentre(bool open)
{
    int funcId = FUNC_MENU;
    // The second byte says off: opening packs to 1, closing to 257 (0x101). The function id
    // travels as the address of a local, which is valid only during the synchronous call.
    const short packed = static_cast<short>(((open ? 0 : 1) << 8) | 1);
    SendSyncMessage(ID_UI_CENTRE, MSG_SET_FUNCS_OFF, packed, MenuLParam::AddressOf(&funcId));
}

void UMenuResManager::OpenMenu()
{
    // The strategy gets the flag from before the opening, which is false on both paths that lead
    // here; ResetMenu passes true for a menu that stays open.
    m_pMenuOnOffStrategy->ShowMenu(GetMenuWidget(), mMenuOpened);
    mMenuOpened = true;
    TellUiCentre(true);
    PublishMessage(PUB_MENU_ON_OFF, 0, 1);
    SendSyncMessage(ID_SCREEN, MSG_MENU_OPENED, 0, 0);
    ResetCurMenuItem(true);
    // Looked up again, because the messages sent above may have led to the widget's destruction.
    if (UGraphObject* menu = GetMenuWidget())
        menu->ReAllocateMouse();
}

void UMenuResManager::CloseMenu()
{
    UGraphObject* menu = GetMenuWidget();
    // A pinned menu is not closed, and in that case the keeper is not even asked.
    if (mMenuPinned || menu == nullptr)
        return;
    if (!KeeperAllowsHiding())
        return;
    // The screen hears of the closing before the menu is hidden, whereas OpenMenu tells it after
    // showing.
    SendSyncMessage(ID_SCREEN, MSG_MENU_CLOSED, 0, 0);
    m_pMenuOnOffStrategy->HideMenu(menu);
    mMenuOpened = false;
    TellUiCentre(false);
    PublishMessage(PUB_MENU_ON_OFF, 0, 0);
}

// --- requests -------------------------------------------------------------------------------

void UMenuResManager::OnScrollToItem(const MenuResUserInfo* info)
{
    MenuResUserInfo* user = CurrentUserInfo();
    if (user == nullptr || info == nullptr || info->mAppointedItemId == -10)
        return;
    // Only the applicant that currently holds the menu may scroll it; requests from others are
    // dropped silently.
    if (info->m_pApplicant != user->m_pApplicant)
        return;
    if (mMenuOpened)
    {
        SendToMenu(MSG_SCROLL_TO_ITEM, info->mMoveCursor ? 1 : 0, info->mAppointedItemId);
    }
    else
    {
        // A closed menu keeps the wish in the user's request, which ResetCurMenuItem hands to the
        // widget when the menu opens.
        user->mAppointedItemId = info->mAppointedItemId;
        user->mMoveCursor = info->mMoveCursor;
        user->mAppointedPending = true;
    }
    SendSyncMessage(ID_TOUCHPAD_MENU, MSG_SCROLL_TO_ITEM, info->mMoveCursor ? 1 : 0, info->mAppointedItemId);
}

void UMenuResManager::OnItemRequest(UMessage* msg, bool insert)
{
    const auto* info = MenuLParam::FromLParam<MenuItemResUserInfo>(msg->LParam);
    MenuResUserInfo* user = CurrentUserInfo();
    if (info == nullptr || user == nullptr || info->m_pApplicant != user->m_pApplicant)
        return;
    // Inserting passes the address of the whole request on, removing only the item id.
    const long long answer = SendToMenu(msg->Message, msg->WParam, insert ? msg->LParam : info->mItemId);
    msg->Result = answer;
    // After a nonzero answer the displayed data is copied into the user's request. The next
    // rebuild clones that request and would otherwise bring back the old entries.
    if (answer != 0)
        user->SetMenuData(m_pCurMenuData);
}

void UMenuResManager::OnSelectionChanged(UMessage* msg)
{
    MenuResUserInfo* user = CurrentUserInfo();
    if (user == nullptr || m_pCurMenuData == nullptr)
        return;
    const int64_t id = msg->LParam;
    const int index = msg->WParam;
    const UCascadingMenuData* stored = AsMenuData(user->m_pMenuData);
    // The selection goes into the displayed clone and the stored data, so a later rebuild does not
    // return to the old choice. Entries that are not selectable are skipped.
    for (const UCascadingMenuData* data : {static_cast<const UCascadingMenuData*>(m_pCurMenuData), stored})
    {
        UElemPackagetData* body = data != nullptr ? data->GetBodySpec() : nullptr;
        if (body == nullptr)
            continue;
        if (auto* selectable = dynamic_cast<UCmdSelectableItemData*>(body->FindElemSpec(id)))
            selectable->SetCurSel(index);
    }
}

void UMenuResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_SELECTION_CHANGED:
        OnSelectionChanged(msg);
        return;
    case MSG_OPEN_CLOSE:
    {
        const bool open = msg->LParam != 0;
        // Asking for the state the menu is already in does nothing, so no message is published
        // twice.
        if (GetMenuWidget() == nullptr || open == mMenuOpened)
            return;
        if (open)
            OpenMenu();
        else
            CloseMenu();
        return;
    }
    case MSG_DESTROY_WIDGET:
        DestroyWidget();
        return;
    case MSG_IS_MENU_SHOWN:
    {
        UGraphObject* menu = GetMenuWidget();
        // The open flag is not enough: the widget must exist, be visible and count as shown for
        // the strategy.
        bool shown = menu != nullptr && menu->IsVisible() && m_pMenuOnOffStrategy->IsMenuShown(menu);
        // A nonzero WParam narrows the question to one context type, given as text in LParam; a
        // null text answers no.
        if (shown && msg->WParam != 0)
        {
            const MenuResUserInfo* user = CurrentUserInfo();
            const auto* type = MenuLParam::FromLParam<const char>(msg->LParam);
            shown = user != nullptr && type != nullptr && user->mContextType == type;
        }
        msg->Result = shown ? 1 : 0;
        return;
    }
    case MSG_SET_STRATEGY:
        // A null strategy would be called through at every show and hide:
        // it is reported and the old one stays.
        if (auto* strategy = MenuLParam::FromLParam<USysMenuOnOffStrategy>(msg->LParam))
        {
            // The manager owns the strategy and frees the old one, except when the same object is
            // set again, which must survive.
            if (strategy != m_pMenuOnOffStrategy)
                delete m_pMenuOnOffStrategy;
            m_pMenuOnOffStrategy = strategy;
        }
        else
        {
            UException::Assert("m_pMenuOnOffStrategy", "", __FILE__, __LINE__);
        }
        return;
    case MSG_MENU_POSITION:
    {
        auto* point = MenuLParam::FromLParam<UPoint>(msg->LParam);
        if (point == nullptr)
        {
            UException::Assert("posi", "", __FILE__, __LINE__);
            return;
        }
        // Here 4 stores the point and moves a live widget, while 9 writes the current position
        // into the caller's point.
        if (msg->WParam == 4)
        {
            mMenuPosi = *point;
            if (UGraphObject* menu = GetMenuWidget())
                menu->SetPosi(mMenuPosi.GetX(), mMenuPosi.GetY());
        }
        else if (msg->WParam == 9)
        {
            *point = mMenuPosi;
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
        return;
    }
    case MSG_PINNED:
        if (msg->WParam == 9)
        {
            msg->Result = mMenuPinned ? 1 : 0;
        }
        else if (msg->WParam == 4 && (msg->LParam != 0) != mMenuPinned)
        {
            // Reached only on a real change, so the keeper and the widget hear of each switch
            // once.
            mMenuPinned = msg->LParam != 0;
            if (mKeeperId != 0)
                SendSyncMessage(mKeeperId, MSG_PINNED, 0, mMenuPinned ? 1 : 0);
            SendToMenu(MSG_PINNED, 0, 0);
        }
        return;
    case MSG_SCROLL_TO_ITEM:
        OnScrollToItem(MenuLParam::FromLParam<const MenuResUserInfo>(msg->LParam));
        return;
    case MSG_CHECK_STRATEGY:
        if (HasUser())
            msg->Result = SendToMenu(msg->Message, msg->WParam, msg->LParam);
        return;
    case MSG_GET_WIDGET:
        msg->Result = MenuLParam::AddressOf(GetMenuWidget());
        return;
    case MSG_AUTO_HIDE_ALLOWED:
        // The stored flag dates from the last rebuild, so pinning is checked again to take effect
        // at once.
        msg->Result = mAutoHideAllowed && !mMenuPinned ? 1 : 0;
        return;
    case MSG_SET_KEEPER:
        mKeeperId = static_cast<int32_t>(msg->LParam);
        return;
    case MSG_GET_KEEPER:
        msg->Result = mKeeperId;
        return;
    case MSG_FORGET_LAST_ITEMS:
        mLastItems.clear();
        return;
    case MSG_FORWARDED:
        msg->Result = SendToMenu(msg->Message, msg->WParam, msg->LParam);
        return;
    case MSG_LAST_ITEMS:
        // Hands out the live table, not a copy; later rebuilds change what the receiver sees.
        msg->Result = MenuLParam::AddressOf(&mLastItems);
        return;
    case MSG_ADD_NAVI_ITEMS:
        if (auto* package = MenuLParam::FromLParam<UElemPackagetData>(msg->LParam))
        {
            // Stored before the refresh, because the rebuild reads the registered packages to fill
            // the title.
            OnAddNaviItems(msg->WParam, package);
            Refresh();
        }
        else
        {
            UException::Assert("package", "", __FILE__, __LINE__);
        }
        return;
    case MSG_REMOVE_NAVI_ITEMS:
    {
        auto it = mTailNaviItems.find(msg->WParam);
        if (it == mTailNaviItems.end())
        {
            UException::Assert("it!=mTailNaviItems.end()", "", __FILE__, __LINE__);
        }
        else
        {
            delete it->second;
            mTailNaviItems.erase(it);
        }
        // Runs for an unknown key as well, after the assertion.
        Refresh();
        return;
    }
    case MSG_INSERT_ITEM:
        OnItemRequest(msg, true);
        return;
    case MSG_REMOVE_ITEM:
        OnItemRequest(msg, false);
        return;
    default:
        UResManager::HandleSyncMessage(msg);
        return;
    }
}

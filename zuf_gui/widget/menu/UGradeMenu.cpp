#include "UGradeMenu.h"

#include "MenuBackgroundImage.h"
#include "MenuItemResUserInfo.h"
#include "MenuLParam.h"
#include "UCascadingMenuData.h"
#include "UChildMessage.h"
#include "UCmdItemData.h"
#include "UCursor.h"
#include "UDelegateOnceValues.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UGradeMainMenu.h"
#include "ULayoutInfoFile.h"
#include "UMenuMessages.h"
#include "UMenuPagePanel.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "UTitleData.h"

#include <cstdint>

using namespace UMenuMessages;

namespace
{
constexpr int MSG_CURRENT_ITEM = 0x100007C;
constexpr int MSG_PAGE = 0x1001056;
constexpr int MSG_PINNED = 0x100105A;
constexpr int MSG_CHECK_STRATEGY = 0x100106B;
constexpr int MSG_HEIGHT_REDUCTION = 0x1001077;
constexpr int MSG_MAIN_ACTIVE = 0x10010CF;
constexpr int MSG_OPEN_JUNIOR = 0x10010D0;
constexpr int MSG_ITEM_VISIBLE = 0x100113A;
constexpr int MSG_INSERT_ITEM = 0x100113B;
constexpr int MSG_REMOVE_ITEM = 0x100113C;
constexpr int MSG_ASK_JUNIOR_DATA = 0x1001057;
constexpr int MSG_JUNIOR_CLOSED = 0x10010CE;

constexpr int MAIL_JUNIOR_COMMAND = 0x100203D;
constexpr int MAIL_SWITCH_ACTIVE = 0x1002087;

constexpr int REQ_TOGGLE_ACTIVE = 0x1002007;
constexpr int REQ_BACK_TO_MAIN = 0x1002060;
constexpr int REQ_FIT = 0x100207B;
constexpr int REQ_NO_MAIN_PANEL = 0x100207C;
constexpr int REQ_EXPAND_FIRST = 0x1002095;

// The first entry of a junior menu: the way back to the main menu.
constexpr int64_t ID_JUNIOR_BACK = 0x8017;

int Key(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

bool FuncExists(int funcId, UFuncItem* out)
{
    UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (item.GetFuncId() != funcId)
        return false;
    *out = item;
    return true;
}
} // namespace

UGradeMenu::UGradeMenu(UObject* parent, int id, short x, short y, short width, short height,
                       UCascadingMenuData* data, MenuResUserInfo* user, bool fit, bool juniorEnabled)
    : UWidget(parent, id, x, y, width, height),
      mMenuLayer(user != nullptr ? user->mMenuLayer : 0),
      m_pPlaceholderJuniorData(new UCascadingMenuData("", UCascadingMenuData::VisibleMaxNum())),
      mJuniorEnabled(juniorEnabled),
      mFit(fit)
{
    if (UDelegateOnceValues::Instance()->LayoutInt("MenuEnableMultiEncoderRes") != 0)
    {
        m_pMultiEncApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
        m_pMultiEncApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    }
    SetFocusEnable(false);
    CreateChildMailQueue(32);
    if (data != nullptr)
        BuildMainMenu(data);
}

UGraphObject* UGradeMenu::CreateSysMenu(UCascadingMenuData* data, UObject* parent, short x, short y, short width,
                                        short height, MenuResUserInfo* user, bool fit)
{
    return new UGradeMenu(parent, ID_SYSTEM_MENU_WIDGET, x, y, width, height, data, user, fit, false);
}

UGradeMenu::~UGradeMenu()
{
    delete m_pMultiEncApplicant;
    m_pMultiEncApplicant = nullptr;
    // The menus read the data: they go first.
    mCurActiveMenu = nullptr;
    delete mJuniorMenu;
    mJuniorMenu = nullptr;
    delete mMainMenu;
    mMainMenu = nullptr;
    delete m_pPlaceholderJuniorData;
    delete m_pJuniorData;
}

UCascadingMenu* UGradeMenu::GetActiveMenu() const
{
    return mCurActiveMenu;
}

UCascadingMenu* UGradeMenu::CreateMenu(UCascadingMenuData* data, int id, short x, short y, short width, bool flag,
                                       const char* text)
{
    auto* menu = new UGradeMainMenu(this, id, data);
    menu->SetJunior(flag);
    menu->SetCaptionText(text);
    menu->SetPosi(x, y);
    menu->SetWidth(width);
    menu->SetTransparent(true);
    menu->SetTransparentToParent(true);
    return menu;
}

void UGradeMenu::BuildMainMenu(UCascadingMenuData* data)
{
    mMainMenu = static_cast<UGradeMainMenu*>(CreateMenu(data, Id_MainMenu, 0, 0, GetWidth(), false, nullptr));
    mMainMenu->Show();
    SetMainMenuHeight();
    SetMenuHeight();
    mMainMenu->GetBoundRect();
    UpdatePageItem(mMainMenu);
    mCurActiveMenu = mMainMenu;
}

// --- heights -------------------------------------------------------------------------------

int UGradeMenu::GetMainMenuHeight() const
{
    const int space = mMenuLayer == 2 ? Key("CombinationToOneLayerModeHeight") - Key("Menu_PageItem_Height")
                                      : Key("MainMenuHeight");
    return space - mHeightReduction;
}

void UGradeMenu::FreeMainPagePanel()
{
    delete m_pMainPagePanel;
    m_pMainPagePanel = nullptr;
}

void UGradeMenu::SetMainMenuHeight()
{
    if (mMainMenu == nullptr)
        return;
    const int a = mMainMenu->GetHeight();
    int b = GetMainMenuHeight();
    bool fits = false;
    if (mFit)
    {
        if (b < a)
        {
            UMenuElement* title = mMainMenu->GetMenuTitle();
            const int titleHeight = title != nullptr ? title->GetHeight() : 0;
            const int itemHeight = Key("MenuItemHeight");
            // Without an entry height there are no whole entries to round
            // to: the space is taken as it is.
            if (itemHeight == 0)
                UException::Assert("menu_item_height", "", __FILE__, __LINE__);
            else
                b -= (b - titleHeight) % itemHeight;
        }
        else
        {
            FreeMainPagePanel();
            b = a;
            fits = true;
        }
    }
    mMainMenu->SetHeight(static_cast<short>(b));
    if (fits)
        return;
    if (m_pMainPagePanel == nullptr)
        m_pMainPagePanel = new UMenuPagePanel(this, Id_MainMenu_Switcher);
    m_pMainPagePanel->SetPosi(0, static_cast<short>(b));
    m_pMainPagePanel->SetWidth(GetWidth());
    m_pMainPagePanel->Show();
}

void UGradeMenu::SetMenuHeight()
{
    if (!mFit || mMainMenu == nullptr)
        return;
    const int panel = m_pMainPagePanel != nullptr ? m_pMainPagePanel->GetHeight() : 0;
    SetHeight(static_cast<short>(mMainMenu->GetHeight() + panel));
}

void UGradeMenu::UpdatePageItem(UCascadingMenu* menu)
{
    if (menu == nullptr || m_pMainPagePanel == nullptr || mMainMenu == nullptr)
        return;
    m_pMainPagePanel->UpdateCellsState(mMainMenu);
}

void UGradeMenu::FitMainMenu()
{
    if (mMainMenu == nullptr)
        return;
    UMenuElement* title = mMainMenu->GetMenuTitle();
    int height = title != nullptr ? title->GetHeight() : 0;
    for (UMenuElement* entry : mMainMenu->GetBodyItemList())
        height += entry != nullptr ? entry->GetHeight() : 0;
    mMainMenu->SetHeight(static_cast<short>(height));
    UChildMessage request{Id_MainMenu, REQ_FIT, 0, static_cast<long long>(reinterpret_cast<intptr_t>(mMainMenu)), 0};
    HandleChildRequest(&request);
}

// --- rebuilding --------------------------------------------------------------------------------

void UGradeMenu::FreeMenus()
{
    mCurActiveMenu = nullptr;
    delete mMainMenu;
    mMainMenu = nullptr;
    DeletingJuniorMenu();
}

void UGradeMenu::Rebuild(UMenuLayer layer, UCascadingMenuData* data)
{
    FreeMenus();
    mMenuLayer = layer;
    if (data == nullptr)
    {
        FreeMainPagePanel();
        return;
    }
    BuildMainMenu(data);
}

// --- the junior menu ----------------------------------------------------------------------------

void UGradeMenu::DeletingJuniorMenu()
{
    if (mCurActiveMenu == mJuniorMenu)
        mCurActiveMenu = nullptr;
    delete mJuniorMenu;
    mJuniorMenu = nullptr;
    UFuncItem func;
    if (mJuniorFuncId != -10 && FuncExists(mJuniorFuncId, &func))
    {
        SendSyncMessage(func.GetDestId(), MSG_JUNIOR_CLOSED, 0, mJuniorFuncId);
        mJuniorFuncId = -10;
    }
}

void UGradeMenu::ClearJuniorMenu()
{
    if (mJuniorMenu != nullptr && mCurActiveMenu == mJuniorMenu)
        mCurActiveMenu = mMainMenu;
    DeletingJuniorMenu();
    mJuniorMenu = static_cast<UGradeMainMenu*>(CreateMenu(m_pPlaceholderJuniorData, Id_JuniorMenu,
                                                          static_cast<short>(Key("JuniorMenuPosiX") - GetPosi()->GetX()),
                                                          static_cast<short>(Key("JuniorMenuPosiY") - GetPosi()->GetY()),
                                                          GetWidth(), false, ""));
    mJuniorMenu->SetHeight(static_cast<short>(Key("JuniorMenuHeight")));
    mJuniorMenu->Show();
    mJuniorMenu->GetBoundRect();
    mJuniorFuncId = -10;
}

void UGradeMenu::OnJuniorMenuCommand(UJuniorMenuCommand command, int funcId)
{
    if (!mJuniorEnabled)
        return;
    if (command == JuniorMenu_Close)
    {
        if (funcId == mJuniorFuncId && mJuniorFuncId != -10)
            ClearJuniorMenu();
        return;
    }
    UFuncItem func;
    if (!FuncExists(funcId, &func))
        return;
    auto* data = MenuLParam::FromLParam<UCascadingMenuData>(SendSyncMessage(func.GetDestId(), MSG_ASK_JUNIOR_DATA, 0, funcId));
    if (data == nullptr)
        return;
    if (data->GetHeaderSpec() == nullptr)
        data->SetHeaderSpec(new UTitleData(""));
    if (data->GetHeaderSpec()->GetCaption().IsEmpty())
        data->GetHeaderSpec()->SetCaption(func.GetName());
    if (data->GetBodySpec() == nullptr)
        data->SetBodySpec(new UElemPackagetData);
    data->GetBodySpec()->Insert(new UCmdItemData(ID_JUNIOR_BACK, false, nullptr, nullptr), 0);

    const bool wasActive = mJuniorMenu != nullptr && mCurActiveMenu == mJuniorMenu;
    if (wasActive)
        mCurActiveMenu = nullptr;
    DeletingJuniorMenu();
    delete m_pJuniorData;
    m_pJuniorData = data;
    mJuniorMenu = static_cast<UGradeMainMenu*>(CreateMenu(data, Id_JuniorMenu,
                                                          static_cast<short>(Key("JuniorMenuPosiX") - GetPosi()->GetX()),
                                                          static_cast<short>(Key("JuniorMenuPosiY") - GetPosi()->GetY()),
                                                          GetWidth(), true, func.GetName().CStr()));
    if (wasActive)
        mCurActiveMenu = mJuniorMenu;
    mJuniorMenu->SetHeight(static_cast<short>(Key("JuniorMenuHeight")));
    mJuniorMenu->Show();
    mJuniorMenu->SetCurMenuItem(mJuniorMenu->GetFirstAppMenuItem());
    mJuniorFuncId = funcId;
}

// --- the active menu -----------------------------------------------------------------------------

void UGradeMenu::Activate(UGradeMainMenu* menu)
{
    UGradeMainMenu* old = mCurActiveMenu;
    if (old != nullptr)
        old->RefreshCurMenuItem();
    mCurActiveMenu = menu;
    if (menu != nullptr)
        menu->RefreshCurMenuItem();
}

UGradeMainMenu* UGradeMenu::MenuOf(UObject* object) const
{
    for (UGradeMainMenu* menu : {mMainMenu, mJuniorMenu})
    {
        if (menu == nullptr)
            continue;
        for (UObjectData* up = object; up != nullptr; up = up->Parent())
            if (up == menu)
                return menu;
    }
    return nullptr;
}

void UGradeMenu::MoveCursorTo(UMenuElement* item, bool unlessThere)
{
    if (item == nullptr)
        return;
    const URect& box = item->GetBoundRect();
    const int x = box.Left() + item->GetWidth() / 2;
    const int y = box.Top() + item->GetHeight() / 2;
    const long long centre = (static_cast<long long>(y) << 16) | (x & 0xFFFF);
    if (unlessThere)
    {
        const UCursor* cursor = GetCursor();
        if (cursor != nullptr && cursor->GetPosiX() == x && cursor->GetPosiY() == y)
            return;
    }
    SendSyncMessage(ID_SCREEN, MSG_MOVE_CURSOR, 0, centre);
    ReAllocateMouse();
}

void UGradeMenu::SwitchActive(short wParam)
{
    if (mJuniorMenu == nullptr || mMainMenu == nullptr || mCurActiveMenu == nullptr)
    {
        UException::Assert("mJuniorMenu&&mMainMenu&&mCurActiveMenu", "", __FILE__, __LINE__);
        return;
    }
    mCurActiveMenu->RefreshCurMenuItem();
    if (mCurActiveMenu == mMainMenu)
    {
        if (mJuniorMenu->GetCurMenuItem() == nullptr)
            mJuniorMenu->SetCurMenuItem(mJuniorMenu->GetFirstAppMenuItem());
        mCurActiveMenu = mJuniorMenu;
    }
    else
    {
        mCurActiveMenu = mMainMenu;
    }
    mCurActiveMenu->RefreshCurMenuItem();
    if (wParam == 2 && mCurActiveMenu->GetCurMenuItem() != nullptr)
        MoveCursorTo(mCurActiveMenu->GetCurMenuItem(), true);
}

long long UGradeMenu::OnEntryRequest(UMessage* msg, bool insert)
{
    if (mCurActiveMenu == nullptr)
        return 0;
    Hide();
    long long result = 0;
    if (insert)
    {
        const auto* info = MenuLParam::FromLParam<const MenuItemResUserInfo>(msg->LParam);
        auto* data = info != nullptr ? dynamic_cast<UElemData*>(info->m_pData) : nullptr;
        result = info != nullptr && mCurActiveMenu->InsertMenuItem(info->mItemId, data, info->mInsertPosi) != nullptr;
    }
    else
    {
        result = mCurActiveMenu->RemoveMenuItem(msg->LParam) ? 1 : 0;
    }
    FitMainMenu();
    Show();
    return result;
}

// --- messages ------------------------------------------------------------------------------------

void UGradeMenu::Paint(UPainter* painter)
{
    MenuBackgroundImage::Paint(painter, "LCD_Background_Menu_Key", GetWidth(), GetHeight());
}

void UGradeMenu::HandleMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ENCODER_ROTATION)
    {
        if (mCurActiveMenu != nullptr)
            mCurActiveMenu->OnMultiEncScrolled(msg);
        return;
    }
    UObject::HandleMessage(msg);
}

void UGradeMenu::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    UGradeMainMenu* active = mCurActiveMenu;
    switch (msg->Message)
    {
    case MSG_REFRESH_CURRENT:
        for (UGradeMainMenu* menu : {mMainMenu, mJuniorMenu})
            if (menu != nullptr)
                menu->RefreshCurMenuItem();
        return;
    case MSG_CURRENT_ITEM:
    {
        UGradeMainMenu* menu = mJuniorMenu != nullptr && mJuniorMenu->GetCurMenuItem() != nullptr ? mJuniorMenu
                                                                                                  : mMainMenu;
        UMenuElement* item = menu != nullptr ? menu->GetCurMenuItem() : nullptr;
        if (item == nullptr)
            msg->Result = -1;
        else
            msg->Result = msg->WParam != 0 ? static_cast<long long>(reinterpret_cast<intptr_t>(item)) : item->GetItemId();
        return;
    }
    case MSG_CURRENT_TO_DELETED:
        if (UGradeMainMenu* menu = MenuOf(MenuLParam::FromLParam<UObject>(msg->LParam)))
            msg->Result = menu->OnCurMenuItemToDeleted() ? 1 : 0;
        return;
    case MSG_ENCODER_ROTATION:
        if (active != nullptr)
            active->OnMultiEncScrolled(msg);
        return;
    case MSG_PAGE:
    {
        const int kind = msg->WParam & 0xFF;
        if (kind != 2 && kind != 3)
            UException::Assert("false", "", __FILE__, __LINE__);
        if (active != nullptr)
            active->OnPage(kind == 2 ? UCascadingMenu::PageType_Up : UCascadingMenu::PageType_Down);
        return;
    }
    case MSG_PINNED:
        return;
    case MSG_SCROLL_TO_APPOINTED:
        if (mMainMenu != nullptr)
        {
            if (mCurActiveMenu != mMainMenu)
                Activate(mMainMenu);
            mMainMenu->OnScrollToAppointedMenu(msg);
        }
        if (mJuniorMenu != nullptr)
        {
            if (mJuniorMenu->GetCurMenuItem() == nullptr)
                mJuniorMenu->SetCurMenuItem(mJuniorMenu->GetFirstAppMenuItem());
            mCurActiveMenu = mJuniorMenu;
            mJuniorMenu->RefreshCurMenuItem();
            mJuniorMenu->OnScrollToAppointedMenu(msg);
        }
        return;
    case MSG_CHECK_STRATEGY:
        if (active != nullptr)
            active->SetCheckMenuElemStrategy(MenuLParam::FromLParam<UCheckMenuElemStrategy>(msg->LParam));
        return;
    case MSG_NEW_MENU_DATA:
        Rebuild(msg->WParam, MenuLParam::FromLParam<UCascadingMenuData>(msg->LParam));
        return;
    case MSG_HEIGHT_REDUCTION:
        if (mMainMenu == nullptr)
            return;
        mHeightReduction = static_cast<int32_t>(msg->LParam);
        mMainMenu->SetHeight(static_cast<short>(GetMainMenuHeight()));
        if (m_pMainPagePanel != nullptr)
            m_pMainPagePanel->SetPosi(0, mMainMenu->GetHeight());
        mMainMenu->GetBoundRect();
        UpdatePageItem(mMainMenu);
        return;
    case MSG_LAST_OPERATED:
        msg->Result = active != nullptr ? static_cast<long long>(reinterpret_cast<intptr_t>(active->GetLastOperatedItem())) : 0;
        return;
    case MSG_RESET_CURRENT:
        if (active != nullptr)
            active->OnResetCurMenuItem(msg);
        return;
    case MSG_ASK_MENU_ITEMS:
        if (active != nullptr)
            active->OnAskMenuItems(msg);
        return;
    case MSG_MAIN_ACTIVE:
        mCurActiveMenu = mMainMenu;
        for (UGradeMainMenu* menu : {mJuniorMenu, mMainMenu})
            if (menu != nullptr)
                menu->RefreshCurMenuItem();
        return;
    case MSG_OPEN_JUNIOR:
        OnJuniorMenuCommand(JuniorMenu_Open, static_cast<int>(msg->LParam));
        return;
    case MSG_ITEM_VISIBLE:
        if (active != nullptr)
            active->SetMenuItemVisible(static_cast<int>(msg->LParam), msg->WParam != 0);
        return;
    case MSG_INSERT_ITEM:
        msg->Result = OnEntryRequest(msg, true);
        return;
    case MSG_REMOVE_ITEM:
        msg->Result = OnEntryRequest(msg, false);
        return;
    default:
        UWidget::HandleSyncMessage(msg);
        return;
    }
}

void UGradeMenu::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    switch (mail->Message)
    {
    case UMenuMessages::MAIL_MOUSE_LEFT:
        MailToParent(UMenuMessages::MAIL_MOUSE_LEFT, 0, mail->LParam);
        return;
    case MAIL_OPERATED:
    {
        auto* entry = MenuLParam::FromLParam<UMenuElement>(mail->LParam);
        if (entry != nullptr && mail->WParam == 2 && mMainMenu != nullptr && mJuniorMenu != nullptr &&
            entry->GetItemId() == ID_JUNIOR_BACK && mMainMenu->GetCurMenuItem() != nullptr)
            MoveCursorTo(mMainMenu->GetCurMenuItem(), false);
        return;
    }
    case MAIL_JUNIOR_COMMAND:
        OnJuniorMenuCommand(mail->WParam == 1 ? JuniorMenu_Open : JuniorMenu_Close, static_cast<int>(mail->LParam));
        return;
    case MAIL_PAGE:
        if (mail->ChildId == Id_MainMenu_Switcher && mMainMenu != nullptr)
            mMainMenu->OnPage(static_cast<int>(mail->LParam));
        else if (mail->ChildId == Id_JuniorMenu_Switcher && mJuniorMenu != nullptr)
            mJuniorMenu->OnPage(static_cast<int>(mail->LParam));
        else
            UException::Assert("false", "", __FILE__, __LINE__);
        return;
    case MAIL_SWITCH_ACTIVE:
        SwitchActive(mail->WParam);
        return;
    default:
        UWidget::HandleChildMessage(mail);
        return;
    }
}

void UGradeMenu::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_BODY_MOVED:
        UpdatePageItem(request->ChildId == Id_MainMenu ? mMainMenu : request->ChildId == Id_JuniorMenu ? mJuniorMenu : nullptr);
        return;
    case REQ_TOGGLE_ACTIVE:
        if (request->WParam != 1 || request->LParam != mJuniorFuncId || mJuniorMenu == nullptr)
            return;
        if (mMainMenu == nullptr || mCurActiveMenu == nullptr)
        {
            UException::Assert("mMainMenu&&mCurActiveMenu", "", __FILE__, __LINE__);
            return;
        }
        if (mCurActiveMenu == mMainMenu)
            mCurActiveMenu = mJuniorMenu;
        else if (mCurActiveMenu == mJuniorMenu)
            mCurActiveMenu = mMainMenu;
        else
            UException::Assert("false", "", __FILE__, __LINE__);
        mMainMenu->RefreshCurMenuItem();
        mJuniorMenu->RefreshCurMenuItem();
        return;
    case REQ_BECOME_CURRENT:
        Activate(request->ChildId == Id_MainMenu ? mMainMenu : request->ChildId == Id_JuniorMenu ? mJuniorMenu : nullptr);
        return;
    case REQ_BACK_TO_MAIN:
        if (request->ChildId != Id_JuniorMenu)
            return;
        if (mMainMenu == nullptr || mJuniorMenu == nullptr)
        {
            UException::Assert("mMainMenu&&mJuniorMenu", "", __FILE__, __LINE__);
            return;
        }
        mCurActiveMenu = mMainMenu;
        mMainMenu->RefreshCurMenuItem();
        mJuniorMenu->RefreshCurMenuItem();
        return;
    case REQ_FIT:
    case REQ_REBUILD:
    {
        auto* menu = MenuLParam::FromLParam<UCascadingMenu>(request->LParam);
        if (menu == nullptr)
        {
            UException::Assert("menu", "", __FILE__, __LINE__);
            return;
        }
        if (request->Message == REQ_FIT)
        {
            SetMainMenuHeight();
            SetMenuHeight();
        }
        menu->GetBoundRect();
        UpdatePageItem(menu);
        return;
    }
    case REQ_NO_MAIN_PANEL:
        request->Result = m_pMainPagePanel == nullptr ? 1 : 0;
        return;
    case REQ_MULTIENC_HELD:
        if (request->ChildId == Id_MainMenu || request->ChildId == Id_JuniorMenu)
            request->Result = (request->ChildId == Id_MainMenu ? mMainMenu : mJuniorMenu) == mCurActiveMenu ? 1 : 0;
        return;
    case REQ_EXPAND_FIRST:
        return;
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}

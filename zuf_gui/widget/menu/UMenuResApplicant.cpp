/*
 * Turns the wishes of one context object into requests for the menu manager. Capturing and
 * changing pass a filled request to the base class, while inserting, removing, scrolling and the
 * visibility handling message the manager directly. Those requests live on the stack, so they
 * depend on synchronous delivery.
 */
#include "UMenuResApplicant.h"

#include "MenuItemResUserInfo.h"
#include "MenuLParam.h"
#include "UAbstractData.h"
#include "UObject.h"

#include <cstdint>

UMenuResApplicant::UMenuResApplicant(UObject* context, const char* contextType)
    : UResourceApplicant(context, "MENU"), mContextType(contextType != nullptr ? contextType : "")
{
    m_nResManagerId = ID_MENU_RES_MANAGER;
}

UMenuResApplicant::~UMenuResApplicant() = default;

long long UMenuResApplicant::SendToMenuManager(int message, short wParam, long long lParam)
{
    // The method is static and has no object of its own to send from, so a temporary one does it.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(ID_MENU_RES_MANAGER, message, wParam, lParam);
}

void UMenuResApplicant::FillInfo(MenuResUserInfo& info, const UAbstractData* data, int appointedItemId,
                                 bool moveCursor) const
{
    info.m_pApplicant = const_cast<UMenuResApplicant*>(this);
    info.m_bRefuse = false;
    info.SetMenuData(data);
    info.mAppointedItemId = appointedItemId;
    // Only -10 means that no item is appointed; any other id, 0 included, is marked as pending.
    info.mAppointedPending = appointedItemId != -10;
    info.mMoveCursor = moveCursor;
    info.mAutoHide = mAutoHide;
    info.mReturnFuncId = mReturnFuncId;
    info.mMenuLayer = mMenuLayer;
    info.mResCompatible = mResCompatible;
    info.mContextType = mContextType;
}

ResourceCaptureResult UMenuResApplicant::CaptureMenuResEx(const UAbstractData* data, ResApplicantPRI priority,
                                                          int appointedItemId, bool moveCursor)
{
    MenuResUserInfo info;
    FillInfo(info, data, appointedItemId, moveCursor);
    info.m_nPriority = priority;
    return OnCaptureRes(info);
}

void UMenuResApplicant::ChangeMenuEx(const UAbstractData* data, int appointedItemId, bool moveCursor)
{
    MenuResUserInfo info;
    FillInfo(info, data, appointedItemId, moveCursor);
    OnChangeRes(info);
}

void UMenuResApplicant::InsertMenuItem(int anchorItemId, UAbstractData* data, UInsertPosi posi)
{
    MenuItemResUserInfo info(this);
    info.mItemId = anchorItemId;
    info.m_pData = data;
    info.mInsertPosi = posi;
    SendToMenuManager(MSG_INSERT_ITEM, 0, MenuLParam::AddressOf(&info));
}

void UMenuResApplicant::RemoveMenuItem(int itemId)
{
    MenuItemResUserInfo info(this);
    info.mItemId = itemId;
    SendToMenuManager(MSG_REMOVE_ITEM, 0, MenuLParam::AddressOf(&info));
}

void UMenuResApplicant::ScrollToAppointedMenuItem(int itemId, bool moveCursor)
{
    UMenuResApplicant* asker = this;
    // Climbs to the topmost applicant and gives up once a senior has another current junior. The
    // manager compares the asker with the menu's user, so the request must carry the topmost
    // applicant, along with its settings.
    while (UResourceApplicant* senior = asker->GetSuperApp())
    {
        if (!senior->IsCurrentUser(asker))
            return;
        auto* menuSenior = dynamic_cast<UMenuResApplicant*>(senior);
        if (menuSenior == nullptr)
            return;
        asker = menuSenior;
    }
    MenuResUserInfo info;
    info.m_pApplicant = asker;
    info.mAppointedItemId = itemId;
    info.mMoveCursor = moveCursor;
    info.mAutoHide = asker->mAutoHide;
    info.mReturnFuncId = asker->mReturnFuncId;
    SendToMenuManager(MSG_SCROLL_TO_ITEM, 0, MenuLParam::AddressOf(&info));
}

void UMenuResApplicant::OnResCapturedBy(UObject* by)
{
    // Asked before the base handling runs, since OnResReleasedBy later restores the state recorded
    // here.
    mMenuVisibleBeforeCapture = SendToMenuManager(MSG_IS_MENU_SHOWN, 0, 0) != 0;
    UResourceApplicant::OnResCapturedBy(by);
}

void UMenuResApplicant::OnResReleasedBy(UObject* by)
{
    // The base handling goes first, so that the open or close request has the last word.
    UResourceApplicant::OnResReleasedBy(by);
    SendToMenuManager(MSG_OPEN_CLOSE, 0, mMenuVisibleBeforeCapture ? 1 : 0);
}

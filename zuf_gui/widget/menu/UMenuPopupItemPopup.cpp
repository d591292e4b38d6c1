/*
 * Ties the sub-menu's life to the state object, so replacing the state is enough to close it. Idle
 * time, a shown dialog or the system menu going off lead back to inactive, and a command leads to
 * active.
 */
#include "UMenuPopupItemPopup.h"

#include "ULayoutInfoFile.h"
#include "UMenuMessages.h"
#include "UMenuPopupItem.h"
#include "UMenuPopupItemActive.h"
#include "UMenuPopupItemInactive.h"
#include "UMessage.h"

UMenuPopupItemPopup::UMenuPopupItemPopup(UMenuPopupItem* item)
    : UMenuPopupItemState(item), mLimit(ULayoutInfoFile::GetInstance()->GetKeyValue("SubMenuDuration_WithoutMouse"))
{
    m_pItem->DeletePopupMenu();
    m_pItem->OpenSubMenu();
}

UMenuPopupItemPopup::~UMenuPopupItemPopup()
{
    if (m_pItem != nullptr)
        m_pItem->CloseSubMenu();
}

void UMenuPopupItemPopup::OnCommand(UMenuCommandType, int)
{
    m_pItem->ChangeState(new UMenuPopupItemActive(m_pItem));
}

void UMenuPopupItemPopup::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case UMenuMessages::PUB_IDLE:
        if (m_pItem->KeepSubMenuOn())
            mElapsed = 0;
        else
            mElapsed += static_cast<int>(msg->LParam);
        // The limit is in milliseconds and each counted unit stands for ten: with a limit of 500,
        // 50 units reach it. A limit of 0 ends the state at the first idle message.
        if (10 * mElapsed >= mLimit)
            m_pItem->ChangeState(new UMenuPopupItemInactive(m_pItem));
        return;
    case UMenuMessages::PUB_DIALOG_SHOWN:
        m_pItem->ChangeState(new UMenuPopupItemInactive(m_pItem));
        return;
    default:
        UMenuPopupItemState::HandleSyncMessage(msg);
        return;
    }
}

void UMenuPopupItemPopup::OnSysMenuOnOff(bool on)
{
    if (!on)
        m_pItem->ChangeState(new UMenuPopupItemInactive(m_pItem));
}

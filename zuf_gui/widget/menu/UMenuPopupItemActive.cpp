/*
 * Waits for the mouse to rest long enough and then hands over to the pop-up state; a command skips
 * the wait and leaving the entry cancels it.
 */
#include "UMenuPopupItemActive.h"

#include "ULayoutInfoFile.h"
#include "UMenuMessages.h"
#include "UMenuPopupItem.h"
#include "UMenuPopupItemInactive.h"
#include "UMenuPopupItemPopup.h"
#include "UMessage.h"

UMenuPopupItemActive::UMenuPopupItemActive(UMenuPopupItem* item)
    : UMenuPopupItemState(item), mDelay(ULayoutInfoFile::GetInstance()->GetKeyValue("PopupMenu_Delay_Time"))
{
}

UMenuPopupItemActive::~UMenuPopupItemActive() = default;

void UMenuPopupItemActive::OnCommand(UMenuCommandType, int)
{
    m_pItem->ChangeState(new UMenuPopupItemPopup(m_pItem));
}

void UMenuPopupItemActive::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message != UMenuMessages::PUB_IDLE)
    {
        UMenuPopupItemState::HandleSyncMessage(msg);
        return;
    }
    mElapsed += static_cast<int>(msg->LParam);
    // The delay must be exceeded: with a delay of 50 and ticks of 20, the sums 20 and 40 wait and
    // 60 opens.
    if (mElapsed > mDelay)
        m_pItem->ChangeState(new UMenuPopupItemPopup(m_pItem));
}

void UMenuPopupItemActive::OnMouseOut()
{
    m_pItem->ChangeState(new UMenuPopupItemInactive(m_pItem));
}

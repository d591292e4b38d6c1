/*
 * Forwards messages that a state leaves unhandled to the entry's widget handling.
 */
#include "UMenuPopupItemState.h"

#include "UMenuPopupItem.h"

UMenuPopupItemState::~UMenuPopupItemState()
{
    m_pItem = nullptr;
}

void UMenuPopupItemState::HandleSyncMessage(UMessage* msg)
{
    if (m_pItem != nullptr)
        m_pItem->WidgetHandleSyncMessage(msg);
}

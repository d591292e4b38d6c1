/*
 * Holds the transitions out of the inactive state: a command opens the sub-menu at once, the
 * cursor only starts the delay.
 */
#include "UMenuPopupItemInactive.h"

#include "UMenuPopupItem.h"
#include "UMenuPopupItemActive.h"
#include "UMenuPopupItemPopup.h"

UMenuPopupItemInactive::~UMenuPopupItemInactive() = default;

void UMenuPopupItemInactive::OnCommand(UMenuCommandType, int)
{
    m_pItem->ChangeState(new UMenuPopupItemPopup(m_pItem));
}

void UMenuPopupItemInactive::OnMouseIn()
{
    m_pItem->ChangeState(new UMenuPopupItemActive(m_pItem));
}

/*
 * Listens for the notice that a modal dialog opens and answers it by having the manager hide all
 * registered items; other messages go on to the base class.
 */
#include "UAnimationWidgetControlCenter.h"

#include "UAbstractAnimationWidgetManager.h"
#include "UMessage.h"

UAnimationWidgetControlCenter::UAnimationWidgetControlCenter(UObject* parent, int id) : UObject(parent, id)
{
    SubscribeMessage(PUB_MODAL_DIALOG_OPENS);
}

void UAnimationWidgetControlCenter::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == PUB_MODAL_DIALOG_OPENS)
    {
        OnOpenDialog();
        // The notice ends here and is not passed to the base class.
        return;
    }
    UObject::HandleSyncMessage(msg);
}

void UAnimationWidgetControlCenter::OnOpenDialog()
{
    UAbstractAnimationWidgetManager::Instance()->HideAllElement();
}

#include "UTouchPadClickResManager.h"

#include "UMessage.h"
#include "UResourceApplicant.h"
#include "UTouchPadClickResApplicant.h"
#include "UTouchPadClickResUserInfo.h"

UTouchPadClickResManager::UTouchPadClickResManager(UObject* parent, int id) : UResManager(parent, id) {}

void UTouchPadClickResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr || msg->Message != UTouchPadClickResApplicant::MSG_TAP || !HasUser())
        return;
    const ResUserInfo* user = *m_pCurUser;
    const auto* click = dynamic_cast<const UTouchPadClickResUserInfo*>(user);
    if (click != nullptr && click->m_Destination == MSG_DEST_MAIN_SCREEN)
    {
        SendSyncMessage(ID_MAIN_MOUSE_RES_MANAGER, MSG_MOUSE_MOVE, msg->WParam, msg->LParam);
        SendSyncMessage(ID_MAIN_MOUSE_RES_MANAGER, MSG_MOUSE_LB_DOWN, msg->WParam, 0);
        SendSyncMessage(ID_MAIN_MOUSE_RES_MANAGER, MSG_MOUSE_LB_UP, msg->WParam, 0);
        return;
    }
    if (user->m_pApplicant != nullptr)
        user->m_pApplicant->Dispatch(msg);
}

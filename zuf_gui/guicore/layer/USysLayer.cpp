/*
 * Registers the system layer in RudevUrudev, creates the shared managers on it and turns messages
 * into actions. Sync messages hide or show the tool bars and delete or find a child by id. Mouse
 * mail from the system menu can become a published notice, and a close request becomes a sync
 * message to that menu. Other message numbers go on to UGraphGroup.
 */
#include "USysLayer.h"

#include "LayerToolBars.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCommonDlgManager.h"
#include "UCursor.h"
#include "UMenuResManager.h"
#include "UMessage.h"
#include "UProgressBarResManager.h"
#include "UQuickBarResManager.h"
#include "USystemTip.h"

namespace
{
// The tool bars the programs place on the system layer.
constexpr int kToolBars[] = {0x1001011, 0x1001015, 0x1001016, 0x1001019};
} // namespace

USysLayer::USysLayer() : UGraphGroup(RudevUrudev::GetScreen(), Id_SysLayer, 0, 0)
{
    CreateChildMailQueue(32);
    InitFocus();
    SetCanBeFocusTerminal(false);
    RudevUrudev::d_sysLayer = this;
    // The managers of the shared system resources live as long as the layer.
    m_pMenuResManager = new UMenuResManager(this);
    m_pSystemTip = new USystemTip(this);
    m_pProgressBarResManager = new UProgressBarResManager(this);
    m_pCommonDlgManager = new UCommonDlgManager(this);
    m_pQuickBarResManager = new UQuickBarResManager(this, UQuickBarResManager::Id_QuickBarResManager);
}

USysLayer::~USysLayer()
{
    // Cleared only if it still points here, so a layer registered later keeps its entry.
    if (RudevUrudev::d_sysLayer == this)
        RudevUrudev::d_sysLayer = nullptr;
}

void USysLayer::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_HIDE_TOOLBARS:
        for (int id : kToolBars)
            HideToolBar(id);
        break;
    case MSG_SHOW_TOOLBARS:
        for (int id : kToolBars)
            ShowToolBar(id);
        break;
    case MSG_DELETE_CHILD:
        // An id without a child gives a null pointer, and deleting that does nothing.
        delete ChildWithId(static_cast<int>(msg->LParam));
        break;
    case MSG_FIND_CHILD:
        msg->Result = reinterpret_cast<intptr_t>(ChildWithId(static_cast<int>(msg->LParam)));
        break;
    default:
        UGraphGroup::HandleSyncMessage(msg);
        break;
    }
}

void USysLayer::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != MAIL_SYSTEM_MENU_MOUSE)
    {
        UGraphGroup::HandleChildMessage(mail);
        return;
    }
    // Mail with this number from any other child is dropped, not passed to the base class.
    if (mail->ChildId != Id_SystemMenu)
        return;
    UGraphObject* menu = LayerToolBars::Find(this, Id_SystemMenu);
    UCursor* cursor = GetCursor();
    if (menu == nullptr || cursor == nullptr)
        return;
    // The notice goes out only when the cursor lies outside the menu's clip region; mouse mail
    // with the cursor still inside it has no effect.
    if (!menu->GetClipRegion().PtInRegion(cursor->GetPosiX(), cursor->GetPosiY()))
        PublishMessage(PUB_MOUSE_LEFT_SYSTEM_MENU, 0, 0);
}

void USysLayer::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_CLOSE_SYSTEM_MENU)
        SendSyncMessage(Id_SystemMenu, MSG_CLOSE_SYSTEM_MENU, 0, 0);
    else
        UGraphGroup::HandleChildRequest(request);
}

void USysLayer::HideToolBar(int id)
{
    LayerToolBars::Hide(this, id);
}

void USysLayer::ShowToolBar(int id)
{
    LayerToolBars::Show(this, id);
}

/*
 * Registers the topmost layer in RudevUrudev and hides or shows its fixed set of tool bars, either
 * by direct call or by sync message; other messages go to UGraphGroup.
 */
#include "UTopmostLayer.h"

#include "LayerToolBars.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UMessage.h"

namespace
{
// The top tool bars the programs place on the topmost layer.
constexpr int kToolBars[] = {0x1001017, 0x1001021, 0x1001022};
// These values equal the ones USysLayer declares, so the same message numbers work on both layers.
constexpr int MSG_HIDE_TOOLBARS = 0x1000043;
constexpr int MSG_SHOW_TOOLBARS = 0x1000044;
} // namespace

UTopmostLayer::UTopmostLayer() : UGraphGroup(RudevUrudev::GetScreen(), Id_TopmostLayer, 0, 0)
{
    InitFocus();
    SetCanBeFocusTerminal(false);
    RudevUrudev::s_pTopmostLayer = this;
}

UTopmostLayer::~UTopmostLayer()
{
    // Another layer registered in the meantime must not lose its entry.
    if (RudevUrudev::s_pTopmostLayer == this)
        RudevUrudev::s_pTopmostLayer = nullptr;
}

void UTopmostLayer::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_HIDE_TOOLBARS)
        HideToolBar();
    else if (msg->Message == MSG_SHOW_TOOLBARS)
        ShowToolBar();
    else
        UGraphGroup::HandleSyncMessage(msg);
}

void UTopmostLayer::HideToolBar()
{
    for (int id : kToolBars)
        LayerToolBars::Hide(this, id);
}

void UTopmostLayer::ShowToolBar()
{
    for (int id : kToolBars)
        LayerToolBars::Show(this, id);
}

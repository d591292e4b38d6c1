/*
 * Configures a container that moves focus among its children, and filters what those children
 * send. Child mail and child requests take the same path: a registered handler that returns true
 * ends the processing, and false passes the message on to UWidget.
 */
#include "UPanelCtrl.h"

#include "UFocusExchangeStrategy.h"
#include "UPainter.h"

UPanelCtrl::UPanelCtrl(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetCanBeFocusTerminal(false);
    SetTransparentToParent(true);
}

UPanelCtrl::~UPanelCtrl() = default;

void UPanelCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (OnHandlerChildMsg(mail))
        return;
    UWidget::HandleChildMessage(mail);
}

void UPanelCtrl::HandleChildRequest(UChildMessage* request)
{
    if (GetChildReqHandler(request))
        return;
    UWidget::HandleChildRequest(request);
}

UString UPanelCtrl::GetWidgetType()
{
    return UString("UPanelCtrl");
}

UWidget::UWidgetState UPanelCtrl::GetWidgetState()
{
    // Both conditions must hold for the storage look. The disabled flag is not consulted, so
    // disabling the panel leaves this state unchanged.
    if (NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
        return STATE_STORAGE_NORMAL;
    return STATE_NORMAL;
}

/*
 * Wraps the shadow's scrollable menu in a widget of the same size and moves it between closed, at
 * x = -width, and open, at x = 0. Gestures and hide messages arrive as subscribed messages: drags
 * of the panel's own kind go to the animation processor, while the others slide the panel out or
 * close it in one jump. A static flag carries the open state from a destroyed panel to the next
 * one built.
 */
#include "UTouchPadShadowPanel.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UTouchPadShadowPanelAnimationProcessor.h"
#include "UTouchpadGradShadowPanel.h"

#include <cstdint>

bool UTouchPadShadowPanel::s_bLastPanelOpen = false;

namespace
{
constexpr int kSubscribed[] = {UTouchPadShadowPanel::MSG_HIDE_PANELS, UTouchPadShadowPanel::MSG_TOUCH_GESTURE,
                               UTouchPadShadowPanel::MSG_PANELS_HIDE};
} // namespace

UTouchPadShadowPanel::UTouchPadShadowPanel(UObject* parent, UCascadingMenuData* menu, bool syncCurrent)
    : UWidget(parent, Id_ShadowPanel, 0, 0, 0, 0), m_pMenuData(menu)
{
    m_pMenu = new UTouchpadGradShadowPanel(this, Id_ShadowMenu, 0, 0, 0, 0);
    m_pMenu->Init(menu, nullptr);
    m_pMenu->Show();
    SetWidth(m_pMenu->GetWidth());
    SetHeight(m_pMenu->GetHeight());
    if (syncCurrent)
    {
        // An answer of -1 means there is no current entry, and the menu then keeps its own start.
        const long long current = SendSyncMessage(Id_SysMenu, MSG_GET_CURRENT_ITEM, 0, 0);
        if (current != -1)
        {
            UMessage set{};
            set.Message = MSG_SET_CURRENT_ITEM;
            set.LParam = current;
            m_pMenu->HandleSyncMessage(&set);
        }
    }
    const int width = GetWidth();
    if (!s_bLastPanelOpen)
        SetPosiX(static_cast<short>(-width));
    // Closed is the origin of the slide: with a width of 300 the panel runs from -300 over an
    // offset of 300 to x = 0, with 100 as the critical offset.
    m_pProcessor = new UTouchPadShadowPanelAnimationProcessor(this, -width, 0, width, width / 3, Horizontal);
    for (int id : kSubscribed)
        SubscribeMessage(id);
}

UTouchPadShadowPanel::~UTouchPadShadowPanel()
{
    // A panel caught halfway through a slide counts as open too.
    s_bLastPanelOpen = GetX() != -GetWidth();
    delete m_pProcessor;
    m_pProcessor = nullptr;
    for (int id : kSubscribed)
        UnSubscribeMessage(id);
    // The owner may already have stored another panel in the slot, and that pointer must survive.
    if (m_ppOwnerSlot != nullptr && *m_ppOwnerSlot == this)
        *m_ppOwnerSlot = nullptr;
}

short UTouchPadShadowPanel::GetX()
{
    UGraphObject* parent = GraphParent();
    const short parentX = parent != nullptr ? parent->GetPosi()->GetX() : 0;
    return static_cast<short>(GetPosi()->GetX() - parentX);
}

void UTouchPadShadowPanel::CloseAtOnce()
{
    // A panel that is partly out is left where it is.
    if (IsFullyOpen())
        SetPosiX(static_cast<short>(-GetWidth()));
}

void UTouchPadShadowPanel::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_IS_SHOWN)
    {
        // Tests the right edge: at width 300, x = -300 gives 0 and x = -299 gives 1.
        msg->Result = GetX() + GetWidth() <= 0 ? 0 : 1;
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UTouchPadShadowPanel::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_HIDE_PANELS:
        if (IsFullyOpen())
            m_pProcessor->DoBackward();
        break;
    case MSG_TOUCH_GESTURE:
        if (msg->WParam == PanelGestureKind && msg->LParam != 0)
            m_pProcessor->OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
        else if (msg->WParam != PanelGestureKind)
            CloseAtOnce();
        break;
    case MSG_PANELS_HIDE:
        CloseAtOnce();
        break;
    default:
        UWidget::HandleSubscribedMessage(msg);
        break;
    }
}

void UTouchPadShadowPanel::HandleChildRequest(UChildMessage* request)
{
    // The request stops here and does not reach the base widget.
    if (request->Message == REQ_GESTURE)
        return;
    if (request->Message == REQ_SET_HEIGHT)
    {
        SetHeight(request->WParam);
        return;
    }
    UWidget::HandleChildRequest(request);
}

/*
 * Runs the single soft-key panel that slides in from the bottom edge of the shadow screen.
 * SetSoftKeys fills the slots, and two maps remember the function id and the button of each. An
 * operated soft key starts a slide up and renews the auto-hide registration, while the hide
 * message starts a slide down. The slide moves one step per tick and is subscribed to ticks only
 * while it runs; a drag moves the panel directly within the same limits.
 */
#include "UTouchPadShadowBottomPanel.h"

#include "ShadowLayer.h"
#include "TouchPadAreaRect.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMultiButtonElem.h"
#include "UMultiButtonPackageSpec.h"
#include "UTouchPadShadowBottomPanelAutoHideInterrupt.h"

#include <algorithm>

namespace
{
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;
// The style of a soft key on the touch panel.
constexpr auto kSoftKeyStyle = static_cast<UUIStyleType>(2);
} // namespace

UTouchPadShadowBottomPanel* UTouchPadShadowBottomPanel::s_pInstance = nullptr;

UTouchPadShadowBottomPanel* UTouchPadShadowBottomPanel::Instance()
{
    // Without a layer no panel is made and null is returned, so callers must check; the next call
    // tries again.
    if (s_pInstance == nullptr)
    {
        UGraphObject* layer = ShadowLayer::Get();
        if (layer != nullptr)
            s_pInstance = new UTouchPadShadowBottomPanel(layer);
    }
    return s_pInstance;
}

void UTouchPadShadowBottomPanel::ResetForTesting()
{
    delete s_pInstance; // clears the pointer
}

UTouchPadShadowBottomPanel::UTouchPadShadowBottomPanel(UObject* layer)
    : UWidget(layer, -1, static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_STARTX")),
              static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_STARTY")),
              static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_WIDTH")),
              static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_HEIGHT"))),
      m_pAutoHide(new UTouchPadShadowBottomPanelAutoHideInterrupt(this))
{
    UGraphObject* screen = GetScreen();
    m_nScreenHeight = screen != nullptr ? screen->GetHeight() : 0;
    SubscribeMessage(MSG_HIDE_PANELS);
    SubscribeMessage(MSG_SOFT_KEY_OPERATED);
    MoveBy(UPoint(0, GetHeight()));
    PopToTop();
    Hide();
}

UTouchPadShadowBottomPanel::~UTouchPadShadowBottomPanel()
{
    UnSubscribeMessage(MSG_HIDE_PANELS);
    UnSubscribeMessage(MSG_SOFT_KEY_OPERATED);
    // The tick subscription exists only during a slide, and m_bSliding tells whether there is one
    // to remove.
    if (m_bSliding)
        UnSubscribeMessage(MSG_TICK);
    delete m_pAutoHide;
    m_pAutoHide = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void UTouchPadShadowBottomPanel::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_SOFT_KEY_OPERATED:
        RequestSlide(true);
        // Dropping the old registration first gives each operated key the full time again. The
        // lower bound of 0 matters because of the cast: -1 would turn into 4294967295 with a
        // 32-bit unsigned.
        m_pAutoHide->Unregister();
        m_pAutoHide->Register(static_cast<unsigned>(std::max(TouchPadAreaRect::Key("TouchpadShadowBottomAutoHideTime"), 0)),
                              true);
        break;
    case MSG_HIDE_PANELS:
        RequestSlide(false);
        m_pAutoHide->Unregister();
        break;
    case MSG_TICK:
        OnTick();
        break;
    default:
        UWidget::HandleSubscribedMessage(msg);
        break;
    }
}

void UTouchPadShadowBottomPanel::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_GESTURE)
    {
        OnDrag(request);
        return;
    }
    UWidget::HandleChildRequest(request);
}

// Compares slot by slot and rebuilds only what changed. With ids 5 and 7 shown and specs for 5 and
// 9, slot 0 keeps its button, slot 1 is refilled or, if the recorder answers 1 for key 9, emptied,
// and the slots after them are emptied. Specs beyond NumberPerPage are not shown.
void UTouchPadShadowBottomPanel::SetSoftKeys(const UMultiButtonPackageSpec& specs)
{
    const int count = specs.GetChildCount();
    ZUF_ASSERT(count <= NumberPerPage);
    for (int slot = 0; slot < NumberPerPage; ++slot)
    {
        if (slot >= count)
        {
            EmptySlot(slot);
            continue;
        }
        UMultiButtonSpec* spec = specs.GetChild(slot);
        if (spec == nullptr)
        {
            EmptySlot(slot);
            continue;
        }
        const auto shown = m_SlotIds.find(slot);
        if (shown != m_SlotIds.end() && shown->second == spec->GetFuncId())
            continue;
        if (SendSyncMessage(Id_SoftKeyRecorder, MSG_IS_SOFT_KEY_EMPTY, 0, spec->GetFuncId()) == 1)
            EmptySlot(slot);
        else
            FillSlot(slot, spec);
    }
}

void UTouchPadShadowBottomPanel::EmptySlot(int slot)
{
    m_SlotIds.erase(slot);
    const auto button = m_SlotButtons.find(slot);
    if (button != m_SlotButtons.end())
    {
        delete button->second;
        m_SlotButtons.erase(button);
    }
    SendSyncMessage(Id_SoftKeyRecorder, MSG_SLOT_EMPTIED, 0, slot);
}

void UTouchPadShadowBottomPanel::FillSlot(int slot, UMultiButtonSpec* spec)
{
    SendSyncMessage(Id_MultiButtonMng, MSG_SLOT_FILLED, static_cast<short>(slot),
                    static_cast<long long>(reinterpret_cast<intptr_t>(spec)));
    UMultiButtonElem* button = spec->CreateMultiButtonItem();
    if (button != nullptr)
    {
        button->ResetParent(this);
        button->SetUiStyle(kSoftKeyStyle);
        button->SetPosi(static_cast<short>(slot * SlotWidth + SlotX), SlotY);
        button->SetCanBeVisible(true);
        button->Show();
    }
    // The id is recorded even when no button was created, so GetSlotFuncId can give an id where
    // GetSlotButton gives null.
    m_SlotIds[slot] = spec->GetFuncId();
    UMultiButtonElem*& held = m_SlotButtons[slot];
    // A slot without an entry gets a null one from operator[], and deleting null does nothing.
    delete held;
    held = button;
}

void UTouchPadShadowBottomPanel::Clear()
{
    m_SlotIds.clear();
    // This drops only the pointers. The buttons became children of the panel in FillSlot, and
    // FreeChildren disposes of them, so deleting them here too would free them twice.
    m_SlotButtons.clear();
    FreeChildren();
    SendSyncMessage(Id_MultiButtonMng, MSG_ALL_SLOTS_CLEARED, 0, 0);
    Hide();
}

void UTouchPadShadowBottomPanel::ApplyLayout()
{
    // The layout's x and size; y is where the slide has got to.
    SetPosiX(static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_STARTX")));
    SetWidth(static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_WIDTH")));
    SetHeight(static_cast<short>(TouchPadAreaRect::Key("TOUCHPAD_SHADOW_SOFTKEY_PANEL_HEIGHT")));
}

// Sets the direction of the slide and leaves the movement to OnTick. A request for the direction
// already set changes only the layout. One that comes during a slide turns it round from where the
// panel is, on the same tick subscription.
void UTouchPadShadowBottomPanel::RequestSlide(bool show)
{
    ApplyLayout();
    if (show == !m_bHidden)
        return;
    m_bHidden = !show;
    if (show)
    {
        // It was kept hidden while no soft key was operated.
        SetCanBeVisible(true);
        Show();
    }
    if (!m_bSliding)
    {
        m_bSliding = true;
        SubscribeMessage(MSG_TICK);
    }
}

void UTouchPadShadowBottomPanel::OnTick()
{
    // While the panel is not visible it stays subscribed and in place, and the slide goes on once
    // it is visible.
    if (!IsVisible())
        return;
    if (m_bHidden)
    {
        MoveBy(UPoint(0, SlideStep));
        // On a screen 1000 high a panel of height 100 has its top at 900 when shown and at 1000
        // when hidden. The tests use >= and <= because a step need not land exactly on the limit.
        if (GetPosi()->GetY() >= m_nScreenHeight)
            StopSliding();
    }
    else
    {
        MoveBy(UPoint(0, -SlideStep));
        if (GetPosi()->GetY() <= m_nScreenHeight - GetHeight())
            StopSliding();
    }
}

void UTouchPadShadowBottomPanel::StopSliding()
{
    UnSubscribeMessage(MSG_TICK);
    m_bSliding = false;
}

void UTouchPadShadowBottomPanel::OnDrag(const UChildMessage* request)
{
    const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(request->LParam));
    if (info == nullptr)
        return;
    if ((info->Flags & kGestureBegin) != 0)
    {
        m_nDragStartY = info->CurY;
        return;
    }
    if ((info->Flags & kGestureEnd) != 0)
    {
        m_nDragStartY = 0;
        return;
    }
    // With the top at 950 and the finger going from 500 to 480, the new top is 930 and the panel
    // moves by -20. On a screen 1000 high with a panel of 100, a result outside 900 to 1000 is
    // dropped whole, not cut to the limit.
    const int top = GetPosi()->GetY() + (info->CurY - m_nDragStartY);
    if (top >= m_nScreenHeight - GetHeight() && top <= m_nScreenHeight)
        MoveBy(UPoint(0, static_cast<int16_t>(top - GetPosi()->GetY())));
    // Each move goes on from where the finger was last.
    m_nDragStartY = info->CurY;
}

int UTouchPadShadowBottomPanel::GetSlotFuncId(int slot) const
{
    const auto it = m_SlotIds.find(slot);
    return it != m_SlotIds.end() ? it->second : -1;
}

UMultiButtonElem* UTouchPadShadowBottomPanel::GetSlotButton(int slot) const
{
    const auto it = m_SlotButtons.find(slot);
    return it != m_SlotButtons.end() ? it->second : nullptr;
}

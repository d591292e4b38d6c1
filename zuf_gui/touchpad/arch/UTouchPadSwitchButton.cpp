/*
 * Holds one on/off flag and shows it through the icon of the current widget state. A tap flips the
 * flag directly, while a drag goes through SetStateOn, which ignores a state already set. Both
 * paths store the flag first, then mail the parent, then ask for a repaint. InitStateOn skips the
 * mail, which suits filling in a starting value.
 */
#include "UTouchPadSwitchButton.h"

#include "UGestureInfo.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
// The flags are bits and can come together: 5 is the beginning of a drag, 6 its end.
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;
constexpr int kGestureDrag = 4;

struct StateIcon
{
    UWidget::UWidgetState state;
    const char* icon;
};
// Holds an icon for each state that GetWidgetState can return; a further state there needs an
// entry here.
constexpr StateIcon kIcons[] = {
    {UWidget::STATE_NORMAL, "TouchPanel_Button_Switch_Normal"},
    {UWidget::STATE_SINK, "TouchPanel_Button_Switch_Normal_Press"},
    {UWidget::STATE_SELECTED, "TouchPanel_Button_Switch_Activated"},
    {UWidget::STATE_SINK_SELECTED, "TouchPanel_Button_Switch_Activated_Press"},
    {UWidget::STATE_DISABLE, "TouchPanel_Button_Switch_Invalid"},
};
} // namespace

UTouchPadSwitchButton::UTouchPadSwitchButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetPanDirectionLimit(static_cast<UPanDirectionLimit>(0));
    SetCanBeFocusTerminal(false);
    SetTextFont("UTouchPadSwitchButton");
    SetTransparent(true);
    SetForcePaintBackGround(false);
    for (const StateIcon& icon : kIcons)
        AddIcon(icon.icon, 0, 0, icon.state);
}

UTouchPadSwitchButton::~UTouchPadSwitchButton() = default;

int UTouchPadSwitchButton::GetType() const
{
    return kType;
}

UWidget::UWidgetState UTouchPadSwitchButton::GetWidgetState()
{
    // Disabled comes before on and pressed, so a switch that is on but disabled shows the
    // "Invalid" picture.
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_bOn)
        return IsSink() ? STATE_SINK_SELECTED : STATE_SELECTED;
    return IsSink() ? STATE_SINK : STATE_NORMAL;
}

void UTouchPadSwitchButton::MailState()
{
    MailToParent(MAIL_STATE_CHANGED, static_cast<short>(m_bOn ? 1 : 0), 0);
}

void UTouchPadSwitchButton::InitStateOn(bool on)
{
    m_bOn = on;
    InvalidateRegion(nullptr);
}

void UTouchPadSwitchButton::SetStateOn(bool on)
{
    // A parent that answers the mail by setting the same state again ends here, so no second mail
    // follows.
    if (on == m_bOn)
        return;
    m_bOn = on;
    MailState();
    InvalidateRegion(nullptr);
}

void UTouchPadSwitchButton::MouseLBUp(UMessage* msg)
{
    if (!IsDisabled())
    {
        m_bOn = !m_bOn;
        MailState();
        InvalidateRegion(nullptr);
    }
    // The base class gets the release even when the switch is disabled, and after the flag has
    // changed.
    UTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSwitchButton::TPGesture(UMessage* msg)
{
    // The message carries the gesture's address as an integer in lParam.
    const auto* info = msg != nullptr ? reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam))
                                      : nullptr;
    if (IsDisabled() || info == nullptr || (info->Flags & kGestureDrag) == 0)
        return;
    if ((info->Flags & kGestureBegin) != 0)
        m_bDragging = true;
    if ((info->Flags & kGestureEnd) != 0)
        m_bDragging = false;
    // Only the last step counts, not the whole path: a move from 40 to 55 turns the switch on, and
    // a move from 55 to 50 in the same drag turns it off again. Equal positions change nothing.
    if (!m_bOn && info->PrevX < info->CurX)
        SetStateOn(true);
    else if (m_bOn && info->CurX < info->PrevX)
        SetStateOn(false);
    InvalidateRegion(nullptr);
}

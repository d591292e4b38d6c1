/*
 * Sends the parent a notice on a press and repeats it while a long press lasts. MouseLBLongPress()
 * subscribes to the time tick, and HandleSyncMessage() adds the ticks up and sends the next notice
 * when the period is full. TPGesture() ends the subscription, or the destructor does if
 * m_bRepeating is still set.
 */
#include "ULongPressTouchPadButton.h"

#include "UGestureInfo.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UZufGuiConfigManager.h"

#include <climits>
#include <cstdint>

namespace
{
constexpr int kMailButtonClicked = 0x1002004;
constexpr int kGestureEndOwn = 2 | 4;
} // namespace

ULongPressTouchPadButton::ULongPressTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}

ULongPressTouchPadButton::~ULongPressTouchPadButton()
{
    if (m_bRepeating)
        UnSubscribeMessage(MSG_TIME_TICK);
}

void ULongPressTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    // A tick that comes while the button is not sunk goes to the base class and leaves the held
    // time as it was.
    if (msg == nullptr || msg->Message != MSG_TIME_TICK || !IsSink())
    {
        UTouchPadButton::HandleSyncMessage(msg);
        return;
    }
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    const int period = layout != nullptr ? layout->GetKeyValue("TOUCHPAD_LONG_PRESS_TIME", 0) : 0;
    // A tick's lParam is small; a wild one must not wrap the count.
    const long long held = static_cast<long long>(m_nHeldTime) + msg->LParam;
    m_nHeldTime = static_cast<int32_t>(held > INT_MAX ? INT_MAX : (held < INT_MIN ? INT_MIN : held));
    // With a period of 50 and ticks of 20 the count runs 20, 40, 60; the third tick sends the
    // notice and the surplus 10 is dropped.
    if (m_bRepeating && m_nHeldTime >= period)
    {
        NotifyParent(msg);
        m_nHeldTime = 0;
    }
}

void ULongPressTouchPadButton::MouseLBDown(UMessage* msg)
{
    PlayTouchSound();
    if (!IsEditing())
    {
        UButton::MouseLBDown(msg);
        Repaint();
    }
    NotifyParent(msg);
}

void ULongPressTouchPadButton::MouseLBUp(UMessage* msg)
{
    UButton::MouseLBUp(msg);
}

void ULongPressTouchPadButton::MouseLBLongPress(UMessage*)
{
    // A second long press must neither subscribe again nor reset the running count.
    if (m_bRepeating)
        return;
    SubscribeMessage(MSG_TIME_TICK);
    m_bRepeating = true;
    m_nHeldTime = 0;
}

void ULongPressTouchPadButton::TPGesture(UMessage* msg)
{
    const auto* info = msg != nullptr ? reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam))
                                      : nullptr;
    // Both bits are needed: flags of 6 or 7 end the repetition, 2 or 4 alone do not.
    if (info != nullptr && (info->Flags & kGestureEndOwn) == kGestureEndOwn && m_bRepeating)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        m_bRepeating = false;
    }
    UTouchPadButton::TPGesture(msg);
}

void ULongPressTouchPadButton::NotifyParent(UMessage*)
{
    MailToParent(kMailButtonClicked, kLongPressNotice);
}

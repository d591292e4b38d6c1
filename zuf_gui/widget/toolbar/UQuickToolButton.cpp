/*
 * Tracks whether the button's function is on and turns that into its widget state: the message
 * sets the flag and repaints, and GetWidgetState() reads the flag.
 */
#include "UQuickToolButton.h"

#include "UMessage.h"

#include <cstdint>

UQuickToolButton::UQuickToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UFuncToolButton(parent, id, x, y, width, height)
{
    SubscribeMessage(MSG_FUNC_ON_OFF);
}

UQuickToolButton::~UQuickToolButton() = default;

void UQuickToolButton::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_FUNC_ON_OFF)
    {
        const auto* ids = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        if (ids != nullptr && ids[0] == FuncId())
        {
            // Only the high byte counts: 0x0001 gives 0 and highlights, 0x0100 gives 1 and clears
            // the highlight.
            mHighlight = (static_cast<uint16_t>(msg->WParam) >> 8) == 0;
            Repaint();
        }
        return;
    }
    UFuncToolButton::HandleSyncMessage(msg);
}

UWidget::UWidgetState UQuickToolButton::GetWidgetState()
{
    const UWidgetState state = UFuncToolButton::GetWidgetState();
    return mHighlight && state != STATE_DISABLE ? STATE_ACTIVE : state;
}

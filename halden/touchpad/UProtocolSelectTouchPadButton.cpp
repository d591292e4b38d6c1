/*
 * On release, posts the button's caption as the value of its function, then lets the plain button
 * handling run.
 */
#include "UProtocolSelectTouchPadButton.h"

#include "UTouchPadLayout.h"
#include "UTouchPadUiEvent.h"

#include <cstdint>

UProtocolSelectTouchPadButton::UProtocolSelectTouchPadButton(UObject* parent, int x, int y, int funcId)
    : UTouchPadButton(parent, -1, x, y, UTouchPadLayout::COMMENT_BUTTON_WIDTH, UTouchPadLayout::COMMENT_BUTTON_HEIGHT),
      m_nFuncId(funcId)
{
    SetTextFont("TouchPadButtonComment");
}

void UProtocolSelectTouchPadButton::MouseLBUp(UMessage* msg)
{
    // The caption goes out as an address in the integer argument, not as copied text.
    if (IsSink())
        touchpadui::Post(*this, m_nFuncId, UA_SET_VALUE,
                         static_cast<long long>(reinterpret_cast<intptr_t>(GetCaption())));
    UButton::MouseLBUp(msg);
}

#pragma once

#include "UTouchPadButton.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

// The one road by which the touch-panel controls hand a user action to the
// UI centre: nothing is posted while the control is being laid out in the
// editor, whichever way the editing was entered.
namespace touchpadui
{
inline bool IsEditing(const UTouchPadButton& button)
{
    return button.isInEditMode() || button.IsEditing();
}

// True when the event was queued.
inline bool Post(const UTouchPadButton& button, int funcId, UI_USER_ACTION action, long long value)
{
    if (IsEditing(button))
        return false;
    UUiQueue::PutUi1(funcId, action, value);
    return true;
}
} // namespace touchpadui

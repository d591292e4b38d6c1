/*
 * Shows an on or off state by swapping the button's pasted images, with one picture for disabled
 * and one shared by the four other states set here.
 */
#include "UFractionProgressOnOffButton.h"

namespace
{
constexpr const char* kOnNormal = "TouchPanel_ProgressButton_On_Normal";
constexpr const char* kOnInvalid = "TouchPanel_ProgressButton_On_Invalid";
constexpr const char* kOffNormal = "TouchPanel_ProgressButton_Off_Normal";
constexpr const char* kOffInvalid = "TouchPanel_ProgressButton_Off_Invalid";
} // namespace

UFractionProgressOnOffButton::UFractionProgressOnOffButton(UObject* parent, int id, int x, int y, int width,
                                                           int height)
    : UButton(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    // Assigns the off images at once, so the button has a full set before the first outside call
    // to SetOn.
    SetOn(false);
}

UFractionProgressOnOffButton::~UFractionProgressOnOffButton() = default;

void UFractionProgressOnOffButton::SetOn(bool on)
{
    m_bOn = on;
    // The clip image stays the same for on and off; just the pasted images change.
    SetClipImgName(kOnNormal);
    const char* normal = on ? kOnNormal : kOffNormal;
    for (UWidgetState state : {STATE_NORMAL, STATE_FLOAT, STATE_SINK, STATE_ACTIVE})
        SetPasteImgName(normal, state);
    SetPasteImgName(on ? kOnInvalid : kOffInvalid, STATE_DISABLE);
    Repaint();
}
